// F4 in the explosion run: the hero goes to the devil, 8 units right of him
// and 8 more for each player number, 12 above, and the run's level number goes
// up by one. In the campaign F4 does nothing.

#include "players_fixture.hpp"

#include "enemies/hell/satan.hpp"
#include "engine/input/input_system.hpp"
#include "rules/game_state.hpp"

namespace {

using players_test::PlayerPeers;

class RunKeys : public PlayerPeers {
  protected:
    void TearDown() override {
        On(0, [] {
            GameModeController::SetGameMode(GameMode::Campaign);
            return 0;
        });
    }
};

TEST_F(RunKeys, FourTakesTheHeroToTheDevilAndOnToTheNextLevelNumber) {
    startMode = GameMode::ExplosionRun;
    StartLevel(players_test::kTwoSpawnFloor, 1);
    engine::InputSystem* keys = On(0, [] {
        return &engine::Engine::Current().AddService(std::make_unique<engine::InputSystem>());
    });
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return HeroOn(0, 0) != nullptr; }, 600));
    peers.Step(30);
    Satan* devil = On(0, [] {
        auto& go = engine::Engine::Current().Instantiate(
            engine::Engine::Current().Template("Hell Satan"), {120.0f, 40.0f, 0.0f}, {});
        return go.GetComponent<Satan>();
    });
    ASSERT_NE(devil, nullptr);
    peers.Step(2);
    const float dx = On(0, [&] { return devil->x; }), dy = On(0, [&] { return devil->y; });
    const int level = On(0, [] { return GameState::Current().levelNumber; });
    keys->script().PressKey(engine::KeyCode::F4);
    peers.Step(1);
    TestMarvadiAnim* hero = HeroOn(0, 0);
    EXPECT_NEAR(On(0, [&] { return hero->x; }), dx + 8.0f, 1.0f);
    EXPECT_NEAR(On(0, [&] { return hero->y; }), dy + 12.0f, 2.0f);
    EXPECT_EQ(On(0, [] { return GameState::Current().levelNumber; }), level + 1);

    // In the campaign the key does nothing.
    On(0, [] {
        GameModeController::SetGameMode(GameMode::Campaign);
        return 0;
    });
    keys->script().PressKey(engine::KeyCode::F4);
    peers.Step(1);
    EXPECT_EQ(On(0, [] { return GameState::Current().levelNumber; }), level + 1);
}

}  // namespace
