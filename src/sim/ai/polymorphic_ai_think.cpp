// The brain's mind: each mental state's burst of queued actions, sight and
// hearing, the events that change the state, and the patrol cells a calm unit
// wanders between.

#include <cmath>

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace {
// Gives 0 for 0, so a target straight above or below has no side; callers that need a direction
// must replace the 0 themselves.
int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

// ---- thinking ----

void PolymorphicAI::Think() {
    switch (mentalState) {
        case MentalState::Idle:
            DoIdleThink();
            break;
        case MentalState::Suspicious:
            DoSuspiciousThink();
            break;
        case MentalState::Alerted:
            DoAlertedThink();
            break;
        case MentalState::Panicking:
            DoPanicThink();
            break;
        case MentalState::Attracted:
            DoAttractedThink();
            break;
        case MentalState::Hiding:
            DoHidingThink();
            break;
    }
}

void PolymorphicAI::DoIdleThink() {
    const int facing = FacingDirection();
    // The bound is drawn again before each pass. The lowest draw is 3, so three passes are
    // certain, and a further one needs a fresh draw above the passes already done.
    for (int pass = 0; pass < RandomInt(3, 5); ++pass) {
        const bool move = RandomValue() > 0.5f;
        ActionPtr action;
        // RunMove does not count down the duration given to the Move; the walk ends by arrival, by
        // a wall or by staying too long in one cell.
        if (move)
            action = std::make_shared<ActionObject>(EnemyActionType::Move, GetNewGridPoint(),
                                                    maxIdleWaitDuration);
        else
            action = std::make_shared<ActionObject>(
                EnemyActionType::Wait, RandomRange(minIdleWaitDuration, maxIdleWaitDuration));
        if (!alwaysLookAround) {
            AddAction(action);
        } else if (move) {
            const int target = action->gridPoint->collumn;
            AddAction(action);
            // Only a walk in the direction the unit faces is followed by a look back. Facing right
            // in column 10 with target 12, the sign is 1 and the unit then turns towards column 8,
            // which is still behind it after the walk. A target in its own column gives 0 and no
            // look back.
            if (Sign(static_cast<float>(target - unit->collumn)) == facing) {
                QueueWait(RandomRange(minIdleWaitDuration, maxIdleWaitDuration));
                QueueLook();
                QueueFace(unit->collumn - 2 * facing, unit->row);
                QueueWait(RandomRange(minIdleWaitDuration, maxIdleWaitDuration));
            }
        } else {
            // When standing still the turn comes first, so the wait and the look that follows are
            // spent facing the other way.
            QueueFace(unit->collumn - 2 * facing, unit->row);
            AddAction(action);
        }
        QueueLook();
    }
}

void PolymorphicAI::DoSuspiciousThink() {
    ++suspciousThinkCount;
    QueueWait(0.3f);
    QueueLook();
    if (suspciousThinkCount > 10 && RandomValue() > 0.8f) {
        // Going back to 8 rather than 0 lets the next turn come as early as the third thought from
        // here: 9, 10, then 11 passes the test. HearSound and entering Suspicious start the count
        // from 0.
        suspciousThinkCount = 8;
        QueueFace(unit->collumn - 2 * FacingDirection(), unit->row);
    }
    QueueWait(0.3f);
}

bool PolymorphicAI::SeePlayerAlong(int direction) {
    int seen = -1;
    if (!PlayerQueries::CanSeePlayer(unit->x, unit->y, direction, static_cast<float>(sightRangeX),
                                     static_cast<float>(sightRangeY), seen))
        return false;
    // Written only on a sighting, so a look that finds nobody keeps the earlier target.
    seenEnemyNum = seen;
    return true;
}

bool PolymorphicAI::PlayerPosition(int playerNum, float& x, float& y) {
    // A dead or stealthed player has no position for the brain; x and y are then left untouched.
    if (!PlayerQueries::PlayerIsAlive(playerNum) || !PlayerQueries::PlayerIsNotInStealth(playerNum))
        return false;
    PlayerQueries::GetPlayerPos(playerNum, x, y);
    return true;
}

bool PolymorphicAI::PlayerThisWay(int direction, float yRange) const {
    float px = 0.0f, py = 0.0f;
    if (!PlayerPosition(seenEnemyNum, px, py)) return false;
    if (Sign(px - unit->x) != direction) return false;
    // A yRange of zero or less means no vertical limit. With 16, a player 15 above or below counts
    // and one at 16 does not.
    return yRange <= 0.0f || std::abs(py - unit->y) < yRange;
}

void PolymorphicAI::DoAlertedThink() {
    AddAction(EnemyActionType::Fire, attackTime);
    bool seen;
    // Without a player as target, other units are searched first and count only if their number is
    // negative; players are the fallback. The sighting of such a unit does not change
    // seenEnemyNum, while SeePlayerAlong does.
    if (seenEnemyNum < 0) {
        int num = -10;
        float ex = 0.0f, ey = 0.0f;
        seen = MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, walkDirection, sightRangeX,
                                                   sightRangeY, unit->playerNum(), num, ex, ey) &&
               num < 0;
        if (!seen) seen = SeePlayerAlong(walkDirection);
    } else {
        seen = SeePlayerAlong(walkDirection);
    }
    if (seen) {
        thoughtsSincePlayerSeen = 0;
    } else {
        ++thoughtsSincePlayerSeen;
        // Comes before the steps are queued, since QueueAlertedSteps reads walkDirection. From the
        // third thought without a sighting on, each picks a side at random, and the next look goes
        // that way too.
        if (thoughtsSincePlayerSeen >= 3) walkDirection = RandomValue() > 0.5f ? 1 : -1;
        // The steps and the wait queued below land behind this action and are dropped when it
        // runs, because BecomeIdle empties the queue.
        if (thoughtsSincePlayerSeen >= 7) AddAction(EnemyActionType::BecomeIdle);
    }
    QueueAlertedSteps(mook && mook->IsBlind(), false);
    QueueWait(delayBetweenFiring);
}

