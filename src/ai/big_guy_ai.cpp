/*
 * Overrides the enemy brain so that an alerted unit keeps to the side it is attacking and goes on
 * firing for a while after losing sight of its target. The side lives in attackingDirection (-1, 0
 * for none, 1): alerts and sightings set it, and calm, blindness or forgetting clear it. Most
 * overrides run the base first and then adjust this field. DoAlertedThink reads it to decide
 * whether to turn before firing.
 */
#include "ai/big_guy_ai.hpp"

#include "flow/game_flow.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(BigGuyAI) {}
KAVOX_REGISTER(ArmouredMookAI) {}

namespace {
int SignOf(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

void BigGuyAI::Awake() {
    PolymorphicAI::Awake();
    if (GameFlow::HardMode()) {
        // These scale the fields in place, so the values set before Awake are the normal-mode ones
        // and a second Awake would scale them again.
        attackTime *= 2.0f;
        delayBetweenFiring *= 1.5f;
    }
}

void BigGuyAI::FullyAlert(float x, float y, int playerNum) {
    PolymorphicAI::FullyAlert(x, y, playerNum);
    if (playerNum >= 0 && unit) {
        // An alert within 8 units on either side keeps the old direction. With the unit at x =
        // 100, an alert at 90 sets -1, while one at 95 changes nothing.
        if (x < unit->x - 8.0f) attackingDirection = -1;
        if (x > unit->x + 8.0f) attackingDirection = 1;
    }
    thoughtsSincePlayerSeen = 0;
}

bool BigGuyAI::Panic(int direction, bool forgetPlayer) {
    return canBeScared && PolymorphicAI::Panic(direction, forgetPlayer);
}

void BigGuyAI::SetMentalState(MentalState newMentalState) {
    PolymorphicAI::SetMentalState(newMentalState);
    // Tests the state the base call left behind, not the one that was asked for.
    if (mentalState != MentalState::Alerted) attackingDirection = 0;
}

void BigGuyAI::Reassess() {
    PolymorphicAI::Reassess();
    if (mentalState != MentalState::Alerted) attackingDirection = 0;
}

void BigGuyAI::Blind() {
    PolymorphicAI::Blind();
    attackingDirection = 0;
}

void BigGuyAI::ForgetPlayer() {
    PolymorphicAI::ForgetPlayer();
    attackingDirection = 0;
}

void BigGuyAI::FaceDirectionWhileAlerted(float alertX, float alertY) {
    PolymorphicAI::FaceDirectionWhileAlerted(alertX, alertY);
    if (unit) attackingDirection = SignOf(alertX - unit->x);
}

void BigGuyAI::SetupAvailableGridPoints() {
    // A big guy needs the cell above his standing cell clear too.
    const bool vents = willClimbThroughVents;
    // The flag is lowered only while the base collects the cells, then put back so that other
    // readers still see the unit's own setting.
    willClimbThroughVents = false;
    PolymorphicAI::SetupAvailableGridPoints();
    willClimbThroughVents = vents;
}

void BigGuyAI::AddLaughAction() {
    // The longer laugh is only for a unit caught in the middle of firing.
    if (GetActionType() != EnemyActionType::Fire) return PolymorphicAI::AddLaughAction();
    ++laughIndex;
    const int facing = FacingDirection();
    AddAction(EnemyActionType::BecomeIdle);
    // The pause varies with the laugh count in a cycle of four. With laughIndex now 5, 5 % 4 = 1
    // gives 0.3 + 0.4 = 0.7 seconds plus the random part.
    QueueWait(0.3f + 0.2f * RandomValue() + 0.4f * static_cast<float>(laughIndex % 4));
    AddAction(EnemyActionType::Laugh);
    QueueWait(0.8f);
    QueueLook(0.1f);
    if (RandomValue() > 0.5f) {
        QueueWait(0.3f + 0.5f * RandomValue());
        // Half the time he also glances behind him: at column 20 facing right, the cell to face is
        // 20 - 6 = 14.
        QueueFace(lastCollumn - 6 * facing, lastRow);
        QueueLook(0.1f);
        QueueWait(0.3f);
    }
}

void BigGuyAI::DoAlertedThink() {
    using T = EnemyActionType;
    const int facing = FacingDirection();
    if (attackingDirection != 0 && attackingDirection != facing) {
        // Six cells behind him: he turns round first.
        QueueFace(lastCollumn - 6 * facing, lastRow);
        QueueWait(ReactionTime());
    }
    // Fire is queued before the sight check below, so this burst goes out whether or not a target
    // is visible.
    AddAction(T::Fire, attackTime);
    bool seen;
    if (seenEnemyNum < 0) {
        int num = seenEnemyNum;
        float ex = 0.0f, ey = 0.0f;
        seen = MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, walkDirection, sightRangeX,
                                                   sightRangeY, unit->playerNum(), num, ex, ey);
        // A sighting that yields a player number is checked again with SeePlayerAlong, and the
        // number is kept even if that check fails. A sighting without a number still counts as
        // seen.
        if (seen && num >= 0) {
            seenEnemyNum = num;
            seen = SeePlayerAlong(walkDirection);
        }
    } else {
        seen = SeePlayerAlong(walkDirection);
    }
    if (seen) {
        thoughtsSincePlayerSeen = 0;
        attackingDirection = walkDirection;
    } else {
        ++thoughtsSincePlayerSeen;
        // From the third miss in a row he picks a side at random. Clearing attackingDirection
        // keeps the next think from turning him straight back to the old side.
        if (thoughtsSincePlayerSeen > 2) {
            walkDirection = RandomValue() > 0.5f ? 1 : -1;
            attackingDirection = 0;
        }
        // From the seventh miss in a row he also shows his doubt, after the burst already queued.
        if (thoughtsSincePlayerSeen > 6) {
            AddAction(T::BecomeIdle);
            AddAction(T::QuestionMark);
            QueueWait(0.25f);
        }
    }
    QueueWait(0.4f);
    QueueWait(delayBetweenFiring);
}
