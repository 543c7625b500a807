/*
 * Turns what the mech perceives into queued actions, and the action at the head of the queue into
 * held buttons. The think methods append faces, waits, shots, hovers and stomps. GetInput plays
 * hovers and stomps itself and leaves other actions to the tank's brain, while Land cuts a leap
 * short. The leaps depend on two measurements taken on the ground: the walking range, measured
 * once, and the ground height kept by Land. The pattern chosen in one alerted think takes effect
 * in the next, and seenEnemyNum carries the target between them.
 */
#include "ai/goliath_mech_ai.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "feedback/boss_arrow_feedback.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "vehicles/mech.hpp"

KAVOX_REGISTER(GoliathMechAI) {}

namespace {

int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

bool AnyHeroAlive() {
    for (int p = 0; p < 4; ++p)
        if (PlayerQueries::PlayerIsAlive(p)) return true;
    return false;
}

}  // namespace

void GoliathMechAI::Awake() {
    TankPolyAI::Awake();
    mech = GetComponent<Mech>();
}

void GoliathMechAI::Update() {
    // InitialSetup may run before the mech stands on anything, so the measuring is retried here
    // until it has been done. It waits for ground contact because the probes start from the mech's
    // own height.
    if (!hasSetupXExtents && unit && !Map::State().isEditing && unit->IsOnGround()) SetupXExtents();
    TankPolyAI::Update();
    // While alerted it is the boss the off-screen arrow points to; a wreck is not.
    BossArrowFeedback& arrow = BossArrowFeedback::Get();
    if (unit && unit->health > 0 && IsAlerted()) {
        arrow.SetArrowBoss(&unit->gameObject());
    } else if (unit && arrow.ArrowBoss() == &unit->gameObject()) {
        // Cleared only while the arrow still points to this mech, so another boss's arrow is left
        // alone.
        arrow.SetArrowBoss(nullptr);
    }
}

void GoliathMechAI::InitialSetup() {
    TankPolyAI::InitialSetup();
    if (!hasSetupXExtents && unit && unit->IsOnGround()) SetupXExtents();
}

// The ray starts 48 above the mech's height and is 130 long, so it finds ground or a ladder down
// to 82 below that height. A deeper drop counts as no footing.
bool GoliathMechAI::Probe(float px) const {
    engine::RaycastHit hit;
    const int mask = engine::LayerMask::GetMask({"Ground", "Ladders"});
    return engine::Physics::Raycast({px, unit->y + 48.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 130.0f,
                                    mask);
}

// Feels outward from the mech in steps of 48, at most 60 to each side. A side ends where the
// probes 64 and 100 further out both miss, so a narrow gap that only one of them falls into does
// not end the range. From x = 1000 the left edge starts at 968 and moves to 920 if there is ground
// at 904 or 868.
void GoliathMechAI::SetupXExtents() {
    if (!unit) return;
    hasSetupXExtents = true;
    startY = unit->y;
    float a = unit->x - 32.0f;
    for (int step = 0; step < 60 && a > 160.0f; ++step) {
        if (!Probe(a - 64.0f) && !Probe(a - 100.0f)) break;
        a -= 48.0f;
    }
    minX = a;
    float b = unit->x + 32.0f;
    // Cells are 16 units wide, so this stops ten cells short of the map's right end, as the 160
    // does on the left. In a map 200 cells wide the limit is 3040.
    const float right = 16.0f * static_cast<float>(Map::Width()) - 160.0f;
    for (int step = 0; step < 60 && b < right; ++step) {
        if (!Probe(b + 64.0f) && !Probe(b + 100.0f)) break;
        b += 48.0f;
    }
    maxX = b;
    minCollumn = Map::GetCollumn(minX);
    maxCollumn = Map::GetCollumn(maxX);
}

// Tests the nearest player, who need not be the current target. The height must lie strictly
// between the mech's own and 96 above it.
bool GoliathMechAI::IsPlayerOnTopOfMe() const {
    if (!unit) return false;
    const int p = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 10000.0f, 10000.0f);
    if (p < 0) return false;
    const engine::Vector3 pos = PlayerQueries::GetPlayerPos(p);
    return std::fabs(pos.x - unit->x) < 48.0f && std::fabs(pos.y - (unit->y + 48.0f)) < 48.0f;
}

bool GoliathMechAI::UnitIsAboveHalfHealth() const {
    return unit && unit->health > unit->maxHealth / 2;
}

void GoliathMechAI::BroadcastTarget() {
    if (!mech || !IsMine() || seenEnemyNum < 0) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*mech, "SetTargetPlayerNum"), false,
                    seenEnemyNum, PlayerQueries::GetPlayerPosition(seenEnemyNum));
}

void GoliathMechAI::FullyAlert(float x, float y, int playerNum) {
    // The tank's brain names the target to the vehicle.
    TankPolyAI::FullyAlert(x, y, playerNum);
}

