#pragma once
// A shot meeting spilt oil, every frame before its wall test: the oil on the
// stretch of its path just ahead catches fire, and an oily block under it
// burns. Every peer that flies the shot lights its own copy of the oil alike.

class Projectile;

namespace projectile_oil {

void Run(Projectile& shot);

}  // namespace projectile_oil
