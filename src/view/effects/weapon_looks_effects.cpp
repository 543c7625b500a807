// The particular weapons' looks: the launcher's round flare, the chaingun's
// medium flash and the heavy gun's big flash with their rings, the fast
// shell's turned streak and the thrown ring's own trail, each from the effects
// controller's templates.

#include "effects/weapon_looks_effects.hpp"

#include "effects/creators/misc_creators.hpp"
#include "effects/trails/projectile_trail.hpp"

WeaponLooksEffects& WeaponLooksEffects::Shared() {
    static WeaponLooksEffects sink;
    return sink;
}

void WeaponLooksEffects::MuzzleFlashRound(float x, float y, float z, float xI, float yI,
                                          engine::Transform* parent) {
    MiscCreators::CreateMuzzleFlashRoundEffect(x, y, z, xI, yI, parent);
}

void WeaponLooksEffects::MuzzleFlashMedium(float x, float y, float z, float xI, float yI,
                                           engine::Transform* parent) {
    MiscCreators::CreateMuzzleFlashMediumEffect(x, y, z, xI, yI, parent);
}

void WeaponLooksEffects::MuzzleFlashBig(float x, float y, float z, float xI, float yI) {
    MiscCreators::CreateMuzzleFlashBigEffect(x, y, z, xI, yI);
}

void WeaponLooksEffects::ShellSpeedTrail(float x, float y, float z, float angleZ,
                                         engine::Vector3 velocity) {
    MiscCreators::CreateShellSpeedTrail(x, y, z, angleZ, velocity);
}

engine::Behaviour* WeaponLooksEffects::ChakramTrailStarted(float x, float y, float z, float life,
                                                           engine::Color color) {
    return MiscCreators::CreateChakramTrailEffect(x, y, z, life, color);
}
