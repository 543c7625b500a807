#pragma once
// The desert's sand-packed drum: a boulder of its own look that the sandstorm
// plays with. Knocked loose while a storm rages it takes the storm's wind as it
// falls, bounces off walls and ground, spinning, and wears itself down a little
// at each bounce until it breaks; without a storm it lands like any boulder.

#include "engine/engine.hpp"
#include "terrain/boulder_block.hpp"

class SandstormBarrel : public BoulderBlock {
    KAVOX_COMPONENT(SandstormBarrel, BoulderBlock)
};

namespace sandstorm_barrel {

inline constexpr const char* kTemplate = "Sandstorm Barrel";
// Its template, with its picture ("ground" sheet) and its sounds.
void RegisterTemplate(engine::Engine& e);

}  // namespace sandstorm_barrel
