// The brain's action queue: the ways of adding to it, its queries, and the
// runner that plays the head action each frame on every peer.

#include <algorithm>
#include <cmath>

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace {
// Used only by the overload that takes nothing but a type. RunNormalAction removes at zero or
// below, so at 1/60 s a frame a Fire queued this way plays for three frames: two leave about
// 0.00007 s and the third uses it up.
constexpr float kDefaultDuration = 0.0334f;
}

// ---- adding ----

void PolymorphicAI::AddAction(EnemyActionType type) {
    AddAction(std::make_shared<ActionObject>(type, kDefaultDuration), QueueMode::Last);
}
void PolymorphicAI::AddAction(EnemyActionType type, QueueMode mode) {
    // No duration is passed, unlike the overload without a mode, so the ActionObject constructor
    // settles it.
    AddAction(std::make_shared<ActionObject>(type), mode);
}
void PolymorphicAI::AddAction(EnemyActionType type, float duration) {
    AddAction(std::make_shared<ActionObject>(type, duration), QueueMode::Last);
}
void PolymorphicAI::AddAction(EnemyActionType type, float duration, QueueMode mode) {
    AddAction(std::make_shared<ActionObject>(type, duration), mode);
}
void PolymorphicAI::AddAction(EnemyActionType type, GridPoint point) {
    AddAction(std::make_shared<ActionObject>(type, point), QueueMode::Last);
}
void PolymorphicAI::AddAction(EnemyActionType type, GridPoint point, QueueMode mode) {
    AddAction(std::make_shared<ActionObject>(type, point), mode);
}
void PolymorphicAI::AddAction(EnemyActionType type, GridPoint point, float duration) {
    AddAction(std::make_shared<ActionObject>(type, point, duration), QueueMode::Last);
}
void PolymorphicAI::AddAction(ActionPtr action) {
    AddAction(std::move(action), QueueMode::Last);
}

// The other overloads end here, so the change flag is raised in one place. An add made while
// choosing_ is above zero also marks chosen_.
void PolymorphicAI::AddAction(ActionPtr action, QueueMode mode) {
    hasActionQueueChanged = true;
    if (choosing_ > 0) chosen_ = true;
    switch (mode) {
        case QueueMode::First:
            actionQueue.insert(actionQueue.begin(), std::move(action));
            break;
        case QueueMode::Last:
            actionQueue.push_back(std::move(action));
            break;
        // The head plays on and the new action comes next: X added to [A, B] gives [A, X, B]. An
        // empty queue has no position begin() + 1, hence the separate push.
        case QueueMode::AfterCurrent:
            if (actionQueue.empty())
                actionQueue.push_back(std::move(action));
            else
                actionQueue.insert(actionQueue.begin() + 1, std::move(action));
            break;
        case QueueMode::Clear:
            actionQueue.clear();
            actionQueue.push_back(std::move(action));
            break;
    }
}

// ---- queries ----

EnemyActionType PolymorphicAI::GetActionType() const {
    // An empty queue reads as Wait, so a caller cannot tell the two apart from this alone.
    return actionQueue.empty() ? EnemyActionType::Wait : actionQueue.front()->type;
}

GridPoint PolymorphicAI::GetActionGridPoint() const {
    // The cell (-1, -1) stands both for an empty queue and for a head action that has no cell.
    if (actionQueue.empty()) return GridPoint(-1, -1);
    return actionQueue.front()->gridPoint.value_or(GridPoint(-1, -1));
}

bool PolymorphicAI::ActionsContains(EnemyActionType type) const {
    return std::any_of(actionQueue.begin(), actionQueue.end(),
                       [type](const ActionPtr& a) { return a && a->type == type; });
}

// With false neither flag is raised here. Callers that pass false and then add an action still
// raise both, through AddAction.
void PolymorphicAI::ClearActionQueue(bool syncAfterwards) {
    actionQueue.clear();
    if (syncAfterwards) hasActionQueueChanged = true;
    if (syncAfterwards && choosing_ > 0) chosen_ = true;
}

void PolymorphicAI::FollowPath(const NavPath& path) {
    // The agent gets its path before the action is queued, because RunFollowPath asks for a new
    // path, and counts a retry, whenever it finds none.
    if (pathAgent) pathAgent->SetCurrentPath(path);
    AddAction(EnemyActionType::FollowPath, path.TargetPoint, QueueMode::Clear);
}

float PolymorphicAI::UnitHalfWidth() const {
    if (mook) return mook->halfWidth;
    return 4.0f;
}

void PolymorphicAI::ForceFacingDirection(int direction) {
    if (unit) unit->ForceFaceDirection(direction);
}

int PolymorphicAI::FacingDirection() const {
    // Facing is read from the sign carried in the x scale. The cast truncates, so a scale strictly
    // between -1 and 1 would give 0.
    return static_cast<int>(transform().localScale().x);
}

