/*
 * Fire damage gathers in the unit's burnDamage through TakeFireHit and leaves it either with a hit
 * that finds the bank overfull or in StopBurning.
 */
#include "enemies/field/fire_bank.hpp"

#include "ai/polymorphic_ai.hpp"
#include "units/unit_hits.hpp"

namespace fire_bank {

bool TakeFireHit(Mook& unit, int damage, DamageType damageType, float xI, float yI, int direction,
                 engine::Behaviour* damageSender, float hitX, float hitY) {
    if (damageType != DamageType::Fire || unit.health <= 0 || !unit.canBeSetOnFire) return false;
    const int before = unit.burnDamage;
    unit.burnDamage += damage;
    int dealt = 0;
    // The bank is tested as it stood before this hit: at health 3 a bank of 15 waits, and one of
    // 16 is dealt with the new damage.
    if (before > 5 * unit.health) {
        dealt = unit.burnDamage;
        unit.burnDamage = 0;
    }
    unit.canBeSetOnFire = false;
    unit.Mook::Damage(dealt, damageType, xI, yI, direction, damageSender, hitX, hitY);
    unit.canBeSetOnFire = true;
    return true;
}

void StopBurning(Mook& unit) {
    if (unit.enemyAI) unit.enemyAI->StopPanicking();
    unit.SetActionState(ActionState::Idle);
    unit.ChangeFrame();
    unit.Stop();
    const int stored = unit.burnDamage;
    unit.burnDamage = 0;
    MapUnitHits::KnockAndDamageUnit(&unit, &unit, stored, DamageType::Normal, 0.0f, 0.0f, 0, false);
}

}  // namespace fire_bank
