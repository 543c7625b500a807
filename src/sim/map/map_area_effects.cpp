// What projectiles, blasts, blood and units do to the level's doodads and animals
// around a point, and the checkpoint questions a hero asks. Each pass walks one
// registry and leaves the look of the effect to the objects themselves. Objects
// may leave their registry during a pass; the walks re-read the list's length
// every step and never read past its end.

#include <cmath>
#include <optional>

#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "objects/alien_egg.hpp"
#include "objects/level_object_kinds.hpp"
#include "units/damage_object.hpp"
#include "units/unit.hpp"
#include "units/unit_world.hpp"

namespace {

// Both ends count, so a gap equal to limit is within it. The callers test x and y apart, which
// makes their reach a box and not a circle: with a limit of 48, a point 40 away on both axes is
// in, though it is about 57 away in a straight line.
bool Within(float a, float b, float limit) {
    return std::abs(a - b) <= limit;
}

engine::Vector3 Pos(const engine::Behaviour& b) {
    return b.transform().position();
}

}  // namespace

// ---- doodads ----

void Map::BloodyDoodads(float x, float y, float range) {
    auto& decals = State().decalDoodads;
    // The bound is the count of destroyable doodads at the start, not the decals'.
    std::size_t budget = State().destroyableDoodads.Count();
    std::size_t i = 0;
    while (i < decals.Count() && budget > 0) {
        Doodad* d = decals[i].get();
        if (d == nullptr) {
            ++i;
            continue;
        }
        // Gone entries are stepped over above at no charge; only a live decal uses up budget. The
        // charge also bounds the loop when Bloody leaves the decal in the list, because the index
        // then stays put and the same decal comes up again.
        --budget;
        if (d->IsPointInRange(x, y, range))
            d->Bloody();  // the same index again: it may have left the list
        else
            ++i;
    }
}

bool Map::DamageStaticDoodads(float x, float y, float, float, float range, engine::Behaviour*) {
    auto& list = State().staticDoodads;
    bool collapsed = false;
    // Walking backwards, an entry that leaves during Collapse shifts only entries already visited:
    // if number 4 goes, the old 5 moves to 4 and the walk carries on at 3. Should several leave at
    // once, i can lie past the new end, which the next test catches.
    for (std::size_t i = list.Count(); i-- > 0;) {
        if (i >= list.Count()) continue;
        Doodad* d = list[i].get();
        if (d == nullptr || !d->IsPointInRange(x, y, range)) continue;
        d->Collapse();
        collapsed = true;
    }
    return collapsed;
}

bool Map::DamageDoodads(int damage, DamageType damageType, float x, float y, float xI, float yI,
                        float range, int playerNum, bool* hitImpenetrableDoodad,
                        engine::Behaviour* sender) {
    if (hitImpenetrableDoodad) *hitImpenetrableDoodad = false;
    auto& list = State().destroyableDoodads;
    bool result = false;
    for (std::size_t i = list.Count(); i-- > 0;) {
        if (i >= list.Count()) continue;
        Doodad* d = list[i].get();
        if (d == nullptr) continue;
        // A negative playerNum is held to what mooks may damage; zero and above is held only to
        // the doodad's immunity to heroes.
        if (playerNum < 0 ? !d->CanBeDamagedByMooks() : d->immuneToHeroDamage) continue;
        if (!d->IsPointInRange(x, y, range)) continue;
        bool showBulletHit = false;
        const bool impenetrable = d->isImpenetrable;  // read before the hit may remove it
        // DamageObject takes xI and yI before x and y, the reverse of this method's own parameter
        // order.
        const DamageObject hit(damage, damageType, xI, yI, x, y, sender);
        // A returned value settles the hit even when it is false, and DamageOptional is then not
        // called. Only an empty optional passes the hit on to the doodad.
        if (const std::optional<bool> shows = MapController::ShotHitOnDoodad(sender, *d, hit))
            showBulletHit = *shows;
        else
            d->DamageOptional(hit, showBulletHit);
        // A hit that shows nothing counts neither for the return value nor for the impenetrable
        // flag. That flag is cleared once before the walk and not inside it, so a single
        // impenetrable doodad among several keeps it set.
        if (!showBulletHit) continue;
        result = true;
        if (impenetrable && hitImpenetrableDoodad) *hitImpenetrableDoodad = true;
    }
    return result;
}

DoodadAcidPool* Map::GetNearestAcid(float x, float y, float range) {
    // The first match in registry order is returned without comparing distances. Pools that
    // submerge a unit are passed over here, while IsInSubstance accepts only doodads that do.
    for (const auto& ref : State().acidPools.Entries()) {
        DoodadAcidPool* pool = ref.get();
        if (pool != nullptr && !pool->SubMergesUnit() && pool->IsPointInRange(x, y, range))
            return pool;
    }
    return nullptr;
}

