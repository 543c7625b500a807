#include "ai/tank_poly_ai.hpp"

#include <cmath>

#include "net/networking.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(TankPolyAI) {}

void TankPolyAI::FindTank() {
    if (!tank) tank = GetComponent<Tank>();
}

int TankPolyAI::Facing() const {
    return tank ? tank->facingDirection : FacingDirection();
}

void TankPolyAI::InitialSetup() {
    FindTank();
    PolymorphicAI::InitialSetup();
    QueueFace(0, 0);
}

bool TankPolyAI::IsPlayerThisWay(int direction) {
    if (!unit) return false;
    if (seenEnemyNum >= 0)
        return PlayerQueries::IsPlayerThisWay(seenEnemyNum, unit->x, unit->y + 10.0f, direction);
    return PlayerQueries::IsPlayerThisWay(unit->x, unit->y + 10.0f, direction);
}

void TankPolyAI::LookForEnemy() {
    walkDirection = Facing();
    PolymorphicAI::LookForEnemy();
}

void TankPolyAI::DoIdleThink() {
    FindTank();
    walkDirection = Facing();
    for (int pass = 0; pass < RandomInt(3, 5); ++pass) {
        QueueWait(RandomRange(1.0f, 2.0f));
        QueueLook();
        if (RandomValue() > 0.4f) {
            const GridPoint p = GetNewGridPoint();
            if (unit && std::abs(p.collumn - unit->collumn) > 1)
                AddAction(EnemyActionType::Move, p);
        }
        QueueLook(0.0f);
    }
}

void TankPolyAI::DoAlertedThink() {
    FindTank();
    if (!unit) return;
    walkDirection = Facing();
    const float X = unit->x, Y = unit->y;
    if (useSpecialWhenEnemyClose && PlayerQueries::IsPlayerNearby(X, Y + 20.0f, 90.0f, 120.0f)) {
        AddAction(EnemyActionType::UseSpecial);
        QueueWait(2.5f);
        return;
    }
    QueueWait(sightDelay * 0.5f);
    AddAction(EnemyActionType::Fire, attackTime);
    int seen = -1;
    if (!PlayerQueries::CanSeePlayer(X, Y, walkDirection, sightRangeX * 1.2f, sightRangeY * 1.2f,
                                     seen)) {
        if (thoughtsWithoutSeeingPlayer++ > 4) ForgetPlayer();
    } else {
        seenEnemyNum = seen;
        if (IsPlayerThisWay(Facing()))
            thoughtsWithoutSeeingPlayer = 0;
        else
            QueueFace(unit->collumn - 2 * Facing(), unit->row);
    }
    ++salvosFired;
    if (salvosFired < 4) {
        QueueWait(RandomRange(2.5f, 3.5f));
    } else {
        salvosFired = 0;
        QueueWait(RandomRange(4.5f, 5.5f));
    }
}

void TankPolyAI::FullyAlert(float x, float y, int playerNum) {
    PolymorphicAI::FullyAlert(x, y, playerNum);
    FindTank();
    if (!tank || !IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*tank, "SetTargetPlayerNum"), false,
                    seenEnemyNum, PlayerQueries::GetPlayerPosition(playerNum));
}

void TankPolyAI::GreetPlayer() {
    RestartExclamationBubble_Networked();
}

void TankPolyAI::Land() {
    SetupAvailableGridPoints();
}

void TankPolyAI::GetInput(UnitBrainButtons& b) {
    PolymorphicAI::GetInput(b);
    const ActionObject* head = CurrentAction();
    if (!head || head->type != EnemyActionType::FacePoint || !head->gridPoint || !unit) return;
    // Facing a cell: the vehicle turns by driving toward it once.
    const int target = head->gridPoint->collumn, facing = Facing();
    b.left = target < unit->collumn && facing > 0;
    b.right = target > unit->collumn && facing < 0;
}
