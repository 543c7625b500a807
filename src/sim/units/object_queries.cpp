/*
 * Answers range questions over the map's registries of units, grenades, satchel packs and
 * projectiles, and applies knocks, deflections and damage to what it finds. Distances are measured
 * per axis or as |dx| + |dy|, never as a true circle, and whether an edge counts differs between
 * queries. The nearest-object searches share Map::State().nearestDist as their running best, so
 * each search that gets going overwrites the last result. Loops that may damage projectiles run
 * backwards and recheck their index.
 */
#include "units/object_queries.hpp"

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/kind_names.hpp"
#include "units/unit.hpp"

namespace {

// Zero counts as positive, so something exactly level with the point lies on side 1.
int Sign(float v) {
    return v >= 0.0f ? 1 : -1;
}
bool Within(float v, float r) {
    return std::abs(v) <= r;
}
bool Hurts(int from, int to) {
    return GameModeController::DoesPlayerNumDamage(from, to);
}
bool Active(const engine::Component& c) {
    return c.gameObject().activeInHierarchy();
}

// The nearest active entry of a list, first to last, by |dx| + |dy|.
template <class T>
T* Nearest(const RefRegistry<T>& list, float range, float x, float y) {
    float& best = Map::State().nearestDist;
    // The extra 1 lets the strict comparison below accept an entry at exactly `range`. For a range
    // of 10 the limit starts at 11: offsets 6 and 4 sum to 10 and pass, 8 and 8 sum to 16 and
    // fail.
    best = range + 1.0f;
    T* found = nullptr;
    for (const auto& ref : list.Entries()) {
        T* e = ref.get();
        if (e == nullptr || !Active(*e)) continue;
        const float dx = e->x - x, dy = e->y - y;
        // Tests against the shrinking best, not the range, so entries that can no longer win drop
        // out early. On a tie the earlier entry stays.
        if (!Within(dx, best) || !Within(dy, best)) continue;
        const float m = std::abs(dx) + std::abs(dy);
        if (m < best) {
            best = m;
            found = e;
        }
    }
    return found;
}

Unit* NearbyMook(float xRange, float yRange, float x, float y, int direction, bool canBeDead,
                 bool vertical) {
    auto& units = Map::State().units;
    // Leaves nearestDist as the previous search set it; past this point it holds the winner's
    // distance, or the starting limit when nothing is found.
    if (!units.Exists() || units.Count() == 0) return nullptr;
    float& best = Map::State().nearestDist;
    // The sum of both offsets must stay below this, besides each fitting its own range. With
    // ranges 20 and 10 the limit is 21, so offsets 15 and 8 fit the box but sum to 23 and lose.
    best = std::max(xRange, yRange) + 1.0f;
    Unit* found = nullptr;
    for (std::size_t i = units.Count(); i-- > 0;) {
        Unit* u = units[i].get();
        // Units with a player number of 0 or more belong to players and are passed over.
        if (u == nullptr || u->playerNum() >= 0 || (!canBeDead && u->health <= 0)) continue;
        const float dx = u->x - x, dy = u->y - y;
        if (!Within(dx, xRange) || !Within(dy, yRange)) continue;
        // `direction` has to be 1 or -1; any other value matches nothing.
        if (Sign(vertical ? dy : dx) != direction) continue;
        // Left until after the cheap number tests because it compares class names up the chain of
        // bases.
        if (!IsKindNamed(*u, "Mook")) continue;
        const float m = std::abs(dx) + std::abs(dy);
        if (m < best) {
            best = m;
            found = u;
        }
    }
    return found;
}

// A value in [0, 1] for a deflection's spread: the deflector's own stream when it
// is a character (the same draw on every peer), no spread otherwise. The shared
// stream is never drawn during play.
float SpreadDraw(engine::Behaviour* owner) {
    // A null owner fails the cast as well and gets the middle value, which means no spread.
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(owner)) return c->OwnRandomValue();
    return 0.5f;
}

}  // namespace

bool MapProjectileQueries::HitGrenades(engine::Behaviour* shot, float range, float x, float y,
                                       float xI, float yI, float& grenadeX, float& grenadeY) {
    for (const auto& ref : Map::State().shootableGrenades.Entries()) {
        Grenade* g = ref.get();
        if (g == nullptr) continue;
        const float dx = g->x - x, dy = g->y - y;
        // A square around the grenade, grown by its own size. The first match in list order is
        // taken, even if another is nearer, and the output position is written only on a hit.
        if (!Within(dx, g->size + range) || !Within(dy, g->size + range)) continue;
        grenadeX = g->x;
        grenadeY = g->y;
        thrown_objects::ShotKnock(shot, *g, dx, dy, xI, yI);
        return true;
    }
    return false;
}