Doodad* Map::IsInSubstance(float x, float y, float range) {
    for (const auto& ref : State().grassAndBlood.Entries()) {
        Doodad* d = ref.get();
        if (d != nullptr && d->SubMergesUnit() && d->IsPointInRange(x, y, range)) return d;
    }
    return nullptr;
}

void Map::ShakeTrees(float x, float y, float xRange, float yRange, float force) {
    const auto trees = State().treeFoliage.Entries();  // a copy: shaking may change it
    for (const auto& ref : trees) {
        TreeFoliage* tree = ref.get();
        if (tree == nullptr) continue;
        const float dx = tree->x - x, dy = tree->y - y;
        // The offset is passed on as a signed share of the range, from -1 to 1: a tree 64 to the
        // right with an xRange of 256 gets 0.25. The fourth argument is the sum of both gaps, not
        // the straight-line distance.
        if (std::abs(dx) <= xRange && std::abs(dy) <= yRange)
            tree->Shake(dx / xRange, dy / yRange, force, std::abs(dx) + std::abs(dy), true);
    }
    JiggleDoodads(x, y, xRange, yRange, force);
}

void Map::StirAroundBlast(float x, float y, float disturbRange) {
    ShakeTrees(x, y, 256.0f, 64.0f, 128.0f);
    // The 5 matters only by being non-negative: a negative playerNum would make DisturbWildLife
    // stop after the animals and leave the units unalerted.
    DisturbWildLife(x, y, disturbRange, 5);
    DisturbAlienEggs(x, y, 5);
}

void Map::JiggleDoodads(float x, float y, float xRange, float yRange, float force) {
    const auto doodads = State().grassAndBlood.Entries();
    for (const auto& ref : doodads) {
        Doodad* d = ref.get();
        if (d == nullptr) continue;
        const engine::Vector3 p = Pos(*d);
        const float dx = p.x - x, dy = p.y - y;
        if (std::abs(dx) <= xRange && std::abs(dy) <= yRange)
            d->ApplyForce(dx / xRange, dy / yRange, force * 100.0f);
    }
    // The ranges have no effect on slime, which reacts only when the point lies inside its own
    // box.
    JiggleSlime(x, y, xRange, yRange);
}

void Map::JiggleSlime(float x, float y, float, float) {
    const auto slime = State().jigglySlime.Entries();
    for (const auto& ref : slime) {
        Doodad* d = ref.get();
        if (d == nullptr) continue;
        const engine::Vector3 p = Pos(*d);
        // The box is the slime's own size with 16 more at the bottom: at height 32 and y 100 it
        // takes points from 68 to 116. The force is the signed offset from the point to the
        // slime's middle, so it changes sign across the middle.
        if (p.x - d->width / 2.0f <= x && x <= p.x + d->width / 2.0f &&
            p.y - d->height / 2.0f - 16.0f <= y && y <= p.y + d->height / 2.0f)
            d->ApplyForce(p.x - x);
    }
}

bool Map::PassThroughScenery(float x, float y, float xI, float yI) {
    bool result = false;
    const auto scenery = State().damageableScenery.Entries();
    for (const auto& ref : scenery) {
        DamageableScenery* s = ref.get();
        if (s != nullptr && Within(s->x, x, s->xRadius) && Within(s->y, y, s->yRadius))
            result = s->Knock(xI, yI);  // the last one in reach decides
    }
    return result;
}

// ---- animals, eggs and the aliens' telepathy ----

void Map::DisturbWildLife(float x, float y, float range, int playerNum) {
    if (State().isEditing) return;
    auto& animals = State().wildLife;
    for (std::size_t i = animals.Count(); i-- > 0;) {
        if (i >= animals.Count()) continue;
        WildLife* w = animals[i].get();
        // An animal's hearing range multiplies range, whereas a unit's is added to it below: with
        // a range of 50, a factor of 2 hears up to 100 away, and a unit with a hearing range of
        // 100 up to 150.
        if (w != nullptr && Within(w->x, x, w->xHearingRangeM * range) &&
            Within(w->y, y, w->yHearingRangeM * range))
            w->Disturb();
    }
    if (playerNum < 0) return;
    auto& units = State().units;
    for (std::size_t i = units.Count(); i-- > 0;) {
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (u == nullptr || !u->CanHear()) continue;
        // Units with a negative playerNum skip this test; the others must also be able to hear
        // friendlies.
        if (u->playerNum() >= 0 && !u->CanHearFriendlies()) continue;
        if (!Within(u->x, x, u->hearingRangeX + range) ||
            !Within(u->y, y, u->hearingRangeY + range))
            continue;
        u->Alert(x, y);
        u->HearSound(x, y);
    }
}

