/*
 * Drives the truck to a stopping point and shells heroes once alerted. CheckNearbyBlocks finds
 * that point in xMin or switches the brain off, LookForEnemy queues the drive, and Update watches
 * on the owner for the moment to turn alerted. From then on DoAlertedThink chooses the target and
 * QueueShot lays out the turn, the delay and the shot.
 */
#include "ai/mook_artillery_truck_poly_ai.hpp"

#include <cmath>

#include "ai/mook_truck_poly_ai.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "vehicles/mook_artillery_truck.hpp"

KAVOX_REGISTER(MookArtilleryTruckPolyAI) {}

MookArtilleryTruck* MookArtilleryTruckPolyAI::Truck() const {
    return dynamic_cast<MookArtilleryTruck*>(unit.get());
}

int MookArtilleryTruckPolyAI::FacingDirection() const {
    if (auto* truck = Truck()) return truck->facingDirection;
    return PolymorphicAI::FacingDirection();
}

void MookArtilleryTruckPolyAI::CheckNearbyBlocks() {
    if (unit && !TruckDriveTarget(*unit, 0, xMin)) SetEnabled(false);
}

void MookArtilleryTruckPolyAI::Update() {
    if (unit && !Map::State().isEditing) {
        if (checkBlocks) {
            checkBlocks = false;
            CheckNearbyBlocks();
        }
        if (IsMine() && mentalState != MentalState::Alerted) {
            const float X = unit->x, Y = unit->y;
            const float rx = static_cast<float>(sightRangeX), ry = static_cast<float>(sightRangeY);
            bool trigger;
            if (PlayerQueries::IsPlayerNearby(X, Y + 32.0f, FacingDirection(), rx, ry)) {
                int seen = -1;
                trigger =
                    PlayerQueries::CanSeePlayer(X, Y + 32.0f, FacingDirection(), rx, ry, seen);
                if (trigger) seenEnemyNum = seen;
            } else {
                // Arrival counts only when no hero is near ahead: with xMin at 400 the truck turns
                // alerted at x 406 or less, and seenEnemyNum stays as it was.
                trigger = X <= xMin + 6.0f;
            }
            if (trigger) {
                mentalState = MentalState::Alerted;
                // Drops what is left of the drive, so the alerted think need not wait for the
                // truck to arrive.
                ClearActionQueue(false);
            }
        }
    }
    // Read again here because CheckNearbyBlocks may have switched the brain off a moment ago.
    if (enabled()) PolymorphicAI::Update();
}

void MookArtilleryTruckPolyAI::DoIdleThink() {
    QueueWait(0.4f);
    QueueLook();
    QueueWait(0.4f);
}

void MookArtilleryTruckPolyAI::LookForEnemy() {
    if (!unit) return;
    if (!CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y + 16.0f, 48.0f, 12.0f)) return;
    ClearActionQueue(false);
    AddAction(EnemyActionType::Move, GridPoint(Map::GetCollumn(xMin), unit->row));
}

void MookArtilleryTruckPolyAI::QueueShot(engine::Vector3 at) {
    const GridPoint p = *Map::GetGridPoint(at);
    QueueFace(p.collumn, p.row);
    QueueWait(sightDelay);
    AddAction(EnemyActionType::Fire, attackTime);
    QueueWait(3.0f);
}

void MookArtilleryTruckPolyAI::DoAlertedThink() {
    if (!unit) return;
    const float X = unit->x, Y = unit->y;
    const float rx = static_cast<float>(sightRangeX), ry = static_cast<float>(sightRangeY);
    const int facing = FacingDirection();
    const bool onScreen = CameraFeedback::Get().IsItSortOfVisible(X, Y, -4.0f, 32.0f);
    // Set off screen before the first shot, or when no hero is known and the test ahead finds
    // none. Off screen this ends in a wait; on screen the truck looks behind.
    bool rear = !onScreen && !hasAlreadyFired;
    if (!rear && seenEnemyNum < 0)
        rear = !PlayerQueries::IsPlayerNearby(X, Y, facing, rx, ry, seenEnemyNum);
    if (rear) {
        int seen = -1;
        if (!onScreen || !PlayerQueries::CanSeePlayer(X, Y + 32.0f, -facing, rx, ry, seen)) {
            QueueWait(0.5f);
            return;
        }
        seenEnemyNum = seen;
        const engine::Vector3 at = PlayerQueries::GetPlayerPos(seen);
        if (at.x < 0.0f) return;
        QueueShot(at);
        return;
    }
    int seen = -1;
    const bool sees =
        PlayerQueries::CanSeePlayer(X, Y + 32.0f, rx * 1.5f, ry * 2.0f, seen) ||
        PlayerQueries::CanSeePlayer(X + 48.0f * facing, Y + 48.0f, rx, ry * 2.0f, seen);
    if (sees) {
        seenEnemyNum = seen;
        cannotSeePlayerCount = 0;
    } else {
        ++cannotSeePlayerCount;
    }
    const engine::Vector3 at = PlayerQueries::GetPlayerPos(seenEnemyNum);
    if (cannotSeePlayerCount > 0) {
        const bool ahead = (at.x - X) * static_cast<float>(facing) > 0.0f;
        // A hero out of sight is still shelled for two thinks in a row if ahead and near enough:
        // with rx at 300, less than 375 away. The third unseen think waits, and one sighting sets
        // the count back to 0.
        if (cannotSeePlayerCount > 2 || !ahead || std::abs(at.x - X) >= rx * 1.25f) {
            QueueWait(0.5f);
            return;
        }
    }
    if (at.x < 0.0f) return;
    hasAlreadyFired = true;
    if (auto* truck = Truck()) truck->SetTargetPlayerNum(seenEnemyNum, at);
    QueueShot(at);
}
