// The registries of live level objects and the lookups that answer from them.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "ai/polymorphic_ai.hpp"
#include "enemies/field/citizen.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "objects/alien_egg.hpp"
#include "objects/level_object_kinds.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/cage.hpp"
#include "triggers/trigger.hpp"
#include "units/unit.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

// The registration rule of each registry: duplicates refused, and whether the
// registration makes the list when it is absent.
constexpr bool kAllowDuplicates = false;
// Goes to Add as `unique`, which then searches the whole list before appending.
constexpr bool kRefuseDuplicates = true;
constexpr bool kCreates = true;
// With this rule a registration made while the list is absent is dropped without notice.
constexpr bool kNeedsList = false;

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Upper(const std::string& s) {
    std::string out = s;
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// Only the doodad's tag is folded here; the caller must pass a key that went through Upper
// already, or nothing with lower-case letters will match. Doodads without a tag never match.
bool TagMatches(const DoodadInfo& d, const std::string& upperTag) {
    return d.tag && !d.tag->empty() && Upper(*d.tag) == upperTag;
}

}  // namespace

// Create replaces a list that already exists with an empty one, so calling this after objects have
// registered forgets them. It has to run before the registrations that use kNeedsList.
void Map::CreateRegistries() {
    MapState& s = State();
    // The loop works because these registries share one handle type; a braced list can't mix
    // pointers to different types.
    for (auto* r : {&s.wildLife, &s.disturbedWildLife}) r->Create();
    s.alienEggs.Create();
    s.units.Create();
    s.mookDoors.Create();
    s.checkPoints.Create();
    s.cages.Create();
    s.projectiles.Create();
    s.grenades.Create();
    s.sachelPacks.Create();
    s.shootableGrenades.Create();
    s.damageableProjectiles.Create();
    s.spawnPoints.Create();
    for (auto* r : {&s.decalDoodads, &s.destroyableDoodads, &s.grassAndBlood, &s.jigglySlime,
                    &s.staticDoodads})
        r->Create();
    s.acidPools.Create();
    s.switches.Create();
    s.enemyDeathListeners.Create();
    s.treeFoliage.Create();
    s.damageableScenery.Create();
    s.alienTelepathyTriggers.Create();
    s.targetableObjects.Create();
    s.mookInterestPoints.Create();
    s.cameraBlockers.Create();
    s.citizens.Create();
    s.heroWatchers.Create();
    taggedObjects.emplace();
}

// After this, lookups on the dropped lists see them as empty. A late registration with kNeedsList
// is ignored, but one with kCreates brings its list back.
void Map::DropRegistries() {
    MapState& s = State();
    for (auto* r : {&s.wildLife, &s.disturbedWildLife}) r->Drop();
    s.alienEggs.Drop();
    s.units.Drop();
    s.mookDoors.Drop();
    s.checkPoints.Drop();
    s.cages.Drop();
    s.projectiles.Drop();
    s.grenades.Drop();
    s.sachelPacks.Drop();
    s.shootableGrenades.Drop();
    s.damageableProjectiles.Drop();
    s.spawnPoints.Drop();
    for (auto* r : {&s.decalDoodads, &s.destroyableDoodads, &s.grassAndBlood, &s.jigglySlime,
                    &s.staticDoodads})
        r->Drop();
    s.acidPools.Drop();
    s.switches.Drop();
    s.enemyDeathListeners.Drop();
    s.treeFoliage.Drop();
    s.damageableScenery.Drop();
    s.alienTelepathyTriggers.Drop();
    s.targetableObjects.Drop();
    s.mookInterestPoints.Drop();
    s.cameraBlockers.Drop();
    s.citizens.Drop();
    s.heroWatchers.Drop();
    taggedObjects.reset();
    // These are plain slots outside the registries, so they have to be cleared by hand.
    s.newestHelicopter = nullptr;
    s.helicopterFake = nullptr;
}

