/*
 * Drives a soldier who runs at heroes and blows himself up. Thinking picks walkDirection and
 * queues moves of one cell; GetInput turns the queue into buttons, lights the fuse and decides on
 * the blast; Update burns both timers once the fuse is lit. suicideDelay holds back a blast near a
 * target just after lighting, while suicideTimer forces the blast when it runs out.
 */
#include "ai/suicide_ai.hpp"

#include <cmath>

#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(SuicideAI) {}

namespace {
using T = EnemyActionType;
constexpr float kBlastReach = 24.0f;
int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

// ---- an alerted soldier no longer listens, forgets or laughs ----

void SuicideAI::ForgetPlayer() {
    if (!IsAlerted()) PolymorphicAI::ForgetPlayer();
}

void SuicideAI::TryLaughAtDeadPlayer(int deadPayerNum) {
    if (!IsAlerted()) PolymorphicAI::TryLaughAtDeadPlayer(deadPayerNum);
}

void SuicideAI::TryForgetPlayer(int deadPayerNum) {
    if (!IsAlerted()) PolymorphicAI::TryForgetPlayer(deadPayerNum);
}

void SuicideAI::HearSound(float alertX, float alertY) {
    if (!IsAlerted()) PolymorphicAI::HearSound(alertX, alertY);
}

void SuicideAI::FullyAlert(float x, float y, int playerNum) {
    // Returning here also keeps repeated alerts from queueing more screams.
    if (mentalState == MentalState::Alerted || mentalState == MentalState::Panicking ||
        mentalState == MentalState::Attracted)
        return;
    PolymorphicAI::FullyAlert(x, y, playerNum);
    AddAction(T::PlaySpecialSound);  // the scream
}

void SuicideAI::Blind(float time) {
    PolymorphicAI::Blind(time);
    AddAction(T::PlaySpecialSound);
}

// ---- thinking ----

void SuicideAI::DoIdleThink() {
    PolymorphicAI::DoIdleThink();
    if (RandomValue() < 0.2f) AddAction(T::UseSpecial2, 1.5f);
}

void SuicideAI::DoAlertedThink() {
    // Other units are searched for only while no target is held. With none found and the way
    // blocked, he turns round in about one think of five.
    if (seenEnemyNum < 0) {
        int num = -10;
        float ex = 0.0f, ey = 0.0f;
        const bool other =
            MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, walkDirection, sightRangeX,
                                                sightRangeY, unit->playerNum(), num, ex, ey);
        if (other) seenEnemyNum = num;
        if (!other && IsBlockedForward() && RandomValue() >= 0.8f) walkDirection = -walkDirection;
    }
    // Tested again because the search above may have set it. A negative number still means there
    // is no hero to follow.
    if (seenEnemyNum >= 0) {
        int p = -1;
        float px = 0.0f, py = 0.0f;
        if (PlayerQueries::CanSeePlayer(unit->x, unit->y + 2.0f, static_cast<float>(sightRangeX),
                                        static_cast<float>(sightRangeY), p) &&
            PlayerPosition(p, px, py)) {
            seenEnemyNum = p;
            const int d = Sign(px - unit->x);
            // Directly above or below the hero the sign is 0; keeping the old direction then means
            // he never stops walking.
            if (d != 0) walkDirection = d;
            thoughtsSincePlayerSeen = 0;
        } else {
            ++thoughtsSincePlayerSeen;
        }
    }
    // One cell per move, so the direction is chosen anew before each cell.
    AddAction(T::Move, GridPoint(unit->collumn + walkDirection, unit->row));
}

bool SuicideAI::IsAtActionGridpoint(const ActionObject& action) const {
    if (!action.gridPoint) return false;
    // Only the x distance counts, so a move can still end after a fall has put him on another row.
    return std::abs(unit->x - GetTargetX(*action.gridPoint)) < UnitHalfWidth();
}

// ---- the fuse ----

void SuicideAI::Update() {
    PolymorphicAI::Update();
    // Until the fuse is lit both timers keep their full values.
    if (!hasLitFuse || !unit || unit->health < 1) return;
    suicideDelay -= t;
    suicideTimer -= t;
}

void SuicideAI::GetInput(UnitBrainButtons& b) {
    b.usingSpecial2 = false;
    // Only the owner decides the blast; the others run the owner's queue and
    // receive its blast.
    if (!IsMine()) {
        PolymorphicAI::GetInput(b);
        b.fire = false;
        return;
    }
    // Comes before the queue is run, so a burnt-out fuse fires even in a jump, when stunned or
    // when standing still.
    if (suicideTimer <= 0.0f) {
        b.fire = true;
        return;
    }
    // In a jump the queue is not run, and left and right stay as the caller passed them in.
    if (unit->actionState() != ActionState::Jumping) PolymorphicAI::GetInput(b);
    b.fire = false;
    const bool running = b.left || b.right;
    if (!IsAlerted()) {
        auto* c = engine::detail::ComponentAs<TestMarvadiAnim>(unit.get());
        const bool stunned = c != nullptr && c->stunTime > 0.0f;
        // Without an alert only a stunned soldier who is running with a lit fuse can set off the
        // blast early.
        b.fire = hasLitFuse && stunned && suicideDelay <= 0.0f && running;
        return;
    }
    const ActionObject* head = CurrentAction();
    // Lighting needs a run on the ground that is not the start of a jump; nothing here puts the
    // fuse out again.
    if (!hasLitFuse && running && unit->IsOnGround() && head != nullptr && head->type != T::Jump)
        hasLitFuse = true;
    if (suicideDelay > 0.0f || !running) return;
    // Against a wall the fuse burns three and a half times as fast.
    if (IsBlockedForward()) suicideTimer -= 2.5f * t;
    if (seenEnemyNum < 0) {
        b.fire = MapUnitSearches::IsEnemyUnitNearby(unit->playerNum(), unit->x, unit->y,
                                                    kBlastReach, kBlastReach, false);
        return;
    }
    // The search is centred 12 units ahead of him, which favours heroes in front.
    const int p = PlayerQueries::GetActualNearestPlayer(
        unit->x + walkDirection * kBlastReach * 0.5f, unit->y, kBlastReach, kBlastReach);
    float px = 0.0f, py = 0.0f;
    if (p >= 0 && PlayerPosition(p, px, py))
        b.fire = Sign(px - unit->x) == walkDirection || std::abs(px - unit->x) < 4.0f;
}