void PolymorphicAI::QueueAlertedSteps(bool mayStepBlind, bool waitBeforeStep) {
    for (int pass = 0; pass < 3; ++pass) {
        // The column is the one the unit stands in now, not where an earlier step would bring it:
        // three steps queued in column 10 heading right all aim at 11.
        const int next = unit->collumn + walkDirection;
        const float roll = RandomValue();
        if (roll > 0.7f && (IsGridPointAvailable(next, unit->row) || mayStepBlind)) {
            if (waitBeforeStep) QueueWait(0.2f);
            AddAction(EnemyActionType::Move, GridPoint(next, unit->row));
            // A roll above 0.7 steps if the cell allows it, and one up to 0.5 waits. The rest,
            // such as 0.6 or a blocked 0.9, add nothing unless a Fire is last in the queue, which
            // then gets a pause after it.
            QueueWait(0.4f);
        } else if (roll <= 0.5f ||
                   (!actionQueue.empty() && actionQueue.back()->type == EnemyActionType::Fire)) {
            QueueWait(0.4f);
        }
    }
}

void PolymorphicAI::DoPanicThink() {
    // No patrol cell is asked for, so the target may lie behind a wall; RunMove ends such a walk
    // after the unit has been blocked for a while.
    AddAction(EnemyActionType::Move,
              GridPoint(unit->collumn + walkDirection * RandomInt(2, 3), unit->row));
}

void PolymorphicAI::DoAttractedThink() {
    int direction =
        attractPoint ? Sign(static_cast<float>(attractPoint->collumn - unit->collumn)) : 0;
    // With no attract point, or one in the unit's own column, a side is picked at random so that
    // the Move below has somewhere to go.
    if (direction == 0) direction = RandomValue() > 0.5f ? 1 : -1;
    if (RandomValue() < 0.7f) AddAction(EnemyActionType::QuestionMark);
    QueueWait(0.3f);
    AddAction(EnemyActionType::Move,
              GridPoint(unit->collumn + direction * RandomInt(2, 3), unit->row));
    // Last in the burst, so the unit leaves the Attracted state only when the walk is over.
    AddAction(EnemyActionType::BecomeIdle);
}

