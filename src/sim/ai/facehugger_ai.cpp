#include "ai/facehugger_ai.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/path_agent.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(FacehuggerAI) {
    // The owner sees the enemy below and drops; the copies drop with it.
    AllowedRPC(t, "StartDropRPC", &FacehuggerAI::StartDropRPC, RpcRule::OwnerOnly);
}

namespace {
using T = EnemyActionType;
bool IsPlayer(int n) {
    return n >= 0 && n <= 3;
}
}  // namespace

int FacehuggerAI::CurrentSightRangeY() const {
    const int base = XenomorphAI::CurrentSightRangeY();
    if (unit && unit->actionState() == ActionState::Hanging)
        return std::min(base, hangingSightRangeWideY);
    return base;
}

void FacehuggerAI::InitialSetup() {
    if (dontStickToRoof) {
        tryInitialStickToRoofTime = 0.0f;
    } else if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) {
        const int strict = Map::State().groundLayerStrict != 0 ? Map::State().groundLayerStrict
                                                               : GridProbe::kStrictGroundLayers;
        auto roof = GridProbe::Up(c->x, c->y, 18.0f, strict);
        if (!roof || GridProbe::HitsDown(c->x, c->y, 8.0f, strict)) {
            tryInitialStickToRoofTime = 0.0f;
        } else {
            c->SetXY(c->x, roof->point.y - 12.0f);
            c->SetPosition();
            isOnRoof = true;
            c->wallAttachDirection = DirectionEnum::Up;
            c->SetActionState(ActionState::Hanging);
            tryInitialStickToRoofTime = 0.333f;
        }
    }
    XenomorphAI::InitialSetup();
}

bool FacehuggerAI::IsAboveAnEnemy() {
    const float x = unit->x, y = unit->y;
    int seen = seenEnemyNum;
    if (PlayerQueries::CanSeePlayer(x, y, FacingDirection(), -1,
                                    static_cast<float>(hangingSightRangeAboveX),
                                    static_cast<float>(hangingSightRangeAboveY), seen) &&
        PlayerQueries::PlayerIsAlive(seen) && PlayerQueries::GetPlayerPos(seen).y < y) {
        seenEnemyNum = seen;
        return true;
    }
    int npc = -1;
    float ex = 0.0f, ey = 0.0f;
    if (MapUnitSearches::CanSeeNPCEnemyUnitWithPosition(x, y, 0, hangingSightRangeAboveX,
                                                        hangingSightRangeAboveY, unit->playerNum(),
                                                        npc, ex, ey) &&
        ey < y) {
        seenEnemyNum = -1;
        return true;
    }
    return false;
}

void FacehuggerAI::StartDrop() {
    // The owner decides; every peer lets go at the same moment.
    if (!IsMine() || drop_.waiting) return;
    drop_.DecideNow();
    if (decision_time::Waits())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "StartDropRPC"), true);
    StartDueDrop();
}

void FacehuggerAI::StartDropRPC() {
    if (drop_.waiting) return;
    drop_.DecideFromCall();
    StartDueDrop();
}

void FacehuggerAI::StartDueDrop() {
    if (!drop_.TakeDue()) return;
    if (!unit || unit->health <= 0) return;
    if (!dropDownHoldFire)
        if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) c->PlayAttack2Sound(0.1f);
    dropDownHoldFire = true;
    ++dropsStarted;
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) {
        // It stops over its victim as it lets go, on every peer alike: stopped
        // when the owner chose, it would crawl on on the copies until the
        // choice reached them.
        c->xI = 0.0f;
        c->CalculateGroundHeight();
    }
}

void FacehuggerAI::Update() {
    XenomorphAI::Update();
    if (firstFrame || !unit || Map::State().isEditing) return;
    if (tryInitialStickToRoofTime <= 0.0f)
        isOnRoof = unit->wallAttachDirection == DirectionEnum::Up;
    tryInitialStickToRoofTime -= t;
    StartDueDrop();
    if (!IsMine() || unit->health < 1 || !isOnRoof || drop_.waiting || !IsAboveAnEnemy()) return;
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    if (c == nullptr) return;
    // The owner's choice: in network play the queue waits the delay, as the
    // drop does.
    {
        const Choice choice(*this);
        AddAction(T::BecomeAlert, QueueMode::Clear);
        AddAction(T::Wait, 1.1f);
    }
    StartDrop();
    c->beingControlledByTriggerAction = false;
    c->controllingTriggerAction = nullptr;
}

