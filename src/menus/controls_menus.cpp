/*
 * Lets a keyboard player's actions be listed and rebound. ControlsMenu::Open hands the chosen
 * player to the key-binding menu, whose SetupItems builds one row per action from kKeyboardRows.
 * Choosing a row runs its SetKey method, which starts a capture; from then on Update reads the
 * keyboard itself until a key arrives or time runs out. Bind then changes the shared key lists in
 * the options and has the input reader load them again, and FinishCapture rebuilds the rows.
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

// The names must match the method strings in kKeyboardRows and in the back row, since menu items
// name their action by text.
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
    t.Method("GoBackToMainMenu", &KeyBindingMenu::GoBackToMainMenu);
}
KAVOX_REGISTER(ControlsMenu) {
    t.Method("SetKeyboard1", &ControlsMenu::SetKeyboard1);
    t.Method("SetKeyboard2", &ControlsMenu::SetKeyboard2);
    t.Method("SetKeyboard3", &ControlsMenu::SetKeyboard3);
    t.Method("SetKeyboard4", &ControlsMenu::SetKeyboard4);
    t.Method("GoBackToMainMenu", &ControlsMenu::GoBackToMainMenu);
}

namespace {
// Ties an action's localisation key to the registered method that starts its capture and to the
// action itself. SetupItems and the prompt in Update both read it.
struct Row {
    const char* key;
    const char* method;
    InputKey inp;
};
// The keyboard rows in their order.
constexpr Row kKeyboardRows[] = {
    {"MENU_KEY_UP", "SetKeyUp", InputKey::up},
    {"MENU_KEY_DOWN", "SetKeyDown", InputKey::down},
    {"MENU_KEY_LEFT", "SetKeyLeft", InputKey::left},
    {"MENU_KEY_RIGHT", "SetKeyRight", InputKey::right},
    {"MENU_KEY_JUMP", "SetKeyJump", InputKey::jump},
    {"MENU_KEY_FIRE", "SetKeyFire", InputKey::fire},
    {"MENU_KEY_SPECIAL", "SetKeySpecial", InputKey::special},
    {"MENU_KEY_MELEE", "SetKeyMelee", InputKey::melee},
    {"MENU_KEY_GESTURE", "SetKeyGesture", InputKey::gesture},
    {"MENU_KEY_DASH", "SetKeyDash", InputKey::dash},
};

}  // namespace

// The enumerators are not in slot order, so the value cannot serve as an index: Keyboard3 has the
// value 6 but slot 2, while Gamepad1 has the value 2 and gives -1.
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

// The result points into `k`, so writing through it changes that player's record. Two actions have
// fields of another name: dash uses Sprint and melee uses HighFive. Callers must check for null,
// which start gives.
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
    // Reached only by a number that is none of the enumerators.
    return nullptr;
}

// A pad gives an empty text, while a keyboard action without keys gives the localised none text.
std::string KeyBindingMenu::GetCurrentBinding(ControlToBind c, InputKey inp) {
    const int slot = KeyboardSlot(c);
    if (slot < 0) return {};
    std::vector<engine::KeyCode>* keys =
        KeysOf(OptionsAccess::Keys()[static_cast<std::size_t>(slot)], inp);
    if (!keys || keys->empty()) return Localisation::Localise("MENU_CONTROLS_NONE");
    std::string out;
    for (engine::KeyCode k : *keys) {
        if (!out.empty()) out += " / ";
        out += Menu::Upper(std::string(engine::KeyCodeName(k)));
    }
    return out;
}

// The ten lists are the same ones KeysOf can return; a new action has to be added in both places,
// or its old key would stay bound. An action whose only key is erased is left unbound.
void KeyBindingMenu::ClearAllKeyboardBindingsCurrentlyBoundTo(engine::KeyCode key) {
    for (PlayerKeys& k : OptionsAccess::Keys())
        for (auto* list : {&k.Down, &k.Up, &k.Left, &k.Right, &k.Fire, &k.Special, &k.HighFive,
                           &k.Gesture, &k.Jump, &k.Sprint})
            std::erase(*list, key);
}

// Replaces all keys the action had with the one given. For a pad, for Escape or None, and for an
// action without a key list it returns before anything is changed.
void KeyBindingMenu::Bind(InputKey inp, engine::KeyCode key) {
    const int slot = KeyboardSlot(controlToBind);
    if (slot < 0 || key == engine::KeyCode::Escape || key == engine::KeyCode::None) return;
    std::vector<engine::KeyCode>* keys =
        KeysOf(OptionsAccess::Keys()[static_cast<std::size_t>(slot)], inp);
    if (!keys) return;
    // This must come before the new key is stored, or it would erase that too. Jump skips it:
    // putting jump on the key of up leaves both on it, but binding that key to fire later takes it
    // off both.
    if (inp != InputKey::jump) ClearAllKeyboardBindingsCurrentlyBoundTo(key);
    *keys = {key};
    // The input reader is told to load the keys again after the lists have changed, so that the
    // new binding takes effect.
    InputReader::LoadKeys();
}

// The target is set before the rows are rebuilt, because SetupItems reads it for their labels.
void KeyBindingMenu::SetControlToBind(ControlToBind control) {
    controlToBind = control;
    InstantiateItems();
}

void KeyBindingMenu::SetupItems() {
    std::vector<MenuBarItem> list;
    for (const Row& row : kKeyboardRows) {
        MenuBarItem item(
            Localisation::Localise(row.key) + ": " + GetCurrentBinding(controlToBind, row.inp), "",
            row.method, characterSizes);
        list.push_back(std::move(item));
    }
    // The back row comes after the action rows, so those keep the indices of kKeyboardRows.
    list.push_back({"BACK", "MENU_BACK", "GoBackToMainMenu", characterSizes});
    masterItems = std::move(list);
}

// Clears what an earlier capture left, including its timed-out mark, and sets the short delay that
// Update counts down before it listens.
void KeyBindingMenu::StartCapture(InputKey inp) {
    capturing = inp;
    bindingKey = true;
    timedOut = false;
    captureTime = 0.0f;
    captureDelay_ = 0.1f;
}

void KeyBindingMenu::FinishCapture() {
    // The highlighted row is remembered across the rebuild so that the player stays on the action
    // just handled.
    const int keep = highlightIndex;
    bindingKey = false;
    InstantiateItems();
    highlightIndex = keep;
    // Places the last input 0.2 seconds in the future, measured on the unscaled clock.
    SetLastInputTime(engine::Time::unscaledTime() + 0.2);
    // Written after the rebuild, which would otherwise replace the text with the row's normal
    // label. The index and the item are checked before use.
    if (timedOut && keep < static_cast<int>(items.size()) && items[static_cast<std::size_t>(keep)])
        items[static_cast<std::size_t>(keep)]->SetText(
            Localisation::Localise("MENU_KEYBINDING_TIMED_OUT"));
}

// During a capture the base update is not run, so the pressed key goes to the binding and not to
// menu navigation.
void KeyBindingMenu::Update() {
    if (!bindingKey) {
        Menu::Update();
        return;
    }
    // Unscaled time keeps the delay and the timeout running at their normal pace when the game's
    // time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    // The prompt blinks twice a second.
    if (highlightIndex < static_cast<int>(items.size()) &&
        items[static_cast<std::size_t>(highlightIndex)]) {
        std::string prompt;
        for (const Row& row : kKeyboardRows)
            if (row.inp == capturing)
                prompt = FormatLabel("MENU_KEYBINDING_PRESS_KEY", Localisation::Localise(row.key));
        // The remainder runs from 0 to 0.5: at 10.1 seconds it is 0.1 and the prompt is plain, at
        // 10.3 it is 0.3 and the prompt has stars.
        if (std::fmod(engine::Time::unscaledTime(), 0.5) >= 0.25) prompt = "*" + prompt + "*";
        items[static_cast<std::size_t>(highlightIndex)]->SetText(prompt);
    }
    // The key that chose the row is let go first.
    if (captureDelay_ > 0.0f) {
        // These frames do not count towards kCaptureTimeout, and the frame that uses up the delay
        // still reads no key.
        captureDelay_ -= dt;
        return;
    }
    captureTime += dt;
    auto* input = gameObject().engine().FindService<engine::InputSystem>();
    // The scan keeps the last match, so of several keys pressed in one frame the one with the
    // highest code is taken.
    engine::KeyCode received = engine::KeyCode::None;
    if (input)
        for (int k = 1; k < engine::kKeyCodeCount; ++k)
            if (input->GetKeyDown(static_cast<engine::KeyCode>(k)))
                received = static_cast<engine::KeyCode>(k);
    // Keys are looked at before the timeout, so one pressed in the final frame still counts.
    // Escape arrives here as well: Bind ignores it and the capture ends without the timed-out
    // text.
    if (received != engine::KeyCode::None) {
        Bind(capturing, received);
        FinishCapture();
        return;
    }
    if (captureTime >= kCaptureTimeout) {
        timedOut = true;
        FinishCapture();
    }
}

void KeyBindingMenu::GoBackToMainMenu() {
    HandOver(optionsMenu.get());
}

// Without a binding menu this returns early and the controls menu stays open. Otherwise the player
// is chosen before the binding menu is shown, and both of its ways back are pointed at this menu.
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