void PolymorphicAI::DoHidingThink() {
    QueueWait(RandomRange(0.25f, 0.3f));
    QueueLook();
    QueueWait(RandomRange(0.25f, 0.3f));
    QueueLook();
}

// ---- sight ----

void PolymorphicAI::LookForEnemy() {
    if (!unit) return;
    // A hidden unit looks on both sides, in a box around itself, whatever way it faces. If nobody
    // usable is there, the target becomes -1.
    if (mentalState == MentalState::Hiding) {
        const int p = PlayerQueries::GetActualNearestPlayer(
            unit->x, unit->y + 8.0f, static_cast<float>(hidingLookXRange), 20.0f);
        float px = 0.0f, py = 0.0f;
        if (p >= 0 && PlayerPosition(p, px, py)) {
            seenEnemyNum = p;
            FullyAlert(px, py, p);
        } else {
            seenEnemyNum = -1;
        }
        return;
    }
    int seen = -1;
    float px = 0.0f, py = 0.0f;
    // A unit that belongs to a player slot does not look for players and goes straight on to the
    // search for other units.
    if (!Map::IsPlayerSlot(unit->playerNum()) &&
        PlayerQueries::CanSeePlayer(unit->x, unit->y, FacingDirection(),
                                    static_cast<float>(sightRangeX),
                                    static_cast<float>(sightRangeY), seen) &&
        PlayerPosition(seen, px, py)) {
        seenEnemyNum = seen;
        FullyAlert(px, py, seen);
    }
    // Also ends the look when the search above has just alerted the unit, so the player it found
    // is not replaced by another unit.
    if (mentalState == MentalState::Alerted) return;
    int num = -10;
    float ex = 0.0f, ey = 0.0f;
    if (MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, FacingDirection(), sightRangeX,
                                            sightRangeY, unit->playerNum(), num, ex, ey)) {
        // The number may be negative for a unit that is no player; FullyAlert then finds no player
        // position and picks a random walking side.
        seenEnemyNum = num;
        FullyAlert(ex, ey, num);
    }
}

bool PolymorphicAI::CanSeeEnemyThisWay(int direction) {
    // Which kind of enemy is sought depends on the unit's own side. In both branches seenEnemyNum
    // changes only on a sighting.
    if (!Map::IsPlayerSlot(unit->playerNum())) return SeePlayerAlong(direction);
    int num = -10;
    float ex = 0.0f, ey = 0.0f;
    const bool seen = MapUnitSearches::CanSeeNPCEnemyUnit(
        unit->x, unit->y, direction, sightRangeX, sightRangeY, unit->playerNum(), num, ex, ey);
    if (seen) seenEnemyNum = num;
    return seen;
}

bool PolymorphicAI::GetPlayerRange(float& xRange, float& yRange) {
    if (seenEnemyNum < 0) return false;
    float px = 0.0f, py = 0.0f;
    if (!PlayerPosition(seenEnemyNum, px, py)) return false;
    // The horizontal range is a distance, the vertical one keeps its sign: a player at y 80 seen
    // from y 100 gives -20. Both outputs stay untouched when false is returned.
    xRange = std::abs(px - unit->x);
    yRange = py - unit->y;
    return true;
}

// ---- hearing and other events ----

