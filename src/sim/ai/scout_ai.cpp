/*
 * Turns a full alert into one prepared queue of actions and adds the shouting while that queue is
 * played. FullyAlert picks the goal and fills the queue; GetInput then looks at the action at its
 * head to decide when to shout, whom to alert and when to alarm the door. startPoint and
 * mookInterestPoint carry the alert's choices from one to the other.
 */
#include "ai/scout_ai.hpp"

#include <algorithm>

#include "enemies/field/scout_mook.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mook_door.hpp"
#include "players/player_queries.hpp"
#include "units/unit_effects.hpp"

KAVOX_REGISTER(ScoutAI) {}

namespace {
using T = EnemyActionType;
}

void ScoutAI::DoIdleThink() {
    // The limit is drawn again before each pass, so moving the call out of the condition would
    // change how many passes run and how many random numbers an idle think uses.
    for (int passes = 0; passes < RandomInt(3, 5); ++passes) {
        auto action = std::make_shared<ActionObject>(T::Wait, RandomRange(0.3f, 0.6f));
        if (RandomValue() > 0.5f) {
            action->type = T::Move;
            action->gridPoint = GetNewGridPoint();
        }
        AddAction(action);
        if (unit && CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y, -8.0f, -8.0f))
            QueueLook(0.0f);
    }
}

void ScoutAI::HearSound(float alertX, float alertY) {
    if (mentalState == MentalState::Alerted) return;
    PolymorphicAI::HearSound(alertX, alertY);
}

void ScoutAI::ForgetPlayer() {
    PolymorphicAI::ForgetPlayer();
    // FullyAlert picks a side only while this is None. Left set, it would make the next alert
    // without an interest point keep the scout's own cell as its goal.
    runDirection = DirectionEnum::None;
    startPoint = GridPoint();
    mookInterestPoint = nullptr;
    Reassess();
}

void ScoutAI::FullyAlert(float x, float y, int playerNum) {
    // A repeated alert must not rebuild the queue halfway through a run.
    if (!unit || mentalState == MentalState::Alerted || mentalState == MentalState::Panicking ||
        mentalState == MentalState::Attracted)
        return;
    PolymorphicAI::FullyAlert(x, y, playerNum);
    // Without a position for the seen hero, the scout's own cell becomes the place the door's
    // soldiers are sent to.
    float px = 0.0f, py = 0.0f;
    if (seenEnemyNum >= 0 && PlayerPosition(seenEnemyNum, px, py))
        startPoint = GridPoint(Map::GetCollumn(px), Map::GetRow(py));
    else
        startPoint = GridPoint(unit->collumn, unit->row);
    if (auto* scout = dynamic_cast<ScoutMook*>(unit.get())) scout->speed = scout->runSpeed;
    if (!mookInterestPoint)
        mookInterestPoint = Map::GetNearestMookInterestPoint(unit->collumn, unit->row);
    GridPoint goal(unit->collumn, unit->row);
    if (mookInterestPoint) {
        goal = GridPoint(mookInterestPoint->collumn, mookInterestPoint->row);
    } else if (runDirection == DirectionEnum::None) {
        // An alert to the right sends him left; one at his own x sends him right. From column 20
        // the left goal is max(1, -12) = 1.
        if (x > unit->x) {
            runDirection = DirectionEnum::Left;
            goal.collumn = std::max(1, goal.collumn - 32);
        } else {
            runDirection = DirectionEnum::Right;
            goal.collumn = std::min(Map::Width(), goal.collumn + 32);
        }
    }
    // Comes before the new actions are added, so that the old queue is dropped and the new one
    // kept.
    ClearActionQueue(false);
    AddAction(T::GreetPlayer);
    QueueWait(ReactionTime());
    AddAction(T::FollowPath, goal);
    AddAction(T::UseSpecial2);
    // Paces between the goal's two neighbours: for column 40 the moves go to 39, 41, 39 and so on.
    for (int i = 0; i < 12; ++i)
        AddAction(T::Move, GridPoint(goal.collumn + (i % 2 == 0 ? -1 : 1), goal.row));
    AddAction(T::BecomeIdle);
}

void ScoutAI::RestartExclamationBubble_Networked() {
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RestartExclamationBubbleRPC"),
                        true);
    if (engine::Behaviour* b = kordathBubble.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

void ScoutAI::GetInput(UnitBrainButtons& b) {
    PolymorphicAI::GetInput(b);
    if (!unit) return;
    const ActionObject* head = CurrentAction();
    const T type = head ? head->type : T::Wait;
    bool shout = head && type == T::UseSpecial;
    if (mentalState == MentalState::Alerted) {
        // alertDelay starts at 0, so the first alerted tick shouts at once.
        alertDelay -= t;
        if (alertDelay < 0.0f) shout = true;
    }
    // The next delay follows from the shout count: the first shout gives 0.7 + 0.8 * 0.13 = 0.804
    // s, the second (7932 % 100 = 32) 0.956 s.
    if (shout) {
        // Only the owner draws; the others take the delay from the same queue.
        alertDelay = 0.7f + 0.8f * static_cast<float>((shouts * 7919 + 13) % 100) / 100.0f;
        ++shouts;
        if (head && type == T::FollowPath) {
            ++alertingShouts;
            MapUnitEffects::AlertNearbyMooks(unit->x, unit->y, 64.0f, 40.0f, seenEnemyNum);
        }
        // With an empty queue the delay and the count still advance, but fire is not pressed and
        // no sound is played.
        if (head) {
            if (auto* scout = dynamic_cast<ScoutMook*>(unit.get())) {
                scout->PlaySpecialSound(0.4f, 0.9f + 0.2f * static_cast<float>(shouts % 5) / 5.0f);
                scout->waveTime = 0.4f;
            }
            b.fire = true;
            if (engine::Behaviour* k = kordathBubble.get())
                EffectFeedback::Get().BubbleRestarted(*k);
        }
    }
    if (head && type == T::UseSpecial2 && mookInterestPoint) {
        MookDoor* door = mookInterestPoint->GetMookDoor();
        if (door != nullptr) {
            const auto p = door->transform().position();
            const float dx = p.x - unit->x, dy = p.y - unit->y;
            // Compares squares: a door 20 across and 24 up gives 976, below 1024, and is alarmed.
            if (dx * dx + dy * dy < 32.0f * 32.0f) {
                door->AlarmMooks(startPoint);
                if (auto* scout = dynamic_cast<ScoutMook*>(unit.get())) scout->ReachDoor();
            }
        }
    }
}
