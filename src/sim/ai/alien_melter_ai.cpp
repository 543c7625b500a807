#include "ai/alien_melter_ai.hpp"

#include <cmath>

#include "enemies/aliens/alien.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(AlienMelterAI) {}

namespace {
using T = EnemyActionType;
int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

void AlienMelterAI::DelayedDeath(float time) {
    suicideTimer = time;
    hasLitFuse = true;
}

void AlienMelterAI::LightFuse() {
    hasLitFuse = true;
    ClearActionQueue(true);
    QueueWait(suicideDelay);
}

void AlienMelterAI::FullyAlert(float x, float y, int playerNum) {
    if (mentalState == MentalState::Alerted || mentalState == MentalState::Panicking ||
        mentalState == MentalState::Attracted)
        return;
    FacehuggerAI::FullyAlert(x, y, playerNum);
    if (playerNum < 0) return;
    lastSeenPlayerPosition = PlayerQueries::GetPlayerPos(seenEnemyNum);
    if (auto* alien = dynamic_cast<Alien*>(unit.get())) alien->DisturbAliensAround();
}

void AlienMelterAI::Update() {
    // The fuse burns once a frame, on the melter's owner only: counted on
    // every peer, or twice a frame, the peers' melters would burst apart.
    if (hasLitFuse && IsMine()) {
        suicideDelay -= t;
        suicideTimer -= t;
    }
    FacehuggerAI::Update();
}

void AlienMelterAI::GetInput(UnitBrainButtons& b) {
    if (hasLitFuse && suicideTimer <= 0.0f) {
        b.fire = true;
        return;
    }
    FacehuggerAI::GetInput(b);
    if (mentalState == MentalState::Alerted) {
        const ActionObject* a = CurrentAction();
        if (!hasLitFuse) {
            if ((b.left || b.right) && unit->IsOnGround() && a != nullptr && a->type != T::Jump &&
                IsMine())
                LightFuse();
        } else if (suicideDelay <= 0.0f && !b.left && !b.right) {
            b.left = walkDirection < 1;
            b.right = !b.left;
        }
        const bool closing =
            (hasLitFuse && suicideDelay <= 0.0f && (b.left || b.right)) || dropDownHoldFire;
        if (closing && IsMine()) {
            if (IsBlockedForward() && !dropDownHoldFire && unit->IsOnGround())
                suicideTimer -= 2.5f * t;
            if (seenEnemyNum < 0) {
                if (MapUnitSearches::IsEnemyUnitNearby(unit->playerNum(), unit->x, unit->y, 48.0f,
                                                       24.0f, false) &&
                    suicideTimer > 0.55f)
                    suicideTimer = 0.55f;
            } else if (PlayerQueries::IsPlayerNearby(unit->x, unit->y, walkDirection, 44.0f,
                                                     16.0f) &&
                       suicideTimer > 0.5f) {
                suicideTimer = 0.5f;
            }
        }
    }
    if (hasLitFuse) {
        b.usingSpecial4 = true;
        if (suicideDelay > 0.0f) b.fire = b.up = b.down = b.left = b.right = false;
    }
}

void AlienMelterAI::DoAlertedThink() {
    if (!hasLitFuse) {
        FacehuggerAI::DoAlertedThink();
        return;
    }
    const float x = unit->x, y = unit->y;
    if (seenEnemyNum < 0) {
        if (!MapUnitSearches::CanSeeNPCEnemyUnit(x, y, walkDirection, sightRangeX, sightRangeY,
                                                 unit->playerNum()) &&
            RandomValue() >= 0.8f)
            walkDirection = -walkDirection;
    } else {
        int seen = seenEnemyNum;
        if (PlayerQueries::CanSeePlayer(x, y + 2.0f, static_cast<float>(sightRangeX),
                                        static_cast<float>(sightRangeY), seen)) {
            lastSeenPlayerPosition = PlayerQueries::GetPlayerPos(seen);
            const int d = Sign(lastSeenPlayerPosition.x - x);
            if (d != 0) walkDirection = d;
            thoughtsSincePlayerSeen = 0;
        } else {
            ++thoughtsSincePlayerSeen;
        }
    }
    AddAction(T::Move, GridPoint(unit->collumn + walkDirection, unit->row));
}

void AlienMelterAI::RunJumpAttackingInput(bool& left, bool& right, bool& fire) {
    if (!hasLitFuse) FacehuggerAI::RunJumpAttackingInput(left, right, fire);
}

void AlienMelterAI::JumpOverStep() {
    ClearActionQueue(true);
    AddAction(T::Jump, 0.2f);
    AddAction(T::Move, GridPoint(unit->collumn + FacingDirection() * OneOrTwo(), unit->row));
}

void AlienMelterAI::GetInputDropDownHoldFire(UnitBrainButtons& b) {
    b.down = true;
    b.up = b.left = b.right = b.climbButton = false;
    unit->xI = 0.0f;
    b.fire = false;
    if (unit->IsOnGround()) {
        // Landed on its victim: it bursts there.
        b.fire = true;
        dropDownHoldFire = false;
        StopAllActions();
    }
}