void PolymorphicAI::HearSound(float alertX, float alertY) {
    if (!HearsHere()) return;
    const Choice choice(*this, true);
    // Reset in each state, even in those that otherwise ignore the sound.
    thoughtsSincePlayerSeen = suspciousThinkCount = 0;
    const GridPoint where(Map::GetCollumn(alertX), Map::GetRow(alertY));
    switch (mentalState) {
        case MentalState::Idle:
            SetMentalState(MentalState::Suspicious);
            ClearActionQueue(false);
            // Only a sound from the side the unit faces earns a look at once; otherwise it first
            // waits 0.2 to 1.1 s, puzzles, and then turns.
            if (Sign(alertX - unit->x) == FacingDirection()) QueueLook();
            QueueWait(RandomValue() * 0.9f + 0.2f);
            AddAction(EnemyActionType::QuestionMark);
            AddAction(EnemyActionType::FacePoint, where);
            QueueWait(0.4f);
            break;
        case MentalState::Hiding:
            ClearActionQueue(false);
            // Offline the hidden unit turns to the sound as it hears it; in
            // network play the turn is the owner's choice, and starts with
            // this queue on every peer.
            if (DelaysOrders()) AddAction(EnemyActionType::FacePoint, where);
            QueueWait(RandomValue() + 0.1f);
            AddAction(EnemyActionType::QuestionMark);
            QueueWait(0.4f);
            break;
        case MentalState::Suspicious:
        case MentalState::Alerted: {
            const int facing = FacingDirection();
            const bool behind =
                (facing < 0 && alertX > unit->x) || (facing > 0 && alertX < unit->x);
            // A sound must come from behind and from more than 12 away: facing right at x 100, one
            // at 80 turns the unit and one at 90 does not. The check for a queued FacePoint keeps
            // a run of sounds from restarting the turn again and again.
            if (std::abs(alertX - unit->x) > 12.0f && behind &&
                !ActionsContains(EnemyActionType::FacePoint)) {
                ClearActionQueue(false);
                // The queue was emptied just above, so this lands at the front and the turn
                // follows it.
                AddAction(EnemyActionType::Wait, 0.35f, QueueMode::AfterCurrent);
                FaceDirectionWhileAlerted(alertX, alertY);
            }
            break;
        }
        case MentalState::Panicking:
        case MentalState::Attracted:
            break;
    }
}

void PolymorphicAI::FaceDirectionWhileAlerted(float alertX, float alertY) {
    // The walking side changes at once, while the unit itself turns only when the FacePoint is
    // played.
    walkDirection = Sign(alertX - unit->x);
    AddAction(EnemyActionType::FacePoint, GridPoint(Map::GetCollumn(alertX), Map::GetRow(alertY)));
    QueueWait(sightDelay * 0.3f + RandomRange(0.1f, 0.5f));
}

void PolymorphicAI::HearSilencedSound() {
    if (!HearsHere()) return;
    const Choice choice(*this, true);
    // A question already in the queue is left to play out, so repeated quiet sounds do not keep
    // pushing it back. The mental state stays as it is.
    if (mentalState == MentalState::Alerted || !ActionQueueDoesntContainQuestionMark()) return;
    ClearActionQueue(false);
    QueueWait(0.25f);
    AddAction(EnemyActionType::QuestionMark);
    QueueWait(RandomValue() * 0.5f + 0.3f);
}

void PolymorphicAI::Attract(float xTarget, float yTarget) {
    // Moved even for a unit that is already attracted: its current queue plays on, and the next
    // DoAttractedThink heads for the new point.
    attractPoint = GridPoint(Map::GetCollumn(xTarget), Map::GetRow(yTarget));
    if (mentalState == MentalState::Attracted) return;
    // Must come before the clear: for an alerted unit it queues a BecomeIdle, which would
    // otherwise play and end the attraction.
    ForgetPlayer();
    ClearActionQueue(false);
    QueueWait(RandomValue() * 0.3f);
    SetMentalState(MentalState::Attracted);
}

void PolymorphicAI::SpringToward(float x) {
    const float d = x < unit->x ? -1.0f : 1.0f;
    auto s = unit->transform().localScale();
    s.x = d;
    unit->transform().SetLocalScale(s);
    unit->xI = 5.0f * d;
}

