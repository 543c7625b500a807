#include "units/unit_effects.hpp"

#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/kind_names.hpp"
#include "units/unit.hpp"

namespace {

bool Filter(int playerNum, const Unit& u) {
    return GameModeController::DoesPlayerNumDamage(playerNum, u.playerNum());
}
bool IsEnemyUnit(const Unit& u) {
    return u.playerNum() < 0;
}

// One area pass: the registry newest first, the lifted box (lift 3), the exact
// point skipped; `take` filters, `act` acts. A missing registry does nothing.
template <class Take, class Act>
void Area(float x, float y, float xRange, float yRange, Take take, Act act) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    for (std::size_t i = units.Count(); i-- > 0;) {
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (u == nullptr || !take(*u)) continue;
        if (!(std::abs(u->x - x) - xRange < u->width)) continue;
        if (u->x == x && u->y == y) continue;
        if (!(std::abs(u->y + u->height / 2.0f + 3.0f - y) - yRange < u->height)) continue;
        act(*u);
    }
}

int Side(const Unit& u, float x) {
    return u.x >= x ? 1 : -1;
}

}  // namespace

bool MapUnitEffects::ReviveDeadUnits(float x, float y, float range, int playerNum,
                                     int maxReviveCount, bool isPlayerControlled,
                                     TestMarvadiAnim* reviveSource, bool reviveVeks) {
    auto& units = Map::State().units;
    if (!units.Exists() || units.Count() == 0) return false;
    int tries = 0;
    bool any = false;
    Area(
        x, y, range, range,
        [&](Unit& u) {
            if (tries >= maxReviveCount) return false;
            if ((u.health > 0 && !u.HasBeenCoveredInAcid()) || u.invulnerable()) return false;
            const float dy = u.y + u.height / 2.0f + 3.0f - y;
            return (u.x - x) * (u.x - x) + dy * dy < range * range;
        },
        [&](Unit& u) {
            if (u.health > 0) {
                u.RemoveAcid();
                return;
            }
            if (!reviveVeks && u.IsHero()) return;
            if (u.Revive(playerNum, isPlayerControlled, reviveSource)) {
                any = true;
                Networking::RPC2(PID::TargetOthers(), RpcSignature(u, "ReviveRPC"), false,
                                 playerNum, isPlayerControlled,
                                 static_cast<engine::Object*>(reviveSource));
            }
            ++tries;
        });
    return any;
}

void MapUnitEffects::StunUnits(int playerNum, float x, float y, float range, float stunTime) {
    Area(
        x, y, range, range, [&](Unit& u) { return Filter(playerNum, u) && !u.invulnerable(); },
        [&](Unit& u) { u.Stun(stunTime); });
}

bool MapUnitEffects::FreezeUnits(engine::Behaviour* firedBy, int playerNum, float x, float y,
                                 float range, float freezeTime) {
    bool any = false;
    Area(
        x, y, range, range, [&](Unit& u) { return Filter(playerNum, u) && !u.invulnerable(); },
        [&](Unit& u) {
            if (u.CanFreeze())
                u.Freeze(freezeTime);
            else
                u.Damage(8, DamageType::Freeze, 0.0f, 10.0f, 0, firedBy, x, y);
            any = true;
        });
    return any;
}

void MapUnitEffects::BlindUnits(int playerNum, float x, float y, float range, float blindTime) {
    Area(
        x, y, range, range, [&](Unit& u) { return Filter(playerNum, u) && !u.invulnerable(); },
        [&](Unit& u) { u.Blind(blindTime); });
}

void MapUnitEffects::TearGasUnits(int playerNum, float x, float y, float range, float tearGasTime) {
    Area(
        x, y, range, range, [&](Unit& u) { return Filter(playerNum, u) && !u.invulnerable(); },
        [&](Unit& u) { u.TearGas(tearGasTime); });
}

void MapUnitEffects::AttractMooks(float x, float y, float xRange, float yRange) {
    Area(
        x, y, xRange, yRange, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) { u.Attract(x, y); });
}

void MapUnitEffects::StunMooks(float x, float y, float xRange, float yRange, float time) {
    Area(
        x, y, xRange, yRange, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) { u.Stun(time); });
}

void MapUnitEffects::MakeMooksDance(float x, float y, float xRange, float yRange, float time) {
    Area(
        x, y, xRange, yRange, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) { u.Dance(time); });
}

void MapUnitEffects::AttractAliens(float x, float y, float xRange, float yRange) {
    Area(
        x, y, xRange, yRange,
        [](Unit& u) {
            return (u.playerNum() == -2 || IsKindNamed(u, "Alien")) && !u.invulnerable();
        },
        [&](Unit& u) { u.Attract(x, y); });
}

void MapUnitEffects::AlertNearbyMooks(float x, float y, float xRange, float yRange, int playerNum,
                                      int, int) {
    Area(
        x, y, xRange, yRange, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) { u.FullyAlert(x, y, playerNum); });
}

