#pragma once
// Reading a decoded list's values the same way whichever kind the list is: the
// table's values (std::any) or a call's arguments (engine::Value).

#include <any>
#include <vector>

#include "net/wire_value.hpp"

template <class T>
T& As(WireValue& v) {
    return std::any_cast<T&>(v);
}
template <class T>
T& As(engine::Value& v) {
    T* p = v.get_if<T>();
    if (!p) throw std::bad_any_cast();
    return *p;
}

// A call's arguments as the table's values, to be written again.
inline std::vector<WireValue> AsTableValues(const std::vector<engine::Value>& values) {
    std::vector<WireValue> out;
    for (const engine::Value& v : values) out.push_back(v.ToAny());
    return out;
}
inline const std::vector<WireValue>& AsTableValues(const std::vector<WireValue>& values) {
    return values;
}