void PolymorphicAI::FullyAlert(float x, float, int playerNum) {
    // A panicking or attracted unit ignores the alert, and its target is not changed here.
    if (mentalState == MentalState::Panicking || mentalState == MentalState::Attracted) return;
    seenEnemyNum = playerNum;
    if (mentalState == MentalState::Hiding) {
        SetMentalState(MentalState::Alerted);
        SpringToward(x);
        // Cleared before JumpOutOfHiding queues the leap, so nothing left over from hiding delays
        // it.
        ClearActionQueue(true);
        JumpOutOfHiding();
        if (mook) mook->PlayAttack2Sound(0.35f);  // the shout as he leaps out
        return;
    }
    // An alerted unit has taken over the new target number above but keeps its queue, so repeated
    // sightings do not make it greet again.
    if (mentalState == MentalState::Alerted) return;
    ClearActionQueue(false);
    QueueWait(0.2f);
    AddAction(EnemyActionType::GreetPlayer);
    QueueWait(ReactionTime());
    DropRoute();
    float px = 0.0f, py = 0.0f;
    if (seenEnemyNum < 0 || !PlayerPosition(seenEnemyNum, px, py)) {
        walkDirection = RandomValue() > 0.5f ? -1 : 1;
    } else {
        walkDirection = Sign(px - unit->x);
        // A player straight above or below gives 0, which would leave the unit with no side to
        // walk or look towards.
        if (walkDirection == 0) walkDirection = 1;
        AddAction(EnemyActionType::FacePoint, GridPoint(Map::GetCollumn(px), Map::GetRow(py)));
    }
    SetMentalState(MentalState::Alerted);
}

void PolymorphicAI::ForceFullyAlert() {
    if (!PlayerQueries::IsPlayerNearby(unit->x, unit->y, 256.0f, 256.0f)) return;
    const int p = PlayerQueries::GetActualNearestPlayer(unit->x, unit->y, 320.0f, 320.0f);
    float px = 0.0f, py = 0.0f;
    // Within 256 is the condition for going on, but the nearest player is sought up to 320, and
    // one who is dead or in stealth stops the alert here.
    if (p < 0 || !PlayerPosition(p, px, py)) return;
    seenEnemyNum = p;
    FullyAlert(px, py, p);
}

void PolymorphicAI::Blind() {
    Blind(RandomRange(1.0f, 1.85f));
}

void PolymorphicAI::Blind(float time) {
    ClearActionQueue(false);
    seenEnemyNum = -10;
    // The blind time is a Wait at the head of an empty queue, so no shot or step is played before
    // it ends. The Alerted state then brings on alerted thoughts, where a blind mook may also step
    // outside its patrol cells.
    QueueWait(time);
    SetMentalState(MentalState::Alerted);
}

void PolymorphicAI::StopBeingBlind() {
    if (mentalState == MentalState::Alerted)
        AddAction(EnemyActionType::BecomeIdle, QueueMode::Clear);
    if (mentalState == MentalState::Panicking) StopPanicking();
}

bool PolymorphicAI::Panic(int direction, bool forgetPlayer) {
    // A new direction empties the queue even in mid panic, so the old run stops and the next
    // thought runs the new way. The return value is true only when a panic starts, not when one is
    // turned around.
    if (direction != walkDirection) {
        walkDirection = direction;
        ClearActionQueue(false);
    }
    if (mentalState == MentalState::Panicking) return false;
    if (mook) mook->PlayPanicSound();
    ClearActionQueue(false);
    walkDirection = direction;
    SetMentalState(MentalState::Panicking);
    if (forgetPlayer) seenEnemyNum = -10;
    return true;
}

void PolymorphicAI::StopPanicking() {
    if (mentalState != MentalState::Panicking) return;
    Reassess();
    ClearActionQueue(false);
    // Only -10, the value Panic writes when the player is to be forgotten, leads back to Idle.
    // Other numbers, -1 included, leave the unit alerted.
    SetMentalState(seenEnemyNum == -10 ? MentalState::Idle : MentalState::Alerted);
}

void PolymorphicAI::HideInGrass() {
    ClearActionQueue(true);
    // One to two seconds pass before the first thought of the hidden unit, and so before its first
    // look.
    QueueWait(RandomValue() + 1.0f);
    mentalState = MentalState::Hiding;
}

void PolymorphicAI::JumpOutOfHiding() {
    AddAction(EnemyActionType::Jump, 0.07f);
    QueueWait(RandomRange(1.0f, 1.1f));
}