void FacehuggerAI::LookForEnemy() {
    if (unit->actionState() == ActionState::Hanging && IsAboveAnEnemy()) {
        const engine::Vector3 p = IsPlayer(seenEnemyNum) ? PlayerQueries::GetPlayerPos(seenEnemyNum)
                                                         : engine::Vector3{unit->x, unit->y, 0.0f};
        FullyAlert(p.x, p.y, seenEnemyNum);
        StartDrop();
    }
    XenomorphAI::LookForEnemy();
}

void FacehuggerAI::RunQueue() {
    if (isOnRoof && mentalState == MentalState::Idle &&
        unit->wallAttachDirection == DirectionEnum::Up) {
        searchDelay -= t;
        // Only the owner looks: what it sees is its choice, which starts on
        // every peer on one frame, the owner's too. A copy that looked for
        // itself would stop its patrol at once while its owner crawled on
        // until the choice started; an owner that took up its alert at once
        // ran alerted while its copies still hung idle.
        if (searchDelay < 0.0f && IsMine()) {
            const Choice choice(*this);
            LookForEnemy();
            searchDelay = 0.1f;
        }
    }
    XenomorphAI::RunQueue();
}

void FacehuggerAI::Synced() {
    XenomorphAI::Synced();
    // The owner chooses a leap, often in the middle of a walk, and its hugger
    // leaps from where it stood then. The choice reaches a copy a frame or two
    // earlier or later in the walk than it came on the owner (calls leave in
    // batches), so the copy would crouch a step or so off and land a step off
    // too: it takes the owner's place for the leap. A copy further off than a
    // few steps, or not on the same floor, is left to the brain's usual sync.
    constexpr float kFewSteps = 16.0f;
    if (IsMine() || !unit || unit->health <= 0 || !unit->IsOnGround() ||
        unit->actionState() == ActionState::Hanging)
        return;
    bool leap = false;
    for (std::size_t i = 0; i < actionQueue.size() && i < 2; ++i)
        if (actionQueue[i] && actionQueue[i]->type == T::UseSpecial) leap = true;
    if (!leap || std::abs(unit->x - ownersX) > kFewSteps || std::abs(unit->y - ownersY) > 1.0f)
        return;
    // In network play the leap starts on the owner's frame, and a copy that
    // walked meanwhile walked as the owner did: the owner's place when it
    // chose is behind them both.
    if (decision_time::Waits() && unit->actionState() == ActionState::Running) return;
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) {
        c->SetXY(ownersX, c->y);
        c->SetPosition();
    }
}

void FacehuggerAI::GetInputDropDownHoldFire(UnitBrainButtons& b) {
    b.fire = b.down = true;
    b.up = b.left = b.right = b.climbButton = false;
    unit->xI = 0.0f;
    if (unit->IsOnGround()) {
        dropDownHoldFire = false;
        StopAllActions();
    }
}

void FacehuggerAI::GetInput(UnitBrainButtons& b) {
    XenomorphAI::GetInput(b);
    // Landing ends a drop and lets it stick to ceilings again.
    const bool onGround = unit->IsOnGround();
    if (onGround && !wasOnGround_) dontStickToRoof = false;
    wasOnGround_ = onGround;
    const ActionObject* a = CurrentAction();
    if ((firstFrame || isOnRoof) && (a == nullptr || a->type != T::FollowPath) &&
        !dropDownHoldFire && !dontStickToRoof)
        b.up = b.climbButton = true;
    if (dropDownHoldFire && unit->health > 0) GetInputDropDownHoldFire(b);
    if (forcedClimbingTime >= 0.0f) b.climbButton = true;
    if (forcedLeftClimbingTime > 0.0f) b.left = true;
    if (forcedRightClimbingTime > 0.0f) b.right = true;
    if (forcedUpClimbingTime > 0.0f) b.up = true;
}