// True when a turn was queued, which lets the caller wait longer. A target at exactly the mech's x
// gives direction 0, which matches no facing and so also queues a turn.
bool GoliathMechAI::CheckThinkTurnaround() {
    if (!unit) return false;
    const float targetX = seenEnemyNum >= 0 ? PlayerQueries::GetPlayerPos(seenEnemyNum).x
                                            : CameraFeedback::Get().FollowPos().x;
    walkDirection = Sign(targetX - unit->x);
    if (walkDirection == Sign(transform().localScale().x)) return false;
    const GridPointPtr p = Map::GetGridPoint(PlayerQueries::GetPlayerPos(seenEnemyNum));
    AddAction(EnemyActionType::FacePoint, *p, 0.2f);
    return true;
}

void GoliathMechAI::DoIdleThink() {
    if (!unit) return;
    ++suspciousThinkCount;
    // The third think, and each third one after it, looks the other way. Facing right at column
    // 40, it turns toward column 28.
    if (suspciousThinkCount % 3 == 2) {
        const int old = walkDirection;
        walkDirection = -walkDirection;
        QueueFace(unit->collumn - 12 * old, unit->row, 0.04f);
        QueueWait(0.5f);
    } else {
        QueueWait(0.4f + 0.7f * RandomValue());
    }
    AddAction(EnemyActionType::LookForEnemy, 0.1f);
}

void GoliathMechAI::LookForEnemy() {
    if (!unit) return;
    int seen = -1;
    if (PlayerQueries::CanSeePlayer(unit->x, unit->y, FacingDirection(),
                                    static_cast<float>(sightRangeX),
                                    static_cast<float>(sightRangeY), seen)) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(seen);
        FullyAlert(p.x, p.y, seen);
    }
    // It wakes as soon as it comes on screen, seen or not.
    if (mentalState != MentalState::Alerted &&
        CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y, -16.0f, -16.0f)) {
        const int p = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 10000.0f, 10000.0f);
        if (p >= 0) {
            // Set before the broadcast, which sends nothing while the number is negative.
            seenEnemyNum = p;
            BroadcastTarget();
            mentalState = MentalState::Alerted;
        }
    }
}

// An alerted mech does not forget while a player is within 200 units on both axes; it switches to
// that player instead.
void GoliathMechAI::ForgetPlayer() {
    if (mentalState == MentalState::Alerted && AnyHeroAlive() && unit) {
        const int p = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 200.0f, 200.0f);
        if (p >= 0) {
            seenEnemyNum = p;
            return;
        }
    }
    TankPolyAI::ForgetPlayer();
}

void GoliathMechAI::Land() {
    if (!landed) {
        landed = true;
        Reassess();
    }
    // Keeps the first positive height it lands at. Later landings on higher ground leave it alone,
    // so leaps are still measured from the original floor.
    if (originalGroundHeight <= 0.0f && unit) originalGroundHeight = unit->y;
    StopStomping();
}

// Touching ground during a hover or stomp ends that action, so the next one in the queue can
// begin. The base class's landing runs only when neither is at the head.
void GoliathMechAI::StopStomping() {
    if (!actionQueue.empty()) {
        const EnemyActionType head = actionQueue.front()->type;
        if (head == EnemyActionType::Stomp || head == EnemyActionType::Hover) {
            actionQueue.erase(actionQueue.begin());
            hasActionQueueChanged = true;
            return;
        }
    }
    TankPolyAI::Land();
}

void GoliathMechAI::DoAlertedThink() {
    if (!unit) return;
    if (!AnyHeroAlive()) {
        seenEnemyNum = -1;
        DoIdleThink();
        return;
    }
    if (seenEnemyNum < 0) {
        seenEnemyNum = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 10000.0f, 10000.0f);
        BroadcastTarget();
        if (seenEnemyNum < 0) {
            DoIdleThink();
            return;
        }
    }
    const bool onTop = IsPlayerOnTopOfMe();
    switch (patternType) {
        case MechAIPattern::None:
            patternType = MechAIPattern::Bombardment;
            patternIndex = 0;
            QueueWait(0.25f);
            break;
        case MechAIPattern::Stomping:
            if (onTop) {
                AddAction(EnemyActionType::UseSpecial2, 0.4f);
                QueueWait(2.0f);
            } else {
                StompStep();
            }
            break;
        case MechAIPattern::Bombardment:
            if (onTop) {
                AddAction(EnemyActionType::UseSpecial2, 0.4f);
                QueueWait(1.3f);
                break;
            }
            // The turn is queued while the argument is worked out, so it comes before this wait,
            // and the shot follows both.
            QueueWait(CheckThinkTurnaround() ? 1.3f : 0.5f);
            AddAction(EnemyActionType::Fire, attackTime);
            QueueWait(1.5f);
            patternType = MechAIPattern::Stomping;
            patternIndex = 0;
            break;
        case MechAIPattern::FrontAssault:
            if (onTop) {
                AddAction(EnemyActionType::UseSpecial2, 0.4f);
                QueueWait(0.5f);
                lastGrenadeDropTime = static_cast<float>(engine::Time::time());
            } else {
                CheckThinkTurnaround();
                AddAction(EnemyActionType::UseSpecial3, 0.2f * specialUseTime);
                QueueWait(0.8f * specialUseTime);
            }
            patternType =
                UnitIsAboveHalfHealth() ? MechAIPattern::Bombardment : MechAIPattern::Stomping;
            patternIndex = 0;
            break;
    }
}

