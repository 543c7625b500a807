/*
 * Converts pad elements and whole pad maps to and from their text form. PadMap handles the ';' and
 * '=' separators and leaves each element name to PadElement, which relies on the gamepad name
 * tables.
 */
#include "engine/input/input_actions.hpp"

#include <stdexcept>

namespace engine {

std::string PadElement::Name() const {
    switch (kind) {
        case Kind::Button:
            return std::string(PadButtonName(button));
        case Kind::AxisPositive:
        case Kind::AxisNegative: {
            // The sign is part of the name, because each half of an axis can be bound separately.
            std::string name(1, kind == Kind::AxisPositive ? '+' : '-');
            name.append(PadAxisName(axis));
            return name;
        }
    }
    return {};
}

std::optional<PadElement> PadElement::Parse(std::string_view name) {
    PadElement e;
    // No button name starts with a sign, so the first character decides which table to search.
    if (!name.empty() && (name[0] == '+' || name[0] == '-')) {
        auto axis = PadAxisFromName(name.substr(1));
        if (!axis) return std::nullopt;
        e.kind = name[0] == '+' ? Kind::AxisPositive : Kind::AxisNegative;
        e.axis = *axis;
        return e;
    }
    auto b = PadButtonFromName(name);
    if (!b) return std::nullopt;
    e.button = *b;
    return e;
}

std::string PadMap::ToText() const {
    std::string out;
    for (auto& e : entries) {
        if (!out.empty()) out += ';';
        out += e.action + "=" + e.element.Name();
    }
    return out;
}

PadMap PadMap::FromText(std::string_view text) {
    PadMap map;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = text.substr(start, end - start);
        // At the last entry this becomes size + 1, which ends the loop.
        start = end + 1;
        // Tolerates a trailing or doubled ';'.
        if (entry.empty()) continue;
        std::size_t eq = entry.find('=');
        auto element =
            eq == std::string_view::npos ? std::nullopt : PadElement::Parse(entry.substr(eq + 1));
        // A missing '=', an empty action or an unknown element rejects the whole text, so callers
        // get no partial map.
        if (eq == 0 || !element)
            throw std::invalid_argument("pad map entry not understood: " + std::string(entry));
        map.entries.push_back({std::string(entry.substr(0, eq)), *element});
    }
    return map;
}

}  // namespace engine
