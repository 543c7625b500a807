/*
 * Lets the truck make its drive to the left and fire without end once a player is behind it.
 * LookForEnemy queues the drive and sets _hasMoved, after which the AddAction override drops
 * further Move orders. StopForNearbyPlayer cuts a running drive short, and both ways of stopping
 * go through FireForever.
 */
#include "ai/mook_dump_truck_ai.hpp"

#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(MookDumpTruckAI) {}

void MookDumpTruckAI::CheckNearbyBlocks() {
    // No ground scan here: a truck starting at x = 400 gets the goal 400 - 256 = 144.
    if (unit) xMin = unit->x - maxDistance;
}

void MookDumpTruckAI::AddAction(EnemyActionType type, GridPoint point) {
    if (type == EnemyActionType::Move && _hasMoved) return;
    PolymorphicAI::AddAction(type, point);
}

void MookDumpTruckAI::LookForEnemy() {
    if (!unit) return;
    const float X = unit->x, Y = unit->y;
    if (!CameraFeedback::Get().IsItSortOfVisible(X, Y + 16.0f, 128.0f, 12.0f)) return;
    const float rx = static_cast<float>(sightRangeX), ry = static_cast<float>(sightRangeY);
    const int facing = FacingDirection();
    int seen = -1;
    const int target = Map::GetCollumn(xMin);
    if (!_hasMoved && (PlayerQueries::CanSeePlayer(X + 32.0f, Y + 32.0f, facing, rx, ry, seen) ||
                       PlayerQueries::CanSeePlayer(X + 32.0f, Y + 64.0f, -1, rx, ry, seen))) {
        ClearActionQueue(false);
        PolymorphicAI::AddAction(EnemyActionType::BecomeAlert, 0.2f);
        AddAction(EnemyActionType::Move, GridPoint(target, unit->row));
        // Set after the Move is queued; set earlier, AddAction would drop this very order.
        _hasMoved = true;
        return;
    }
    // Not tied to _hasMoved, so a player behind also starts the firing after the drive is over.
    if (PlayerQueries::CanSeePlayer(X + 32.0f, Y + 32.0f, -facing, rx, ry, seen)) {
        ClearActionQueue(false);
        PolymorphicAI::AddAction(EnemyActionType::BecomeAlert, 0.2f);
        FireForever();
        return;
    }
    if (!_hasMoved && IsAlerted() && unit->collumn != target) {
        AddAction(EnemyActionType::Move, GridPoint(target, unit->row));
        _hasMoved = true;
    }
}

void MookDumpTruckAI::StopForNearbyPlayer() {
    // The reverse of the base rule: here the truck must already be alerted, and the player must be
    // on the side it does not face.
    if (!unit || !IsAlerted() || GetActionType() != EnemyActionType::Move) return;
    if (!PlayerQueries::IsPlayerNearby(unit->x + 32.0f, unit->y, -FacingDirection(),
                                       static_cast<float>(sightRangeX),
                                       static_cast<float>(sightRangeY)))
        return;
    mentalState = MentalState::Alerted;
    ClearActionQueue(false);
    FireForever();
    hasMovedPastPlayer = true;
}

void MookDumpTruckAI::DoAlertedThink() {
    // After the drive AddAction drops this request, so a truck stopped short stays there.
    if (unit && unit->collumn != Map::GetCollumn(xMin))
        AddAction(EnemyActionType::Move, GridPoint(Map::GetCollumn(xMin), unit->row));
    QueueWait(0.1f);
    QueueLook(0.1f);
    QueueWait(0.4f);
}
