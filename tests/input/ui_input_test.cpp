// Menu input for lists: the observer's taps, the key monitors' repeat that
// speeds up while a direction is held, fresh presses after a clear, and quick
// presses that come and go between two frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "input/input_observer.hpp"
#include "input/ui_input.hpp"
#include "players/input_reader.hpp"

namespace {
using engine::KeyCode;

class MenuKeys : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::InputSystem& in_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    UiInput& ui_ = engine_.CreateObject("Menu").AddComponent<UiInput>();

    void TearDown() override { InputReader::SetIsBlocked(false); }
    // The frames (from 0) in which `pressed` held, over `frames` frames.
    template <class F>
    std::vector<int> FramesWhere(int frames, F pressed) {
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            engine_.StepFrames(1);
            if (pressed()) at.push_back(f);
        }
        return at;
    }
};

TEST_F(MenuKeys, AHeldDirectionRepeatsFasterAndFaster) {
    in_.script().KeyDown(KeyCode::RightArrow);
    const std::vector<int> at = FramesWhere(150, [&] { return ui_.rightPressed(); });
    ASSERT_GE(at.size(), 6u);
    // The first press at once, the first repeat about 0.2 s later (the interval
    // already shrinking while it waits).
    EXPECT_LE(at[0], 2);
    EXPECT_GE(at[1] - at[0], 9);
    EXPECT_LE(at[1] - at[0], 12);
    for (std::size_t i = 2; i < at.size(); ++i) EXPECT_LE(at[i] - at[i - 1], at[i - 1] - at[i - 2]);
    // At 60 frames a second the fastest repeat is every other frame.
    EXPECT_EQ(at.back() - at[at.size() - 2], 2);
    // Held is held all along; a physical press taps once.
    EXPECT_EQ(FramesWhere(30, [&] { return ui_.rightActuallTapped(); }).size(), 0u);
    in_.script().KeyUp(KeyCode::RightArrow);
    engine_.StepFrames(3);
    in_.script().KeyDown(KeyCode::RightArrow);
    EXPECT_EQ(FramesWhere(30, [&] { return ui_.rightActuallTapped(); }).size(), 1u);
}

TEST_F(MenuKeys, AfterAClearAHeldAcceptNeedsAFreshPress) {
    in_.script().KeyDown(KeyCode::X);  // player 1's fire key accepts
    engine_.StepFrames(1);
    ui_.ClearInput();
    EXPECT_TRUE(FramesWhere(20, [&] { return ui_.acceptPressed(); }).empty());
    in_.script().KeyUp(KeyCode::X);
    engine_.StepFrames(3);
    in_.script().KeyDown(KeyCode::X);
    EXPECT_EQ(FramesWhere(40, [&] { return ui_.acceptPressed(); }).size(), 1u)
        << "accept does not repeat";
}

TEST_F(MenuKeys, APressThatComesAndGoesBetweenTwoFramesStillCounts) {
    for (KeyCode key : {KeyCode::Return, KeyCode::X, KeyCode::DownArrow}) {
        engine_.StepFrames(3);
        in_.script().KeyDown(key);
        in_.script().KeyUp(key);
        const bool isDown = key == KeyCode::DownArrow;
        EXPECT_EQ(
            FramesWhere(5, [&] { return isDown ? ui_.downPressed() : ui_.acceptPressed(); }).size(),
            1u)
            << static_cast<int>(key);
    }
}

TEST_F(MenuKeys, WhileBlockedAnObserverOfAllKeepsItsFlagsAndOneOfAControllerReadsNothing) {
    auto& all = engine_.CreateObject("All").AddComponent<InputObserver>();
    auto& one = engine_.CreateObject("One").AddComponent<InputObserver>();
    one.controllerNum = 0;
    in_.script().KeyDown(KeyCode::X);
    engine_.StepFrames(2);
    ASSERT_TRUE(all.accept);
    ASSERT_TRUE(one.accept);
    InputReader::SetIsBlocked(true);
    engine_.StepFrames(1);
    EXPECT_TRUE(all.accept);
    EXPECT_FALSE(all.acceptTapped);
    EXPECT_FALSE(one.accept);
    // A reset makes a held accept wait for a fresh press.
    InputReader::SetIsBlocked(false);
    one.Reset();
    engine_.StepFrames(1);
    EXPECT_TRUE(one.accept);
    EXPECT_FALSE(one.acceptTapped);
}

}  // namespace
