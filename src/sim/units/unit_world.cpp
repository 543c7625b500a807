/*
 * Answers a character's questions about its surroundings by forwarding them to the map, the
 * pickups, the unit effects and the statistics. Callers go through Current, which picks the world
 * installed for the running engine or else a shared base object. Because the forwarding methods
 * are virtual, an installed world can replace some answers and inherit the rest.
 */
#include "units/unit_world.hpp"

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "objects/pickupable.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {
engine::EngineLocal<std::shared_ptr<UnitWorld>> installed;
}

UnitWorld& UnitWorld::Current() {
    static UnitWorld base;  // answers only; holds no state
    UnitWorld* world = installed->get();
    return world != nullptr ? *world : base;
}

// Replaces the engine's previous world and gives up its share of it, so a reference obtained
// earlier from Current should not be kept across this call.
void UnitWorld::Install(std::shared_ptr<UnitWorld> world) {
    installed = std::move(world);
}

bool UnitWorld::CheckCheckPoint(float xI, float x, float y, TestMarvadiAnim* unit) {
    return Map::CheckCheckPoint(xI, x, y, unit);
}

bool UnitWorld::CheckRescueVeks(int playerNum, float x, float y, float range) {
    return Map::CheckRescueVeks(playerNum, x, y, range);
}

void UnitWorld::AttractPickupables(TestMarvadiAnim* unit, float range, float x, float y) {
    PickupableController::AttractPickupables(unit, range, x, y);
}

void UnitWorld::UsePickupables(TestMarvadiAnim* unit, float range, float x, float y,
                               bool onlyAmmo) {
    PickupableController::UsePickupables(unit, range, x, y, onlyAmmo);
}

void UnitWorld::AlertNearbyMooks(float x, float y, float xRange, float yRange, int playerNum) {
    MapUnitEffects::AlertNearbyMooks(x, y, xRange, yRange, playerNum);
}

void UnitWorld::AddVektalityGrace(float grace) {
    StatisticsController::AddVektalityGrace(grace);
}

void UnitWorld::NotifyMookDeathType(Unit* unit, DeathType deathType) {
    // A knife kill is reported twice on purpose: to its own counter and, like every other death,
    // to the tally by type.
    if (deathType == DeathType::Knife) StatisticsController::NotifyKnifedMook(unit);
    StatisticsController::NotifyMookDeathType(unit, deathType);
}