// ---- running ----

void PolymorphicAI::RemoveAction(const ActionObject* action) {
    // Noted before the search, so a removal is recorded even when the action has already left the
    // queue. The match is by address, not position, because a handler may have put other actions
    // at the front meanwhile.
    if (recordingRun_) runRemoved_.push_back(action);
    auto it = std::find_if(actionQueue.begin(), actionQueue.end(),
                           [action](const ActionPtr& a) { return a.get() == action; });
    if (it != actionQueue.end()) actionQueue.erase(it);
}

void PolymorphicAI::RunQueue() {
    // A dead or incapacitated unit leaves the queue as it is: no time is taken from the head until
    // it can act again.
    if (!unit || unit->health < 1 || actionQueue.empty() || unit->IsIncapacitated()) return;
    // This copy of the shared pointer keeps the head alive after its handler has removed it from
    // the queue. RunMove, for one, still passes it to RunSameSpot after the removal.
    ActionPtr keep = actionQueue.front();
    if (!keep) return;
    ActionObject& head = *keep;
    using T = EnemyActionType;
    switch (head.type) {
        case T::Wait:
        case T::Fire:
        case T::UseSpecial:
        case T::UseSpecial2:
        case T::Stomp:
            RunNormalAction(head);
            break;
        case T::UseSpecial3:
        case T::UseSpecial4:
        case T::Jump:
            // These types are only timed here. The test is strictly below zero, so one that lands
            // exactly on zero stays another frame, unlike in RunNormalAction.
            head.duration -= t;
            if (head.duration < 0.0f) RemoveAction(&head);
            break;
        case T::FacePoint:
            head.duration -= t;
            // The action stays at the head for kFaceHeldPast after its own time has run out, which
            // holds back whatever is queued behind it.
            if (head.duration < -kFaceHeldPast) RemoveAction(&head);
            break;
        case T::Move:
            RunMove(head);
            break;
        case T::Hover:
            RunHover(head);
            break;
        case T::FollowPath:
            RunFollowPath(head);
            break;
        case T::LookForEnemy:
            // What a look sees is the owner's to decide, a choice like a
            // thought: its queue and mind, changed by what it saw, reach every
            // copy and start on one frame everywhere. A copy that looked for
            // itself would alert its unit alone, from what this peer sees.
            if (IsMine()) {
                const Choice choice(*this);
                LookForEnemy();
            }
            // Runs on the copies too, outside the choice. If the look replaced the queue, the old
            // head is not found and the new actions stay.
            RemoveAction(&head);
            break;
        case T::GreetPlayer:
            GreetPlayer();
            RemoveAction(&head);
            break;
        case T::QuestionMark:
            ShowQuestionBubble();
            RemoveAction(&head);
            break;
        case T::Laugh:
            LaughAtPlayer();
            RemoveAction(&head);
            break;
        case T::Reassess:
            Reassess();
            RemoveAction(&head);
            break;
        case T::BecomeIdle:
            if (mentalState != MentalState::Idle) {
                // The state changes before Reassess, which skips a panicking mind; a unit coming
                // out of panic thus gets its patrol cells rebuilt.
                mentalState = MentalState::Idle;
                Reassess();
            }
            // Every peer's run empties the queue here.
            if (recordingRun_) runCleared_ = true;
            // Actions queued behind this one are dropped with it, so no RemoveAction is needed.
            ClearActionQueue(true);
            break;
        case T::BecomeAlert:
            BecomeAlert(head);
            break;
        case T::BecomePanicked:
            // The duration is not counted down here; it is handed to the unit, and the action
            // leaves the queue on its first frame.
            unit->Panic(head.duration, true);
            RemoveAction(&head);
            break;
        case T::PlaySpecialSound:
            if (mook) mook->PlaySpecialSound(0.6f);
            RemoveAction(&head);
            break;
    }
}

void PolymorphicAI::RunNormalAction(ActionObject& action) {
    action.duration -= t;
    if (action.duration <= 0.0f) RemoveAction(&action);
}

void PolymorphicAI::BecomeAlert(ActionObject& action) {
    // Set directly, not through SetMentalState, so lastAlertedTime keeps its old value.
    mentalState = MentalState::Alerted;
    RemoveAction(&action);
}

bool PolymorphicAI::IsAtActionGridpoint(const ActionObject& action) const {
    if (!action.gridPoint) return false;
    // Reach is strict: with a half width of 4 and a target at x 100, a unit at 97 has arrived and
    // one at 96 has not.
    return std::abs(unit->x - GetTargetX(*action.gridPoint)) < UnitHalfWidth() &&
           unit->row == action.gridPoint->row;
}

