#include "units/unit_blasts.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "projectiles/worms.hpp"
#include "terrain/block.hpp"
#include "units/damage_object.hpp"
#include "units/damage_policy.hpp"
#include "units/kind_names.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_hits_pass.hpp"

using namespace unit_hits;

namespace {

// Visits the registry newest first, passing over units gone or invulnerable.
template <class F>
void EachUnit(F&& f) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    for (std::size_t i = units.Count(); i-- > 0;) {
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (u == nullptr || u->invulnerable()) continue;
        f(*u);
    }
}

void Crush(engine::Behaviour* sender, Unit& u, float x, float y) {
    MapUnitHits::KnockAndDamageUnit(sender, &u, MapUnitBlasts::kCrushDamage, DamageType::Crush,
                                    0.0f, 0.0f, 0, false, x, y, false);
}

}  // namespace

// ---- explosions ----

int MapUnitBlasts::ExplodeUnits(engine::Behaviour* sender, int damage, DamageType type, float range,
                                float killRange, float x, float y, float force, float yI,
                                int playerNum, bool forceTumble, bool knockSelf,
                                bool knockFriendlies) {
    // Every worm and maggot of this world inside the blast's square bursts
    // (each peer has its own; a young one shrugs it off). A copy of the list:
    // a burst takes the worm out of it.
    const engine::Engine* world = &engine::Engine::Current();
    const std::vector<Worm*> worms = Worm::worms();
    for (Worm* w : worms)
        if (&w->gameObject().engine() == world && std::abs(w->x - x) < range &&
            std::abs(w->y - y) < range)
            w->Death();
    auto& units = Map::State().units;
    if (!units.Exists()) return 0;
    const float kill2 = killRange * killRange, range2 = range * range, near = 0.4f * range;
    int count = 0;
    for (std::size_t i = units.Count(); i-- > 0;) {
        if (i >= units.Count()) continue;  // the blast took units out
        Unit* u = units[i].get();
        if (u == nullptr || u->invulnerable()) continue;
        const float dx = u->x - x, dy = u->y + u->height / 2.0f - y;
        if (!(std::abs(dx) < range && std::abs(dy) < range)) continue;
        const float dist2 = dx * dx + dy * dy, dist = std::sqrt(dist2);
        const bool mayHurt = GameModeController::DoesPlayerNumDamage(playerNum, u->playerNum());
        const bool wasAlive = u->health > 0;
        int landsLater = 0;
        if (dist2 < kill2) {
            if (u->playerNum() >= 0 && !mayHurt) {
                // A friend is shoved at most, never hurt.
                const bool isSender = IsThis(*u, sender);
                if ((knockFriendlies && !isSender) || knockSelf) {
                    const float k = std::max(dist, 65.0f);
                    u->Knock(type, dx / k * force, yI + dy / k * force, forceTumble);
                }
                continue;
            }
            // Close to the blast a unit flies higher and less far. The lift is
            // this unit's own: it does not grow from one unit to the next.
            float lift = yI, across = dx;
            if (std::abs(dx) < near) {
                lift = yI * 1.5f;
                across = dx * 0.66f;
            }
            const int dealt = MapUnitHits::GetModifiedDamage(damage, playerNum);
            // A hit that lands later, at its moment on every peer, counts by
            // the damage it deals then.
            if (MapUnitHits::HitWaitsForItsMoment(sender, *u, false)) landsLater = dealt;
            MapUnitHits::KnockAndDamageUnit(sender, u, dealt, type, across / dist * force,
                                            lift + dy / dist * force, across >= 0.0f ? 1 : -1,
                                            false, x, y, false);
        } else if (dist2 < range2) {
            if (IsThis(*u, sender) && !mayHurt) continue;
            const float k = std::max(dist, 65.0f);
            const float vx = dx / k * force, vy = yI + dy / k * force;
            u->Knock(type, vx, vy, true);
            if (mayHurt)
                MapUnitHits::KnockAndDamageUnit(sender, u, 0, type, vx, vy, 0, forceTumble, x, y,
                                                false);
        } else {
            continue;
        }
        if ((wasAlive && u->destroyed) || u->health - landsLater <= 0) ++count;
    }
    const engine::Vector2 directions[] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                          {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (engine::Vector2 d : directions) SetOilAlight(d, {x, y, 0.0f});
    return count;
}

void MapUnitBlasts::BurnUnitsAround_Local(engine::Behaviour* firedBy, int playerNum, int damage,
                                          float range, float x, float y, bool penetrates,
                                          bool setGroundAlight) {
    auto& units = Map::State().units;
    // The demonstration scenes that keep enemies from burning come with them.
    if (units.Exists() && units.Count() > 0) {
        int threshold = kHealthCap;
        for (std::size_t i = units.Count(); i-- > 0;) {
            if (i >= units.Count()) continue;
            Unit* u = units[i].get();
            if (u == nullptr ||
                !GameModeController::DoesPlayerNumDamage(playerNum, u->playerNum()) ||
                u->invulnerable() || u->health > threshold || IsThis(*u, firedBy))
                continue;
            const float dx = u->x - x;
            if (!(std::abs(dx) - range < u->width)) continue;
            if (u->x == x && u->y == y) continue;
            if (!(std::abs(u->y + u->height / 2.0f + 3.0f - y) - range < u->height)) continue;
            if ((damage > 0 || u->burnTime <= 0.5f) &&
                DamagePolicy::AcceptBurn(DamagePolicy::GetPolicyType(u),
                                         DamagePolicy::GetPolicyType(firedBy)))
                u->BurnInternal(damage, dx >= 0.0f ? 1 : -1);
            if (!penetrates && u->health >= 1) threshold = 0;
        }
    }
    if (setGroundAlight && Map::State().blocks)
        for (engine::GameObject* go :
             Map::Collision().OverlapSphere({x, y, 0.0f}, range / 1.5f, Map::State().groundLayer))
            go->SendMessage("SetAlight_Local");
}

// ---- crushing ----

void MapUnitBlasts::CrushUnitsAgainstWalls(engine::Behaviour* sender, float x, float y, float range,
                                           int xDirection, int yDirection) {
    EachUnit([&](Unit& u) {
        if (!(std::abs(u.x - x) - range < u.width)) return;
        if (u.x == x && u.y == y) return;
        if (!(std::abs(u.y + u.height / 2.0f + 3.0f - y) - range < u.height)) return;
        const float px = u.x + static_cast<float>(xDirection) * u.width / 2.0f;
        const float py = u.y + 1.0f + static_cast<float>(yDirection) * u.height;
        if (Map::IsBlockSolid(px, py)) {
            Crush(sender, u, x, y);
        } else if (xDirection > 0 && x > u.x - u.width / 2.0f) {
            u.SetXY(x + u.width / 2.0f, u.y);
        } else if (xDirection < 0 && x < u.x + u.width / 2.0f) {
            u.SetXY(x - u.width / 2.0f, u.y);
        }
    });
}

void MapUnitBlasts::CrushUnitsAgainstWallsHorizontal(engine::Behaviour* sender, float x, float y,
                                                     float crusherSize, int direction) {
    if (direction == 0) return;
    EachUnit([&](Unit& u) {
        if (!(y - crusherSize < u.y + u.height && u.y < y + crusherSize)) return;
        if (!((direction > 0 && x < u.x) || (direction < 0 && x > u.x))) return;
        const float length = std::min(2.0f * u.width, 17.0f);
        auto hit = Map::Collision().Raycast({x, y, 0.0f}, {static_cast<float>(direction), 0, 0},
                                            length, Map::State().groundLayer);
        if (hit && (direction > 0 ? hit->point.x > u.x : hit->point.x < u.x))
            Crush(sender, u, x, y);
    });
}

void MapUnitBlasts::CrushUnitsAgainstWallsVertical(engine::Behaviour* sender, float x, float y,
                                                   float crusherSize, int direction) {
    if (direction == 0) return;
    EachUnit([&](Unit& u) {
        if (!(std::abs(static_cast<double>(u.x) - x) - crusherSize < 0.8 * u.width)) return;
        if (direction > 0 && !(y - 1.0f <= u.y && u.y <= y + u.headHeight + 1.0f)) return;
        if (direction < 0 && !(y <= u.y + 0.66 * static_cast<double>(u.headHeight) && u.y <= y))
            return;
        if (Map::Collision().Raycast({x, y, 0.0f}, {0, static_cast<float>(direction), 0},
                                     u.headHeight, Map::State().groundLayer))
            Crush(sender, u, x, y);
    });
}

// ---- burning ----

bool MapUnitBlasts::BurnLargeObjects(int damage, int collumn, int row) {
    return BurnLargeObjects(damage, Map::GetBlocksX(collumn), Map::GetBlocksY(row));
}

bool MapUnitBlasts::BurnLargeObjects(int damage, float x, float y) {
    auto hits = Map::Collision().OverlapSphere({x, y, 0.0f}, 7.0f, Map::State().groundLayer);
    DamageObject record(damage, DamageType::Fire, 0.0f, 0.0f, x, y, nullptr);
    for (engine::GameObject* go : hits) go->SendMessage("Damage", record);
    return !hits.empty();
}

void MapUnitBlasts::BurnDamageBlock(int damage, int collumn, int row) {
    const float cx = Map::GetBlockCenterX(collumn), cy = Map::GetBlockCenterY(row);
    DamageObject record(damage, DamageType::Fire, 0.0f, 0.0f, cx, cy, nullptr);
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({cx, cy, 0.0f}, 6.0f, Map::State().groundLayer)) {
        go->SendMessage("Damage", record);
        go->SendMessage("ForceBurn");
    }
}

