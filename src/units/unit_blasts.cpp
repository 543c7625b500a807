/*
 * Applies explosions and stuns to the live unit registry. Both passes walk it from the end down
 * and pass over invulnerable units. An explosion measures to the middle of a unit's height and
 * hands each hit or throw to KnockAndDamageUnit, while a stun uses a box test and acts on the unit
 * directly.
 */
#include "units/unit_blasts.hpp"

#include <cmath>

#include "units/unit_hits_pass.hpp"

using namespace unit_hits;

int MapUnitBlasts::ExplodeUnits(engine::Behaviour* sender, int damage, DamageType type, float range,
                                float killRange, float x, float y, float force, float yI,
                                int playerNum, bool, bool knockSelf, bool knockFriendlies) {
    auto& units = Map::State().units;
    if (!units.Exists()) return 0;
    int died = 0;
    for (std::size_t i = units.Count(); i-- > 0;) {
        // A hit may shrink the registry by more than one unit, so the index is checked again.
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (!u || u->invulnerable()) continue;
        const float dx = u->x - x, dy = u->y + u->height / 2.0f - y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > range) continue;
        const bool hostile = PlayerFilter(playerNum, *u);
        const bool self = IsThis(*u, sender);
        // A unit exactly at the centre is thrown straight up. With dx 30, dy 40, force 100 and yI
        // 20, d is 50 and the throw is 60 across and 80 + 20 = 100 up.
        const float nx = d > 0.0f ? dx / d : 0.0f, ny = d > 0.0f ? dy / d : 1.0f;
        const float xI = nx * force, push = ny * force + yI;
        const bool wasAlive = u->health > 0;
        if (d < killRange && hostile) {
            MapUnitHits::KnockAndDamageUnit(sender, u,
                                            MapUnitHits::GetModifiedDamage(damage, playerNum), type,
                                            xI, push, Dir(xI), true, x, y, false);
        } else if ((hostile || knockFriendlies) && (!self || knockSelf)) {
            MapUnitHits::KnockAndDamageUnit(sender, u, 0, type, xI, push, Dir(xI), true, x, y,
                                            false);
        }
        // Bodies that were already dead are thrown too but not counted.
        if (wasAlive && u->health <= 0) ++died;
    }
    return died;
}

void MapUnitBlasts::StunUnits(int playerNum, float x, float y, float range, float stunTime) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    for (std::size_t i = units.Count(); i-- > 0;) {
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (!u || u->invulnerable() || !PlayerFilter(playerNum, *u)) continue;
        if (u->x == x && u->y == y) continue;
        float dy = 0.0f;
        if (!InBox(*u, x, y, range, range, 0.0f, dy)) continue;
        u->Stun(stunTime);
    }
}
