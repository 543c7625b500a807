/*
 * Thoughts here press no buttons: they fill the action queue with waits, looks, moves, shots or
 * the special, and the queue spaces these out in time. The unit gives position and cell, while the
 * tank found on the same object gives the facing, which is copied into the walk direction before a
 * look or a thought. Going alert also passes the target to the tank on every peer.
 */
#include "ai/tank_poly_ai.hpp"

#include <cmath>

#include "net/networking.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(TankPolyAI) {}

namespace {
// An action queued without a duration lasts one frame of the clamped clock.
constexpr float kDefaultActionTime = 0.0334f;
}  // namespace

// A tank already held is kept; a lookup that found none is tried again at the next call.
void TankPolyAI::FindTank() {
    if (!tank) tank = GetComponent<Tank>();
}

int TankPolyAI::FacingDirection() const {
    if (tank) return tank->facingDirection;
    return PolymorphicAI::FacingDirection();
}

void TankPolyAI::InitialSetup() {
    FindTank();
    PolymorphicAI::InitialSetup();
    QueueFace(0, 0);
}

bool TankPolyAI::IsPlayerThisWay(int direction) {
    if (!unit) return false;
    if (seenEnemyNum >= 0)
        return PlayerQueries::IsPlayerThisWay(seenEnemyNum, unit->x, unit->y + 10.0f, direction);
    return PlayerQueries::IsPlayerThisWay(unit->x, unit->y + 10.0f, direction);
}

void TankPolyAI::LookForEnemy() {
    walkDirection = Facing();
    PolymorphicAI::LookForEnemy();
}

void TankPolyAI::DoIdleThink() {
    FindTank();
    walkDirection = Facing();
    for (int pass = 0; pass < RandomInt(3, 5); ++pass) {
        QueueWait(RandomRange(1.0f, 2.0f));
        QueueLook(kDefaultActionTime);
        if (RandomValue() > 0.4f) {
            const GridPoint p = GetNewGridPoint();
            // A move needs a gap of at least two columns: from column 10, cells in 9 to 11 are
            // dropped and one in 12 is taken.
            if (unit && std::abs(p.collumn - unit->collumn) > 1)
                AddAction(EnemyActionType::Move, p);
        }
        QueueLook(0.0f);
    }
}

void TankPolyAI::DoAlertedThink() {
    FindTank();
    if (!unit) return;
    walkDirection = Facing();
    const float X = unit->x, Y = unit->y;
    if (useSpecialWhenEnemyClose && PlayerQueries::IsPlayerNearby(X, Y + 20.0f, 90.0f, 120.0f)) {
        AddAction(EnemyActionType::UseSpecial);
        QueueWait(2.5f);
        return;
    }
    QueueWait(sightDelay * 0.5f);
    AddAction(EnemyActionType::Fire, attackTime);
    // It looks the way it faces, then behind it: a hero behind makes it turn.
    int seen = -1;
    const float rx = sightRangeX * 1.2f, ry = sightRangeY * 1.2f;
    if (PlayerQueries::CanSeePlayer(X, Y, walkDirection, rx, ry, seen)) {
        seenEnemyNum = seen;
        thoughtsWithoutSeeingPlayer = 0;
    } else if (PlayerQueries::CanSeePlayer(X, Y, -walkDirection, rx, ry, seen)) {
        seenEnemyNum = seen;
        QueueFace(unit->collumn - 2 * Facing(), unit->row);
    } else if (thoughtsWithoutSeeingPlayer++ > 4) {
        ForgetPlayer();
    }
    ++salvosFired;
    if (salvosFired < 4) {
        QueueWait(RandomRange(2.5f, 3.5f));
    } else {
        salvosFired = 0;
        QueueWait(RandomRange(4.5f, 5.5f));
    }
}

void TankPolyAI::FullyAlert(float x, float y, int playerNum) {
    PolymorphicAI::FullyAlert(x, y, playerNum);
    FindTank();
    // Only the owner sends the target, and it does so after the shared alert step, since the
    // message carries seenEnemyNum as that step leaves it.
    if (!tank || !IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*tank, "SetTargetPlayerNum"), false,
                    seenEnemyNum, PlayerQueries::GetPlayerPosition(playerNum));
}

void TankPolyAI::GreetPlayer() {
    RestartExclamationBubble_Networked();
}

void TankPolyAI::Land() {
    SetupAvailableGridPoints();
}
