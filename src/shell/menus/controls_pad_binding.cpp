// The key-binding menu's pad targets: the rows read the map of the pad
// player's first pad, a capture edits that map in place, and leaving stores it
// in the options.

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "menus/controls_menus.hpp"
#include "menus/options_access.hpp"

namespace {

engine::InputSystem* InputOf(const engine::Component& c) {
    return c.gameObject().engine().FindService<engine::InputSystem>();
}

// The static members have no component to start from, so they look through the current engine. The
// result is null without an engine or an input service.
engine::InputSystem* CurrentInput() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindService<engine::InputSystem>() : nullptr;
}

// The same pad element: the same button, or the same stick or trigger axis
// whichever half.
bool SameElement(const engine::PadElement& a, const engine::PadElement& b) {
    using Kind = engine::PadElement::Kind;
    // The two halves of an axis have different kinds but compare equal here. A caller that cares
    // about the half has to compare the kind as well.
    const bool aButton = a.kind == Kind::Button, bButton = b.kind == Kind::Button;
    if (aButton != bButton) return false;
    return aButton ? a.button == b.button : a.axis == b.axis;
}

}  // namespace

// Gives the zero-based player index used for the input system and the stored mappings. A target
// that is no pad gives -1, which TargetPad and GoBackToMainMenu take as nothing to edit or store.
int KeyBindingMenu::GetRewiredPlayerForGamepad(ControlToBind c) {
    switch (c) {
        case ControlToBind::Gamepad1:
            return 0;
        case ControlToBind::Gamepad2:
            return 1;
        case ControlToBind::Gamepad3:
            return 2;
        case ControlToBind::Gamepad4:
            return 3;
        default:
            return -1;
    }
}

// These words are the action names in the pad map's entries and are matched exactly, so a changed
// word no longer finds entries made under the old one. Note that gesture goes by "Flex".
const char* KeyBindingMenu::GetRewiredAction(InputKey inp) {
    switch (inp) {
        case InputKey::up:
            return "Up";
        case InputKey::down:
            return "Down";
        case InputKey::left:
            return "Left";
        case InputKey::right:
            return "Right";
        case InputKey::jump:
            return "Jump";
        case InputKey::fire:
            return "Fire";
        case InputKey::dash:
            return "Dash";
        case InputKey::special:
            return "Special";
        case InputKey::melee:
            return "Melee";
        case InputKey::start:
            return "Start";
        case InputKey::gesture:
            return "Flex";
    }
    return nullptr;
}

// Joins the names of the action's elements in map order with " / ". Only the player's first pad is
// read, the same one TargetPad edits. The result is empty for a player out of range, no pad or an
// unbound action.
std::string KeyBindingMenu::GetJoystickBind(const std::string& action, int player) {
    engine::InputSystem* input = CurrentInput();
    if (!input || player < 0 || player >= engine::InputSystem::kPadPlayers) return {};
    const std::vector<int> pads = input->PadsOfPlayer(player);
    if (pads.empty()) return {};
    std::string out;
    for (const engine::PadMapEntry& e : input->PadMapOf(pads.front()).entries) {
        if (e.action != action) continue;
        if (!out.empty()) out += " / ";
        out += e.element.Name();
    }
    return out;
}

void KeyBindingMenu::BindPadElement(engine::PadMap& map, const std::string& action,
                                    const engine::PadElement& element) {
    auto& entries = map.entries;
    const auto ofAction = [&](const engine::PadMapEntry& e) { return e.action == action; };
    const auto count = std::count_if(entries.begin(), entries.end(), ofAction);
    const bool onThis = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
        return ofAction(e) && SameElement(e.element, element);
    });
    // A second element joins a single earlier one; otherwise the new one
    // replaces them.
    if (count > 0 && (onThis || count >= 2)) std::erase_if(entries, ofAction);
    // The element leaves any other action (a stick half only that half's).
    const bool button = element.kind == engine::PadElement::Kind::Button;
    // This may leave the other action with no element. Giving Right the positive half of an axis
    // leaves Left its negative half, because the kinds differ.
    std::erase_if(entries, [&](const engine::PadMapEntry& e) {
        return e.action != action && SameElement(e.element, element) &&
               (button || e.element.kind == element.kind);
    });
    entries.push_back({action, element});
}

int KeyBindingMenu::TargetPad() const {
    engine::InputSystem* input = InputOf(*this);
    const int player = GetRewiredPlayerForGamepad(controlToBind);
    if (!input || player < 0) return -1;
    const std::vector<int> pads = input->PadsOfPlayer(player);
    return pads.empty() ? -1 : pads.front();
}

// Returns true when the capture is over and false to keep waiting. The edits go into a copy of the
// map that is handed back once at the end, so a frame without a push leaves the pad's map
// untouched.
bool KeyBindingMenu::CapturePadFrame() {
    engine::InputSystem* input = InputOf(*this);
    if (!input || !input->HasPad(capturePad_)) return true;  // unplugged: the capture ends
    const int pad = capturePad_;
    engine::PadMap map = input->PadMapOf(pad);
    const std::string action = GetRewiredAction(capturing);
    bool bound = false;
    // Every element pushed in the same frame is bound, buttons first.
    for (int b = 0; b < engine::kPadButtonCount; ++b) {
        const auto button = static_cast<engine::PadButton>(b);
        if (!input->GetPadButtonDown(pad, button)) continue;
        engine::PadElement el;
        el.button = button;
        BindPadElement(map, action, el);
        bound = true;
    }
    for (int a = 0; a < engine::kPadAxisCount; ++a) {
        const auto axis = static_cast<engine::PadAxis>(a);
        const float v = input->GetPadAxis(pad, axis);
        // An axis must be pushed past half and have changed since the last frame, so one held
        // still at 0.8 is not taken. A value of exactly 0.5 does not count.
        if (std::abs(v) <= 0.5f || v == input->GetPadAxisLastFrame(pad, axis)) continue;
        engine::PadElement el;
        el.kind =
            v > 0 ? engine::PadElement::Kind::AxisPositive : engine::PadElement::Kind::AxisNegative;
        el.axis = axis;
        BindPadElement(map, action, el);
        bound = true;
    }
    if (bound) input->SetPadMap(pad, std::move(map));
    return bound;
}

// The empty map goes to the input system only; the options keep the old one until GoBackToMainMenu
// stores it.
void KeyBindingMenu::ClearGamepadControls() {
    engine::InputSystem* input = InputOf(*this);
    const int pad = TargetPad();
    if (input && pad >= 0) input->SetPadMap(pad, engine::PadMap{});
    InstantiateItems();
}

void KeyBindingMenu::GoBackToMainMenu() {
    const int player = GetRewiredPlayerForGamepad(controlToBind);
    if (player >= 0) {
        engine::InputSystem* input = InputOf(*this);
        const int pad = TargetPad();
        // Without a pad the stored mapping stays as it was, though the options are still written.
        if (input && pad >= 0)
            OptionsAccess::Extra().GamePadMapping(player) = input->PadMapOf(pad).ToText();
        OptionsAccess::Persist();
    }
    HandOver(optionsMenu.get());
}

// Backing out saves a pad's map as the back row does.
void KeyBindingMenu::GoBack() {
    if (!MenuActive() || !CancelPressed()) return;
    GoBackToMainMenu();
}
