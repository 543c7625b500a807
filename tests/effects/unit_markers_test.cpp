// A hero set up with the level's effects wears one marker in its player's colour,
// and every player's unit carries a light from its first frame.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "effects/small/unit_markers.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/unit_marker_feedback.hpp"
#include "players/hero_controller.hpp"
#include "presentation/lighting_camera.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace {

class MarkedUnit : public Unit {
    KAVOX_COMPONENT(MarkedUnit, Unit)
};

class UnitMarking : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    int Markers(const Unit& u) {
        int n = 0;
        for (int i = 0; i < u.transform().childCount(); ++i)
            n += u.transform().GetChild(i)->gameObject().name() == UnitMarkers::kMarkerName ? 1 : 0;
        return n;
    }
};

TEST_F(UnitMarking, AHeroSetUpWearsOneMarkerOfItsPlayersColourAboveItsHead) {
    auto& go = engine_.CreateObject("hero");
    go.transform().SetPosition({100, 50, 0});
    auto& hero = go.AddComponent<MarkedUnit>();
    hero.SetXY(100, 50);
    hero.height = 12;
    for (int player : {2, 1}) {
        hero.SetPlayerNum(player);
        UnitMarkerFeedback::Get().HeroSetUp(hero);  // the world's word, set up again as another
        EXPECT_EQ(Markers(hero), 1) << player;
        const auto sprites = go.GetComponentsInChildren<engine::SpriteSM>(true);
        ASSERT_FALSE(sprites.empty()) << "the marker's arrow";
        for (auto* s : sprites) EXPECT_EQ(s->color(), HeroController::GetHeroColor(player));
        EXPECT_GT(sprites[0]->transform().position().y, 50.0f + 12.0f) << "over the head";
    }
}

// The lights a unit carries: its children drawn by the lighting camera.
std::vector<const engine::GameObject*> Lights(const Unit& u) {
    std::vector<const engine::GameObject*> out;
    for (int i = 0; i < u.transform().childCount(); ++i) {
        const engine::GameObject& child = u.transform().GetChild(i)->gameObject();
        if (child.layer() == LightingCamera::kLightsLayer) out.push_back(&child);
    }
    return out;
}

TEST_F(UnitMarking, APlayersUnitCarriesItsLightSixUnitsUpAndAnEnemyNone) {
    auto hero = units_test::MakeHero(engine_, 120.0f, 60.0f);
    auto& other = engine_.CreateObject("enemy");
    other.transform().SetPosition({200.0f, 60.0f, 0.0f});
    auto& enemy = other.AddComponent<TestMarvadiAnim>();
    enemy.SetPlayerNum(-1);
    Frames(1);  // both take their first frame
    const auto lights = Lights(*hero.unit);
    ASSERT_EQ(lights.size(), 1u);
    const engine::Vector3 at = lights[0]->transform().position();
    const engine::Vector3 carrier = hero.unit->transform().position();
    EXPECT_FLOAT_EQ(at.x, carrier.x);
    EXPECT_FLOAT_EQ(at.y, carrier.y + 6.0f);
    EXPECT_NE(lights[0]->GetComponentInChildren<engine::SpriteSM>(true), nullptr) << "its pool";
    EXPECT_TRUE(Lights(enemy).empty());
    // Carried: it goes where the hero goes.
    hero.unit->transform().SetPosition({140.0f, 70.0f, 0.0f});
    EXPECT_FLOAT_EQ(lights[0]->transform().position().x, 140.0f);
    EXPECT_FLOAT_EQ(lights[0]->transform().position().y, 76.0f);
}

}  // namespace

KAVOX_REGISTER(MarkedUnit) {}
