// Input as the game reads it, driven through the scripted source.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"

using namespace engine;

namespace {

// Queues input by script or by hand, steps the engine and checks what the input service reports
// for each frame: keys, mouse, touches, axes, buttons and pads. Scripted changes are read after a
// step, so the tests alternate between queuing, stepping and looking. The members of Rig depend on
// their order: the scope needs the engine, the service is handed to that engine, and the script
// reference comes out of the service. Both references are good only as long as the Rig lives.
struct Rig {
    Engine engine;
    Engine::Scope scope{engine};
    InputSystem& input = engine.AddService(std::make_unique<InputSystem>());
    ScriptedInput& script = input.script();
};

struct KeyFrame {
    bool down, held, up;
    bool operator==(const KeyFrame&) const = default;
};

// Steps before it samples, so the first entry is the first frame that can see input queued before
// the call.
std::vector<KeyFrame> Watch(Rig& rig, KeyCode key, int frames) {
    std::vector<KeyFrame> seen;
    for (int i = 0; i < frames; ++i) {
        rig.engine.Step();
        seen.push_back({rig.input.GetKeyDown(key), rig.input.GetKey(key), rig.input.GetKeyUp(key)});
    }
    return seen;
}

}  // namespace

TEST(InputSystem, ScriptedKeyPressIsDownHeldHeldUp) {
    Rig rig;
    rig.engine.StepFrames(3);
    rig.script.PressKey(KeyCode::Space, 3);
    auto seen = Watch(rig, KeyCode::Space, 5);
    // The press lasts three frames: down shows on the first only, held on all three, and up on the
    // fourth, when held is already false.
    std::vector<KeyFrame> expected = {{true, true, false},
                                      {false, true, false},
                                      {false, true, false},
                                      {false, false, true},
                                      {false, false, false}};
    EXPECT_EQ(seen, expected);
}

TEST(InputSystem, APressAndReleaseBetweenTwoFramesIsNotLost) {
    Rig rig;
    InputEvent down;
    down.type = InputEventType::KeyDown;
    down.key = KeyCode::Z;
    // Copying the first event keeps the same key, so only the type has to change.
    InputEvent up = down;
    up.type = InputEventType::KeyUp;
    rig.input.PushInputEvent(down);
    rig.input.PushInputEvent(up);
    rig.input.PushInputEvent(down);
    rig.input.PushInputEvent(down);  // a repeat while held changes nothing
    auto seen = Watch(rig, KeyCode::Z, 4);
    // The release waits for the next frame; the second press, which would wait
    // behind it, shares that frame rather than fall two frames behind.
    std::vector<KeyFrame> expected = {
        {true, true, false}, {true, true, true}, {false, true, false}, {false, true, false}};
    EXPECT_EQ(seen, expected);
    // The last events were presses, so Z is still held, and it is listed once in spite of the
    // repeat.
    EXPECT_TRUE(rig.input.HeldKeys() == std::vector<KeyCode>{KeyCode::Z});
}

TEST(InputSystem, KeyNamesGoBothWays) {
    for (int k = 0; k < kKeyCodeCount; ++k) {
        // The cast walks the codes from 0 to kKeyCodeCount - 1, so a code whose name is missing or
        // shared with another fails the round trip.
        auto code = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(code)), code);
    }
    EXPECT_EQ(KeyCodeName(KeyCode::LeftArrow), "LeftArrow");
    EXPECT_EQ(KeyCodeFromName("Alpha1"), KeyCode::Alpha1);
    // A name that matches no key gives an empty result rather than a default key; letter case
    // counts.
    EXPECT_FALSE(KeyCodeFromName("space"));
}

TEST(InputSystem, TheMouseStandsInForOneTouch) {
    Rig rig;
    rig.script.MouseDown(0, {10, 20});
    rig.engine.Step();
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).fingerId, InputSystem::kMouseFingerId);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(rig.input.GetMouseButtonDown(0));
    rig.script.MoveMouse({15, 20});
    rig.engine.Step();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Moved);
    // The mouse went from x 10 to x 15 since the last frame, hence a delta of 5. The next step has
    // no movement and turns the touch stationary.
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, (Vector2{5, 0}));
    rig.engine.Step();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Stationary);
    rig.script.MouseUp(0, {15, 20});
    rig.engine.Step();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(rig.input.GetMouseButtonUp(0));
    // An ended touch can be read for the one frame in which it ended. After that the count is 0
    // and index 0 is out of range.
    rig.engine.Step();
    EXPECT_EQ(rig.input.touchCount(), 0);
    EXPECT_THROW(rig.input.GetTouch(0), std::out_of_range);
}

