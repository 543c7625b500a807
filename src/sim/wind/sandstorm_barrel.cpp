/*
 * Registers the barrel's block template: a Boulder-type ground block whose lambda sets the health,
 * bounce, spin and sound that set it apart, leaving the rest of its behaviour to the BoulderBlock
 * base class.
 */
#include "wind/sandstorm_barrel.hpp"

#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(SandstormBarrel) {}

namespace sandstorm_barrel {

void RegisterTemplate(engine::Engine& e) {
    theme_templates::BlockTemplate<SandstormBarrel>(
        e, kTemplate, GroundType::Boulder, {"ground", "sandstorm_barrel"}, "Ground", false,
        [](SandstormBarrel& b) {
            b.health = 6;
            b.veryBouncy = true;
            b.bounceOffWalls = true;
            b.shouldSpin = true;
            b.spinAmount = 360.0f;
            b.minSpinAmount = 90.0f;
            b.bounceDamage = 1;
            b.Settings().soundHolder = "SandstormBarrel";
        });
}

}  // namespace sandstorm_barrel
