// The game's input reader: controller ids (keyboard players 0 to 3, pad players
// 4 to 7), the block switch, which controller a press is credited to, and the
// raw pad buttons by their element names.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "flow/level_flow.hpp"
#include "flow/pause_controller.hpp"
#include "input/touch_controls.hpp"
#include "persistence/player_options.hpp"
#include "players/input_reader.hpp"
#include "units/cutscene_state.hpp"

namespace {
using engine::KeyCode;
using engine::PadButton;

class Reader : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::InputSystem& in_ = engine_.AddService(std::make_unique<engine::InputSystem>());

    UnitButtons Read(int id) { return InputReader::GetInput(id); }
    void Pads(int n) {
        for (int p = 0; p < n; ++p) in_.script().ConnectPad(20 + p, "Scripted Pad");
        engine_.StepFrames(1);
    }
};

TEST_F(Reader, KeyboardPlayersReadTheirOwnKeys) {
    in_.script().KeyDown(KeyCode::RightArrow);
    in_.script().KeyDown(KeyCode::Keypad0);
    engine_.StepFrames(1);
    EXPECT_TRUE(Read(0).right);
    EXPECT_FALSE(Read(0).buttonJump);
    EXPECT_TRUE(Read(1).buttonJump);
    EXPECT_FALSE(Read(1).right);
    // Players 3 and 4 have no keys until they are set.
    PlayerOptions::Instance().keys[2].Jump = {KeyCode::Keypad0};
    EXPECT_TRUE(Read(2).buttonJump);
    EXPECT_FALSE(Read(3).buttonJump);
}

TEST_F(Reader, PadPlayersAreIdsFourToSevenAndNeverDash) {
    Pads(4);
    in_.script().PadButtonDown(22, PadButton::A);
    in_.script().PadButtonDown(22, PadButton::LeftShoulder);
    in_.script().PadAxis(23, engine::PadAxis::LeftX, -0.8f);
    engine_.StepFrames(1);
    EXPECT_TRUE(Read(6).buttonJump);
    EXPECT_FALSE(Read(6).sprint);
    EXPECT_TRUE(InputReader::GetDashStart(6));
    EXPECT_TRUE(Read(7).left);
    EXPECT_FALSE(Read(4).buttonJump);
    EXPECT_FALSE(Read(8).buttonJump);  // no such controller
}

TEST_F(Reader, TheBlockStopsEveryReadingButCombinedInputKeepsTheCallersFlags) {
    Pads(1);
    in_.script().KeyDown(KeyCode::X);
    in_.script().PadButtonDown(20, PadButton::X);
    engine_.StepFrames(1);
    InputReader::SetIsBlocked(true);
    EXPECT_FALSE(Read(0).fire);
    EXPECT_FALSE(Read(4).fire);
    UnitButtons b;
    b.up = true;
    InputReader::GetCombinedInput(b);
    EXPECT_TRUE(b.up);
    // In chat a pad still reads through the block; keys do not.
    UnitButtons chat;
    InputReader::GetInputIgnoreBlock(4, chat, true);
    InputReader::GetInputIgnoreBlock(0, chat, true);
    EXPECT_FALSE(chat.fire);  // in chat the pad's fire is a chat action
    InputReader::SetIsBlocked(false);
    UnitButtons all;
    InputReader::GetCombinedInput(all, 0xF0);  // ignore the pads
    EXPECT_TRUE(all.fire);
}

TEST_F(Reader, APressIsCreditedToTheLowestIdInTheSearchOrder) {
    Pads(2);
    in_.script().PressPadButton(21, PadButton::X);
    engine_.StepFrames(1);
    EXPECT_EQ(InputReader::GetControllerPressingFire(), 5);
    PlayerOptions::Instance().keys[2].Fire = {KeyCode::F};
    in_.script().PressPadButton(20, PadButton::X);
    in_.script().PressKey(KeyCode::F);
    engine_.StepFrames(1);
    EXPECT_EQ(InputReader::GetControllerPressingFire(), 2);
    InputReader::SetIsBlocked(true);
    EXPECT_EQ(InputReader::GetControllerPressingFire(false), -1);
    EXPECT_EQ(InputReader::GetControllerPressingFire(true), 2);
    InputReader::SetIsBlocked(false);
    // Escape cancels for the keyboard even while blocked, and only id 0.
    in_.script().PressKey(KeyCode::Escape);
    engine_.StepFrames(1);
    InputReader::SetIsBlocked(true);
    EXPECT_EQ(InputReader::GetControllerPressingCancel(), 0);
    EXPECT_FALSE(InputReader::IsControllerPressingCancel(1));
}