// A unit registered twice is listed twice and needs two removals. The statistics call doesn't
// depend on the list: it is made even when the registration was dropped because the list is
// absent.
void Map::RegisterUnit(Unit* unit, bool addToStatistics) {
    State().units.Add(unit, kAllowDuplicates, kNeedsList);
    if (addToStatistics) StatisticsController::RegisterMook(unit);
}
void Map::RemoveUnit(Unit* unit) {
    State().units.Remove(unit);
}
void Map::RegisterProjectile(Projectile* p) {
    State().projectiles.Add(p, kAllowDuplicates, kNeedsList);
}
void Map::RegisterDamageableProjectile(Projectile* p) {
    State().damageableProjectiles.Add(p, kAllowDuplicates, kNeedsList);
}
// One call serves both lists, as removing a projectile that was never damageable simply finds
// nothing there.
void Map::RemoveProjectile(Projectile* p) {
    State().projectiles.Remove(p);
    State().damageableProjectiles.Remove(p);
}
void Map::RegisterGrenade(Grenade* g) {
    State().grenades.Add(g, kAllowDuplicates, kNeedsList);
}
// Leaves the shootable list alone: a grenade registered there too must also go through
// RemoveShootableGrenade.
void Map::RemoveGrenade(Grenade* g) {
    State().grenades.Remove(g);
}
void Map::RegisterShootableGrenade(Grenade* g) {
    State().shootableGrenades.Add(g, kAllowDuplicates, kNeedsList);
}
void Map::RemoveShootableGrenade(Grenade* g) {
    State().shootableGrenades.Remove(g);
}
void Map::RegisterSachelPack(SachelPack* p) {
    State().sachelPacks.Add(p, kAllowDuplicates, kNeedsList);
}
void Map::RemoveSachelPack(SachelPack* p) {
    State().sachelPacks.Remove(p);
}
void Map::RegisterMookDoor(MookDoor* d) {
    State().mookDoors.Add(d, kAllowDuplicates, kCreates);
}
void Map::RemoveMookDoor(MookDoor* d) {
    State().mookDoors.Remove(d);
}
void Map::RegisterSwitch(Switch* s) {
    State().switches.Add(s, kAllowDuplicates, kCreates);
}
void Map::RemoveSwitch(Switch* s) {
    State().switches.Remove(s);
}
// Each door is listed twice, once among all teleport doors and once by its kind, so a search for
// entrances or exits needs no filter.
void Map::RegisterTeleportDoor(TeleportDoor* d) {
    MapState& s = State();
    s.teleportDoors.Add(d, kAllowDuplicates, kCreates);
    (d->entranceDoor ? s.entranceDoors : s.exitDoors).Add(d, kAllowDuplicates, kCreates);
}
// The flag is read again to pick the list, so `entranceDoor` must keep its value while the door is
// registered; otherwise the door would stay behind in its old list.
void Map::RemoveTeleportDoor(TeleportDoor* d) {
    MapState& s = State();
    s.teleportDoors.Remove(d);
    (d->entranceDoor ? s.entranceDoors : s.exitDoors).Remove(d);
}
// A repeated registration is harmless here, and the list is made on first use, so an object may
// register before the map has created its registries.
void Map::RegisterDamageableScenerye(DamageableScenery* t) {
    State().damageableScenery.Add(t, kRefuseDuplicates, kCreates);
}
void Map::RegisterTreeFoliage(TreeFoliage* f) {
    State().treeFoliage.Add(f, kRefuseDuplicates, kCreates);
}
void Map::RegisterAlienTelepathyTrigger(AlienTelepathyTrigger* t) {
    State().alienTelepathyTriggers.Add(t, kRefuseDuplicates, kCreates);
}
void Map::RemoveAlienTelepathyTrigger(AlienTelepathyTrigger* t) {
    State().alienTelepathyTriggers.Remove(t);
}
// Repeated calls are harmless, but the list must already exist, or the object isn't listed and has
// to register again later.
void Map::RegisterTargetableObject(TargetableObject* t) {
    State().targetableObjects.Add(t, kRefuseDuplicates, kNeedsList);
}
void Map::RemoveTargetableObject(TargetableObject* t) {
    State().targetableObjects.Remove(t);
}
void Map::RegisterCitizen(Citizen* c) {
    State().citizens.Add(c, kRefuseDuplicates, kNeedsList);
}
void Map::RemoveCitizen(Citizen* c) {
    State().citizens.Remove(c);
}
void Map::RegisterHeroWatcher(KavoxObject* w) {
    State().heroWatchers.Add(w, kRefuseDuplicates, kNeedsList);
}
void Map::RemoveHeroWatcher(KavoxObject* w) {
    State().heroWatchers.Remove(w);
}
void Map::RegisterCameraBlocker(CameraBlockers* b) {
    State().cameraBlockers.Add(b, kRefuseDuplicates, kNeedsList);
}
void Map::RemoveCameraBlocker(CameraBlockers* b) {
    State().cameraBlockers.Remove(b);
}
void Map::RegisterMookInterestPoint(ScoutMookInterestPoint* p) {
    State().mookInterestPoints.Add(p, kRefuseDuplicates, kNeedsList);
}
void Map::RemoveMookInterestPoint(ScoutMookInterestPoint* p) {
    State().mookInterestPoints.Remove(p);
}
// Listeners are compared by the trigger they point to, so the same trigger registered twice hears
// each death once.
void Map::RegisterEnemyDeathListener(std::shared_ptr<Trigger> t) {
    State().enemyDeathListeners.Add(t, kRefuseDuplicates, kCreates);
}
void Map::RemoveEnemyDeathListener(const std::shared_ptr<Trigger>& t) {
    State().enemyDeathListeners.Remove(t);
}
void Map::RegisterAlienEggExplosive(AlienEggExplosive* e) {
    State().alienEggs.Add(e, kAllowDuplicates, kCreates);
}
void Map::RemoveAlienEggExplosive(AlienEggExplosive* e) {
    State().alienEggs.Remove(e);
}
void Map::RegisterWildLife(WildLife* w) {
    State().wildLife.Add(w, kAllowDuplicates, kCreates);
}
void Map::RemoveWildLife(WildLife* w) {
    State().wildLife.Remove(w);
}
// Independent of the list that RegisterWildLife fills: adding to or removing from one doesn't
// change the other.
void Map::RegisterDisturbedWildLife(WildLife* w) {
    State().disturbedWildLife.Add(w, kAllowDuplicates, kCreates);
}
void Map::RemoveDisturbedWildLife(WildLife* w) {
    State().disturbedWildLife.Remove(w);
}
void Map::RegisterDestroyableDoodad(Doodad* d) {
    State().destroyableDoodads.Add(d, kAllowDuplicates, kCreates);
}
void Map::RemoveDestroyableDoodad(Doodad* d) {
    State().destroyableDoodads.Remove(d);
}
void Map::RegisterDecalDoodad(Doodad* d) {
    State().decalDoodads.Add(d, kAllowDuplicates, kCreates);
}
void Map::RemoveDecalDoodad(Doodad* d) {
    State().decalDoodads.Remove(d);
}
void Map::RegisterStaticDoodad(Doodad* d) {
    State().staticDoodads.Add(d, kAllowDuplicates, kCreates);
}
void Map::RemoveStaticDoodad(Doodad* d) {
    State().staticDoodads.Remove(d);
}
// The early return covers both lists: a doodad that is already known, or that comes while the list
// is absent, isn't added to the acid pools either.
void Map::RegisterGrassAndBlood(Doodad* d) {
    MapState& s = State();
    if (!s.grassAndBlood.Exists() || s.grassAndBlood.Contains(d)) return;
    s.grassAndBlood.Add(d, kRefuseDuplicates, kNeedsList);
    if (auto* pool = dynamic_cast<DoodadAcidPool*>(d))
        s.acidPools.Add(pool, kRefuseDuplicates, kNeedsList);
}
// The pool list is touched only when the doodad was really listed, which mirrors the registration
// and keeps the two lists in step.
void Map::RemoveGrassOrBlood(Doodad* d) {
    MapState& s = State();
    if (!s.grassAndBlood.Remove(d)) return;
    if (auto* pool = dynamic_cast<DoodadAcidPool*>(d)) s.acidPools.Remove(pool);
}
void Map::RegisterJigglyBit(Doodad* d) {
    State().jigglySlime.Add(d, kAllowDuplicates, kNeedsList);
}
void Map::RemoveJigglyBit(Doodad* d) {
    State().jigglySlime.Remove(d);
}
void Map::RegisterSpawnPoint(SpawnPoint* p) {
    State().spawnPoints.Add(p, kAllowDuplicates, kCreates);
}
// The id is taken before the entry is appended, so it equals the index the checkpoint is about to
// get: with two already listed, the third gets 2. GetCheckPoint uses the id as that index.
void Map::RegisterCheckPoint(CheckPoint* c) {
    MapState& s = State();
    // Ids are 0, 1, 2 ... in registration order.
    c->checkPointID = s.checkPoints.Exists() ? static_cast<int>(s.checkPoints.Count()) : 0;
    s.checkPoints.Add(c, kAllowDuplicates, kCreates);
}
void Map::RemoveCheckPoint(CheckPoint* c) {
    State().checkPoints.Remove(c);
}
void Map::RegisterCage(Cage* c) {
    State().cages.Add(c, kAllowDuplicates, kCreates);
}
void Map::RemoveCage(Cage* c) {
    State().cages.Remove(c);
}
// Only the latest helicopter is kept; registering another replaces it.
void Map::RegisterHelicopter(Helicopter* heli) {
    State().newestHelicopter = heli;
}