std::vector<Grenade*> MapProjectileQueries::GetGrenadesInRange(int playerNum, float range, float x,
                                                               float y) {
    std::vector<Grenade*> out;
    for (const auto& ref : Map::State().grenades.Entries()) {
        Grenade* g = ref.get();
        if (g == nullptr || !Active(*g) || !Hurts(playerNum, g->playerNum)) continue;
        // Strict, so a grenade at exactly `range` is left out, whereas GetProjectilesInRange takes
        // a projectile at that distance.
        if (std::abs(g->x - x) + std::abs(g->y - y) < range) out.push_back(g);
    }
    return out;
}

Grenade* MapProjectileQueries::GetNearbyGrenade(float range, float x, float y) {
    return Nearest(Map::State().grenades, range, x, y);
}

SachelPack* MapProjectileQueries::GetNearbySachelPack(int, float range, float x, float y) {
    return Nearest(Map::State().sachelPacks, range, x, y);
}

Unit* MapProjectileQueries::GetNearbyMook(float xRange, float yRange, float x, float y,
                                          int direction, bool canBeDead) {
    return NearbyMook(xRange, yRange, x, y, direction, canBeDead, false);
}

Unit* MapProjectileQueries::GetNearbyMookVertical(float xRange, float yRange, float x, float y,
                                                  int direction, bool canBeDead) {
    return NearbyMook(xRange, yRange, x, y, direction, canBeDead, true);
}

std::vector<Projectile*> MapProjectileQueries::GetProjectilesInRange(int playerNum, float range,
                                                                     float x, float y) {
    std::vector<Projectile*> out;
    for (const auto& ref : Map::State().projectiles.Entries()) {
        Projectile* p = ref.get();
        if (p == nullptr || !Hurts(playerNum, p->playerNum)) continue;
        if (std::abs(p->x - x) + std::abs(p->y - y) <= range) out.push_back(p);
    }
    return out;
}

bool MapProjectileQueries::DeflectProjectiles(engine::Behaviour* newOwner, int playerNum,
                                              float range, float x, float y, float xI,
                                              bool achievement) {
    auto& list = Map::State().projectiles;
    bool any = false;
    for (std::size_t i = list.Count(); i-- > 0;) {
        // Damage to one projectile may shrink the list by more than one entry, which could leave
        // the index past its end.
        if (i >= list.Count()) continue;
        Projectile* p = list[i].get();
        // The arguments are swapped compared with the other queries: what matters is whether the
        // shot's owner can hurt the deflector.
        if (p == nullptr || !Hurts(p->playerNum, playerNum)) continue;
        // The reach is wider across than up: a range of 16 takes shots less than 26 away
        // horizontally and less than 22 vertically.
        if (!(std::abs(p->x - x) - range < 10.0f && std::abs(p->y - y) - range < 6.0f)) continue;
        // Ownership changes before the direction test, so a shot already flying the deflector's
        // way changes sides but keeps its course and damage, and does not make the result true. An
        // `xI` of 0 turns every shot in reach.
        p->playerNum = playerNum;
        p->firedBy = newOwner;
        if (xI != 0.0f && Sign(xI) == Sign(p->xI)) continue;  // already flying its way
        p->xI = -p->xI;
        // Maps the draw from 0..1 to -0.2..0.2 of the horizontal speed. At speed 300 a draw of 1
        // adds 60 to yI, a draw of 0 takes 60 away and 0.5 changes nothing.
        p->yI += std::abs(p->xI) * (SpreadDraw(newOwner) * 0.4f - 0.2f);
        p->SetDamage(5);
        p->life += 0.5f;
        p->giveDeflectAchievementOnMookKill = achievement;
        // Comes last, once the shot has its new owner, and nothing touches the shot afterwards.
        if (p->isDamageable) p->Damage(500, DamageType::Bullet, xI, 0.0f, 0.1f, playerNum);
        any = true;
    }
    return any;
}

bool MapProjectileQueries::HitProjectiles(int playerNum, int damage, DamageType type, float xRange,
                                          float yRange, float x, float y, float xI, float yI,
                                          float delay) {
    auto& list = Map::State().damageableProjectiles;
    bool any = false;
    for (std::size_t i = list.Count(); i-- > 0;) {
        if (i >= list.Count()) continue;
        Projectile* p = list[i].get();
        if (p == nullptr || !Hurts(playerNum, p->playerNum)) continue;
        // The projectile's size extends the reach on both axes: an xRange of 8 and a size of 4 hit
        // anything less than 12 away across.
        if (!(std::abs(p->x - x) - xRange < p->projectileSize &&
              std::abs(p->y - y) - yRange < p->projectileSize))
            continue;
        DamageProjectile(p, damage, type, xI, yI, delay, playerNum);
        any = true;
    }
    return any;
}

bool MapProjectileQueries::HitProjectiles(int playerNum, int damage, DamageType type, float range,
                                          float x, float y, float xI, float yI, float delay) {
    return HitProjectiles(playerNum, damage, type, range, range, x, y, xI, yI, delay);
}

void MapProjectileQueries::DamageProjectile(Projectile* p, int damage, DamageType type, float xI,
                                            float yI, float delay, int newPlayerNum) {
    if (p != nullptr) p->Damage(damage, type, xI, yI, delay, newPlayerNum);
}
