/*
 * Keeps an airship waiting until it has a reason to come down, then has it attack. Setup measures
 * the drop, the idle think picks a target, raises the alert and queues one hover order, and the
 * hover input holds down until the height is reached and removes that order. Setup has to run
 * before the first idle think, which uses the measured drop and start height.
 */
#include "ai/blimp_ai.hpp"

#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(MookBlimpAI) {}

void MookBlimpAI::InitialSetup() {
    FindTank();
    PolymorphicAI::InitialSetup();
    MeasureDescent();
}

void MookBlimpAI::MeasureDescent() {
    const engine::Vector3 at = transform().position();
    engine::RaycastHit hit;
    // Only real ground counts (no platforms, no other vehicles' roofs), however far down.
    const int strict = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    // With the ship at 300, ground at 100 and heightOffGround 64, the drop is 300 - 164 = 136.
    // With no ground below, descendAmount keeps its old value and mustDescend stops it being used.
    if (engine::Physics::Raycast({at.x, at.y, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 100000.0f, strict)) {
        mustDescend = true;
        descendAmount = at.y - (hit.point.y + heightOffGround);
    } else {
        mustDescend = false;
    }
    startPositionY = unit ? unit->y : at.y;
}

void MookBlimpAI::DoIdleThink() {
    if (!unit) return;
    const float X = unit->x, Y = unit->y;
    seenEnemyNum = -1;
    int seen = -1;
    // It looks down, on both sides.
    const bool sighted = PlayerQueries::CanSeePlayer(X, Y, 0, -1, static_cast<float>(sightRangeX),
                                                     static_cast<float>(sightRangeY), seen);
    if (sighted) seenEnemyNum = seen;
    if (!sighted && !(willDescendAutomaticallyOnce && CameraFeedback::Get().MaxX() > X)) {
        QueueWait(0.33f);
        return;
    }
    // Reached without a sighting only through the automatic descent, so the nearest player is
    // taken instead. If the number is still negative, the alerted think queues nothing.
    if (seenEnemyNum < 0) {
        seenEnemyNum = PlayerQueries::GetActualNearestPlayer(X, Y, 5000.0f, 5000.0f);
        if (Map::IsPlayerSlot(seenEnemyNum) && seenEnemyNum <= 3 &&
            PlayerQueries::PlayerIsAlive(seenEnemyNum)) {
            const float hx = PlayerQueries::GetPlayerPosition(seenEnemyNum).x;
            const float side = hx > X ? 1.0f : (hx < X ? -1.0f : 0.0f);
            Map::DisturbWildLife(X + 64.0f * side, Y, 80.0f, seenEnemyNum);
        }
    }
    // Used up by a sighting too, so the camera can't set off a second alert later.
    willDescendAutomaticallyOnce = false;
    FullyAlert(X, startPositionY - 90.0f, seenEnemyNum);
    // Clears the queue after the alert and before the hover order; the other way round the descent
    // would be lost.
    ClearActionQueue(true);
    if (!hasDescended) {
        if (mustDescend)
            AddAction(EnemyActionType::Hover,
                      GridPoint(Map::GetCollumn(X), Map::GetRow(Y - descendAmount)));
        // Set when the descent is ordered, not when it ends, so later idle thinks don't queue
        // another. It is set even when there is no ground to sink to.
        hasDescended = true;
    }
}

void MookBlimpAI::DoAlertedThink() {
    if (seenEnemyNum < 0) return;
    AddAction(EnemyActionType::Fire, attackTime);
    QueueWait(0.3f);
    // Going idle sends it back to the idle think, which forgets the target and must find one again
    // before the next burst.
    AddAction(EnemyActionType::BecomeIdle);
    QueueWait(2.0f);
}

void MookBlimpAI::RunHoverInput(bool&, bool&, bool&, bool& down,
                                const ActionObject& currentAction) {
    if (!unit || !currentAction.gridPoint) return;
    if (unit->y > GetTargetY(*currentAction.gridPoint)) {
        down = true;
    } else {
        hasDescended = true;
        // Finds the finished order by address, since another may have equal contents. The loop
        // must stop after the erase, which invalidates the iterator.
        for (auto it = actionQueue.begin(); it != actionQueue.end(); ++it) {
            if (it->get() != &currentAction) continue;
            // Kept alive until the caller is done with it.
            const ActionPtr keep = *it;
            actionQueue.erase(it);
            hasActionQueueChanged = true;
            break;
        }
    }
}
