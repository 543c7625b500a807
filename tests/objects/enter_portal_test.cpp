// The entry portal: heroes put into it stay hidden while it waits for the
// players and for the 2.2 s it stands open; then it closes and throws them
// out, the first of its list leftmost and each 8 further right, and 2.2 s
// later it is gone, a driver leaving his car behind. Its look shows the full portal at an amount of
// 1 and grows the rift, flashing an exit portal's core red, below it.

#include <gtest/gtest.h>

#include "../ai/seated_hero.hpp"
#include "../units/character_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/weather_feedback.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/hell_end_portal.hpp"
#include "players/hero_level_enter_portal.hpp"

namespace {
using namespace units_test;

class EnterPortal : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(40, 20);
        enter_portal_templates::Register(engine_, "Enter Portal");
    }
};

TEST_F(EnterPortal, HeroesComeOutEightApart2Point2SecondsAfterItOpens) {
    auto& go = engine_.Instantiate(engine_.Template("Enter Portal"), {0, 0, 0},
                                   engine::Quaternion::identity());
    auto* portal = go.GetComponent<HeroLevelEnterPortal>();
    ASSERT_EQ(HeroLevelEnterPortal::instance(), portal);
    portal->EnterLevel({100.0f, 40.0f, 0.0f});
    std::vector<TestMarvadiAnim*> heroes;
    for (int p = 0; p < 3; ++p) {
        Character h = MakeHero(engine_, 20.0f * p, 24.0f);
        h.unit->SetUpHero(p, false);
        ai_test::SeatHero(*h.unit, p);
        portal->AddVekToTransport(h.unit);
        portal->AddVekToTransport(h.unit);  // once
        heroes.push_back(h.unit);
    }
    EXPECT_EQ(portal->containedVeks.size(), 3u);
    Frames(1);
    // Every hero is there: it opens.
    EXPECT_TRUE(portal->enteringLevel);
    EXPECT_EQ(portal->portalVisuals->playingClip(), "portalAppear");
    int frames = 1;
    while (!heroes[0]->enabled() && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 2.2f, 0.05f);
    EXPECT_EQ(portal->portalVisuals->playingClip(), "portalDisappear");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(heroes[static_cast<std::size_t>(i)]->enabled()) << i;
        EXPECT_NEAR(heroes[static_cast<std::size_t>(i)]->x, 100.0f + 8.0f * i, 1.5f) << i;
        EXPECT_GT(heroes[static_cast<std::size_t>(i)]->yI, 300.0f) << i;  // a hop
    }
    Frames(60 * 2 + 6);
    EXPECT_EQ(HeroLevelEnterPortal::instance(), portal);
    Frames(12);
    EXPECT_EQ(HeroLevelEnterPortal::instance(), nullptr);
}

// The sky turns to night as the portal opens (not at once, over the weather's
// blend), back to the weather it found when it closes 2.2 s later, and to the
// level's own weather when it removes itself another 2.2 s on.
TEST_F(EnterPortal, ItTurnsTheSkyToNightWhileOpenThenBackThenToTheLevelsWeather) {
    struct Sky : WeatherFeedback {
        std::vector<std::pair<WeatherType, bool>> asked;
        void SwitchWeather(WeatherType type, bool instant) override {
            asked.emplace_back(type, instant);
        }
        WeatherType CurrentWeather() override { return WeatherType::Day; }
    } sky;
    WeatherFeedback::Install(&sky);
    ASSERT_NE(Map::GetMapData(), nullptr);
    Map::GetMapData()->weatherType = WeatherType::Burning;
    auto& go = engine_.Instantiate(engine_.Template("Enter Portal"), {0, 0, 0},
                                   engine::Quaternion::identity());
    auto* portal = go.GetComponent<HeroLevelEnterPortal>();
    portal->EnterLevel({100.0f, 40.0f, 0.0f});
    Character h = MakeHero(engine_, 20.0f, 24.0f);
    h.unit->SetUpHero(0, false);
    ai_test::SeatHero(*h.unit, 0);
    portal->AddVekToTransport(h.unit);
    using Asks = std::vector<std::pair<WeatherType, bool>>;
    Frames(1);
    EXPECT_EQ(sky.asked, (Asks{{WeatherType::Night, false}}));
    Frames(60 * 2);
    EXPECT_EQ(sky.asked.size(), 1u) << "still open before 2.2 s";
    Frames(14);
    ASSERT_TRUE(portal->hasEnteredLevel);
    EXPECT_EQ(sky.asked, (Asks{{WeatherType::Night, false}, {WeatherType::Day, false}}));
    Frames(60 * 2 + 18);
    EXPECT_EQ(HeroLevelEnterPortal::instance(), nullptr);
    EXPECT_EQ(sky.asked, (Asks{{WeatherType::Night, false},
                               {WeatherType::Day, false},
                               {WeatherType::Burning, false}}));
    WeatherFeedback::Uninstall(&sky);
}

// A hero who drives a car leaves it at the portal, mirrored: one car, however
// many such heroes come through.
TEST_F(EnterPortal, ADriversCarIsLeftOnceAtThePortal) {
    auto& go = engine_.Instantiate(engine_.Template("Enter Portal"), {0, 0, 0},
                                   engine::Quaternion::identity());
    auto* portal = go.GetComponent<HeroLevelEnterPortal>();
    portal->EnterLevel({100.0f, 40.0f, 0.0f});
    for (int p = 0; p < 3; ++p) {
        Character h = MakeHero(engine_, 20.0f * p, 24.0f);
        h.unit->SetUpHero(p, false);
        ai_test::SeatHero(*h.unit, p);
        h.unit->heroType = p < 2 ? HeroType::Nyvette : HeroType::Kordath;
        portal->AddVekToTransport(h.unit);
    }
    Frames(60 * 2 + 30);
    ASSERT_TRUE(portal->hasReleasedHeros);
    std::vector<DoodadDestroyable*> cars;
    for (DoodadDestroyable* d : engine_.FindObjectsOfType<DoodadDestroyable>())
        if (d->gameObject().name().find("Nyvette Car") != std::string::npos) cars.push_back(d);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_NEAR(cars[0]->transform().position().x, 100.0f, 2.0f) << "where it stood (it shakes)";
    EXPECT_EQ(cars[0]->transform().localScale().x, -1.0f);
}

TEST_F(EnterPortal, TheLookOpensFullyAtOneAndGrowsBelowIt) {
    auto& go = engine_.CreateObject("portal");
    AddHellPortalLooks(go, true);
    auto& look = *go.GetComponent<HellEndPortal>();
    look.SpawnGrowingPortal();
    look.SetPortalAmount(0.4f);
    EXPECT_EQ(look.growingTargetScale, (engine::Vector3{0.4f, 0.4f, 0.4f}));
    EXPECT_FLOAT_EQ(look.redFlashTimer, 0.2f);
    EXPECT_FALSE(look.BigPortal->activeSelf());
    Frames(6);
    EXPECT_GT(look.growingDot->transform().localScale().x, 0.0f);
    look.SetPortalAmount(1.0f);
    EXPECT_TRUE(look.BigPortal->activeSelf());
    EXPECT_FALSE(look.GrowingPortal->activeSelf());
    EXPECT_EQ(look.playingClip(), "portalAppear");
    // Two seconds on, the full portal turns to its standing loop.
    Frames(60 * 2 + 2);
    EXPECT_EQ(look.playingClip(), "portalAmbient");
}

}  // namespace
