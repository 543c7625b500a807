/*
 * Flies the helicopter through repeated attack runs inside a box measured around its start.
 * CheckKopterExtents fills the box; DoAlertedThink then advances kopterPattern and queues moves to
 * the box's ends. RunQueue removes a move on arrival, while GetInput turns the front order into
 * buttons and adds the bombs. Think passes a changed pattern to the other peers, whose GetInput
 * needs it to know when bombs fall.
 */
#include "ai/mookopter_poly_ai.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(MookopterPolyAI) {
    // The cycle's step comes from the brain's owner (the host for the level's
    // helicopters).
    AllowedRPC(t, "SyncPattern", &MookopterPolyAI::SyncPattern, RpcRule::OwnerOnly);
}

namespace {

// The most that one frame takes off bombDelay: a slow frame of 0.2 s counts as 0.0334 s.
constexpr float kMaxT = 0.0334f;
// The seconds a pass across flies before its first bomb.
constexpr float kPassBombDelay = 0.5f;

int GroundMask() {
    return engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
}

// The height of the ground hit by a ray straight down from (x, y), or nothing.
bool Down(float x, float y, float length, float& hitY) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, y, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, length, GroundMask()))
        return false;
    // Written on a hit only, so callers must test the result before they use the height.
    hitY = hit.point.y;
    return true;
}

bool Across(float x, float y, int direction, float length, float& hitX) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, y, 0.0f}, {static_cast<float>(direction), 0.0f, 0.0f}, hit,
                                  length, GroundMask()))
        return false;
    hitX = hit.point.x;
    return true;
}

}  // namespace

void MookopterPolyAI::InitialSetup() {
    // Not the tank's first turn to the left: it keeps the facing it came with.
    FindTank();
    PolymorphicAI::InitialSetup();
    if (!measured) CheckKopterExtents();
}

void MookopterPolyAI::Update() {
    // Catches the case where the setup ran in the editor: measured stayed false there, so the box
    // is taken once editing ends.
    if (!measured && unit && !Map::State().isEditing) CheckKopterExtents();
    TankPolyAI::Update();
    bombDelay -= std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT);
}

void MookopterPolyAI::CheckKopterExtents() {
    if (!unit) return;
    if (Map::State().isEditing) {
        checkBlocksAfterEdit = true;
        return;
    }
    checkBlocksAfterEdit = false;
    measured = true;
    const float X = unit->x, Y = unit->y;
    // All limits hang on the start: at x = 1000 the box runs from 840 to 1160, the left dive needs
    // a hero left of 1128 and the right dive one right of 808.
    startX = X;
    startY = Y;
    xMin = startX - 160.0f;
    xMax = startX + 160.0f;
    xMaxDescending = startX + 128.0f;
    xMinDescending = startX - 192.0f;
    // The ground under the start.
    groundHeight = startY;
    float h = 0.0f;
    // The middle ray replaces the start height even with a lower one; the two side rays can only
    // raise the result. With no hit the start height stands.
    if (Down(X, Y + 16.0f, 64.0f, h)) groundHeight = h;
    for (float dx : {-16.0f, 16.0f})
        if (Down(X + dx, Y + 16.0f, 64.0f, h)) groundHeight = std::max(groundHeight, h);
    // Walls keep it 64 away.
    for (float up : {42.0f, 56.0f, 64.0f, 80.0f, 96.0f, 112.0f})
        if (Across(X, groundHeight + up, -1, 224.0f, h)) xMin = std::max(xMin, h + 64.0f);
    // The 224 is the 160 of flight plus the 64 of clearance, so a wall that matters is in reach.
    // From x = 1000 a wall at 1100 pulls xMax in to 1036.
    for (float up : {42.0f, 56.0f, 64.0f, 80.0f, 96.0f, 112.0f})
        if (Across(X, groundHeight + up, 1, 224.0f, h)) xMax = std::min(xMax, h - 64.0f);
    // In a gap narrower than 128 the ends cross: walls at 950 and 1050 give 1014 and 986. Both
    // ends then become X, and it only rises and sinks on the spot.
    if (xMax < xMin) xMin = xMax = X;
    // The floor under each end.
    const float top = groundHeight + 64.0f;
    // Stands for an end where no ray finds a floor, as over a pit.
    xMinMinHeight = xMaxMinHeight = groundHeight - 48.0f;
    if (Down(xMin, top, 64.0f, h)) xMinMinHeight = h + 28.0f;
    if (Down(xMin + 16.0f, top, 90.0f, h) && h + 24.0f > xMinMinHeight) xMinMinHeight = h + 28.0f;
    // The highest floor near the end counts, so the body clears steps beside it: floors at 100 and
    // 116 give a lowest height of 144.
    for (float dx : {-16.0f, -24.0f, 24.0f, 36.0f, -36.0f, 48.0f, -48.0f})
        if (Down(xMin + dx, top, 90.0f, h)) xMinMinHeight = std::max(xMinMinHeight, h + 28.0f);
    if (Down(xMax, top, 90.0f, h)) xMaxMinHeight = h + 28.0f;
    for (float dx : {-16.0f, 16.0f, 24.0f, -24.0f, -36.0f, 36.0f, -48.0f, 48.0f})
        if (Down(xMax + dx, top, 90.0f, h)) xMaxMinHeight = std::max(xMaxMinHeight, h + 28.0f);
    // Each top lies at least 32 above its own low, 16 above the other end's low and 128 above the
    // ground. With ground 100 and lows 128 and 220, the tops are 236 on the left and 252 on the
    // right.
    xMinMaxHeight = std::max({xMinMinHeight + 32.0f, xMaxMinHeight + 16.0f, groundHeight + 128.0f});
    xMaxMaxHeight = std::max({xMaxMinHeight + 32.0f, xMinMinHeight + 16.0f, groundHeight + 128.0f});
}

