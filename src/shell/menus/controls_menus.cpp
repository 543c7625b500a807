/*
 * Runs the rebinding screens: a target is picked, its actions are listed as rows, and a chosen row
 * waits for input to bind. The row tables tie a label, a registered method name and an InputKey
 * together, and SetupItems turns them into menu items. A chosen row starts a capture, which Update
 * then advances frame by frame in place of normal menu handling until something is bound, Escape
 * is pressed or time runs out. Keyboard bindings live in the key lists that OptionsAccess::Keys()
 * returns, so edits here change the shared options directly. Row texts are snapshots, hence the
 * rebuild after each capture.
 */
#include "menus/controls_menus.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "localisation/language_manager.hpp"
#include "menus/options_access.hpp"
#include "menus/options_menus.hpp"
#include "players/input_reader.hpp"

// The row tables and the clear and back items refer to these methods by string, so a renamed entry
// has to be changed there too.
KAVOX_REGISTER(KeyBindingMenu) {
    t.Method("SetKeyUp", &KeyBindingMenu::SetKeyUp);
    t.Method("SetKeyDown", &KeyBindingMenu::SetKeyDown);
    t.Method("SetKeyLeft", &KeyBindingMenu::SetKeyLeft);
    t.Method("SetKeyRight", &KeyBindingMenu::SetKeyRight);
    t.Method("SetKeyJump", &KeyBindingMenu::SetKeyJump);
    t.Method("SetKeyFire", &KeyBindingMenu::SetKeyFire);
    t.Method("SetKeySpecial", &KeyBindingMenu::SetKeySpecial);
    t.Method("SetKeyMelee", &KeyBindingMenu::SetKeyMelee);
    t.Method("SetKeyDash", &KeyBindingMenu::SetKeyDash);
    t.Method("SetKeyGesture", &KeyBindingMenu::SetKeyGesture);
    t.Method("SetKeyStart", &KeyBindingMenu::SetKeyStart);
    t.Method("ClearGamepadControls", &KeyBindingMenu::ClearGamepadControls);
    t.Method("GoBackToMainMenu", &KeyBindingMenu::GoBackToMainMenu);
}
KAVOX_REGISTER(ControlsMenu) {
    t.Method("SetKeyboard1", &ControlsMenu::SetKeyboard1);
    t.Method("SetKeyboard2", &ControlsMenu::SetKeyboard2);
    t.Method("SetKeyboard3", &ControlsMenu::SetKeyboard3);
    t.Method("SetKeyboard4", &ControlsMenu::SetKeyboard4);
    t.Method("SetGamePad1", &ControlsMenu::SetGamePad1);
    t.Method("SetGamePad2", &ControlsMenu::SetGamePad2);
    t.Method("SetGamePad3", &ControlsMenu::SetGamePad3);
    t.Method("SetGamePad4", &ControlsMenu::SetGamePad4);
    t.Method("GoBackToMainMenu", &ControlsMenu::GoBackToMainMenu);
}

