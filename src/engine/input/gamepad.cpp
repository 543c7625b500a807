/*
 * Translates between pad enum values and their display names through two constant tables indexed
 * by enum value. Naming is a bounds-checked lookup and parsing is a linear search of the same
 * table, so a valid value survives the round trip.
 */
#include "engine/input/gamepad.hpp"

#include <array>

namespace engine {

namespace {
// Entry order must match PadButton, since the enum value is the index: PadButton::Back is 4 and
// picks the fifth string.
constexpr std::array<std::string_view, kPadButtonCount> kButtons = {
    "Button A",       "Button B", "Button X",          "Button Y",           "Back",
    "Guide",          "Start",    "Left Stick Button", "Right Stick Button", "Left Shoulder",
    "Right Shoulder", "D-Pad Up", "D-Pad Down",        "D-Pad Left",         "D-Pad Right",
    "Misc",           "Paddle 1", "Paddle 2",          "Paddle 3",           "Paddle 4",
    "Touchpad"};
constexpr std::array<std::string_view, kPadAxisCount> kAxes = {"Left Stick X",  "Left Stick Y",
                                                               "Right Stick X", "Right Stick Y",
                                                               "Left Trigger",  "Right Trigger"};
}  // namespace

std::string_view PadButtonName(PadButton b) {
    int i = static_cast<int>(b);
    // Count or a stray cast value gives an empty view, never a read past the table.
    return i >= 0 && i < kPadButtonCount ? kButtons[static_cast<std::size_t>(i)]
                                         : std::string_view();
}
std::string_view PadAxisName(PadAxis a) {
    int i = static_cast<int>(a);
    return i >= 0 && i < kPadAxisCount ? kAxes[static_cast<std::size_t>(i)] : std::string_view();
}
std::optional<PadButton> PadButtonFromName(std::string_view name) {
    // The match is exact, including case and spaces, so "button a" gives nullopt.
    for (int i = 0; i < kPadButtonCount; ++i)
        if (kButtons[static_cast<std::size_t>(i)] == name) return static_cast<PadButton>(i);
    return std::nullopt;
}
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    for (int i = 0; i < kPadAxisCount; ++i)
        if (kAxes[static_cast<std::size_t>(i)] == name) return static_cast<PadAxis>(i);
    return std::nullopt;
}

}  // namespace engine
