// The exit portal: it fills with blood (by itself while on screen, full after
// 15 s, and from blood landing on it), opens on a hit only once full, sinks
// toward ground more than 120 below it while eating the scenery around it,
// and a hero touching the open portal wins the level and is spun into it.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../units/character_fixture.hpp"
#include "enemies/mook_general.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/weather_feedback.hpp"
#include "net/registry.hpp"
#include "objects/check_point.hpp"
#include "objects/exit_portal.hpp"
#include "objects/hell_end_portal.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/decal_info.hpp"
#include "units/damage_object.hpp"
#include "wind/wind_controller.hpp"

namespace {
using namespace units_test;

class ExitPortal : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(40, 40);
        exit_portal_templates::Register(engine_, "Portal");
    }
    // Under an id, as the map makes it, so that its opening reaches it.
    HeroLevelExitPortal& Make(float x, float y) {
        auto& go = engine_.Instantiate(engine_.Template("Portal"), {x, y, 0.0f},
                                       engine::Quaternion::identity());
        Registry::RegisterGameObject(Registry::AllocateDeterministicID(), go);
        return *go.GetComponent<HeroLevelExitPortal>();
    }
    static DamageObject Hit(int damage) {
        return DamageObject(damage, DamageType::Bullet, 0, 0, 0, 0, nullptr);
    }
};

TEST_F(ExitPortal, ItOpensOnAHitOnlyOnceFullAndOnlyOnce) {
    HeroLevelExitPortal& portal = Make(200.0f, 100.0f);
    // A second of play on screen: three units of blood.
    Frames(60);
    EXPECT_EQ(portal.bloodAmount, 3.0f);
    EXPECT_EQ(portal.portalVisuals->playingClip(), "portalGrowingAppear");
    // Below the limit a hit changes nothing at all.
    portal.bloodAmount = 49.0f;
    EXPECT_FALSE(portal.Damage(Hit(30)));
    EXPECT_EQ(portal.bloodAmount, 49.0f);
    EXPECT_FALSE(portal.opened);
    // The fiftieth drop of blood opens it (blood sends the message a block
    // gets too).
    portal.gameObject().SendMessage("CreateDecal", DecalInfo());
    Frames(1);
    EXPECT_TRUE(portal.opened);
    EXPECT_EQ(portal.gameObject().layer(), engine::LayerMask::NameToLayer("Finish"));
    EXPECT_EQ(portal.portalVisuals->playingClip(), "portalAppear");

    // Full but closed, the smallest hit opens it; a second opening does nothing.
    HeroLevelExitPortal& other = Make(400.0f, 100.0f);
    Frames(1);
    other.bloodAmount = 50.0f;
    EXPECT_TRUE(other.Damage(Hit(1)));
    Frames(1);
    EXPECT_TRUE(other.opened);
    Frames(40);
    other.OpenPortal();
    EXPECT_EQ(other.portalVisuals->playingClip(), "portalAppear");
    EXPECT_FALSE(other.Damage(Hit(1)));  // open: hits are ignored
}

TEST_F(ExitPortal, OnScreenItIsFullAfterFifteenSeconds) {
    HeroLevelExitPortal& portal = Make(200.0f, 100.0f);
    Frames(60 * 15 - 6);
    EXPECT_LT(portal.bloodAmount, 50.0f);
    Frames(12);
    EXPECT_GE(portal.bloodAmount, 50.0f);
    EXPECT_FALSE(portal.opened);  // full, it waits for a hit
}

TEST_F(ExitPortal, ItSinksTowardGroundMoreThan120BelowAndEatsTheSceneryAround) {
    // The ground's top is at 8.
    const struct {
        float y, afterASecond, radiusAfterOneAndAHalf;
    } cases[] = {
        {100.0f, 100.0f, 48.0f},          // 92 above: it stays, the radius grows 32 a second
        {300.0f, 300.0f - 32.0f, 80.0f},  // sinking: the radius restarts from 80
    };
    for (const auto& c : cases) {
        HeroLevelExitPortal& portal = Make(200.0f, c.y);
        Frames(60);
        EXPECT_NEAR(portal.transform().position().y, c.afterASecond, 0.6f) << c.y;
        Frames(30);
        EXPECT_NEAR(portal.damageBackgroundRadius, c.radiusAfterOneAndAHalf, 1.0f) << c.y;
        engine_.DestroyImmediate(portal.gameObject());
    }
    HeroLevelExitPortal& still = Make(200.0f, 100.0f);
    Frames(60 * 4);
    EXPECT_EQ(still.damageBackgroundRadius, 96.0f);
}