namespace {
struct Row {
    const char* key;  // the row's text, "{0}" standing for the binding
    // Has to match a name registered for KeyBindingMenu above.
    const char* method;
    InputKey inp;
};
// The keyboard rows in their order (the keyboard has no start row).
constexpr Row kKeyboardRows[] = {
    {"MENU_CONTROLS_UP", "SetKeyUp", InputKey::up},
    {"MENU_CONTROLS_DOWN", "SetKeyDown", InputKey::down},
    {"MENU_CONTROLS_LEFT", "SetKeyLeft", InputKey::left},
    {"MENU_CONTROLS_RIGHT", "SetKeyRight", InputKey::right},
    {"MENU_CONTROLS_JUMP_KB", "SetKeyJump", InputKey::jump},
    {"MENU_CONTROLS_FIRE", "SetKeyFire", InputKey::fire},
    {"MENU_CONTROLS_SPECIAL", "SetKeySpecial", InputKey::special},
    {"MENU_CONTROLS_HIGHFIVE", "SetKeyMelee", InputKey::melee},
    {"MENU_CONTROLS_GESTURE", "SetKeyGesture", InputKey::gesture},
    {"MENU_CONTROLS_DASH", "SetKeyDash", InputKey::dash},
};
// The pad rows after the clearing row.
constexpr Row kPadRows[] = {
    {"MENU_CONTROLS_UP", "SetKeyUp", InputKey::up},
    {"MENU_CONTROLS_DOWN", "SetKeyDown", InputKey::down},
    {"MENU_CONTROLS_LEFT", "SetKeyLeft", InputKey::left},
    {"MENU_CONTROLS_RIGHT", "SetKeyRight", InputKey::right},
    {"MENU_CONTROLS_JUMP", "SetKeyJump", InputKey::jump},
    {"MENU_CONTROLS_FIRE", "SetKeyFire", InputKey::fire},
    {"MENU_CONTROLS_SPECIAL", "SetKeySpecial", InputKey::special},
    {"MENU_CONTROLS_HIGHFIVE", "SetKeyMelee", InputKey::melee},
    {"MENU_CONTROLS_DASH", "SetKeyDash", InputKey::dash},
    {"MENU_CONTROLS_GESTURE", "SetKeyGesture", InputKey::gesture},
    {"MENU_CONTROLS_START", "SetKeyStart", InputKey::start},
};

// The action's own name, for the capture's prompt.
std::string ActionName(InputKey inp) {
    // Indexed by InputKey's numeric value, not by row order: dash is 6 and special is 7, although
    // the rows list special first. A new InputKey needs its name at the matching position.
    static constexpr const char* kNames[] = {"MENU_KEY_UP",    "MENU_KEY_DOWN",    "MENU_KEY_LEFT",
                                             "MENU_KEY_RIGHT", "MENU_KEY_JUMP",    "MENU_KEY_FIRE",
                                             "MENU_KEY_DASH",  "MENU_KEY_SPECIAL", "MENU_KEY_MELEE",
                                             "MENU_KEY_START", "MENU_KEY_GESTURE"};
    return Localisation::Localise(kNames[static_cast<int>(inp)]);
}

// The current binding is written into the label here, so the row keeps showing it until the items
// are built again.
MenuBarItem BindingRow(const Row& row, KeyBindingMenu::ControlToBind c, float size) {
    return MenuBarItem(
        FormatLabel(row.key, Menu::Upper(KeyBindingMenu::GetCurrentBinding(c, row.inp))), "",
        row.method, size);
}

}  // namespace

// The enum values can't serve as slots, because Keyboard3 and Keyboard4 (6 and 7) come after the
// pads (2 to 5). The other methods use a negative result as their test for a pad target.
int KeyBindingMenu::KeyboardSlot(ControlToBind c) {
    switch (c) {
        case ControlToBind::Keyboard1:
            return 0;
        case ControlToBind::Keyboard2:
            return 1;
        case ControlToBind::Keyboard3:
            return 2;
        case ControlToBind::Keyboard4:
            return 3;
        default:
            return -1;
    }
}

// The pointer leads into `k` itself, so writing through it changes that player's stored keys.
// Callers must check for null, which start yields.
std::vector<engine::KeyCode>* KeyBindingMenu::KeysOf(PlayerKeys& k, InputKey inp) {
    switch (inp) {
        case InputKey::up:
            return &k.Up;
        case InputKey::down:
            return &k.Down;
        case InputKey::left:
            return &k.Left;
        case InputKey::right:
            return &k.Right;
        case InputKey::jump:
            return &k.Jump;
        case InputKey::fire:
            return &k.Fire;
        case InputKey::dash:
            return &k.Sprint;
        case InputKey::special:
            return &k.Special;
        case InputKey::melee:
            return &k.HighFive;
        case InputKey::gesture:
            return &k.Gesture;
        case InputKey::start:
            return nullptr;
    }
    return nullptr;
}