void PolymorphicAI::SetRevealed(bool revealed, float fromX, float fromY) {
    if (!revealed || mentalState != MentalState::Hiding) return;
    // HearSound must find the unit Idle: that branch makes it suspicious and turns it to the
    // point, while the Hiding branch would keep it hidden.
    mentalState = MentalState::Idle;
    HearSound(fromX, fromY);
}

void PolymorphicAI::ForgetPlayer() {
    seenEnemyNum = -10;
    // Appended, so the unit first plays what is already queued. Callers that change the state must
    // do so after this call, since only an alerted mind gets the action.
    if (mentalState == MentalState::Alerted) AddAction(EnemyActionType::BecomeIdle);
}

// A player's end reaches every peer, each at its own moment (a hero's copies die
// after their owner's hero): what the brain makes of it is its owner's to
// decide, a choice like a thought, and in network play it starts at the delay
// on the owner as on the copies (a brute that stopped at once on its owner
// walked on for a few frames on every copy).
void PolymorphicAI::TryForgetPlayer(int deadPayerNum) {
    if (!IsMine()) return;
    const Choice choice(*this);
    // Goes to the end of the queue: a shot or step already queued is still played before the unit
    // calms down.
    if (deadPayerNum == seenEnemyNum) AddAction(EnemyActionType::BecomeIdle);
}

void PolymorphicAI::TryLaughAtDeadPlayer(int deadPayerNum) {
    if (!IsMine() || deadPayerNum != seenEnemyNum) return;
    const Choice choice(*this);
    // Laughing takes an alerted mook on or near the screen; otherwise the unit just goes idle once
    // its queue is played.
    if (mentalState == MentalState::Alerted && mook &&
        CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y, 24.0f, 24.0f))
        AddLaughAction();
    else
        AddAction(EnemyActionType::BecomeIdle);
}

void PolymorphicAI::AddLaughAction() {
    ++*laughIndex;
    ClearActionQueue(true);
    mentalState = MentalState::Idle;
    const int facing = FacingDirection();
    // The running index spreads the laughs over four steps of 0.4 s, so units do not all laugh
    // together. Index 6 gives 6 % 4 = 2, so 0.8 s on top of the random 0.3 to 0.5.
    QueueWait(RandomValue() * 0.2f + 0.3f + static_cast<float>(*laughIndex % 4) * 0.4f);
    AddAction(EnemyActionType::Laugh);
    QueueWait(0.8f);
    QueueLook(0.1f);
    if (RandomValue() > 0.5f) {
        QueueWait(RandomValue() * 0.5f + 0.3f);
        // Six cells behind the cell that RunSameSpot last noted, which makes the unit turn around
        // for its second look.
        QueueFace(lastCollumn - 6 * facing, lastRow);
        QueueLook(0.1f);
        QueueWait(0.3f);
    }
}

// A player who hides reaches every peer, each at its own moment; the brain's
// owner decides what its unit makes of it, a choice that starts on one frame on
// every peer.
void PolymorphicAI::TryLooseSightOfPlayer(int hiddenPayerNum) {
    if (!IsMine() || hiddenPayerNum != seenEnemyNum) return;
    const Choice choice(*this);
    // Forgotten in any state; only an alerted unit also goes on to the search below.
    seenEnemyNum = -10;
    if (mentalState != MentalState::Alerted) return;
    ClearActionQueue(true);
    mentalState = MentalState::Idle;
    AddAction(EnemyActionType::Wait, RandomValue() * 0.3f + 0.3f, QueueMode::Clear);
    AddAction(EnemyActionType::QuestionMark);
    QueueWait(0.6f);
    QueueLook(0.1f);
    QueueWait(RandomValue() + 0.1f);
    for (int look = 0; look < 4; ++look) {
        // Nothing is played while this loop fills the queue, so facing is the same in each pass
        // and the sides alternate: facing right with column 20 noted, the points are 14, 26, 14
        // and 26.
        const int facing = FacingDirection();
        const int side = look % 2 == 0 ? -6 : 6;
        QueueFace(lastCollumn + side * facing, lastRow);
        QueueLook(0.1f);
        QueueWait(look < 3 ? RandomValue() + 0.4f : 0.5f);
    }
}