bool PolymorphicAI::IsBlockedForward() const {
    if (!mook) return false;
    const float wd = static_cast<float>(walkDirection);
    const int mask = Map::State().groundLayer | Map::State().fragileLayer;
    // The ray starts 3 behind the unit and is half width + 5 long, so it ends half width + 2
    // ahead: with a half width of 4, from -3 to +6.
    return Map::Collision()
        .Raycast({unit->x - wd * 3.0f, unit->y + 6.0f, 0.0f}, {wd, 0.0f, 0.0f},
                 UnitHalfWidth() + 5.0f, mask)
        .has_value();
}

void PolymorphicAI::RunSameSpot(ActionObject& head, bool removed) {
    if (unit->collumn == lastCollumn && unit->row == lastRow) {
        timeOnSameSpot += t;
        if (timeOnSameSpot > 2.0f) {
            // The caller's earlier removal counts; a second call would put the same action in
            // runRemoved_ twice.
            if (!removed) RemoveAction(&head);
            timeOnSameSpot = 0.0f;
        }
    } else {
        lastCollumn = unit->collumn;
        lastRow = unit->row;
        timeOnSameSpot = 0.0f;
    }
}

// Returns how many seconds ago the unit crossed into reach and puts it back on that edge, or
// returns -1 and leaves it in place. Running right at 60 towards 100 with half width 4, the edge
// is 96; a unit now at 97 that was at 95 is set to 96, and 1/60 s comes back.
float PolymorphicAI::WalkReachedAgo(const ActionObject& head) {
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    if (c == nullptr || !head.gridPoint || !std::isfinite(c->xI) || std::abs(c->xI) < 1.0f ||
        !c->IsOnGround())
        return -1.0f;
    // The edge of the reach on the side the unit runs in from, and how far
    // past it the unit stands; a unit already past it when the frame began
    // (or one moved more than a cell, which could cross a wall back) has no
    // crossing here.
    const float way = c->xI > 0.0f ? 1.0f : -1.0f;
    const float edge = GetTargetX(*head.gridPoint) - way * UnitHalfWidth();
    const float past = (unit->x - edge) * way, moved = (unit->x - xAtLastRun_) * way;
    if (!std::isfinite(moved) || past <= 0.0f || past > moved || past > 16.0f) return -1.0f;
    unit->x = edge;
    return past / std::abs(c->xI);
}

void PolymorphicAI::RunMove(ActionObject& head) {
    bool removed = false;
    // Arrival is tested before WalkReachedAgo moves the unit, since on the exact edge this strict
    // test would fail.
    if (IsAtActionGridpoint(head)) {
        // In network play the walk ends where and when it came within reach,
        // not on this copy's frame after: uneven frames put that frame
        // elsewhere on each copy.
        if (DelaysOrders()) walkReachedAgo_ = WalkReachedAgo(head);
        RemoveAction(&head);
        removed = true;
        timeStuckAgainstWall = timeOnSameSpot = 0.0f;
    }
    // Must come before IsBlockedForward, which casts its ray along walkDirection.
    walkDirection = FacingDirection();
    if (IsBlockedForward()) {
        CheckJumpOverStep();
        timeStuckAgainstWall += t;
        if (timeStuckAgainstWall > 0.3f) {
            if (!removed) RemoveAction(&head);
            removed = true;
            timeStuckAgainstWall = 0.0f;
        }
    }
    RunSameSpot(head, removed);
}

void PolymorphicAI::RunHover(ActionObject& head) {
    // No console line here: one each frame of every hovering brain tells a
    // maintainer nothing and floods the log.
    bool removed = false;
    // Hovering ends only in the exact cell, with no half-width reach and no wall check.
    if (head.gridPoint && unit->collumn == head.gridPoint->collumn &&
        unit->row == head.gridPoint->row) {
        RemoveAction(&head);
        removed = true;
        timeStuckAgainstWall = timeOnSameSpot = 0.0f;
    }
    walkDirection = FacingDirection();
    RunSameSpot(head, removed);
}

void PolymorphicAI::RunFollowPath(ActionObject& head) {
    const bool atTarget = head.gridPoint && unit->collumn == head.gridPoint->collumn &&
                          unit->row == head.gridPoint->row;
    // While no path turns up, each run asks once: six requests bring repathCount to 6, and the
    // seventh run gives up.
    if (repathCount > 5 || !head.gridPoint || atTarget || !pathAgent) {
        repathCount = 0;
        RemoveAction(&head);
        return;
    }
    if (pathAgent->CurrentPath() == nullptr) {
        ++repathCount;
        pathAgent->GetPath(head.gridPoint->collumn, head.gridPoint->row, 10.0f);
    }
    // A duration of zero or less means no time limit. When a positive one runs out, the agent's
    // path is dropped too.
    if (head.duration > 0.0f) {
        head.duration -= t;
        if (head.duration <= 0.0f) {
            pathAgent->ClearCurrentPath();
            RemoveAction(&head);
        }
    }
}