void GoliathMechAI::StompStep() {
    const engine::Vector3 heroPos = PlayerQueries::GetPlayerPos(seenEnemyNum);
    const GridPointPtr p = Map::GetGridPoint(heroPos);
    const bool above = UnitIsAboveHalfHealth();
    walkDirection = p->collumn - unit->collumn >= 0 ? 1 : -1;
    if (!above) {
        AddAction(EnemyActionType::FacePoint, *p, 0.3f);
        AddAction(EnemyActionType::Fire, 0.4f);
        QueueWait(1.0f);
    }
    // With the hero 20 columns to the right, d is 8 above half health and 16 otherwise.
    const int reach = above ? 8 : 16;
    const int d = std::clamp(p->collumn - unit->collumn, -reach, reach);
    // Within two columns of the range's end, with the hero on that side or in the same column, a
    // leap would gain nothing, so rockets are called instead.
    if ((d <= 0 && unit->collumn <= minCollumn + 2) ||
        (d >= 0 && unit->collumn >= maxCollumn - 2)) {
        int rain = p->collumn;
        if (d > 0) rain = maxCollumn + 9;
        if (d < 0) rain = minCollumn - 9;
        RocketRain(rain);
    } else {
        const int groundRow = Map::GetRow(originalGroundHeight + 1.0f);
        // The leap has three legs: rise, cross over, drop. Both hover targets are fixed now, so
        // from ground row 10 the mech rises to row 15 and then crosses at row 16. The clamp keeps
        // the landing column inside the walking range.
        AddAction(EnemyActionType::Hover, GridPoint(unit->collumn, groundRow + 5));
        if (!above) AddAction(EnemyActionType::Fire, 0.4f);
        AddAction(EnemyActionType::Hover,
                  GridPoint(std::clamp(unit->collumn + d, minCollumn, maxCollumn), unit->row + 6));
        AddAction(EnemyActionType::Stomp, 2.0f);
        QueueWait(0.2f);
    }
    if (above)
        patternType = mech && mech->CanFrontAssault() ? MechAIPattern::FrontAssault
                                                      : MechAIPattern::Bombardment;
    else
        patternType = MechAIPattern::Stomping;
    ++patternIndex;
}

// Runs on the owner alone, since the spawn itself goes over the network. The 112 taken off is
// seven cells, which centres the spread: for column 50, draws of 0 and 14 give x = 688 and 912
// around 800. The staggered heights bring the rockets down one after another, and they count from
// startY, so a mech in mid-leap does not shift them.
void GoliathMechAI::RocketRain(int collumn) {
    if (!IsMine()) return;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    engine::GameObject* prefab = e ? e->FindTemplate(rocketBombardmentPrefab) : nullptr;
    if (!prefab) return;
    for (float up : {420.0f, 720.0f, 1020.0f, 1320.0f}) {
        const int r = RandomInt(0, 14);
        const float rx = 16.0f * static_cast<float>(collumn + r) - 112.0f;
        if (ProjectileController::SpawnProjectileOverNetwork(
                *prefab, mech.get(), rx, startY + up, 0.0f, -300.0f, false, -1, false, true, 0.0f))
            ++rainRocketsMade;
    }
}

void GoliathMechAI::GetInput(UnitBrainButtons& b) {
    if (actionQueue.empty()) {
        b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
        b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
        return;
    }
    const ActionObject& head = *actionQueue.front();
    if (head.type == EnemyActionType::Stomp) {
        b.left = b.right = b.up = b.buttonJump = b.fire = false;
        b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = false;
        b.usingSpecial4 = b.down = true;
        return;
    }
    if (head.type == EnemyActionType::Hover) {
        b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
        b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = false;
        b.usingSpecial4 = true;
        if (!head.gridPoint || !unit) return;
        const GridPoint& g = *head.gridPoint;
        // One direction at a time, climbing first so that the mech gains height before it moves
        // sideways. Down comes last, once the column matches.
        if (unit->row < g.row)
            b.up = true;
        else if (g.collumn < unit->collumn)
            b.left = true;
        else if (g.collumn > unit->collumn)
            b.right = true;
        else if (g.row < unit->row)
            b.down = true;
        return;
    }
    TankPolyAI::GetInput(b);
}
