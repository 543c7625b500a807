/*
 * Queues what a heavy soldier does on each alerted think: a turn if needed, a burst of fire, then
 * pauses. The side under attack ties the methods together: alerts and sightings set it, the think
 * turns towards it, and blinding, forgetting or leaving the alerted state clears it. The elite
 * adds a remembered target position, which its update refreshes; its think starts a charge and its
 * update ends that charge in a leap.
 */
#include "ai/big_guy_ai.hpp"

#include <cmath>

#include "players/player_queries.hpp"
#include "rules/game_state.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(BigGuyAI) {}
KAVOX_REGISTER(ArmouredMookAI) {}
KAVOX_REGISTER(BigGuyEliteAI) {}

namespace {
int SignOf(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

void BigGuyAI::Awake() {
    PolymorphicAI::Awake();
    // The scaling follows the base call, so it works on the values that call leaves: an attackTime
    // of 1.0 becomes 2.0 and a delayBetweenFiring of 1.0 becomes 1.5.
    if (GameState::HardMode()) {
        attackTime *= 2.0f;
        delayBetweenFiring *= 1.5f;
    }
}

void BigGuyAI::FullyAlert(float x, float y, int playerNum) {
    PolymorphicAI::FullyAlert(x, y, playerNum);
    // An alert within 8 units keeps the side he already had, so near alerts don't flip him:
    // standing at 100, one at 91 sets -1, while one at 105 changes nothing.
    if (playerNum >= 0 && unit) {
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
    // Tests the state the base call left, not the argument, so the side is kept only if he really
    // ended up alerted.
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
    // There is no 8-unit margin here: an alert at exactly his own x gives 0, and the next think
    // then queues no turn.
    if (unit) attackingDirection = SignOf(alertX - unit->x);
}

void BigGuyAI::SetupAvailableGridPoints() {
    // A big guy needs the cell above his standing cell clear too.
    const bool vents = willClimbThroughVents;
    // The flag is off only while the base call gathers cells; the configured value is put back
    // afterwards for other readers.
    willClimbThroughVents = false;
    PolymorphicAI::SetupAvailableGridPoints();
    willClimbThroughVents = vents;
}

void BigGuyAI::AddLaughAction() {
    if (GetActionType() != EnemyActionType::Fire) return PolymorphicAI::AddLaughAction();
    ++*laughIndex;
    const int facing = FacingDirection();
    AddAction(EnemyActionType::BecomeIdle);
    // The pause grows with the laugh count and wraps every four: a count of 1 gives 0.7 to 0.9, a
    // count of 3 gives 1.5 to 1.7, and a count of 4 drops back to 0.3 to 0.5.
    QueueWait(0.3f + 0.2f * RandomValue() + 0.4f * static_cast<float>(*laughIndex % 4));
    AddAction(EnemyActionType::Laugh);
    QueueWait(0.8f);
    QueueLook(0.1f);
    if (RandomValue() > 0.5f) {
        QueueWait(0.3f + 0.5f * RandomValue());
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
    // The burst is queued before the sight test, so he fires even when he sees nobody; the test
    // only steers what follows.
    AddAction(T::Fire, attackTime);
    bool seen;
    if (seenEnemyNum < 0) {
        int num = seenEnemyNum;
        float ex = 0.0f, ey = 0.0f;
        seen = MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, walkDirection, sightRangeX,
                                                   sightRangeY, unit->playerNum(), num, ex, ey);
        // A find with a player number is adopted and must also pass the check along his walking
        // direction. One with a negative number still counts as seen, and seenEnemyNum stays
        // negative.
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
        // Two blind thinks change nothing. From the third he picks a random way and drops the
        // side, and from the seventh he also goes idle with a question mark. One sighting sets the
        // count back to 0.
        if (thoughtsSincePlayerSeen > 2) {
            walkDirection = RandomValue() > 0.5f ? 1 : -1;
            attackingDirection = 0;
        }
        if (thoughtsSincePlayerSeen > 6) {
            AddAction(T::BecomeIdle);
            AddAction(T::QuestionMark);
            QueueWait(0.25f);
        }
    }
    QueueWait(0.4f);
    QueueWait(delayBetweenFiring);
}

// ---- the elite ----

void BigGuyEliteAI::FullyAlert(float x, float y, int playerNum) {
    BigGuyAI::FullyAlert(x, y, playerNum);
    targetX = x;
    targetY = y;
}

void BigGuyEliteAI::UpdateTargetPosition() {
    // Only player numbers 0 to 3 are followed. While the target is out of sight the last position
    // stands, so a charge goes on towards it.
    if (!unit || seenEnemyNum < 0 || seenEnemyNum > 3) return;
    if (!PlayerQueries::CanSeePlayer(seenEnemyNum, unit->x, unit->y + 6.0f)) return;
    const engine::Vector3 p = PlayerQueries::GetPlayerPos(seenEnemyNum);
    targetX = p.x;
    targetY = p.y;
    attackingDirection = SignOf(targetX - unit->x);
}

void BigGuyEliteAI::QueueLeap(float wait) {
    AddAction(EnemyActionType::Jump, 0.4f);
    QueueWait(wait);
}

void BigGuyEliteAI::Update() {
    BigGuyAI::Update();
    if (!unit) return;
    UpdateTargetPosition();
    // Checked on each update because the charge is ordered many cells long: with the target at 300
    // and jumpRange 96, reaching 204 drops the rest of the run and leaps. Clearing isCharging
    // keeps the leap from being queued again on the next update.
    if (isCharging && std::abs(targetX - unit->x) <= static_cast<float>(jumpRange)) {
        ClearActionQueue(true);
        QueueLeap(0.4f);
        isCharging = false;
    }
}

void BigGuyEliteAI::DoAlertedThink() {
    // A charge whose move ran out short of the target must not set off the leap during a later,
    // different attack.
    isCharging = false;
    UpdateTargetPosition();
    const bool validTarget = targetX >= 0.0f && seenEnemyNum >= 0 && seenEnemyNum <= 3;
    // Thinks 0, 4, 8 and so on fire. On the others the height test comes first, so a remembered
    // target more than 30 above is leapt at even when it is no longer valid; only then does
    // distance choose between charge and leap.
    if (attackIndex % 4 == 0) {
        BigGuyAI::DoAlertedThink();
    } else if (targetY > unit->y + 30.0f) {
        ForceFacingDirection(SignOf(targetX - unit->x));
        QueueLeap(1.0f);
    } else if (!validTarget) {
        BigGuyAI::DoAlertedThink();
    } else if (std::abs(targetX - unit->x) > static_cast<float>(jumpRange)) {
        AddAction(EnemyActionType::Move,
                  GridPoint(lastCollumn + 12 * SignOf(targetX - unit->x), lastRow));
        isCharging = true;
    } else {
        QueueLeap(1.0f);
    }
    ++attackIndex;
}