// ---- lookups ----

ScoutMookInterestPoint* Map::GetNearestMookInterestPoint(int col, int row) {
    // An absent list reads as empty here, so the result is then null.
    const auto& list = State().mookInterestPoints.Entries();
    ScoutMookInterestPoint* best = nullptr;
    long long bestDistance = INT_MAX;
    // Walks from the newest entry and replaces the best only on a strictly smaller distance, so a
    // tie goes to the point registered last. From column 10, row 5, points at (12, 5) and (10, 7)
    // are both 2 away, and the later one wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        ScoutMookInterestPoint* p = it->get();
        if (p == nullptr) continue;
        // Distance is counted in cells along both axes. The values are widened before the
        // subtraction, so extreme coordinates can't overflow an int.
        long long d = std::llabs(static_cast<long long>(p->collumn) - col) +
                      std::llabs(static_cast<long long>(p->row) - row);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// Returns the closest door that still stands, or null when there is none.
MookDoor* Map::GetNearestMookDoor(int col, int row) {
    std::vector<MookDoor*> doors;
    for (const auto& ref : State().mookDoors.Entries())
        if (MookDoor* d = ref.get()) doors.push_back(d);
    auto distance = [&](const MookDoor* d) {
        return std::llabs(static_cast<long long>(d->collumn) - col) +
               std::llabs(static_cast<long long>(d->row) - row);
    };
    // The stable sort keeps registration order among equally distant doors, so a tie goes to the
    // door registered first, the opposite of the interest point lookup.
    std::stable_sort(doors.begin(), doors.end(), [&](const MookDoor* a, const MookDoor* b) {
        return distance(a) < distance(b);
    });
    for (MookDoor* d : doors)
        if (!d->isDestroyed) return d;
    return nullptr;
}

// If several doodads share the cell, the one registered first is returned. Destroyed entries read
// as null and are passed over.
Doodad* Map::GetStaticDoodad(int collumn, int row) {
    for (const auto& ref : State().staticDoodads.Entries())
        if (Doodad* d = ref.get(); d != nullptr && d->collumn == collumn && d->row == row) return d;
    return nullptr;
}

// Players share the points in turn, shifted by the offset. Player 3 with offset 2 and four points
// gets (3 + 2) % 4 = 1. The result can still be null if the point at that index was destroyed.
SpawnPoint* Map::GetSpawnPoint(int playerNum) {
    const auto& points = State().spawnPoints;
    // Only the four player slots have spawn points.
    if (points.Count() == 0 || !IsPlayerSlot(playerNum)) return nullptr;
    auto count = static_cast<long long>(points.Count());
    long long index = (static_cast<long long>(playerNum) + State().spawnPointOffset) % count;
    // The remainder of a negative sum is negative in C++, so it is moved back into range: with
    // four points, -3 becomes 1.
    if (index < 0) index += count;
    return points[static_cast<std::size_t>(index)].get();
}

// A missing spawn point is reported as (-1000, -1000, -1000), not as an error, so a caller that
// needs to know the difference should ask GetSpawnPoint.
engine::Vector3 Map::GetSpawnPointPosition(int playerNum) {
    SpawnPoint* p = GetSpawnPoint(playerNum);
    return p != nullptr ? p->transform().position() : engine::Vector3{-1000, -1000, -1000};
}

CheckPoint* Map::GetCheckPoint(int id) {
    const auto& list = State().checkPoints;
    // The sign is tested before the cast, since a negative id would turn into a huge unsigned
    // index. An id in range can still give null when its checkpoint was destroyed.
    if (id < 0 || static_cast<std::size_t>(id) >= list.Count()) return nullptr;
    return list[static_cast<std::size_t>(id)].get();
}

bool Map::IsCheckPointAnAirdrop(int id) {
    CheckPoint* c = GetCheckPoint(id);
    return c != nullptr && c->airDropCheckPoint;
}

// An unknown checkpoint gets 16, while a known one gives its own extra height, which may be any
// value.
float Map::GetCheckPointAirHeight(int id) {
    CheckPoint* c = GetCheckPoint(id);
    return c != nullptr ? c->airDropExtraHeight : 16.0f;
}

namespace {

// Walks the units from newest to oldest and passes the news to those that have a brain. With `box`
// false the position and ranges are ignored, so every such unit is reached.
void ForgetInBox(int playerNum, bool box, float x, float y, float xRange, float yRange,
                 bool confuseMooks, bool amuseMooks) {
    // Copied first: a brain may take its unit out of the registry.
    auto units = Map::State().units.Entries();
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        Unit* unit = it->get();
        if (unit == nullptr) continue;
        auto* brain = unit->gameObject().GetComponent<PolymorphicAI>();
        if (brain == nullptr) continue;
        if (box) {
            engine::Vector3 p = unit->transform().position();
            // The ranges are half-widths and the border counts as inside: with x 100 and xRange
            // 48, units from 52 to 148 are reached.
            if (std::fabs(p.x - x) > xRange || std::fabs(p.y - y) > yRange) continue;
        }
        // Exactly one reaction is triggered per unit, and amusement wins when both flags are set.
        if (amuseMooks)
            brain->TryLaughAtDeadPlayer(playerNum);
        else if (confuseMooks)
            brain->TryLooseSightOfPlayer(playerNum);
        else
            brain->TryForgetPlayer(playerNum);
    }
}

}  // namespace

