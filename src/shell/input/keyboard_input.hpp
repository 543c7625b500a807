#pragma once
// Typing with a hardware keyboard. KeyboardInput lets the keyboard player open
// the online chat line with Return, type into it, edit it and send it with
// Return again (Escape drops it). KeyboardReader gives the characters typed this
// frame, for the menus' text boxes. Both read keys through the same tables.

#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/input/key_code.hpp"

namespace engine {
class InputSystem;
}

class KeyboardInput : public engine::Behaviour {
    KAVOX_COMPONENT(KeyboardInput, engine::Behaviour)

  public:
    // This engine's keyboard chat: open, and whether the next step is skipped.
    static bool& open();
    static bool& skipNextFrame();
    // The character a key types (with Shift held or not), or none.
    static std::optional<char> Map(engine::KeyCode key, bool shift);
    static char MapToGermanKeyboard(char c);
    // Return toggles unless a campaign browser's highlight is off its chat box.
    static bool openWithReturn() { return true; }
    // Opens or closes the line; closing sends it.
    static void Toggle();
    // The first playing slot of this peer on a keyboard controller, or -1.
    static int KeyboardPlayer();

    void Update() override;
};

class KeyboardReader {
  public:
    static std::string GetInput();
    static std::string GetInput(const engine::InputSystem& input);
};