TEST(InputSystem, TouchesHaveTheirPhasesEvenWhenTapsAreQuick) {
    Rig rig;
    // Keeps the mouse out of the list, so that only the scripted fingers are counted.
    rig.input.mouseActsAsTouch = false;
    rig.script.TouchDown(7, {100, 100});
    rig.script.TouchUp(7, {100, 100});  // down and up before the frame
    rig.script.Tap(8, {300, 50}, 2);
    std::vector<std::vector<TouchPhase>> seen;
    for (int i = 0; i < 4; ++i) {
        rig.engine.Step();
        std::vector<TouchPhase> now;
        for (auto& t : rig.input.touches()) now.push_back(t.phase);
        seen.push_back(now);
    }
    using P = TouchPhase;
    // Finger 7 begins in frame 1 and its release is held over to frame 2. Finger 8 is down for two
    // frames, so it ends in frame 3, by which time finger 7 has left the list.
    std::vector<std::vector<TouchPhase>> expected = {
        {P::Began, P::Began}, {P::Ended, P::Stationary}, {P::Ended}, {}};
    EXPECT_EQ(seen, expected);
}

TEST(InputSystem, HorizontalAndVerticalFromKeysAndSticks) {
    Rig rig;
    rig.script.ConnectPad(5);
    rig.script.KeyDown(KeyCode::LeftArrow);
    rig.engine.Step();
    EXPECT_EQ(rig.input.GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(rig.input.GetAxis("Vertical"), 0.0f);
    rig.script.KeyUp(KeyCode::LeftArrow);
    rig.script.PadAxis(5, PadAxis::LeftX, 0.1f);   // inside the dead zone
    rig.script.PadAxis(5, PadAxis::LeftY, -0.6f);  // pushed up
    rig.engine.Step();
    EXPECT_EQ(rig.input.GetAxis("Horizontal"), 0.0f);
    // The stick reports up as negative and the axis reports up as positive, so -0.6 reads as 0.6.
    // The raw axis goes all the way to 1.
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Vertical"), 0.6f);
    EXPECT_EQ(rig.input.GetAxisRaw("Vertical"), 1.0f);
    rig.script.PadButtonDown(5, PadButton::DpadRight);
    rig.engine.Step();
    // The stick still rests at 0.1 inside the dead zone, so the D-pad alone gives the full 1.
    EXPECT_EQ(rig.input.GetAxis("Horizontal"), 1.0f);
    EXPECT_THROW(rig.input.GetAxis("Sideways"), std::invalid_argument);

    // The first list holds keys and the third pad elements. The key is not pressed here, so the
    // pad button alone must trigger the action.
    rig.input.DefineButton("Jump", {{KeyCode::Space}, {}, {*PadElement::Parse("Button A")}});
    rig.script.PressPadButton(5, PadButton::A, 1);
    rig.engine.Step();
    EXPECT_TRUE(rig.input.GetButtonDown("Jump"));
    rig.engine.Step();
    EXPECT_FALSE(rig.input.GetButtonDown("Jump"));
}

TEST(InputSystem, PadPlayersActionsMapsAndVibration) {
    // Records the pad and both strengths of each call. It is declared before the rig so that it
    // outlives the input service that is given its address.
    struct Vibrator : PadVibrator {
        std::vector<std::tuple<int, float, float>> calls;
        void Vibrate(int pad, float lo, float hi, float) override {
            calls.emplace_back(pad, lo, hi);
        }
    } vibrator;
    Rig rig;
    rig.input.SetVibrator(&vibrator);
    // Entries are action=element, separated by semicolons. A sign before an axis picks the
    // direction that triggers the action, so Left answers to the stick at -0.9.
    rig.input.SetDefaultPadMap(
        PadMap::FromText("Fire=Button X;Jump=Button A;Left=-Left Stick X;Dash=+Right Trigger"));
    rig.script.ConnectPad(11, "Pad one");
    rig.script.ConnectPad(12, "Pad two");
    rig.engine.Step();
    // Players get pads in the order of connection, whatever the pad ids are.
    EXPECT_EQ(rig.input.PadsOfPlayer(0), std::vector<int>{11});
    EXPECT_EQ(rig.input.PadsOfPlayer(1), std::vector<int>{12});
    EXPECT_EQ(rig.input.pads()[1].name, "Pad two");

    rig.script.PadButtonDown(12, PadButton::X);
    rig.script.PadAxis(12, PadAxis::LeftX, -0.9f);
    rig.script.PadAxis(12, PadAxis::RightTrigger, 1.0f);
    rig.engine.Step();
    EXPECT_FALSE(rig.input.GetPlayerAction(0, "Fire"));
    EXPECT_TRUE(rig.input.GetPlayerActionDown(1, "Fire"));
    EXPECT_TRUE(rig.input.GetPlayerAction(1, "Left"));
    EXPECT_TRUE(rig.input.GetPlayerActionDown(1, "Dash"));
    // The left stick is at -0.9 too, yet it is not listed here, although the trigger axis is.
    EXPECT_EQ(rig.input.PadElementsHeld(12),
              (std::vector<std::string>{"Button X", "Right Trigger"}));
    EXPECT_EQ(rig.input.PadElementsPressed(12),
              (std::vector<std::string>{"Button X", "Right Trigger"}));
    rig.engine.Step();
    EXPECT_TRUE(rig.input.PadElementsPressed(12).empty());
    EXPECT_FALSE(rig.input.GetPlayerActionDown(1, "Fire"));

    // A saved map replaces the default for that pad.
    rig.input.ClearPlayerMaps(1);
    EXPECT_FALSE(rig.input.GetPlayerAction(1, "Fire"));
    rig.input.AddPlayerMapFromText(1, "Fire=Right Shoulder", 12);
    rig.script.PadButtonDown(12, PadButton::RightShoulder);
    rig.engine.Step();
    EXPECT_TRUE(rig.input.GetPlayerAction(1, "Fire"));
    // Pad 12 is player 1's, so a map for it under player 0 is refused.
    EXPECT_THROW(rig.input.AddPlayerMapFromText(0, "Fire=Button A", 12), std::invalid_argument);

    rig.input.SetVibration(11, 0.5f, 2.0f);
    rig.input.SetVibration(99, 1.0f, 1.0f);  // no such pad: nothing
    // Strengths are limited to 1, so 2.0 is stored as 1.0. The unknown pad 99 must not reach the
    // vibrator, which leaves one call.
    EXPECT_EQ(rig.input.vibration(11), (std::pair<float, float>{0.5f, 1.0f}));
    ASSERT_EQ(vibrator.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(vibrator.calls[0]), 11);

    rig.script.DisconnectPad(11);
    rig.script.ConnectPad(13);
    rig.engine.Step();
    EXPECT_EQ(rig.input.PadsOfPlayer(0), std::vector<int>{13});  // the free player gets the new pad
}

TEST(InputSystem, PadMapText) {
    auto map = PadMap::FromText("Fire=Button X;;Up=-Left Stick Y");
    // The empty entry between the two semicolons is skipped, and ToText does not write it back.
    ASSERT_EQ(map.entries.size(), 2u);
    EXPECT_EQ(map.ToText(), "Fire=Button X;Up=-Left Stick Y");
    // In order: no equals sign, no action name, an unknown element, and a sign that is neither
    // plus nor minus.
    for (const char* bad : {"Fire", "=Button A", "Fire=Button Q", "Up=*Left Stick Y"})
        EXPECT_THROW(PadMap::FromText(bad), std::invalid_argument) << bad;
}

TEST(InputSystem, ChangesFasterThanFramesWaitOneFrameAtMost) {
    Rig rig;
    for (int i = 0; i < 50; ++i) {
        // Each release falls in the same frame as the next press. If such pairs were spread over
        // separate frames, the backlog would grow with every pass.
        rig.script.PressKey(KeyCode::X, 1);  // two changes a frame, every frame
        rig.engine.Step();
    }
    rig.engine.StepFrames(3);
    EXPECT_FALSE(rig.input.GetKey(KeyCode::X));  // nothing is left over
    EXPECT_TRUE(rig.script.empty());
}
