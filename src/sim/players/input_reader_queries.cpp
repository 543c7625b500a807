// Which controller pressed a button this frame: the keyboard players and the
// touch overlay first, then the pad players by their actions, then the pads'
// raw buttons, so the lowest id in that order wins.
#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "players/input_options.hpp"
#include "players/input_reader.hpp"
#include "players/touch_input.hpp"

namespace {
using Keys = std::vector<engine::KeyCode> PlayerKeys::*;
using B = TouchButton;
constexpr int kNoTouch = -1;

// The lookup runs again on each call and may find no service, so the callers test the pointer and
// answer "nothing pressed" when it is null.
engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

bool KeysDown(const engine::InputSystem& in, const std::vector<engine::KeyCode>& keys) {
    // For an empty list any_of is false, so an unbound control never counts as pressed. GetKeyDown
    // is the press itself, while KeysHeld below asks whether a key is down now.
    return std::any_of(keys.begin(), keys.end(), [&](auto k) { return in.GetKeyDown(k); });
}
bool KeysHeld(const engine::InputSystem& in, const std::vector<engine::KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](auto k) { return in.GetKey(k); });
}

const PlayerKeys& KeysOf(int slot) {
    return InputOptions::Keys(slot);
}

// The fixed search: touch (a button, or none), keys (pressed or held), the pad
// players' action (pressed or held) and the raw pad slot (-1 for none).
int Search(int touch, Keys keys, bool keysHeld, const char* action, bool actionHeld, int rawSlot) {
    engine::InputSystem* in = Input();
    if (!in) return InputReader::ActionNotTriggered;
    InputReader::LoadKeys();
    // A null member pointer means the control has no key list. The keyboard loop is then skipped,
    // but the overlay is still asked in the else branch.
    if (keys) {
        for (int slot = 0; slot < 4; ++slot) {
            // The overlay counts as controller 0 and is asked before any key list, so a touch
            // beats a key of slots 1 to 3 pressed on the same frame.
            if (slot == 0 && touch != kNoTouch && TouchInput::Get().Pressed(static_cast<B>(touch)))
                return 0;
            const auto& list = KeysOf(slot).*keys;
            if (keysHeld ? KeysHeld(*in, list) : KeysDown(*in, list)) return slot;
        }
    } else if (touch != kNoTouch && TouchInput::Get().Pressed(static_cast<B>(touch))) {
        return 0;
    }
    // Pad players are numbered from 0 in the input system, and their controller ids start at
    // GamepadStartID, so pad player 1 is reported as GamepadStartID + 1.
    if (action)
        for (int p = 0; p < engine::InputSystem::kPadPlayers; ++p)
            if (actionHeld ? in->GetPlayerAction(p, action) : in->GetPlayerActionDown(p, action))
                return InputReader::GamepadStartID + p;
    // Raw buttons are tried only after no pad player triggered the action. If pad 1 triggers the
    // action and pad 0 only the raw button, the answer is GamepadStartID + 1. Slot 0 is a real
    // button, hence the test for >= 0.
    if (rawSlot >= 0)
        for (int p = 0; p < engine::InputSystem::kPadPlayers; ++p)
            if (InputReader::PadPressedDown(p, rawSlot)) return InputReader::GamepadStartID + p;
    return InputReader::ActionNotTriggered;
}

// Does not look at IsBlocked itself, so its callers must test that first. The range check comes
// before the subtraction, which keeps the pad index from going negative.
bool PadAction(int controllerNum, const char* action, bool held) {
    engine::InputSystem* in = Input();
    if (!in || controllerNum < InputReader::GamepadStartID ||
        controllerNum >= InputReader::TOTAL_NUM_OF_CONTROL_IDS)
        return false;
    InputReader::LoadKeys();
    const int p = controllerNum - InputReader::GamepadStartID;
    return held ? in->GetPlayerAction(p, action) : in->GetPlayerActionDown(p, action);
}

// Asks about one controller where Search asks about all of them. It reads key presses and the
// pad's action, never the raw pad buttons. Keys must not be null here, since it is applied without
// a test.
bool SlotPressing(int controllerNum, B touch, Keys keys, const char* action) {
    if (InputReader::IsBlocked()) return false;
    engine::InputSystem* in = Input();
    if (!in) return false;
    if (controllerNum == 0 && TouchInput::Get().Pressed(touch)) return true;
    // Ids 0 to 3 end here whatever their keys say and never reach the pad check.
    if (controllerNum >= 0 && controllerNum < 4) return KeysDown(*in, KeysOf(controllerNum).*keys);
    return PadAction(controllerNum, action, false);
}
}  // namespace

