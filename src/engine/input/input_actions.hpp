#pragma once
// Named buttons and axes, and the pad maps of pad players.
//
// A pad map binds action names to pad elements. Its text form, which option files
// keep, is "Action=Element" entries joined by ';', an axis element signed:
//   "Fire=Button X;Jump=Button A;Left=-Left Stick X;Right=+Left Stick X"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gamepad.hpp"
#include "engine/input/key_code.hpp"

namespace engine {

struct PadElement {
    enum class Kind { Button, AxisPositive, AxisNegative } kind = Kind::Button;
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    std::string Name() const;  // "Button A", "+Left Stick X"
    static std::optional<PadElement> Parse(std::string_view name);
};

struct PadMapEntry {
    std::string action;
    PadElement element;
};

struct PadMap {
    std::vector<PadMapEntry> entries;
    std::string ToText() const;
    // Raises std::invalid_argument naming the entry it cannot read.
    static PadMap FromText(std::string_view text);
};

// A named button: held when any of its keys, mouse buttons or pad elements is.
struct ActionBinding {
    std::vector<KeyCode> keys;
    std::vector<int> mouseButtons;
    std::vector<PadElement> padElements;
};

// A named axis from -1 to 1: keys for each end and pad axes or buttons.
struct AxisBinding {
    std::vector<KeyCode> negativeKeys, positiveKeys;
    std::vector<PadButton> negativeButtons, positiveButtons;
    std::optional<PadAxis> padAxis;
    bool invertPadAxis = false;  // pads report down as positive; "Vertical" wants up
    float deadZone = 0.19f;
};

}  // namespace engine
