#pragma once
// One time-stamped snapshot of an object's synced property values.

#include <vector>

#include "net/ids.hpp"
#include "net/wire_value.hpp"

struct State {
    NID key;
    float timeStamp = 0.0f;
    std::vector<WireValue> values;
    // The declared types of the values, used when writing; not sent.
    std::vector<TypeRef> types;

    State() = default;
    State(NID key_, float timeStamp_, std::vector<WireValue> values_)
        : key(std::move(key_)), timeStamp(timeStamp_), values(std::move(values_)) {}
};
