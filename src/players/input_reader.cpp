/*
 * Turns the state of the local keyboard and gamepads into a UnitButtons for one controller number,
 * and finds a free device that asks to join. Both entry points fetch the input system on each call
 * and keep no state of their own, so a missing system reads as no buttons or no joiner. Gamepad
 * numbers go through PadOf, which turns a place in the list into a pad id.
 */
#include "players/input_reader.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "players/hero_controller.hpp"

namespace {
using engine::KeyCode;
using engine::PadAxis;
using engine::PadButton;

engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

// The pad of a controller id, or -1.
int PadOf(const engine::InputSystem& in, int controllerNum) {
    if (controllerNum < 1) return -1;
    std::vector<engine::PadInfo> pads = in.pads();
    // Controller numbers are places in the sorted list, not ids: with pads 7 and 3 connected,
    // controller 1 is pad 3 and controller 2 is pad 7.
    std::sort(pads.begin(), pads.end(), [](auto& a, auto& b) { return a.id < b.id; });
    const auto n = static_cast<std::size_t>(controllerNum - 1);
    return n < pads.size() ? pads[n].id : -1;
}

// With down set, a key counts only in the frame it is pressed; otherwise holding it is enough.
bool AnyKey(const engine::InputSystem& in, std::initializer_list<KeyCode> keys, bool down) {
    for (KeyCode k : keys)
        if (down ? in.GetKeyDown(k) : in.GetKey(k)) return true;
    return false;
}
}  // namespace

UnitButtons InputReader::GetInput(int controllerNum) {
    UnitButtons b;
    engine::InputSystem* in = Input();
    if (in == nullptr) return b;
    if (controllerNum == kKeyboardController) {
        b.left = AnyKey(*in, {KeyCode::LeftArrow, KeyCode::A}, false);
        b.right = AnyKey(*in, {KeyCode::RightArrow, KeyCode::D}, false);
        b.up = AnyKey(*in, {KeyCode::UpArrow, KeyCode::W}, false);
        b.down = AnyKey(*in, {KeyCode::DownArrow, KeyCode::S}, false);
        b.buttonJump = AnyKey(*in, {KeyCode::Space, KeyCode::Z, KeyCode::K}, false);
        b.fire = AnyKey(*in, {KeyCode::X, KeyCode::J, KeyCode::LeftControl}, false);
        b.special = AnyKey(*in, {KeyCode::C, KeyCode::L, KeyCode::RightShift}, false);
        b.highFive = AnyKey(*in, {KeyCode::V, KeyCode::H, KeyCode::RightControl}, false);
        return b;
    }
    const int pad = PadOf(*in, controllerNum);
    if (pad < 0) return b;
    const float x = in->GetPadAxis(pad, PadAxis::LeftX), y = in->GetPadAxis(pad, PadAxis::LeftY);
    // The stick has to pass half its travel, so a slight drift reads as nothing, and a negative y
    // means up. Opposite directions can both be set, for instance by stick left with d-pad right.
    b.left = x < -0.5f || in->GetPadButton(pad, PadButton::DpadLeft);
    b.right = x > 0.5f || in->GetPadButton(pad, PadButton::DpadRight);
    b.up = y < -0.5f || in->GetPadButton(pad, PadButton::DpadUp);
    b.down = y > 0.5f || in->GetPadButton(pad, PadButton::DpadDown);
    b.buttonJump = in->GetPadButton(pad, PadButton::A);
    b.fire = in->GetPadButton(pad, PadButton::X);
    b.special = in->GetPadButton(pad, PadButton::B);
    b.highFive = in->GetPadButton(pad, PadButton::Y);
    return b;
}

int InputReader::GetControllerPressingJoinGame() {
    engine::InputSystem* in = Input();
    if (in == nullptr) return -1;
    // A press on a device already in use falls through to the next device, so it cannot hide a new
    // player's press. The keyboard is asked first, then the pads from the lowest number up.
    if (AnyKey(*in, {KeyCode::X, KeyCode::J, KeyCode::LeftControl}, true) &&
        !HeroController::IsControllerIDUsed(kKeyboardController))
        return kKeyboardController;
    for (int c = 1; c <= static_cast<int>(in->pads().size()); ++c) {
        const int pad = PadOf(*in, c);
        if (pad >= 0 &&
            (in->GetPadButtonDown(pad, PadButton::X) ||
             in->GetPadButtonDown(pad, PadButton::Start)) &&
            !HeroController::IsControllerIDUsed(c))
            return c;
    }
    return -1;
}
