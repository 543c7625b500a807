#pragma once
// Gamepad buttons and axes in the layout of the standard controller (the
// mapping database turns any pad into it), with the element names that pad maps
// and the game's raw pad reading use.

#include <optional>
#include <string_view>

namespace engine {

enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// "Button A", "D-Pad Up", "Left Shoulder", ...; axes "Left Stick X", "Left Trigger", ...
std::string_view PadButtonName(PadButton b);
std::string_view PadAxisName(PadAxis a);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace engine
