#pragma once
// Rebinding the controls: the controls menu picks a keyboard player (1 to 4),
// the key-binding menu lists that player's actions with their keys, and
// choosing an action waits for the next key and binds it. A key bound to one
// action is taken off every other action of all four players (jump alone may
// share its key). A capture ends with Escape (nothing changes) or, after
// kCaptureTimeout seconds without a key, by itself. Pads keep the input
// reader's button layout; they have no rebinding here.

#include <string>

#include "engine/input/key_code.hpp"
#include "menus/menu.hpp"
#include "persistence/key_bindings.hpp"

enum class InputKey : int {
    up = 0,
    down = 1,
    left = 2,
    right = 3,
    jump = 4,
    fire = 5,
    dash = 6,
    special = 7,
    melee = 8,
    start = 9,
    gesture = 10,
};

class KeyBindingMenu : public Menu {
    KAVOX_COMPONENT(KeyBindingMenu, Menu)

  public:
    KeyBindingMenu() = default;
    KeyBindingMenu(const KeyBindingMenu& o) : Menu(o) {}

    enum class ControlToBind : int {
        Keyboard1 = 0,
        Keyboard2 = 1,
        Gamepad1 = 2,
        Gamepad2 = 3,
        Gamepad3 = 4,
        Gamepad4 = 5,
        Keyboard3 = 6,
        Keyboard4 = 7,
    };
    static constexpr float kCaptureTimeout = 6.0f;

    engine::Ref<Menu> optionsMenu;
    ControlToBind controlToBind = ControlToBind::Keyboard1;
    bool bindingKey = false;
    InputKey capturing = InputKey::up;
    float captureTime = 0.0f;
    // Said on the prompt row after a capture ran out of time.
    bool timedOut = false;

    // The keyboard player (0 to 3) of a target, or -1 for a pad.
    static int KeyboardSlot(ControlToBind c);
    // The keys of an action (empty for start, which has no keyboard key).
    static std::vector<engine::KeyCode>* KeysOf(PlayerKeys& keys, InputKey inp);
    // The keys' names, upper case, joined by " / "; the none text when unbound.
    static std::string GetCurrentBinding(ControlToBind c, InputKey inp);
    // Takes `key` off every action of every keyboard player.
    static void ClearAllKeyboardBindingsCurrentlyBoundTo(engine::KeyCode key);
    // Binds `key` to the target's action as a capture does (Escape binds nothing).
    void Bind(InputKey inp, engine::KeyCode key);

    void SetControlToBind(ControlToBind control);
    void SetupItems() override;
    void SetKeyUp() { StartCapture(InputKey::up); }
    void SetKeyDown() { StartCapture(InputKey::down); }
    void SetKeyLeft() { StartCapture(InputKey::left); }
    void SetKeyRight() { StartCapture(InputKey::right); }
    void SetKeyJump() { StartCapture(InputKey::jump); }
    void SetKeyFire() { StartCapture(InputKey::fire); }
    void SetKeySpecial() { StartCapture(InputKey::special); }
    void SetKeyMelee() { StartCapture(InputKey::melee); }
    void SetKeyDash() { StartCapture(InputKey::dash); }
    void SetKeyGesture() { StartCapture(InputKey::gesture); }
    void GoBackToMainMenu();
    void Update() override;

  private:
    void StartCapture(InputKey inp);
    void FinishCapture();
    float captureDelay_ = 0.0f;
};

class ControlsMenu : public Menu {
    KAVOX_COMPONENT(ControlsMenu, Menu)

  public:
    ControlsMenu() = default;
    ControlsMenu(const ControlsMenu& o) : Menu(o) {}

    engine::Ref<Menu> optionsMenu;
    engine::Ref<KeyBindingMenu> bindingMenu;

    void SetKeyboard1() { Open(KeyBindingMenu::ControlToBind::Keyboard1); }
    void SetKeyboard2() { Open(KeyBindingMenu::ControlToBind::Keyboard2); }
    void SetKeyboard3() { Open(KeyBindingMenu::ControlToBind::Keyboard3); }
    void SetKeyboard4() { Open(KeyBindingMenu::ControlToBind::Keyboard4); }
    void Close() override { SetMenuActive(false); }
    void GoBackToMainMenu();

  private:
    void Open(KeyBindingMenu::ControlToBind c);
};
