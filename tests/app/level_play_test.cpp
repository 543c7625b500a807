// The app's levels: the keyboard's player drives a hero in a loaded level, and
// a level lost with the last life starts again with the same player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "app/level_play.hpp"
#include "effects/effects_controller.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "effects/puffs/puff.hpp"
#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "heroes/hero_templates.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "rules/game_mode_controller.hpp"
#include "scenes/level_over_screen.hpp"
#include "units/character_controller.hpp"

namespace {

class LevelPlay : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    engine::Ref<TestMarvadiAnim> hero_;  // absent once the hero is gone

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::InstallGameFlow(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 0});
    }
    // Loads the level; the hero appears, the countdown passes and he lands.
    // The spawn points are plain, as in the shipped levels (no start cage).
    void Start(const std::vector<std::string>& rows) {
        auto record = level_test::Draw(rows);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.StepFrames(2);
        hero_ = engine_.FindObjectOfType<TestMarvadiAnim>();
        ASSERT_TRUE(hero_);
        engine_.StepFrames(300);
        ASSERT_TRUE(HeroController::isCountdownFinished());
    }
    void StartOnFlatGround() {
        Start({
            "................................",
            "................................",
            "................................",
            "..X.............................",
            "################################",
        });
    }
    float X() const { return hero_ ? hero_->transform().position().x : NAN; }
    float Y() const { return hero_ ? hero_->transform().position().y : NAN; }
    // The hero's sprite as the last frame drew it.
    const engine::RecordedDraw* HeroDraw() const {
        const engine::RecordedDraw* found = nullptr;
        for (const auto& d : renderer_.BackendAs<engine::NullBackend>().draws())
            if (d.isSprite && d.textureName.find("hero_") != std::string::npos) {
                EXPECT_EQ(found, nullptr) << "one hero is drawn";
                found = &d;
            }
        return found;
    }
};

}  // namespace

TEST_F(LevelPlay, RunsWithTheArrowKeysAndJumpsWithSpace) {
    StartOnFlatGround();
    const float x0 = X();
    input_.script().PressKey(engine::KeyCode::RightArrow, 30);
    engine_.StepFrames(31);
    EXPECT_GT(X(), x0 + 30.0f);
    const float y0 = Y();
    EXPECT_NEAR(y0, 8.0f, 0.5f) << "runs on the top of the ground row";

    float top = Y();
    input_.script().PressKey(engine::KeyCode::Space, 10);
    for (int i = 0; i < 30; ++i) {
        engine_.Step();
        top = std::max(top, Y());
    }
    EXPECT_GT(top, y0 + 20.0f);
}

// Player 1 plays a hero of the roster who fights, and X fires his gun: a shot
// flies from him.
TEST_F(LevelPlay, ThePlayerPlaysAHeroWhoFires) {
    StartOnFlatGround();
    const HeroType type = hero_->heroType;
    const auto roster = hero_templates::Roster();
    EXPECT_NE(std::find(roster.begin(), roster.end(), type), roster.end()) << HeroTypeName(type);
    input_.script().PressKey(engine::KeyCode::X, 20);
    bool fired = false;
    for (int i = 0; i < 20 && !fired; ++i) {
        engine_.Step();
        fired = !engine_.FindObjectsOfType<Projectile>().empty();
    }
    EXPECT_TRUE(fired);
}

// The hero sheet draws the hero looking right; running left shows him mirrored,
// and he keeps facing the way he last ran when he stops.
TEST_F(LevelPlay, FacesTheWayHeRuns) {
    StartOnFlatGround();
    struct Case {
        engine::KeyCode key;
        bool mirrored;
    } cases[] = {{engine::KeyCode::LeftArrow, true},
                 {engine::KeyCode::RightArrow, false},
                 {engine::KeyCode::A, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.key));
        input_.script().PressKey(k.key, 20);
        engine_.StepFrames(10);
        ASSERT_NE(HeroDraw(), nullptr);
        EXPECT_EQ(HeroDraw()->flipX, k.mirrored) << "while running";
        engine_.StepFrames(30);
        EXPECT_EQ(HeroDraw()->flipX, k.mirrored) << "standing after the run";
    }
}

// The only hero runs into a pit and falls out of the level with his one life:
// the level is lost, the failure banner shows, and a moment later it starts
// again (through the loading screen) with the same player, whose new hero
// stands on the spawn point.
TEST_F(LevelPlay, LosingTheLastLifeStartsTheLevelAgain) {
    Start({
        "................",
        "................",
        "..X.............",
        "####....########",
    });
    const float spawnX = X();
    const engine::Ref<TestMarvadiAnim> first = hero_;
    engine::ConsoleCapture console;
    input_.script().PressKey(engine::KeyCode::RightArrow, 25);
    engine_.StepFrames(60);
    EXPECT_TRUE(!first || first->health <= 0) << "lost in the pit";
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Fail);
    // Two seconds to the outcome, which shows the failure banner.
    int frames = 0;
    for (; frames < 180 && !console.Contains("The level is lost: it starts again."); ++frames)
        engine_.StepFrames(1);
    ASSERT_NE(LevelOverScreen::Instance(), nullptr);
    EXPECT_EQ(LevelOverScreen::Instance()->panel.shown[0], "MISSION FAILED!");

    engine_.StepFrames(180);
    EXPECT_FALSE(GameModeController::IsLevelFinished()) << "a new attempt";
    EXPECT_TRUE(HeroController::IsPlayerPlaying(0));
    auto* again = engine_.FindObjectOfType<TestMarvadiAnim>();
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->health, 0);
    EXPECT_NEAR(again->transform().position().x, spawnX, 1.0f);
    EXPECT_EQ(engine_.FindObjectsOfType<TestMarvadiAnim>().size(), 1u) << "one hero";
}

// The dust a player sees today: a jump off the ground and the landing after it
// each put one of their two poofs in use.
TEST_F(LevelPlay, JumpsAndLandingsRaiseDust) {
    StartOnFlatGround();
    EffectsController* fx = EffectsController::instance();
    ASSERT_NE(fx, nullptr);
    auto inUse = [](std::initializer_list<const Puff*> templates) {
        auto* pools = Effects::EffectsControllerPool::Instance();
        int n = 0;
        for (const Puff* t : templates)
            if (Effects::EffectPool* pool = pools && t ? pools->PoolOf(*t) : nullptr)
                n += pool->AliveCount();
        return n;
    };
    const std::initializer_list<const Puff*> jumps = {fx->jumpPoof1Prefab.get(),
                                                      fx->jumpPoof2Prefab.get()};
    const std::initializer_list<const Puff*> landings = {fx->landPoof1Prefab.get(),
                                                         fx->landPoof2Prefab.get()};
    EXPECT_EQ(inUse(jumps), 0);
    input_.script().PressKey(engine::KeyCode::Space, 10);
    engine_.StepFrames(2);
    EXPECT_EQ(inUse(jumps), 1);
    EXPECT_EQ(inUse(landings), 0);
    float lowest = 0.0f;
    for (int i = 0; i < 120 && inUse(landings) == 0; ++i) {
        engine_.Step();
        lowest = std::min(lowest, hero_->yI);
    }
    EXPECT_EQ(inUse(landings), 1) << "fell at " << lowest;
}
