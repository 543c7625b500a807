#pragma once
// The walk shared by the unit hit passes (private to unit_hits*.cpp): the
// registry newest first, the box test, the filters and the stop rules.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace unit_hits {

// Without `penetrates`: end after the first living unit hit, stop hitting the
// living once a hit left its unit alive, or end after the first hit.
enum class Stop { All, FirstLiving, LivingThreshold, FirstHit };
constexpr int kHealthCap = 999999;

inline int Dir(float xI) {
    return xI >= 0.0f ? 1 : -1;
}
inline bool InHeadZone(const Unit& u, float dy) {
    return dy < -u.height;
}
inline bool PlayerFilter(int playerNum, const Unit& u) {
    return GameModeController::DoesPlayerNumDamage(playerNum, u.playerNum());
}
inline bool FriendlyCatch(Unit& u) {
    return u.playerNum() < 0 && u.CatchFriendlyBullets();
}
inline bool IsThis(const Unit& u, const engine::Behaviour* component) {
    return static_cast<const engine::Behaviour*>(&u) == component;
}
// Standing on the ground, neither jumping nor knocked down.
inline bool OnTheGround(Unit& u) {
    return u.IsOnGround() && u.actionState() != ActionState::Jumping &&
           u.actionState() != ActionState::Fallen;
}
// Whether `list` (of units or of any of their bases) holds `u`.
template <class T>
bool Contains(const std::vector<T*>& list, const Unit& u) {
    return std::find(list.begin(), list.end(), static_cast<const T*>(&u)) != list.end();
}
inline bool InBox(const Unit& u, float x, float y, float xRange, float yRange, float lift,
                  float& dy) {
    dy = u.y + u.height / 2.0f + lift - y;
    return std::abs(u.x - x) - xRange < u.width && std::abs(dy) - yRange < u.height;
}

// Visits the registry newest first; `take(unit, dy)` filters after the box
// test, `hit(unit, dy)` hits. Returns whether any unit was hit.
template <class Take, class HitFn>
bool Pass(float x, float y, float xRange, float yRange, float lift, bool penetrates, Stop stop,
          Take take, HitFn hit) {
    auto& units = Map::State().units;
    if (!units.Exists() || units.Count() == 0) return false;
    bool any = false, spareTheLiving = false;
    for (std::size_t i = units.Count(); i-- > 0;) {
        // A hit may have taken units out of the registry.
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (u == nullptr) continue;
        if (spareTheLiving && u->health > 0) continue;
        float dy = 0.0f;
        if (!InBox(*u, x, y, xRange, yRange, lift, dy)) continue;
        if (!take(*u, dy)) continue;
        bool wasAlive = u->health > 0;
        hit(*u, dy);
        any = true;
        if (penetrates) continue;
        if (stop == Stop::FirstHit || (stop == Stop::FirstLiving && wasAlive)) return true;
        if (stop == Stop::LivingThreshold && u->health >= 1) spareTheLiving = true;
    }
    return any;
}

// A head shot when the point is in the head zone and the unit can lose its
// head, else a plain hit; both with the attacker's perks.
inline void HitOrHeadShot(engine::Behaviour* sender, Unit& u, float dy, bool canHeadshot,
                          int playerNum, int damage, DamageType type, float x, float y, float xI,
                          float yI, bool knock) {
    int amount = MapUnitHits::GetModifiedDamage(damage, playerNum);
    if (canHeadshot && InHeadZone(u, dy) && u.CanHeadShot())
        MapUnitHits::HeadShotUnit(sender, &u, amount, type, xI, yI, Dir(xI), knock, x, y);
    else
        MapUnitHits::KnockAndDamageUnit(sender, &u, amount, type, xI, yI, Dir(xI), knock, x, y,
                                        false);
}

}  // namespace unit_hits
