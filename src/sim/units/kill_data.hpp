/*
 * Carries the facts of one kill as a plain value, filled in completely when it is built.
 */
#pragma once
// What a kill was: reported to the killing player's hero.

#include "engine/object/ref.hpp"
#include "units/damage_type.hpp"

class Unit;

struct KillData {
    engine::Ref<Unit> killedUnit;
    bool gibbed = false;
    bool wasAlert = false;
    DamageType damageType = DamageType::Bullet;
    bool wasCriticalHit = false;

    // Having this constructor removes the default one, so a report must state all five facts.
    KillData(engine::Ref<Unit> killedUnit_, bool gibbed_, bool wasAlert_, DamageType damageType_,
             bool wasCriticalHit_)
        : killedUnit(killedUnit_),
          gibbed(gibbed_),
          wasAlert(wasAlert_),
          damageType(damageType_),
          wasCriticalHit(wasCriticalHit_) {}
};