// The form without a position is the only one that also tells the hero watchers; the ranged forms
// reach units alone.
void Map::ForgetPlayer(int playerNum, bool confuseMooks, bool amuseMooks) {
    if (!IsPlayerSlot(playerNum)) return;
    ForgetInBox(playerNum, false, 0, 0, 0, 0, confuseMooks, amuseMooks);
    // A copy, so a watcher that registers or removes itself in its handler can't invalidate the
    // loop.
    auto watchers = State().heroWatchers.Entries();
    for (const auto& w : watchers)
        if (KavoxObject* o = w.get()) o->ForgetPlayer(playerNum, confuseMooks, amuseMooks);
}

// The area is a square, not a circle: a unit at a corner, `range` away on both axes, is still
// reached.
void Map::ForgetPlayer(int playerNum, float x, float y, float range, bool confuseMooks,
                       bool amuseMooks) {
    ForgetPlayer(playerNum, x, y, range, range, confuseMooks, amuseMooks);
}

void Map::ForgetPlayer(int playerNum, float x, float y, float xRange, float yRange,
                       bool confuseMooks, bool amuseMooks) {
    if (!IsPlayerSlot(playerNum)) return;
    ForgetInBox(playerNum, true, x, y, xRange, yRange, confuseMooks, amuseMooks);
}