int InputReader::GetControllerPressingFire(bool ignoreBlock) {
    if (IsBlocked() && !ignoreBlock) return ActionNotTriggered;
    return Search(static_cast<int>(B::Fire), &PlayerKeys::Fire, false, "Fire", false, 0);
}
int InputReader::GetControllerPressingJump(bool ignoreBlock) {
    if (IsBlocked() && !ignoreBlock) return ActionNotTriggered;
    return Search(static_cast<int>(B::Jump), &PlayerKeys::Jump, false, "Jump", false, 1);
}
int InputReader::GetControllerPressingSpecial() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(static_cast<int>(B::Special), &PlayerKeys::Special, false, "Special", false, 2);
}
// The overlay button and the pad action are both the melee ones, while the keyboard uses its own
// HighFive list.
int InputReader::GetControllerPressingHighFive() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(static_cast<int>(B::Melee), &PlayerKeys::HighFive, false, "Melee", false, 3);
}
// The only hold query here that reads the keyboard; those for dash, jump, melee and special pass
// no key list and can only return a pad's id.
int InputReader::GetControllerHoldingFire() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(kNoTouch, &PlayerKeys::Fire, true, "Fire", true, -1);
}
// Either flag lets the query through a block. No key list is passed, so only the overlay's Menu
// button and the pads' Start action can answer.
int InputReader::GetControllerPressingStart(bool isInChat, bool ignoreBlock) {
    if (IsBlocked() && !isInChat && !ignoreBlock) return ActionNotTriggered;
    return Search(static_cast<int>(B::Menu), nullptr, false, "Start", false, -1);
}
// The action is read as held, so the same pad is returned on each frame it stays down, not just
// the first.
int InputReader::GetControllerPressingGesture() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(kNoTouch, nullptr, false, "Flex", true, -1);
}
int InputReader::GetControllerHoldingDash() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(kNoTouch, nullptr, false, "Dash", true, -1);
}
int InputReader::GetControllerHoldingJump() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(kNoTouch, nullptr, false, "Jump", true, -1);
}
int InputReader::GetControllerHoldingMelee() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(kNoTouch, nullptr, false, "Melee", true, -1);
}
int InputReader::GetControllerHoldingSpecial() {
    if (IsBlocked()) return ActionNotTriggered;
    return Search(kNoTouch, nullptr, false, "Special", true, -1);
}

int InputReader::GetControllerPressingJoinGame(bool) {
    return GetControllerPressingFire(false);
}

// The order of the actions comes before the order of the ids: if controller 1 presses fire and
// controller 0 presses jump on the same frame, the result is 1. Jump is asked only when fire, and
// start where allowed, found nobody.
int InputReader::GetControllerPressingConfirmation(bool allowStart, bool ignoreBlock) {
    int id = GetControllerPressingFire(ignoreBlock);
    if (id == ActionNotTriggered && allowStart) id = GetControllerPressingStart(false, ignoreBlock);
    if (id == ActionNotTriggered) id = GetControllerPressingJump(ignoreBlock);
    return id;
}

int InputReader::GetControllerPressingCancel() {
    // Escape is tested before the block that GetControllerPressingSpecial applies, so it cancels
    // as controller 0 even while input is blocked.
    if (engine::InputSystem* in = Input(); in && in->GetKeyDown(engine::KeyCode::Escape)) return 0;
    return GetControllerPressingSpecial();
}

// Takes no account of IsBlocked. A touch counts only in its Began phase, so a finger resting on
// the screen does not tap again.
bool InputReader::TapPressed() {
    engine::InputSystem* in = Input();
    if (!in) return false;
    if (in->GetMouseButtonDown(0)) return true;
    return std::any_of(in->touches().begin(), in->touches().end(),
                       [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
}

// While input is blocked, Escape and a tap can still skip, because neither goes through the block
// test.
bool InputReader::SkipPressed() {
    return GetControllerPressingConfirmation(true, false) != ActionNotTriggered ||
           GetControllerPressingCancel() != ActionNotTriggered || TapPressed();
}

bool InputReader::IsControllerPressingFire(int c) {
    return SlotPressing(c, B::Fire, &PlayerKeys::Fire, "Fire");
}
bool InputReader::IsControllerPressingJump(int c) {
    return SlotPressing(c, B::Jump, &PlayerKeys::Jump, "Jump");
}
bool InputReader::IsControllerPressingSpecial(int c) {
    return SlotPressing(c, B::Special, &PlayerKeys::Special, "Special");
}
bool InputReader::IsControllerPressingStart(int c) {
    // SlotPressing needs a key list and Start has none, so this runs the full search and compares
    // the id it finds first.
    return c == GetControllerPressingStart(false, false);
}
bool InputReader::IsControllerPressingConfirmation(int c, bool allowStart) {
    return IsControllerPressingFire(c) || (allowStart && IsControllerPressingStart(c)) ||
           IsControllerPressingJump(c);
}
bool InputReader::IsControllerPressingCancel(int c) {
    // Escape belongs to controller 0 alone, and as in GetControllerPressingCancel it is read ahead
    // of the block test.
    if (c == 0)
        if (engine::InputSystem* in = Input(); in && in->GetKeyDown(engine::KeyCode::Escape))
            return true;
    return IsControllerPressingSpecial(c);
}
bool InputReader::GetDashStart(int c) {
    if (IsBlocked()) return false;
    // Reads the held state, so the answer stays true for as long as the action is down. Ids below
    // GamepadStartID get false from PadAction.
    return PadAction(c, "Dash", true);
}