int MapUnitBlasts::BurnBlocksAround(int damage, int collumn, int row, bool forced,
                                    engine::GameObject* ignoreGameObject) {
    const float cx = Map::GetBlockCenterX(collumn), cy = Map::GetBlockCenterY(row);
    DamageObject record(damage, DamageType::Fire, 0.0f, 0.0f, cx, cy, nullptr);
    const engine::Vector3 rays[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    int reached = 0;
    for (engine::Vector3 d : rays) {
        auto hit = Map::Collision().Raycast({cx, cy, 0.0f}, d, 9.0f, Map::State().groundLayer);
        if (!hit || hit->object == nullptr || hit->object == ignoreGameObject) continue;
        ++reached;
        Block* b = hit->object->GetComponent<Block>();
        if (forced || (b != nullptr && b->isOily))
            hit->object->SendMessage("ForceBurn");
        else
            hit->object->SendMessage("Burn", record);
    }
    return reached;
}

void MapUnitBlasts::SetOilAlight(engine::Vector2 direction, engine::Vector3 origin) {
    auto hit = Map::Collision().Raycast(origin, {direction.x, direction.y, 0.0f}, 10.0f,
                                        Map::State().waterLayer);
    if (!hit || hit->object == nullptr) return;
    // Spilt oil (a level object) catches fire when it has a handler for it.
    hit->object->SendMessage("SetAlight");
}

void MapUnitBlasts::DamageBackground(engine::Behaviour* sender, int damage, float radius, float x,
                                     float y) {
    const int n = static_cast<int>(std::ceil(radius / 16.0f));
    const int c0 = static_cast<int>((x + 8.0f) / 16.0f), r0 = static_cast<int>((y + 8.0f) / 16.0f);
    for (int c = c0 - n; c <= c0 + n; ++c)
        for (int r = r0 - n; r <= r0 + n; ++r) {
            if (!Map::IsWithinBounds(c, r)) continue;
            for (Block* b : {Map::GetBackgroundBlock(c, r), Map::GetBlock(c, r)}) {
                if (b == nullptr) continue;
                const float bx = b->x - x, by = b->y - y;
                if (bx * bx + by * by > radius * radius) continue;
                MapController::Damage_Networked(sender, &b->gameObject(), damage,
                                                DamageType::DestroyBackground, 0.0f, 0.0f, x, y);
            }
        }
}
