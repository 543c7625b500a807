#pragma once
// The window switch: Control and F5 turn a full-screen game into a window two
// thirds its size and a window back into full screen.

namespace engine {
class InputSystem;
class Window;
}  // namespace engine

class WindowToggle {
  public:
    // Once a frame: with either Control key held, F5 switches between full screen
    // and a window. Returns whether it switched.
    static bool ToggleWindowOnKey(const engine::InputSystem& input, engine::Window& window);
    // Whether this frame's keys ask for the switch.
    static bool TogglePressed(const engine::InputSystem& input);
    // Full screen to a window of two thirds the size (whole pixels), a window to
    // full screen at its size.
    struct WindowMode {
        int width = 0, height = 0;
        bool fullScreen = false;
        bool operator==(const WindowMode&) const = default;
    };
    static WindowMode Toggled(WindowMode now);
    static void ToggleWindow(engine::Window& window);
};