// Statistics hear of the death before the listeners do, so a trigger that reads them sees the call
// already made. The listeners are copied first, so one that is removed during the event is still
// asked this time.
void Map::EnemyDeathEvent(Unit* unit) {
    StatisticsController::NotifyMookDeath(unit);
    auto listeners = State().enemyDeathListeners.Entries();
    for (const auto& t : listeners)
        if (t) t->EvaluateEnemyDeathEvent(unit);
}

void Map::AddTaggedObject(engine::GameObject* obj, const std::optional<std::string>& tag) {
    // Objects without a usable tag are left out, as is everything that comes while there is no map
    // or its tag table is absent.
    if (!tag || tag->empty()) return;
    Map* map = Instance();
    if (map == nullptr || !map->taggedObjects) return;
    map->taggedObjects->emplace(Upper(*tag), obj);  // a key already there keeps its object
}

// Gives other code the same folding that the table's keys went through, so that its own
// comparisons agree with the lookups here.
std::string Map::UpperTag(const std::string& tag) {
    return Upper(tag);
}

// The limit counts bytes, and a tag of exactly kMaxTagLength is accepted. A longer one is refused
// whole, not cut, since a shortened tag could match a different object.
void Map::AddTaggedObjectRPC(engine::GameObject* obj, std::string tag) {
    if (tag.size() > kMaxTagLength) {
        engine::Console::LogWarning("Refused a tag of " + std::to_string(tag.size()) +
                                    " bytes for a level object.");
        return;
    }
    AddTaggedObject(obj, tag);
}

