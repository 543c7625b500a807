#pragma once
// The templates of the alien ground: alien earth (with its explosive cells),
// alien flesh (that grows back) and the alien eggs. The themes ask here first
// for these kinds. Also the mouth at the open end of a tube.

#include <string>

#include "map/level_kinds.hpp"

namespace engine {
class Engine;
}

namespace alien_ground {

// Registers the template `name` when `kind` is one of the alien ground's;
// false for any other kind.
bool RegisterBlock(engine::Engine& e, const std::string& name, GroundType kind, const char* cell,
                   const char* layer, bool persist);

// The alien ground's other templates: the tube's mouth.
void RegisterObjects(engine::Engine& e);

}  // namespace alien_ground