TEST_F(Reader, TheLastControllerWithInputIsActiveAndDashAloneDoesNotCount) {
    Pads(2);
    in_.script().KeyDown(KeyCode::Keypad7);  // player 2's dash
    engine_.StepFrames(1);
    InputReader::Update();
    EXPECT_EQ(InputReader::ActiveInputID(), 0);
    in_.script().PadButtonDown(21, PadButton::X);
    engine_.StepFrames(1);
    InputReader::Update();
    EXPECT_EQ(InputReader::ActiveInputID(), 5);
}

TEST_F(Reader, ElementNamesGiveTheirPadSlotAndTwoDigitButtonsAreNotButtonOne) {
    struct Case {
        const char* name;
        int slot;
    } cases[] = {
        {"Button 1", 0},      {"Cross", 0},          {"Button A", 0},
        {"Button 2", 1},      {"Circle", 1},         {"Button 3", 2},
        {"Button Y", 3},      {"Right Shoulder", 4}, {"Right Trigger", 4},
        {"Left Shoulder", 5}, {"Button 8", 5},       {"Left Trigger", 5},
        {"Start", 9},         {"D-Pad Up", 12},      {"dpad down", 13},
        {"D-Pad Left", 14},   {"D-Pad Right", 15},   {"", -1},
        {"Guide", -1},        {"Button 10", -1},     {"Button 12", -1},
        {"Button 15", -1},    {"BUTTON 4", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputReader::ButtonSlotForElementName(c.name), c.slot) << c.name;
}

TEST_F(Reader, APadPlayerWithoutActionsIsReadByItsButtonNames) {
    Pads(1);
    in_.ClearPlayerMaps(0);
    in_.script().PadButtonDown(20, PadButton::B);
    in_.script().PadAxis(20, engine::PadAxis::LeftY, -0.6f);
    engine_.StepFrames(1);
    InputReader::LoadKeys();
    in_.ClearPlayerMaps(0);
    const UnitButtons b = Read(4);
    EXPECT_TRUE(b.buttonJump);  // "Button B" is the second slot
    EXPECT_TRUE(b.up);          // stick up
}

TEST_F(Reader, MenusAcceptWithFireAndOnAPadWithJumpToo) {
    Pads(1);
    in_.script().KeyDown(KeyCode::Space);
    in_.script().PadButtonDown(20, PadButton::A);
    engine_.StepFrames(1);
    MenuButtons keys, pad;
    EXPECT_FALSE(InputReader::GetMenuInput(0, keys));
    EXPECT_TRUE(InputReader::GetMenuInput(4, pad));
    EXPECT_TRUE(pad.accept);
    in_.script().PressKey(KeyCode::Return);
    in_.script().PressPadButton(20, PadButton::B);
    engine_.StepFrames(1);
    MenuButtons standard;
    EXPECT_TRUE(InputReader::GetMenuInputStandardKeys(standard));
    EXPECT_TRUE(standard.accept);
    EXPECT_TRUE(standard.decline);
    InputReader::SetIsBlocked(true);
    MenuButtons blocked;
    blocked.up = true;
    EXPECT_FALSE(InputReader::GetMenuInputCombined(blocked, 0));
    EXPECT_TRUE(blocked.up);
}

// A pad with no actions mapped is read by its buttons' names; a pad with a map
// answers only through its actions, so no button does two things at once.
TEST_F(Reader, PadQueriesReadOnlyAPadWithoutActionsByItsButtonNames) {
    Pads(2);
    InputReader::LoadKeys();
    in_.SetPadMap(21, engine::PadMap{});  // pad player 1's pad, its map cleared
    for (int pad : {20, 21}) {
        in_.script().PadButtonDown(pad, PadButton::X);
        in_.script().PadButtonDown(pad, PadButton::DpadUp);
        in_.script().PadAxis(pad, engine::PadAxis::LeftTrigger, 0.9f);
    }
    engine_.StepFrames(1);
    InputReader::PadMask expected{};
    expected[InputReader::Special] = expected[InputReader::Sprint] = expected[InputReader::DpadUp] =
        true;
    EXPECT_EQ(InputReader::PadHeldMask(21), expected);
    EXPECT_EQ(InputReader::PadHeldMask(-1), InputReader::PadMask{});
    // The full reading of a pad controller: the mapped pad's X is fire, the
    // cleared one's is special (the third slot by name).
    UnitButtons mapped, named;
    InputReader::GetFullGamepadInput(4, mapped);
    InputReader::GetFullGamepadInput(5, named);
    EXPECT_TRUE(mapped.fire);
    EXPECT_FALSE(mapped.special);
    EXPECT_TRUE(named.special);
    EXPECT_FALSE(named.fire);
    EXPECT_TRUE(named.up);

    // Presses: "Button B" is the jump slot on the cleared pad only.
    in_.script().PressPadButton(20, PadButton::B);
    in_.script().PressPadButton(21, PadButton::B);
    engine_.StepFrames(1);
    EXPECT_TRUE(InputReader::AnyPadPressed(InputReader::Jump));
    EXPECT_FALSE(InputReader::AnyPadPressed(InputReader::Fire));
    EXPECT_FALSE(InputReader::PadPressedDown(0, InputReader::Jump));
    EXPECT_TRUE(InputReader::PadPressedDown(1, InputReader::Jump));
    MenuButtons m;
    EXPECT_TRUE(InputReader::GetMenuInputStandardKeys(m));
    EXPECT_TRUE(m.accept) << "the cleared pad's jump slot accepts";
    EXPECT_TRUE(m.decline) << "the mapped pad's B is special, which declines";

    // Start on the cleared pad alone declines and nothing accepts.
    in_.script().PressPadButton(21, PadButton::Start);
    engine_.StepFrames(1);
    MenuButtons start;
    EXPECT_TRUE(InputReader::GetMenuInputStandardKeys(start));
    EXPECT_TRUE(start.decline);
    EXPECT_FALSE(start.accept);
}

// Menus move past half way on a stick; the game's reading of a pad by its names
// takes a stick over 0.35.
TEST_F(Reader, AStickCountsInPlayBeforeItCountsInMenus) {
    Pads(1);
    InputReader::LoadKeys();
    in_.SetPadMap(20, engine::PadMap{});
    in_.script().PadAxis(20, engine::PadAxis::LeftY, -0.4f);  // up 0.4
    engine_.StepFrames(1);
    bool up = false, down = false, left = false, right = false;
    EXPECT_TRUE(Read(4).up);
    EXPECT_FALSE(InputReader::VantorPadStickOrDpad(up, down, left, right));
    EXPECT_FALSE(up);
    in_.script().PadAxis(20, engine::PadAxis::LeftY, -0.6f);
    engine_.StepFrames(1);
    EXPECT_TRUE(InputReader::VantorPadStickOrDpad(up, down, left, right));
    EXPECT_TRUE(up);
    EXPECT_FALSE(down || left || right);
}

// A cutscene stops the readings that do not ask to go on through it; just after
// unpausing, nothing reaches the game for a moment.
TEST_F(Reader, CutscenesAndTheMomentAfterUnpausingGateTheReading) {
    in_.script().KeyDown(KeyCode::X);
    engine_.StepFrames(1);
    CutsceneState::SetInCutscene(true);
    UnitButtons b;
    InputReader::GetInput(0, b, false, false);
    EXPECT_FALSE(b.fire);
    InputReader::GetInput(0, b, false, true);
    EXPECT_TRUE(b.fire);
    CutsceneState::SetInCutscene(false);

    LevelFlow::Install();  // the shell's pause answers the reader
    auto& pause = engine_.CreateObject("Pause").AddComponent<PauseController>();
    pause.pauseTicker = 0.1f;
    engine_.StepFrames(1);
    ASSERT_TRUE(PauseController::DelayInput());
    EXPECT_FALSE(Read(0).fire);
    engine_.StepFrames(10);
    EXPECT_TRUE(Read(0).fire);
}

TEST_F(Reader, RumbleFollowsTheOption) {
    Pads(1);
    PlayerOptions::Instance().controllerRumble = false;
    InputReader::SetRumble(4, 0.8f);
    EXPECT_FLOAT_EQ(InputReader::GetRumble(4), 0);
    PlayerOptions::Instance().controllerRumble = true;
    InputReader::SetRumble(4, 0.8f);
    EXPECT_FLOAT_EQ(InputReader::GetRumble(4), 0.8f);
    PlayerOptions::Instance().controllerRumble = false;
    InputReader::StopAllRumble();
    EXPECT_FLOAT_EQ(InputReader::GetRumble(4), 0);
}

}  // namespace
