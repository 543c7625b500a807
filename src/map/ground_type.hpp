#pragma once
// The live kind of a placed block. The terrain code names the rest of the kinds;
// values outside the named ones are still valid kinds.

#include <cstdint>

enum class GroundType : std::int32_t {
    Empty = 4,  // no replacement block
};
