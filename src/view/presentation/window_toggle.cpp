/*
 * Reads the window's size and mode, works out the next mode without touching the window, then
 * applies it.
 */
#include "presentation/window_toggle.hpp"

#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"

bool WindowToggle::TogglePressed(const engine::InputSystem& input) {
    using K = engine::KeyCode;
    return input.GetKeyDown(K::F5) &&
           (input.GetKey(K::LeftControl) || input.GetKey(K::RightControl));
}

bool WindowToggle::ToggleWindowOnKey(const engine::InputSystem& input, engine::Window& window) {
    if (!TogglePressed(input)) return false;
    ToggleWindow(window);
    return true;
}

WindowToggle::WindowMode WindowToggle::Toggled(WindowMode now) {
    if (!now.fullScreen) return {now.width, now.height, true};
    // The cast drops fractions, and the earlier size is not remembered: 1920 by 1080 becomes 1280
    // by 720, returns to full screen at that size, and next gives 853 by 480.
    return {static_cast<int>(static_cast<float>(now.width) / 1.5f),
            static_cast<int>(static_cast<float>(now.height) / 1.5f), false};
}

void WindowToggle::ToggleWindow(engine::Window& window) {
    const WindowMode next = Toggled({window.width(), window.height(), window.fullScreen()});
    window.SetResolution(next.width, next.height, next.fullScreen);
}
