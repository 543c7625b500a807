/*
 * Fills the action queue one decision at a time. LookForEnemy, reached through the look that the
 * idle think queues, turns the tank alerted and stores the hero it saw in seenEnemyNum.
 * DoAlertedThink then works from that number, and a hero who comes close replaces it.
 */
#include "ai/mammoth_tank_poly_ai.hpp"

#include "map/map.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(MammothTankPolyAI) {}

void MammothTankPolyAI::DoIdleThink() {
    FindTank();
    QueueWait(0.15f);
    QueueLook();
    QueueWait(0.15f);
}

void MammothTankPolyAI::GetInput(UnitBrainButtons& buttons) {
    TankPolyAI::GetInput(buttons);
    // It drives on without turning.
    if (GetActionType() == EnemyActionType::Move) buttons.usingSpecial4 = true;
}

void MammothTankPolyAI::LookForEnemy() {
    FindTank();
    if (!unit) return;
    const float X = unit->x, Y = unit->y;
    if (!SetResolutionCamera::IsItSortOfVisible(X, Y)) return;
    walkDirection = Facing();
    int seen = -1;
    // Ahead is tried first, so a hero there wins over one behind; the 6.7 s wait applies to either
    // side, once.
    for (int way : {walkDirection, -walkDirection}) {
        if (!PlayerQueries::CanSeePlayer(X, Y + 40.0f, way, static_cast<float>(sightRangeX + 100),
                                         static_cast<float>(sightRangeY), seen))
            continue;
        seenEnemyNum = seen;
        mentalState = MentalState::Alerted;
        QueueWait(firstSighting ? 6.7f : (way == walkDirection ? 1.5f : 2.0f));
        firstSighting = false;
        return;
    }
}

void MammothTankPolyAI::DoAlertedThink() {
    FindTank();
    if (!unit) return;
    walkDirection = Facing();
    const float X = unit->x, Y = unit->y;
    int near = -1;
    if (PlayerQueries::IsPlayerNearby(X, Y + 20.0f, 90.0f, 120.0f, targetX, targetY, near)) {
        seenEnemyNum = near;
        AddAction(EnemyActionType::UseSpecial);
        QueueWait(2.5f);
        return;
    }
    if (RandomValue() < 0.8f) {
        if (seenEnemyNum < 0 || seenEnemyNum > 4) {
            // No hero named yet: fire the way it faces.
            AddAction(EnemyActionType::Fire, 3.0f);
            QueueWait(1.5f);
            return;
        }
        const engine::Vector3 at = PlayerQueries::GetPlayerPosition(seenEnemyNum);
        // Only the owner sends, and its own reading of the position goes with the number, so the
        // peers are all given the same target.
        if (tank && IsMine())
            Networking::RPC(PID::TargetAll(), RpcSignature(*tank, "SetTargetPlayerNum"), false,
                            seenEnemyNum, at);
        const GridPointPtr cell = Map::GetGridPoint(at);
        QueueFace(cell->collumn, cell->row);
        AddAction(EnemyActionType::Fire, 3.0f);
        QueueWait(1.5f);
        return;
    }
    // Facing 1 at column 30 gives column 28, so the tank backs away, and GetInput keeps
    // usingSpecial4 pressed while the move is current.
    AddAction(EnemyActionType::Move, GridPoint(unit->collumn - 2 * Facing(), unit->row));
}
