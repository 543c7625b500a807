#pragma once
// Blasts on the units of the level: the explosion that hurts the close ones and
// throws the rest away from its centre, and the stun of a shock. Hits go through
// the single-hit road of the unit hits, so the damage rules decide each one.

#include "engine/engine.hpp"
#include "units/damage_type.hpp"

class MapUnitBlasts {
  public:
    // Units within killRange that playerNum may hurt take the damage; units within
    // range are thrown by `force` away from the point plus yI (friendly ones only
    // with knockFriendlies, the sender only with knockSelf). Answers how many died.
    static int ExplodeUnits(engine::Behaviour* damageSender, int damage, DamageType type,
                            float range, float killRange, float x, float y, float force, float yI,
                            int playerNum, bool forceTumble, bool knockSelf, bool knockFriendlies);
    // Stuns the units playerNum may hurt whose box lies within range of the point
    // (one standing exactly on it is skipped).
    static void StunUnits(int playerNum, float x, float y, float range, float stunTime);
};
