/*
 * Takes the troop truck to xMin and then keeps it firing. Update has CheckNearbyBlocks set xMin
 * once, before the first base update, because the queued drives are built from it. LookForEnemy
 * and DoAlertedThink queue the drive and the firing, and StopForNearbyPlayer can replace a running
 * drive with firing.
 */
#include "ai/mook_truck_poly_ai.hpp"

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(MookTruckPolyAI) {}

namespace {
// A plain duration longer than any game, so a Fire order ends only when the queue is cleared.
constexpr float kForever = 1e12f;
}  // namespace

int MookTruckPolyAI::FacingDirection() const {
    if (auto* tank = dynamic_cast<Tank*>(unit.get())) return tank->facingDirection;
    return PolymorphicAI::FacingDirection();
}

void MookTruckPolyAI::Update() {
    if (unit && !Map::State().isEditing) {
        if (checkBlocks) {
            checkBlocks = false;
            CheckNearbyBlocks();
        }
        if (IsMine()) StopForNearbyPlayer();
    }
    // Tested after the scan, which may just have switched the brain off.
    if (enabled()) PolymorphicAI::Update();
}

bool TruckDriveTarget(Unit& unit, int collumnLookAhead, float& xMin) {
    xMin = -1000.0f;
    const float X = unit.x;
    engine::RaycastHit hit;
    const int ground =
        engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
    // The ray starts 6 above the unit, so it finds ground down to 58 below it.
    if (!engine::Physics::Raycast({X, unit.y + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 64.0f,
                                  ground)) {
        xMin = X - 32.0f;
        return false;
    }
    unit.y = hit.point.y;
    int row = 0, col = 0;
    // Looked up 4 above the ground, to get the row the truck stands in and not the row of the
    // floor block.
    Map::GetRowCollumn(X, unit.y + 4.0f, row, col);
    const int c = col + collumnLookAhead;
    int n = 0;
    for (int k = 3; k <= 16; ++k) {
        const bool drivable = Map::IsBlockSolid(c - k, row - 1) && !Map::IsBlockSolid(c - k, row) &&
                              !Map::IsBlockSolid(c - k - 1, row + 2);
        if (!drivable) break;
        ++n;
    }
    // With columns 3 to 7 drivable n is 5, so from X = 400 the goal is 400 - 16 * 6 = 304. With
    // none it is one column away, at 384.
    xMin = X - 16.0f * static_cast<float>(n + 1);
    return true;
}

void MookTruckPolyAI::CheckNearbyBlocks() {
    if (unit && !TruckDriveTarget(*unit, collumnLookAhead, xMin)) SetEnabled(false);
}

void MookTruckPolyAI::FireForever() {
    AddAction(EnemyActionType::Fire, kForever);
}

bool MookTruckPolyAI::QueueDriveToXMin() {
    if (!unit) return false;
    const int target = Map::GetCollumn(xMin);
    // Columns are compared, not exact x, so the truck counts as arrived anywhere in the goal's
    // column.
    if (unit->collumn == target) return false;
    AddAction(EnemyActionType::Move, GridPoint(target, unit->row));
    return true;
}

void MookTruckPolyAI::StopForNearbyPlayer() {
    if (!unit || mentalState == MentalState::Alerted) return;
    if (GetActionType() != EnemyActionType::Move) return;
    if (!PlayerQueries::IsPlayerNearby(unit->x, unit->y, FacingDirection(),
                                       static_cast<float>(sightRangeX),
                                       static_cast<float>(sightRangeY)))
        return;
    mentalState = MentalState::Alerted;
    ClearActionQueue(false);
    FireForever();
}

void MookTruckPolyAI::DoIdleThink() {
    QueueWait(0.4f);
    QueueLook();
    QueueWait(0.4f);
}

void MookTruckPolyAI::LookForEnemy() {
    if (!unit) return;
    if (!CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y + 16.0f, 128.0f, 12.0f)) return;
    // Emptied first, so that repeated looks do not pile up drives.
    ClearActionQueue(false);
    const bool moving = QueueDriveToXMin();
    if (!moving && !automaticallyFire &&
        PlayerQueries::IsPlayerNearby(unit->x, unit->y, FacingDirection(),
                                      static_cast<float>(sightRangeX),
                                      static_cast<float>(sightRangeY)))
        mentalState = MentalState::Alerted;
    // Queued behind the Move, so the firing waits for the drive to end.
    if (automaticallyFire) FireForever();
}

void MookTruckPolyAI::DoAlertedThink() {
    QueueDriveToXMin();
    FireForever();
}

void MookTruckPolyAI::Blind() {
    ClearActionQueue(false);
    seenEnemyNum = -10;
    SetMentalState(MentalState::Alerted);
    FireForever();
}

// The time is ignored: the truck unloads the same way however long the blindness is.
void MookTruckPolyAI::Blind(float) {
    Blind();
}
