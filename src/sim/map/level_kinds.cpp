#include "map/level_kinds.hpp"

#include "net/replacement_block.hpp"
#include "net/wire_registration.hpp"

// The network carries block kinds without knowing their names.
static_assert(kNoReplacementBlock == GroundType::Empty);

KAVOX_WIRE_ENUM(GroundType, "GroundType");