bool FacehuggerAI::PerformMediumRangeAttack(engine::Vector2 heroPos, engine::Vector2 npcPos) {
    if (!leaps || !unit->IsOnGround() || unit->actionState() == ActionState::Hanging) return false;
    if (Now() - lastForcedAttackTime < kLeapInterval) return false;
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    int side;
    if (IsPlayer(seenEnemyNum)) {
        // Every player is leapt at, not only the first.
        if (c != nullptr && c->IsBlind()) {
            side = heroPos.x < unit->x ? 1 : -1;
        } else {
            if (std::abs(heroPos.x - unit->x) > kLeapRange) return false;
            side = heroPos.x > unit->x ? 1 : -1;
        }
    } else {
        if (std::abs(npcPos.x - unit->x) > kLeapRange) return false;
        side = npcPos.x > unit->x ? 1 : -1;
    }
    AddAction(T::FacePoint, GridPoint(unit->collumn + 5 * side, unit->row), QueueMode::Clear);
    if (Now() - lastForcedAttackTime > kLeapInterval) {
        AddAction(T::UseSpecial, 0.05f);
        AddAction(T::Wait, kLeapInterval);
        lastForcedAttackTime = Now();
    }
    DropRoute();
    return true;
}

void FacehuggerAI::StartAttackingInput(bool& jump, bool& fire, bool& special) {
    if (!alwaysWindup) {
        XenomorphAI::StartAttackingInput(jump, fire, special);
        return;
    }
    special = true;
    if (Now() - lastForcedAttackTime > kLeapInterval) {
        AddAction(T::UseSpecial, 0.01f);
        AddAction(T::Wait, kLeapInterval);
        lastForcedAttackTime = Now();
    }
    DropRoute();
}

void FacehuggerAI::JumpOutOfHiding() {
    AddAction(T::UseSpecial, 0.01f);
    AddAction(T::Wait, kLeapInterval);
    lastForcedAttackTime = Now();
}

void FacehuggerAI::DoHidingThink() {
    XenomorphAI::DoHidingThink();
    AddAction(T::FacePoint, GridPoint(unit->collumn - 2 * FacingDirection(), unit->row));
}

void FacehuggerAI::DoIdleThink() {
    // The cell is drawn before the move's time.
    const GridPoint first = GetNewGridPoint();
    AddAction(T::Move, first, RandomRange(0.1f, 1.0f));
    GridPoint cell(unit->collumn, unit->row);
    for (int pass = 0; pass < RandomInt(3, 14); ++pass) {
        QueueWait(0.2f);
        if (RandomValue() > 0.5f) {
            cell = RandomFurthestGridPoint(cell);
            AddAction(T::Move, cell, 1.0f);
        }
        QueueLook();
    }
}

void FacehuggerAI::SetupAvailableGridPoints() {
    availableGridPoints.clear();
    if (!unit) return;
    // Hanging, its cell is read a little higher, inside the row under the
    // ceiling.
    const bool up = unit->actionState() == ActionState::Hanging ||
                    unit->wallAttachDirection == DirectionEnum::Up;
    const int c = Map::GetCollumn(unit->x), r = Map::GetRow(unit->y + (up ? 8.0f : 0.0f));
    if (!Map::IsBlockSolid(c, r - 1) && Map::IsBlockSolid(c, r + 1) && !dontStickToRoof)
        isOnRoof = true;
    if (!isOnRoof) {
        XenomorphAI::SetupAvailableGridPoints();
        return;
    }
    // A strip cell has ceiling above it, room beside it on the way out (so the
    // last cell before a wall is refused) and, unless it squeezes through
    // vents, room below it.
    auto ceilingCell = [&](int k, int side) {
        if (k >= 2 && patrolBlocksRadius < k) return false;
        const int cc = c + side * k;
        return Map::IsBlockSolid(cc, r + 1) && !Map::IsBlockSolid(cc, r) &&
               !Map::IsBlockSolid(cc + side, r) &&
               (willClimbThroughVents || !Map::IsBlockSolid(cc, r - 1));
    };
    for (int k = 1; k <= 5 && ceilingCell(k, -1); ++k)
        availableGridPoints.insert(availableGridPoints.begin(), GridPoint(c - k, r));
    availableGridPoints.emplace_back(c, r);
    for (int k = 1; k <= 5 && ceilingCell(k, 1); ++k) availableGridPoints.emplace_back(c + k, r);
}