std::string KeyBindingMenu::GetCurrentBinding(ControlToBind c, InputKey inp) {
    const int slot = KeyboardSlot(c);
    if (slot < 0) {
        const char* action = GetRewiredAction(inp);
        return action ? GetJoystickBind(action, GetRewiredPlayerForGamepad(c)) : "???";
    }
    std::vector<engine::KeyCode>* keys =
        KeysOf(OptionsAccess::Keys()[static_cast<std::size_t>(slot)], inp);
    // An action can have no keys left after its last one was bound elsewhere, so an empty list is
    // a normal state and gets the same text as start.
    if (!keys || keys->empty()) return Localisation::Localise("MENU_CONTROLS_NONE");
    std::string out;
    for (engine::KeyCode k : *keys) {
        if (!out.empty()) out += " / ";
        out += Menu::Upper(std::string(engine::KeyCodeName(k)));
    }
    return out;
}

// Works on pointers to the lists, so the erasure hits the stored keys. It can leave another
// action, even another player's, with no key at all. Jump's lists are cleared as well.
void KeyBindingMenu::ClearAllKeyboardBindingsCurrentlyBoundTo(engine::KeyCode key) {
    for (PlayerKeys& k : OptionsAccess::Keys())
        for (auto* list : {&k.Down, &k.Up, &k.Left, &k.Right, &k.Fire, &k.Special, &k.HighFive,
                           &k.Gesture, &k.Jump, &k.Sprint})
            std::erase(*list, key);
}

// Replaces the action's whole key list with the single new key. Escape falls out at the first
// check, which is what lets Update pass it on as a cancel.
void KeyBindingMenu::Bind(InputKey inp, engine::KeyCode key) {
    const int slot = KeyboardSlot(controlToBind);
    if (slot < 0 || key == engine::KeyCode::Escape || key == engine::KeyCode::None) return;
    std::vector<engine::KeyCode>* keys =
        KeysOf(OptionsAccess::Keys()[static_cast<std::size_t>(slot)], inp);
    if (!keys) return;
    // The clearing has to come before the assignment, or it would remove the new key again. Jump
    // skips it and so may join a key in use: with up on W, binding jump to W keeps both, but
    // binding fire to W afterwards takes it from up and jump.
    if (inp != InputKey::jump) ClearAllKeyboardBindingsCurrentlyBoundTo(key);
    *keys = {key};
    InputReader::LoadKeys();
}

// The target is set first because SetupItems reads it to choose the rows.
void KeyBindingMenu::SetControlToBind(ControlToBind control) {
    controlToBind = control;
    InstantiateItems();
}

// A target's row count doesn't depend on its bindings: 11 for a keyboard, 13 for a pad, back
// included. FinishCapture relies on this when it restores the highlight by index.
void KeyBindingMenu::SetupItems() {
    std::vector<MenuBarItem> list;
    if (KeyboardSlot(controlToBind) >= 0) {
        for (const Row& row : kKeyboardRows)
            list.push_back(BindingRow(row, controlToBind, characterSizes));
    } else {
        list.push_back({"CLEAR", "MENU_CONTROLS_CLEAR", "ClearGamepadControls", characterSizes});
        for (const Row& row : kPadRows)
            list.push_back(BindingRow(row, controlToBind, characterSizes));
    }
    list.push_back({"BACK", "MENU_BACK", "GoBackToMainMenu", characterSizes});
    masterItems = std::move(list);
}

// An early return leaves bindingKey false, so Update goes on as an ordinary menu.
void KeyBindingMenu::StartCapture(InputKey inp) {
    capturing = inp;
    timedOut = false;
    captureTime = 0.0f;
    // A key capture lets the key that chose the row go first; a pad capture
    // looks from the next frame on, at what goes down then.
    const bool pad = KeyboardSlot(controlToBind) < 0;
    captureDelay_ = pad ? 0.0f : 0.1f;
    // Fixed for the whole capture; -1 also tells Update that this is a keyboard capture.
    capturePad_ = pad ? TargetPad() : -1;
    if (pad && capturePad_ < 0) return;  // the pad went away: nothing to wait for
    // Start has no key list, so there would be nowhere to store a key.
    if (!pad && inp == InputKey::start) return;
    bindingKey = true;
}

