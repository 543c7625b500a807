// Menu input: six flags (the directions, accept and decline) from the
// controllers, the standard keys, the touch overlay and the pads.
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "players/input_reader.hpp"
#include "players/touch_input.hpp"

namespace {
engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

// The game record as menu flags: fire accepts, and on a pad jump does too;
// special declines.
void OrMenu(MenuButtons& m, const UnitButtons& b, int controller) {
    m.up |= b.up;
    m.down |= b.down;
    m.left |= b.left;
    m.right |= b.right;
    m.accept |= b.fire || (controller >= InputReader::GamepadStartID && b.buttonJump);
    m.decline |= b.special;
}

bool Any(const MenuButtons& m) {
    return m.up || m.down || m.left || m.right || m.accept || m.decline;
}

// The keys and the overlay's presses of the standard menu controls.
void StandardKeys(MenuButtons& m, bool set) {
    engine::InputSystem* in = Input();
    using K = engine::KeyCode;
    using B = TouchButton;
    auto key = [&](K k) { return in && in->GetKeyDown(k); };
    const MenuButtons now{
        key(K::UpArrow) || TouchInput::Get().DirectionPressed(0),
        key(K::DownArrow) || TouchInput::Get().DirectionPressed(1),
        key(K::LeftArrow) || TouchInput::Get().DirectionPressed(2),
        key(K::RightArrow) || TouchInput::Get().DirectionPressed(3),
        key(K::Return) || TouchInput::Get().Pressed(B::Fire) || TouchInput::Get().Pressed(B::Jump),
        key(K::Escape) || TouchInput::Get().Pressed(B::Special) ||
            TouchInput::Get().Pressed(B::Menu)};
    if (set) {
        m = now;
        return;
    }
    m.up |= now.up;
    m.down |= now.down;
    m.left |= now.left;
    m.right |= now.right;
    m.accept |= now.accept;
    m.decline |= now.decline;
}
}  // namespace

bool InputReader::GetMenuInput(int controller, MenuButtons& m) {
    if (IsBlocked()) return false;
    UnitButtons b;
    GetInput(controller, b);
    OrMenu(m, b, controller);
    return Any(m);
}

bool InputReader::GetMenuInputCombined(MenuButtons& m, int ignoreFlags) {
    if (IsBlocked()) return false;
    m = MenuButtons{};
    for (int id = 0; id < TOTAL_NUM_OF_CONTROL_IDS; ++id) {
        if (ignoreFlags & (1 << id)) continue;
        UnitButtons b;
        GetInput(id, b);
        OrMenu(m, b, id);
    }
    return Any(m);
}

bool InputReader::GetMenuInputStandardKeys(MenuButtons& m) {
    if (IsBlocked()) return false;
    StandardKeys(m, true);
    VantorPadStickOrDpad(m.up, m.down, m.left, m.right);
    if (engine::InputSystem* in = Input()) {
        // Pads read by their buttons' names answer by slot, the others through
        // their pad players' actions.
        if (AnyPadPressed(Fire) || AnyPadPressed(Jump)) m.accept = true;
        if (AnyPadPressed(Special) || AnyPadPressed(Start)) {
            m.decline = true;
            return true;
        }
        for (int p = 0; p < engine::InputSystem::kPadPlayers; ++p) {
            if (in->GetPlayerActionDown(p, "Fire") || in->GetPlayerActionDown(p, "Jump"))
                m.accept = true;
            if (in->GetPlayerActionDown(p, "Special") || in->GetPlayerActionDown(p, "Start")) {
                m.decline = true;
                return true;
            }
        }
    }
    return Any(m);
}

// The sticks count while held (past half way), the d-pads in the frame they are
// pressed.
bool InputReader::VantorPadStickOrDpad(bool& up, bool& down, bool& left, bool& right) {
    engine::InputSystem* in = Input();
    if (!in) return false;
    bool any = false;
    auto set = [&any](bool& flag, bool on) {
        if (!on) return;
        flag = true;
        any = true;
    };
    using P = engine::PadButton;
    for (const engine::PadInfo& pad : in->pads()) {
        const float x = in->GetPadAxis(pad.id, engine::PadAxis::LeftX);
        // The service reports stick down as positive.
        const float y = -in->GetPadAxis(pad.id, engine::PadAxis::LeftY);
        set(left, x < -0.5f || in->GetPadButtonDown(pad.id, P::DpadLeft));
        set(right, x > 0.5f || in->GetPadButtonDown(pad.id, P::DpadRight));
        set(up, y > 0.5f || in->GetPadButtonDown(pad.id, P::DpadUp));
        set(down, y < -0.5f || in->GetPadButtonDown(pad.id, P::DpadDown));
    }
    return any;
}

bool InputReader::GetMenuInputStandardKeysAdditive(MenuButtons& m) {
    if (IsBlocked()) return false;
    StandardKeys(m, false);
    return Any(m);
}

bool InputReader::GetGamepadInputCombined(MenuButtons& m, bool isInChat) {
    if (IsBlocked() && !isInChat) return false;
    m = MenuButtons{};
    for (int id = GamepadStartID; id < TOTAL_NUM_OF_CONTROL_IDS; ++id) {
        UnitButtons b;
        GetInput(id, b, isInChat, false);
        m.up |= b.up;
        m.down |= b.down;
        m.left |= b.left;
        m.right |= b.right;
        m.accept |= b.buttonJump;
        m.decline |= b.special;
    }
    return Any(m);
}
