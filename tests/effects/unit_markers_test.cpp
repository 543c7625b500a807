// A hero set up with the level's effects wears one marker in its player's colour.

#include <gtest/gtest.h>

#include "effects/small/unit_markers.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/unit_marker_feedback.hpp"
#include "players/hero_controller.hpp"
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

}  // namespace

KAVOX_REGISTER(MarkedUnit) {}