void PolymorphicAI::SetMentalState(MentalState newMentalState) {
    // Stamped only on entering the state, so setting Alerted again does not move the time forward.
    if (newMentalState == MentalState::Alerted && mentalState != MentalState::Alerted)
        lastAlertedTime = static_cast<float>(engine::Time::time());
    if (newMentalState == MentalState::Suspicious) suspciousThinkCount = 0;
    mentalState = newMentalState;
}

void PolymorphicAI::Reassess() {
    if (mentalState != MentalState::Panicking) SetupAvailableGridPoints();
}

// ---- patrol cells ----

void PolymorphicAI::SetupAvailableGridPoints() {
    availableGridPoints.clear();
    if (!unit) return;
    const int c = Map::GetCollumn(unit->x), r = Map::GetRow(unit->y);
    auto walkable = [&](int cc) {
        // A cell to stand in needs solid ground below and must itself be free. The cell above must
        // be free too, unless the unit climbs through vents.
        return Map::IsBlockSolid(cc, r - 1) && !Map::IsBlockSolid(cc, r) &&
               (willClimbThroughVents || !Map::IsBlockSolid(cc, r + 1));
    };
    const int reach = std::max(1, std::min(patrolBlocksRadius, 5));
    std::vector<GridPoint> left;
    // Stops at the first cell that cannot be walked, so nothing beyond a gap or wall is offered.
    // The cells are found from the unit outwards and then added in reverse, keeping the list in
    // order from left to right: 8, 9, 10, 11 for a unit in column 10.
    for (int k = 1; k <= reach && walkable(c - k); ++k) left.emplace_back(c - k, r);
    for (auto it = left.rbegin(); it != left.rend(); ++it) availableGridPoints.push_back(*it);
    // Added without a check, so a brain with a unit has at least one cell, even in mid air.
    availableGridPoints.emplace_back(c, r);
    for (int k = 1; k <= reach && walkable(c + k); ++k) availableGridPoints.emplace_back(c + k, r);
}

GridPoint PolymorphicAI::GetNewGridPoint() {
    const GridPoint own(unit->collumn, unit->row);
    const int n = static_cast<int>(availableGridPoints.size());
    if (n > 1) {
        for (int i = 0; i < 3 * n; ++i) {
            const GridPoint& pick = availableGridPoints[RandomInt(0, n - 1)];
            if (!(pick == own)) return pick;
        }
        // Random picks may hit the unit's own cell each time; this scan then still finds another
        // one. The own cell comes back only if the list holds no other.
        for (const GridPoint& p : availableGridPoints)
            if (!(p == own)) return p;
    }
    return own;
}

GridPoint PolymorphicAI::RandomFurthestGridPoint(const GridPoint& current) {
    const int n = static_cast<int>(availableGridPoints.size());
    if (n == 0) return current;
    std::optional<GridPoint> remembered;
    if (n > 1) {
        for (int i = 0; i < 2 * n; ++i) {
            const GridPoint& pick = availableGridPoints[RandomInt(0, n - 1)];
            const int away = std::abs(pick.collumn - current.collumn);
            // A cell two or more columns away is taken at once. A direct neighbour is only kept as
            // a fallback, except in a list of two, where nothing better need be waited for.
            if (away > 1) return pick;
            if (away == 1 && n == 2) return pick;
            if (away == 1) remembered = pick;
        }
        if (remembered) return *remembered;
    }
    // Reached with a single cell, or when the tries hit only the current column, so the result may
    // be the current cell itself.
    return availableGridPoints[RandomInt(0, n - 1)];
}

bool PolymorphicAI::IsGridPointAvailable(int c, int r) const {
    // Panic lifts the patrol limits: any cell counts, walkable or not.
    if (mentalState == MentalState::Panicking) return true;
    for (const GridPoint& p : availableGridPoints)
        if (p.collumn == c && p.row == r) return true;
    return false;
}
