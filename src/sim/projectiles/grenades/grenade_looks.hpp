#pragma once
// What the grenades that burn, gas, split or break show and sound like: their
// smoke and flames scattered round the burst, drawn from the grenade's seeded
// stream where every peer must scatter them alike and from the effects' own
// stream where only this peer's look depends on it.

#include <string>

#include "core/random/randomf.hpp"
#include "engine/math/vector.hpp"

namespace grenade_looks {

// A value in [0, 1) and a point in the unit circle (and sphere), from `seeded`
// when given, else from the effects' stream.
float Value(Randomf* seeded);
engine::Vector2 InCircle(Randomf* seeded);
engine::Vector3 InSphere(Randomf* seeded);

// Three puffs of each kind of smoke round (x, y): each at u x range / 4 from it,
// `delayM` x a draw late (the third of each kind 0.2 x a draw), drifting at
// 3 x range x u (the third puff of the first kind at 3 x range x a point in the
// unit sphere).
void SmokePuffs(Randomf* seeded, float x, float y, float range, float delayM = 0.5f);

// A generated sound at (x, y).
void Play(const std::string& clip, float volume, float x, float y);

}  // namespace grenade_looks
