#pragma once
// Kinds that other areas build later (aliens, bosses, rockets, tanks ...) are
// known by their registered class name, so that the unit and map code needs none
// of their headers: a component is of a kind when its class or a base of it has
// that name.

#include <initializer_list>
#include <string_view>

#include "engine/engine.hpp"

inline bool IsKindNamed(const engine::Component& c, std::string_view name) {
    for (const engine::TypeInfo* t = &c.GetType(); t != nullptr; t = t->base())
        if (t->name() == name) return true;
    return false;
}

inline bool IsAnyKindNamed(const engine::Component& c,
                           std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (IsKindNamed(c, n)) return true;
    return false;
}
