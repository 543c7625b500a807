#pragma once
// Rebinding the controls: the controls menu picks a keyboard player (1 to 4)
// or a pad player (1 to 4, offered while that player has a pad), the
// key-binding menu lists the target's actions with their keys or pad elements,
// and choosing an action waits for the next key, button or stick push and binds
// it. A key bound to one action is taken off every other action of all four
// keyboard players (jump alone may share its key). On a pad an action keeps at
// most two elements and an element (or one half of a stick) carries one action.
// A capture ends with Escape (nothing changes) or, after kCaptureTimeout seconds
// without a push, by itself. Leaving a pad target stores the pad's map in the
// options ("gamePadMapping1" to "gamePadMapping4") and writes them.

#include <string>

#include "engine/input/input_actions.hpp"
#include "engine/input/key_code.hpp"
#include "menus/menu.hpp"
#include "players/key_bindings.hpp"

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
    // The pad player (0 to 3) of a target, or -1 for a keyboard.
    static int GetRewiredPlayerForGamepad(ControlToBind c);
    // The pad action the input reader reads for an action ("Up", "Fire", ...).
    static const char* GetRewiredAction(InputKey inp);
    // The keys of an action (empty for start, which has no keyboard key).
    static std::vector<engine::KeyCode>* KeysOf(PlayerKeys& keys, InputKey inp);
    // A keyboard target: the keys' names joined by " / ", the none text when
    // unbound. A pad target: the names of the elements of the player's first
    // pad bound to the action, joined by " / " (empty when none or no pad).
    static std::string GetCurrentBinding(ControlToBind c, InputKey inp);
    static std::string GetJoystickBind(const std::string& action, int player);
    // Takes `key` off every action of every keyboard player.
    static void ClearAllKeyboardBindingsCurrentlyBoundTo(engine::KeyCode key);
    // Binds `key` to the target's action as a capture does (Escape binds nothing).
    void Bind(InputKey inp, engine::KeyCode key);
    // Binds a pad element to a pad action in `map` as a capture does.
    static void BindPadElement(engine::PadMap& map, const std::string& action,
                               const engine::PadElement& element);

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
    void SetKeyStart() { StartCapture(InputKey::start); }
    void ClearGamepadControls();
    void GoBackToMainMenu();
    void GoBack() override;
    void Update() override;

  private:
    void StartCapture(InputKey inp);
    void FinishCapture();
    void SetupPadItems(std::vector<MenuBarItem>& list);
    void ShowPrompt();
    // One frame of a pad capture: true once something was bound.
    bool CapturePadFrame();
    // The first pad of the target's pad player, or -1.
    int TargetPad() const;
    float captureDelay_ = 0.0f;
    int capturePad_ = -1;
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
    void SetGamePad1() { Open(KeyBindingMenu::ControlToBind::Gamepad1); }
    void SetGamePad2() { Open(KeyBindingMenu::ControlToBind::Gamepad2); }
    void SetGamePad3() { Open(KeyBindingMenu::ControlToBind::Gamepad3); }
    void SetGamePad4() { Open(KeyBindingMenu::ControlToBind::Gamepad4); }
    void TransitionIn() override;
    // "SETUP GAMEPAD 1" to "SETUP GAMEPAD 4" can be chosen while pad player 0
    // to 3 has a pad.
    void CheckActiveGamepads();
    void Close() override { SetMenuActive(false); }
    void GoBackToMainMenu();

  private:
    void Open(KeyBindingMenu::ControlToBind c);
};