void MapUnitEffects::AlertNearbyMooks(float x, float y, float xRange, float yRange, int playerNum) {
    Area(
        x, y, xRange, yRange,
        [](Unit& u) { return IsEnemyUnit(u) && u.health > 0 && !u.invulnerable(); },
        [&](Unit& u) { u.FullyAlert(x, y, playerNum); });
}

Unit* MapUnitEffects::GetNearbyUnalertedMook(float x, float y, float xRange, float yRange) {
    Unit* found = nullptr;
    Area(
        x, y, xRange, yRange,
        [&](Unit& u) {
            return found == nullptr && IsEnemyUnit(u) && u.health > 0 && !u.invulnerable();
        },
        [&](Unit& u) {
            if (IsKindNamed(u, "Mook") && u.enemyAI && !u.enemyAI->HasEverBeenAlerted()) found = &u;
        });
    return found;
}

void MapUnitEffects::BotherNearbyMooks(float x, float y, float xRange, float yRange, int) {
    Area(
        x, y, xRange, yRange,
        [](Unit& u) { return IsEnemyUnit(u) && u.health > 0 && !u.invulnerable() && u.CanHear(); },
        [&](Unit& u) { u.HearSound(x, y); });
}

void MapUnitEffects::RegisterFetchObject(float x, float y, float xRange, float yRange,
                                         engine::Transform* fetchTransform) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    for (std::size_t i = units.Count(); i-- > 0;) {
        Unit* u = units[i].get();
        if (u == nullptr || !IsEnemyUnit(*u) || u->health <= 0 || u->invulnerable() ||
            !u->CanHear())
            continue;
        if (u->x == x && u->y == y) continue;
        if (std::abs(u->x - x) < xRange && std::abs(u->y + u->height / 2.0f + 3.0f - y) < yRange)
            u->FetchObject(fetchTransform);
    }
}

void MapUnitEffects::PanicUnits(float x, float y, float range, bool forgetPlayer) {
    Area(
        x, y, range, range, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) { u.Panic(Side(u, x), 0.1f, forgetPlayer); });
}

void MapUnitEffects::PanicUnits(int playernum, float x, float y, float range, bool forgetPlayer) {
    Area(
        x, y, range, range,
        [&](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable() && Filter(playernum, u); },
        [&](Unit& u) { u.Panic(Side(u, x), 2.0f, forgetPlayer); });
}

void MapUnitEffects::PanicUnits(float x, float y, float range, float time, bool forgetPlayer,
                                bool runRandomDirection) {
    PanicUnits(x, y, range, range, time, forgetPlayer, runRandomDirection);
}

void MapUnitEffects::PanicUnits(float x, float y, float xRange, float yRange, float time,
                                bool forgetPlayer, bool runRandomDirection) {
    Area(
        x, y, xRange, yRange, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) {
            if (runRandomDirection)
                u.Panic(time, forgetPlayer);
            else
                u.Panic(Side(u, x), time, forgetPlayer);
        });
}

void MapUnitEffects::PanicUnits(float x, float y, float xRange, float yRange, int direction,
                                float time, bool forgetPlayer) {
    Area(
        x, y, xRange, yRange, [](Unit& u) { return IsEnemyUnit(u) && !u.invulnerable(); },
        [&](Unit& u) { u.Panic(direction != 0 ? direction : Side(u, x), time, forgetPlayer); });
}

bool MapUnitEffects::CheckHighFive(int playerNum, float x, float y, float xRange, float yRange,
                                   int direction) {
    auto& units = Map::State().units;
    if (!units.Exists() || playerNum < 0) return false;
    for (std::size_t i = units.Count(); i-- > 0;) {
        Unit* u = units[i].get();
        if (u == nullptr || u->playerNum() == playerNum || u->playerNum() < 0 ||
            u->Direction() == direction)
            continue;
        const float hx = u->x + 8.0f * u->transform().localScale().x;
        if (!(std::abs(hx - x) < xRange) || (hx == x && u->y == y) ||
            !(std::abs(u->y - y) < yRange))
            continue;
        if (u->TryConnectHighFive()) return true;
    }
    return false;
}

namespace {
// The units a block rolling into the cell would land on.
template <class F>
void InRollCell(int collumn, int row, F&& f) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    const float cx = Map::GetBlocksX(collumn), cy = Map::GetBlocksY(row);
    for (std::size_t i = units.Count(); i-- > 0;) {
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (u == nullptr || u->invulnerable()) continue;
        if (!(std::abs(u->x - cx) - 8.0f < u->width) || (u->x == cx && u->y == cy)) continue;
        if (!(std::abs(u->y + u->height / 2.0f + 3.0f - cy) - 12.0f < u->height)) continue;
        if (f(*u)) return;
    }
}
}  // namespace

bool MapUnitEffects::CanRollOntoUnits(int collumn, int row, int) {
    if (!Map::State().units.Exists()) return false;
    bool heavy = false;
    InRollCell(collumn, row, [&](Unit& u) { return heavy = u.IsHeavy(); });
    return !heavy;
}

void MapUnitEffects::RollOntoUnits(int collumn, int row, int direction) {
    InRollCell(collumn, row, [&](Unit& u) {
        if (!u.IsHeavy()) u.RollOnto(direction);
        return false;
    });
}
