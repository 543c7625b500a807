#pragma once
// A level's scripted throw: a trigger names one of the thrown weapons, and
// every hero's own peer throws it from that hero along the hero's facing,
// over the network, as the weapon's hero will. Only the weapons of the list
// below can be named; any other name throws nothing.

#include <string>

#include "engine/engine.hpp"

namespace scripted_throws {

// What a hero throws for `weapon` ("sword", "machete", "knife", "spear",
// "flame", "fire shotgun", "flare", "arrow"); false for a name not listed or
// an object that is not a hero.
bool Throw(engine::GameObject& hero, const std::string& weapon);

}  // namespace scripted_throws
