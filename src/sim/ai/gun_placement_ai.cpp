/*
 * Fills the inherited action queue for a fixed gun: the idle and alerted thinks add waits, looks
 * and bursts to it. LookForEnemy can move the gun from idle to alerted by calling FullyAlert, and
 * being blinded replaces the queue with one long burst. Update tests for a killed gunner before
 * anything else, so a gun without one runs none of this.
 */
#include "ai/gun_placement_ai.hpp"

#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"
#include "vehicles/mook_gunplacement.hpp"

KAVOX_REGISTER(MookGunplacementAI) {}

void MookGunplacementAI::InitialSetup() {
    // The gun keeps the way it was set to face: no first turn.
    FindTank();
    // Names PolymorphicAI rather than the direct base, so no setup of TankPolyAI's own runs here.
    PolymorphicAI::InitialSetup();
}

void MookGunplacementAI::Update() {
    // The cast gives null when there is no unit or it is another kind, and the brain then runs as
    // usual.
    if (auto* gun = dynamic_cast<MookGunplacement*>(unit.get()); gun && gun->mookKilled) {
        actionQueue.clear();
        SetEnabled(false);
        return;
    }
    TankPolyAI::Update();
}

void MookGunplacementAI::DoIdleThink() {
    QueueWait(0.2f);
    AddAction(EnemyActionType::LookForEnemy);
    QueueWait(0.15f);
}

void MookGunplacementAI::LookForEnemy() {
    if (!unit) return;
    const float X = unit->x, Y = unit->y;
    const int facing = FacingDirection();
    const float rx = static_cast<float>(sightRangeX), ry = static_cast<float>(sightRangeY);
    int seen = -1;
    if (PlayerQueries::CanSeePlayer(X, Y + 17.0f, facing, rx, ry, seen) ||
        PlayerQueries::CanSeePlayer(X, Y + 23.0f, facing, rx, ry, seen)) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPosition(seen);
        seenEnemyNum = seen;
        FullyAlert(p.x, p.y, seenEnemyNum);
    }
    // A player found above has already raised the alert, so another unit cannot replace that
    // player as the target.
    if (IsAlerted()) return;
    int num = -10;
    float ex = 0.0f, ey = 0.0f;
    if (MapUnitSearches::CanSeeNPCEnemyUnit(X, Y, facing, sightRangeX, sightRangeY,
                                            unit->playerNum(), num, ex, ey) ||
        MapUnitSearches::CanSeeNPCEnemyUnit(X, Y + 18.0f, facing, sightRangeX, sightRangeY,
                                            unit->playerNum(), num, ex, ey)) {
        seenEnemyNum = num;
        FullyAlert(ex, ey, seenEnemyNum);
    }
}

void MookGunplacementAI::FullyAlert(float x, float y, int playerNum) {
    PolymorphicAI::FullyAlert(x, y, playerNum);
}

void MookGunplacementAI::DoAlertedThink() {
    QueueWait(delayBetweenFiring);
    AddAction(EnemyActionType::Fire, fireTime);
}

void MookGunplacementAI::Blind() {
    // Emptied before Fire is added, so the blind burst does not wait behind older actions.
    ClearActionQueue(true);
    seenEnemyNum = -10;
    SetMentalState(MentalState::Alerted);
    AddAction(EnemyActionType::Fire, 4.0f);
}

void MookGunplacementAI::Blind(float time) {
    ClearActionQueue(true);
    seenEnemyNum = -10;
    SetMentalState(MentalState::Alerted);
    AddAction(EnemyActionType::Fire, time);
}

void MookGunplacementAI::GreetPlayer() {
    RestartExclamationBubble_Networked();
}
