// The placeholder hero a player drives in a loaded level.
#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/placeholder_hero.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/scripted_input.hpp"
#include "units/character_controller.hpp"

namespace {

class PlaceholderHero : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    // Filled in by SetUp. X and Y use it unchecked, which holds because a failed ASSERT there
    // keeps the test body from running.
    TestMarvadiAnim* hero_ = nullptr;

    void SetUp() override {
        app::DefineHeroButtons(input_);
        Load(level_test::Draw({
            "................................",
            "................................",
            "................................",
            "..X.............................",
            "################################",
        }));
        // Spawned after the level is loaded, whose drawing holds the X and the ground he lands on.
        app::SpawnPlaceholderHero(engine_);
        hero_ = engine_.FindObjectOfType<TestMarvadiAnim>();
        ASSERT_NE(hero_, nullptr);
        engine_.StepFrames(120);  // the start grace passes and it lands
    }
    float X() const { return hero_->transform().position().x; }
    float Y() const { return hero_->transform().position().y; }
};

}  // namespace

TEST_F(PlaceholderHero, RunsWithTheArrowKeysAndJumpsWithSpace) {
    const float x0 = X();
    input_.script().PressKey(engine::KeyCode::RightArrow, 30);
    // One frame more than the key is held, so the whole press is played before the position is
    // read.
    engine_.StepFrames(31);
    EXPECT_GT(X(), x0 + 30.0f);
    // Read after the run, this height is both the check that he is still on the ground and the
    // base the jump is measured from.
    const float y0 = Y();
    EXPECT_NEAR(y0, 8.0f, 0.5f) << "runs on the top of the ground row";

    float top = Y();
    input_.script().PressKey(engine::KeyCode::Space, 10);
    for (int i = 0; i < 30; ++i) {
        engine_.Step();
        // The highest point is kept frame by frame, since he may already be falling when the 30
        // frames end.
        top = std::max(top, Y());
    }
    EXPECT_GT(top, y0 + 20.0f);
}