void MookopterPolyAI::Think() {
    // The base Think may run DoAlertedThink, which changes the pattern, so the old value is kept
    // to send real changes only.
    const KopterPattern before = kopterPattern;
    TankPolyAI::Think();
    if (kopterPattern != before && IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SyncPattern"), false,
                        static_cast<int>(kopterPattern));
}

void MookopterPolyAI::SyncPattern(int pattern) {
    // Checked while still an int, so that no value outside the cycle is cast and stored.
    if (pattern < 0 || pattern > static_cast<int>(KopterPattern::Restart)) return;
    kopterPattern = static_cast<KopterPattern>(pattern);
}

void MookopterPolyAI::OrdersStarted() {
    // The cycle's step came with the queue (it leaves with the batch before the
    // queue is due). Only the owner thinks, so only it set the delay when it
    // chose the pass; every peer counts it again from here.
    if (kopterPattern == KopterPattern::MovingLeft || kopterPattern == KopterPattern::MovingRight)
        bombDelay = kPassBombDelay;
}

void MookopterPolyAI::DoIdleThink() {
    if (!unit) return;
    walkDirection = Facing();
    QueueWait(0.3f);
    QueueLook();
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastTurnTime > 1.2f) {
        lastTurnTime = now;
        // The point lies 10 columns behind it: in column 30 facing right that is 20, for which
        // GetInput presses left until it has turned.
        QueueFace(unit->collumn - 10 * Facing(), unit->row);
    }
}

void MookopterPolyAI::QueueDive(float endX, float lowest, float highest, float heroX, float heroY) {
    // The limits are put in order first because std::clamp needs low <= high. A hero at 90 under a
    // box from 128 to 236 is attacked from 128.
    const float y = std::clamp(heroY, std::min(lowest, highest), std::max(lowest, highest));
    AddAction(EnemyActionType::Move, GridPoint(Map::GetCollumn(endX), Map::GetRow(y)));
    QueueFace(Map::GetCollumn(heroX), unit->row);
    QueueWait(0.6f);
    AddAction(EnemyActionType::Fire);
    QueueWait(1.3f);
}

