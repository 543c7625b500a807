#pragma once
// One shot of a scripted bombardment at a point, made on this peer only: a shell
// (or a fireball) from above and to the right, or a fireball straight down.

#include "engine/math/vector.hpp"

namespace bombardment_shot {

// `sideways` shifts the start along x (the repeats' spread).
void Fire(engine::Vector3 target, float sideways, bool fireBallDiagonal, bool fireBallVertical);

}  // namespace bombardment_shot
