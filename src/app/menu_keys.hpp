#pragma once
// Keys pressed on the menus from a file, for tests that drive whole copies of
// the game through the screens a player uses. One step a line, in order; a
// line waits until its condition holds, then the next one starts:
//
//   scene NAME        wait until the scene NAME runs ("MainMenu", "Lobby", ...)
//   wait SECONDS      wait this many seconds of real time
//   press KEY [N]     press KEY (an engine key name) N times, 0.3 s apart
//   item TEXT         press the down arrow, 0.3 s apart, until an open menu
//                     highlights the item TEXT (at most 40 presses)
//   type TEXT         type TEXT on the keyboard, one key 0.1 s after another,
//                     holding Shift for the characters that need it (a space
//                     inside TEXT is typed; the ends of the line are trimmed)
//   pad BUTTON        press BUTTON (an engine pad button name, such as
//                     "Button A" or "Back") on a scripted pad, plugged in at
//                     its first use
//   stick X Y         hold that pad's left stick at X, Y (each -1 to 1)
//   seen TEXT         wait until the game has written a development message
//                     holding TEXT (since it started; --verbose shows them)
//   shot PATH         write the last frame drawn to PATH as PNG (needs the GL
//                     renderer: a display, or --renderer gl)
//
// Blank lines and lines starting with "#" are skipped. A line that is not a
// step (an unknown key, a character no key types) is refused before the game
// starts; a step that cannot be met (an item no menu has, a picture with
// nothing drawn) stops the game with a
// message and exit code 3.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad.hpp"
#include "engine/input/key_code.hpp"

namespace engine {
class Engine;
}

namespace app {

struct MenuKeyStep {
    enum class Kind { Scene, Wait, Press, Item, Type, Pad, Stick, Seen, Shot } kind = Kind::Wait;
    std::string text;  // the scene, the item, the text to type or see, the picture's path
    double seconds = 0.0;
    engine::KeyCode key = engine::KeyCode::None;
    engine::PadButton button = engine::PadButton::A;
    float x = 0.0f, y = 0.0f;  // the stick
    int times = 1;
};

// The steps of a file; an error names the line it could not read.
struct MenuKeyScript {
    std::vector<MenuKeyStep> steps;
    std::string error;
};
MenuKeyScript ParseMenuKeys(const std::string& text);

// Plays the steps on the engine's scripted input from its next frame on.
void AddMenuKeys(engine::Engine& engine, std::vector<MenuKeyStep> steps);
// 3 once a step could not be met, else 0.
int MenuKeysExitCode(engine::Engine& engine);

}  // namespace app