void Map::DisturbAlienEggs(float x, float y, int) {
    if (State().isEditing) return;
    const auto eggs = State().alienEggs.Entries();
    for (const auto& ref : eggs) {
        AlienEggExplosive* egg = ref.get();
        if (egg == nullptr) return;  // the walk ends at the first gone egg
        const engine::Vector3 p = Pos(*egg);
        if (Within(p.x, x, 64.0f) && Within(p.y, y, 64.0f)) egg->Alert();
    }
}

void Map::HurtWildLife(float x, float y, float range) {
    if (State().isEditing) return;
    auto& animals = State().disturbedWildLife;
    std::size_t budget = animals.Count();
    std::size_t i = 0;
    while (i < animals.Count() && budget > 0) {
        --budget;
        WildLife* w = animals[i].get();
        // Hurt stands last so that it runs only on animals in reach, which is three times as far
        // vertically as horizontally. The budget drops on every step, gone entries included, so
        // the pass takes no more steps than there were entries at the start.
        if (w != nullptr && Within(w->x, x, range) && Within(w->y, y, 3.0f * range) && w->Hurt())
            continue;  // it left the list: the next one is at this index now
        ++i;
    }
}

void Map::ActivateNearbyAlienTelepathyTriggers(int collumn, int row, int chainCount) {
    auto& triggers = State().alienTelepathyTriggers;
    for (std::size_t i = triggers.Count(); i-- > 0;) {
        if (i >= triggers.Count()) continue;
        AlienTelepathyTrigger* t = triggers[i].get();
        if (t == nullptr) continue;
        // Each trigger brings its own reach, counted in grid cells with the edge included. The
        // chain count goes up by one for every pass through here, whichever trigger is reached.
        if (std::abs(t->collumn - collumn) <= t->collumnSenseRange &&
            std::abs(t->row - row) <= t->rowSenseRange)
            t->ActivateAlienObject(collumn, row, chainCount + 1);
    }
}

// ---- checkpoints ----

CheckPoint* Map::GetNearbyCheckPoint(float radius, float x, float y) {
    for (const auto& ref : State().checkPoints.Entries()) {
        CheckPoint* cp = ref.get();
        if (cp == nullptr) continue;
        const engine::Vector3 p = Pos(*cp);
        // Activation plays no part here. A checkpoint blocked by a unit is skipped, and the walk
        // goes on to a later one in reach.
        if (Within(p.x, x, radius) && Within(p.y, y, radius) && !cp->IsBlockedByUnit()) return cp;
    }
    return nullptr;
}

CheckPoint* Map::ActivatedCheckPointNear(float x, float y, bool currentOnly) {
    const int current = UnitWorld::Current().GetCurrentCheckPointID();
    for (const auto& ref : State().checkPoints.Entries()) {
        CheckPoint* cp = ref.get();
        if (cp == nullptr || !cp->activated) continue;
        if (currentOnly && cp->checkPointID != current) continue;
        const engine::Vector3 p = Pos(*cp);
        // The box sits 20 above the checkpoint's position: one at y 100 accepts points from 80 to
        // 160, and 48 to either side.
        if (Within(p.x, x, 48.0f) && Within(p.y + 20.0f, y, 40.0f)) return cp;
    }
    return nullptr;
}

bool Map::IsNearActivatedCheckPoint(float x, float y, engine::Vector2& checkPointPos,
                                    bool& spawnViaAirdrop) {
    // Only the current checkpoint will do here. Both output arguments keep their old values when
    // the answer is false.
    CheckPoint* cp = ActivatedCheckPointNear(x, y, true);
    if (cp == nullptr) return false;
    const engine::Vector3 p = Pos(*cp);
    checkPointPos = {p.x, p.y};
    spawnViaAirdrop = cp->airDropCheckPoint;
    return true;
}

bool Map::IsNearActivatedCheckPoint(float x, float y) {
    return ActivatedCheckPointNear(x, y, true) != nullptr;
}

bool Map::IsNearActivatedCheckPoint(float x, float y, bool& spawnViaAirdrop) {
    // Unlike the other two overloads, this one accepts any activated checkpoint in reach, current
    // or not.
    CheckPoint* cp = ActivatedCheckPointNear(x, y, false);
    if (cp == nullptr) return false;
    spawnViaAirdrop = cp->airDropCheckPoint;
    return true;
}
