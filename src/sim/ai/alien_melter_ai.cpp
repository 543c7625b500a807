#include "ai/alien_melter_ai.hpp"

#include <cmath>

#include "ai/decision_time.hpp"
#include "enemies/aliens/alien.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(AlienMelterAI) {
    // The owner lights the fuse; the copies light it on the same frame.
    AllowedRPC(t, "LightFuseRPC", &AlienMelterAI::LightFuseRPC, RpcRule::OwnerOnly);
}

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
    if (!IsMine() || hasLitFuse || fusePending_) return;
    {
        // The standing still is the owner's choice too: in network play its
        // queue waits the delay, as the fuse does.
        const Choice choice(*this);
        ClearActionQueue(true);
        QueueWait(suicideDelay);
    }
    fusePending_ = true;
    fuseAt_ = decision_time::FromNow();
    fuseClock_ = PID();
    if (decision_time::Waits())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "LightFuseRPC"), true);
    LightDueFuse();
}

void AlienMelterAI::LightFuseRPC() {
    if (hasLitFuse || fusePending_) return;
    fusePending_ = true;
    fuseAt_ = decision_time::FromCall(fuseClock_);
    LightDueFuse();
}

void AlienMelterAI::LightDueFuse() {
    if (!fusePending_ || !decision_time::Reached(fuseAt_, fuseClock_)) return;
    fusePending_ = false;
    hasLitFuse = true;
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
    LightDueFuse();
    // Once lit, every peer counts the standing still before the roll, so that
    // every peer rolls on one frame. The fuse burns once a frame, on the
    // melter's owner only: the owner tells the burst, and a fuse counted on
    // every peer, or twice a frame, would burst the peers' melters apart.
    if (hasLitFuse) suicideDelay -= t;
    if (hasLitFuse && IsMine()) suicideTimer -= t;
    FacehuggerAI::Update();
}

void AlienMelterAI::GetInput(UnitBrainButtons& b) {
    if (hasLitFuse && suicideTimer <= 0.0f) {
        if (!decision_time::Waits()) {
            b.fire = true;
            return;
        }
        // In network play the owner tells the burst at once, and until it
        // comes its melter goes on as its copies do: they know nothing of the
        // fuse running out, so an owner's melter that stood pressing fire
        // stood still while theirs ran or jumped on their orders.
        if (auto* melter = dynamic_cast<AlienMelter*>(unit.get()); melter && IsMine())
            melter->MakeEffects();
    }
    FacehuggerAI::GetInput(b);
    if (mentalState == MentalState::Alerted) {
        const ActionObject* a = CurrentAction();
        if (!hasLitFuse) {
            if ((b.left || b.right) && unit->IsOnGround() && a != nullptr && a->type != T::Jump)
                LightFuse();
        } else if (suicideDelay <= 0.0f && !b.left && !b.right) {
            // With no order to roll by it rolls on its way. In network play
            // that is the way it faces, which every copy shows alike: the way
            // it walks is its owner's alone, and a copy rolled the other way.
            const int way = decision_time::Waits() ? FacingDirection() : walkDirection;
            b.left = way < 1;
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