// The highlight is saved across the rebuild so that the player stays on the same row.
void KeyBindingMenu::FinishCapture() {
    const int keep = highlightIndex;
    bindingKey = false;
    InstantiateItems();
    highlightIndex = keep;
    // Dated 0.2 seconds ahead to hold back menu input just after the push that ended the capture.
    SetLastInputTime(engine::Time::unscaledTime() + 0.2);
    // Comes after the rebuild, which would otherwise overwrite the message with the binding.
    if (timedOut && keep < static_cast<int>(items.size()) && items[static_cast<std::size_t>(keep)])
        items[static_cast<std::size_t>(keep)]->SetText(
            Localisation::Localise("MENU_KEYBINDING_TIMED_OUT"));
}

void KeyBindingMenu::ShowPrompt() {
    if (highlightIndex >= static_cast<int>(items.size()) ||
        !items[static_cast<std::size_t>(highlightIndex)])
        return;
    // The prompt blinks twice a second.
    std::string prompt = FormatLabel("MENU_CONTROLS_PRESSKEY", ActionName(capturing));
    // At 10.1 seconds the remainder is 0.1 and the prompt is plain; at 10.3 it is 0.3 and the
    // asterisks show. Unscaled time keeps it blinking while the game is paused.
    if (std::fmod(engine::Time::unscaledTime(), 0.5) >= 0.25) prompt = "*" + prompt + "*";
    items[static_cast<std::size_t>(highlightIndex)]->SetText(prompt);
}

// During a capture Menu::Update is not called, so arrows and accept can be bound without also
// moving through the menu.
void KeyBindingMenu::Update() {
    if (!bindingKey) {
        Menu::Update();
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    ShowPrompt();
    // The wait doesn't count towards the timeout, since captureTime starts growing only
    // afterwards.
    if (captureDelay_ > 0.0f) {
        captureDelay_ -= dt;
        return;
    }
    captureTime += dt;
    auto* input = gameObject().engine().FindService<engine::InputSystem>();
    const bool pad = capturePad_ >= 0;
    // On a pad Escape still cancels; on the keyboard the highest key code that
    // went down this frame is taken.
    engine::KeyCode received = engine::KeyCode::None;
    if (input && pad && input->GetKeyDown(engine::KeyCode::Escape))
        received = engine::KeyCode::Escape;
    else if (input && !pad)
        for (int k = 1; k < engine::kKeyCodeCount; ++k)
            if (input->GetKeyDown(static_cast<engine::KeyCode>(k)))
                received = static_cast<engine::KeyCode>(k);
    // For a pad only Escape gets here, and Bind ignores it, so the capture closes with nothing
    // changed.
    if (received != engine::KeyCode::None) {
        Bind(capturing, received);
        FinishCapture();
        return;
    }
    // Checked before the timeout, so a push in the very last frame still counts.
    if (pad && CapturePadFrame()) {
        FinishCapture();
        return;
    }
    if (captureTime >= kCaptureTimeout) {
        timedOut = true;
        FinishCapture();
    }
}

void ControlsMenu::TransitionIn() {
    Menu::TransitionIn();
    CheckActiveGamepads();
}

// Players count from 0 but item names from 1, so player 0 controls "SETUP GAMEPAD 1". Without an
// input system all the pad items are switched off.
void ControlsMenu::CheckActiveGamepads() {
    auto* input = gameObject().engine().FindService<engine::InputSystem>();
    for (int player = 0; player < engine::InputSystem::kPadPlayers; ++player)
        SetMenuItemActive("SETUP GAMEPAD " + std::to_string(player + 1),
                          input && !input->PadsOfPlayer(player).empty());
}

// Without a binding menu this one simply stays open. The target is set before the binding menu is
// shown, so its rows already belong to the chosen player, and both back links lead here.
void ControlsMenu::Open(KeyBindingMenu::ControlToBind c) {
    if (!bindingMenu) return;
    bindingMenu->SetControlToBind(c);
    bindingMenu->PrevMenu = this;
    bindingMenu->optionsMenu = this;
    Close();
    bindingMenu->SetMenuActive(true);
    bindingMenu->TransitionIn();
}

void ControlsMenu::GoBackToMainMenu() {
    Close();
    if (optionsMenu) {
        optionsMenu->SetMenuActive(true);
        optionsMenu->TransitionIn();
    }
}
