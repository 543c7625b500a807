#pragma once
// The text a hardware keyboard typed this frame, from the keys that went down:
// letters (upper case with a shift key held), digits, space and the common
// punctuation, "\b" for Backspace and "\n" for Return. Text typed here is only
// ever shown or stored as a name: it never becomes a path or a command.

#include <string>

namespace engine {
class InputSystem;
}

std::string TypedThisFrame(const engine::InputSystem& input);