void MookopterPolyAI::DoAlertedThink() {
    if (!unit) return;
    walkDirection = Facing();
    // Advanced before the switch, so each case sees the step it is to fly; a case that cannot run
    // sets the pattern back.
    kopterPattern = static_cast<KopterPattern>(static_cast<int>(kopterPattern) + 1);
    const float X = unit->x, Y = unit->y;
    const int nearest = PlayerQueries::GetActualNearestPlayer(X, Y, static_cast<float>(sightRangeX),
                                                              static_cast<float>(sightRangeY));
    if (nearest >= 0) seenEnemyNum = nearest;
    // With no hero known its own position stands in, and a dive then keeps to its own height as
    // far as the box allows.
    float xPos = X, yPos = Y;
    if (seenEnemyNum >= 0) PlayerQueries::GetPlayerPos(seenEnemyNum, xPos, yPos);
    switch (kopterPattern) {
        case KopterPattern::MovingLeft:
            bombDelay = kPassBombDelay;
            AddAction(EnemyActionType::Move, GridPoint(Map::GetCollumn(xMin), unit->row));
            QueueWait(0.2f);
            break;
        case KopterPattern::DescendingLeft:
            if (xPos < xMaxDescending) {
                QueueDive(xMin, xMinMinHeight, xMinMaxHeight, xPos, yPos);
            } else {
                // The hero is too far right for this dive. Going back one step makes the next
                // think try the dive again after the wait, and GetInput drops no bombs while a
                // Wait is in front.
                kopterPattern = KopterPattern::MovingLeft;
                QueueWait(1.0f);
            }
            break;
        case KopterPattern::AscendingLeft:
            QueueDive(xMin, xMinMinHeight, xMinMaxHeight, xPos, yPos);
            // The climb goes to three quarters of the top height itself, not of the span between
            // low and top: a top of 236 gives 177.
            AddAction(EnemyActionType::Move,
                      GridPoint(Map::GetCollumn(xMin), Map::GetRow(0.75f * xMinMaxHeight)));
            QueueWait(1.0f);
            break;
        case KopterPattern::MovingRight:
            bombDelay = kPassBombDelay;
            AddAction(EnemyActionType::Move,
                      GridPoint(Map::GetCollumn(xMax), Map::GetRow(0.75f * xMaxMaxHeight)));
            QueueWait(0.2f);
            break;
        case KopterPattern::DescendingRight:
            // The mirror of the left side: a hero at or left of xMinDescending holds the dive
            // back, a second at a time.
            if (xPos > xMinDescending) {
                QueueDive(xMax, xMaxMinHeight, xMaxMaxHeight, xPos, yPos);
            } else {
                kopterPattern = KopterPattern::MovingRight;
                QueueWait(1.0f);
            }
            break;
        case KopterPattern::AscendingRight:
            QueueDive(xMax, xMaxMinHeight, xMaxMaxHeight, xPos, yPos);
            AddAction(EnemyActionType::Move,
                      GridPoint(Map::GetCollumn(xMax), Map::GetRow(0.75f * xMaxMaxHeight)));
            QueueWait(1.0f);
            break;
        default:
            // Ends the round: nothing is queued here, and the next think steps on from Hovering.
            kopterPattern = KopterPattern::Hovering;
            break;
    }
}

void MookopterPolyAI::RunQueue() {
    if (!unit || unit->health < 1 || actionQueue.empty()) return;
    ActionPtr head = actionQueue.front();
    if (!head) return;
    // Only moves are handled here; the timing of other orders is left to the tank's brain.
    if (head->type != EnemyActionType::Move) {
        TankPolyAI::RunQueue();
        return;
    }
    walkDirection = Facing();
    if (!head->gridPoint) {
        // A move without a point could never arrive and would block the queue for good.
        actionQueue.erase(actionQueue.begin());
        return;
    }
    // A move ends within 4 of its point on both axes: no time-out, no path.
    if (std::abs(unit->x - GetTargetX(*head->gridPoint)) < 4.0f &&
        std::abs(unit->y - GetTargetY(*head->gridPoint)) < 4.0f)
        actionQueue.erase(actionQueue.begin());
}

void MookopterPolyAI::GetInput(UnitBrainButtons& b) {
    // Cleared at each call, so a button stays down only as long as the order in front asks for it.
    b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
    b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
    if (actionQueue.empty() || !unit) return;
    const ActionObject& head = *actionQueue.front();
    using T = EnemyActionType;
    switch (head.type) {
        case T::Move: {
            if (!head.gridPoint) break;
            // The buttons let go within 2 of the goal while RunQueue accepts 4 on both axes. The
            // press range must stay the smaller one, or it could stop short and the move would
            // never end.
            const float tx = GetTargetX(*head.gridPoint), ty = GetTargetY(*head.gridPoint);
            // One axis at a time: height first.
            if (std::abs(ty - unit->y) > 2.0f) {
                b.up = unit->y < ty;
                b.down = unit->y > ty;
            } else if (std::abs(tx - unit->x) > 2.0f) {
                b.left = unit->x > tx;
                b.right = unit->x < tx;
            }
            break;
        }
        case T::FacePoint:
            if (!head.gridPoint) break;
            // Pressed only while it still faces the other way, so the button is released once it
            // has turned and it does not fly on toward the point.
            b.left = head.gridPoint->collumn < unit->collumn && Facing() > 0;
            b.right = head.gridPoint->collumn > unit->collumn && Facing() < 0;
            break;
        case T::Fire:
            b.fire = true;
            break;
        case T::UseSpecial:
            b.usingSpecial = true;
            break;
        case T::UseSpecial2:
            b.usingSpecial2 = true;
            break;
        case T::UseSpecial3:
            b.usingSpecial3 = true;
            break;
        case T::UseSpecial4:
            b.usingSpecial4 = true;
            break;
        default:
            break;
    }
    // Bombs fall on the passes across, not while it waits.
    if ((kopterPattern == KopterPattern::MovingLeft ||
         kopterPattern == KopterPattern::MovingRight) &&
        head.type != T::Wait && bombDelay <= 0.0f)
        b.usingSpecial = true;
}