// It draws the air in from its first frame: toward it, at 0.4 of its wind
// speed while it fills, 0.66 once its blood is over the limit and 1.3 when it
// opens, the same cell's pull growing in that ratio.
TEST_F(ExitPortal, ItDrawsTheAirInHarderOverFullAndHardestOpen) {
    WindController::Setup(40, 40);
    HeroLevelExitPortal& portal = Make(200.0f, 100.0f);
    // Two cells left of its own: the pull points right, at it.
    const int c = Map::GetCollumn(200.0f) - 2, r = Map::GetRow(100.0f);
    const auto pull = [&] {
        float x = 0.0f, y = 0.0f;
        WindController::GetWindSpeedSafe(c, r, x, y);
        return x;
    };
    EXPECT_FALSE(WindController::PositionHasWind(c, r));
    Frames(1);
    ASSERT_TRUE(WindController::PositionHasWind(c, r));
    const float filling = pull();
    EXPECT_GT(filling, 0.0f);
    // One unit of blood more on screen takes it over the limit.
    portal.bloodAmount = 50.0f;
    Frames(20);
    EXPECT_GT(portal.bloodAmount, 50.0f);
    EXPECT_NEAR(pull() / filling, 0.66f / 0.4f, 0.01f);
    portal.OpenPortal();
    EXPECT_NEAR(pull() / filling, 1.3f / 0.4f, 0.01f);
}

// The rift turns the sky to night on its first frame, over the weather's usual
// blend (not at once), and only then: neither filling, sinking nor opening
// asks for night again.
TEST_F(ExitPortal, ItTurnsTheWeatherToNightOnItsFirstFrameAndNotAtOnce) {
    struct Sky : WeatherFeedback {
        std::vector<std::pair<WeatherType, bool>> asked;
        void SwitchWeather(WeatherType type, bool instant) override {
            asked.emplace_back(type, instant);
        }
    } sky;
    WeatherFeedback::Install(&sky);
    HeroLevelExitPortal& portal = Make(200.0f, 300.0f);
    EXPECT_TRUE(sky.asked.empty()) << "not before its first frame";
    Frames(1);
    const std::vector<std::pair<WeatherType, bool>> night = {{WeatherType::Night, false}};
    EXPECT_EQ(sky.asked, night);
    Frames(60);
    portal.bloodAmount = 50.0f;
    EXPECT_TRUE(portal.Damage(Hit(1)));
    Frames(2);
    EXPECT_TRUE(portal.opened);
    EXPECT_EQ(sky.asked, night);
    WeatherFeedback::Uninstall(&sky);
}

// In play: the last checkpoint of a hell level makes the portal above it; once
// open, the hero who jumps into it wins the level and vanishes into it.
class HellLevel : public level_test::LevelFixture {};

TEST_F(HellLevel, TheLastCheckpointOpensTheWayOutThroughThePortal) {
    Load(level_test::Draw(
        {
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            ".........P.E........",
            "####################",
        },
        LevelTheme::Hell));
    auto& go = engine_.CreateObject("hero");
    go.transform().SetPosition({24.0f, 24.0f, 0.0f});
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    Registry::RegisterGameObject(Registry::AllocateDeterministicID(), go);  // as heroes are
    hero.SetUpHero(0, false);
    auto input = std::make_shared<ScriptedUnitInput>();
    hero.player = input;
    // The general by the checkpoint makes it the last; he falls first.
    engine_.StepFrames(2);
    engine_.FindObjectOfType<MookGeneral>()->health = 0;
    // Up to the checkpoint (x 144) and no further.
    for (int i = 0; i < 300 && !HeroLevelExitPortal::instance(); ++i) {
        UnitButtons buttons;
        buttons.right = hero.x < 144.0f;
        input->Set(buttons);
        engine_.Step();
    }
    input->Set({});
    HeroLevelExitPortal* portal = HeroLevelExitPortal::instance();
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(engine_.FindObjectOfType<CheckPoint>()->activated);
    // 16 right of and 112 above the checkpoint.
    EXPECT_EQ(portal->transform().position().x, 144.0f + 16.0f);
    EXPECT_EQ(portal->transform().position().y, 16.0f + 112.0f);
    EXPECT_FALSE(GameModeController::IsLevelFinished());

    for (int i = 0; i < 50; ++i) portal->BloodLanded();
    engine_.StepFrames(2);
    ASSERT_TRUE(portal->opened);
    // Beside it, just out of its crushing reach, the hero touches it.
    hero.SetXY(160.0f + 18.0f, 128.0f);
    hero.SetPosition();
    engine_.StepFrames(2);
    EXPECT_TRUE(GameModeController::IsLevelFinished());
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
    // And the level ends in explosions, as at the helicopter.
    EXPECT_TRUE(engine_.FindObjectOfType<Map>()->explosionsHaveStarted);
    EXPECT_EQ(hero.playerNum(), 5);
    ASSERT_NE(hero.GetComponent<SpinAndScaleDown>(), nullptr);
    EXPECT_GT(hero.health, 0);
    engine_.StepFrames(60 * 4);
    EXPECT_LT(hero.transform().localScale().y, 0.01f);
    const engine::Vector3 p = hero.transform().position();
    EXPECT_NEAR(p.x, 160.0f, 0.5f);
    EXPECT_NEAR(p.y, 128.0f, 0.5f);
}

}  // namespace
