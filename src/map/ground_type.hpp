#pragma once
// The live kind of a placed block, for code that needs only that kind (the
// network's replacement-block records). Values outside the named ones are still
// valid kinds.

#include "map/level_kinds.hpp"