// Case doesn't matter, and doodads of the level record come before objects added at run time. The
// first match in the record ends the search, so the result is null when that doodad has no live
// entity.
engine::GameObject* Map::GetDoodadByTag(const std::optional<std::string>& tag) {
    if (!tag) return nullptr;
    std::string key = Upper(*tag);
    if (const MapData* record = GetMapData())
        for (const auto& d : record->DoodadList())
            if (d && TagMatches(*d, key)) return d->entity.get();
    Map* map = Instance();
    if (map == nullptr || !map->taggedObjects) return nullptr;
    auto it = map->taggedObjects->find(key);
    return it != map->taggedObjects->end() ? it->second.get() : nullptr;
}

// Collects the record's matches in list order, then at most one object from the tag table, which
// holds a single object per tag. Entries may be null where an entity is gone, so callers must
// check each one.
std::vector<engine::GameObject*> Map::GetDoodadsByTag(const std::optional<std::string>& tag) {
    std::vector<engine::GameObject*> out;
    if (!tag) return out;
    std::string key = Upper(*tag);
    if (const MapData* record = GetMapData())
        for (const auto& d : record->DoodadList())
            if (d && TagMatches(*d, key)) out.push_back(d->entity.get());
    Map* map = Instance();
    if (map != nullptr && map->taggedObjects) {
        auto it = map->taggedObjects->find(key);
        if (it != map->taggedObjects->end()) out.push_back(it->second.get());
    }
    return out;
}
