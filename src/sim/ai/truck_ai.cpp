/*
 * Each truck is a small state machine timed by the think counter, with a separate query that turns
 * the present state into buttons. Update stores the frame time and lets the owner think once the
 * counter falls below zero; a think picks the next state and the wait before the following one.
 * The movement query drives within the surveyed extent and, in the shooting state, adds fire
 * presses timed by the stored frame time, so it expects one call per Update.
 */
#include "ai/truck_ai.hpp"

#include <algorithm>
#include <cmath>

#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/registry.hpp"
#include "players/player_queries.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(TruckAIBase) {}
KAVOX_REGISTER(MooktruckAI) {}
KAVOX_REGISTER(DrillCarrierAI) {}
KAVOX_REGISTER(MookArtilleryTruckAI) {}

namespace {
using S = EnemyActionState;
}  // namespace

void TruckAIBase::Start() {
    TankAI::Start();
    // These are set after the family's start, so they stand whatever that step chose.
    walkDirection = -1;
    thinkState = moveAtStart ? S::Moving : S::Idle;
}

void TruckAIBase::Update() {
    t = engine::Time::deltaTime();
    thinkCounter -= t;
    if (thinkCounter < 0.0f && IsMine()) Think_Networked();
}

bool TruckAIBase::BeginThink() {
    if (!tank) return false;
    if (tank->health < 1) {
        SetEnabled(false);
        return false;
    }
    // The half second is added, not set, so an overshoot carries over: a counter at -0.02 becomes
    // 0.48. A Wait later in the same think replaces the sum. In the editor the counter still
    // advances, but the think ends here.
    thinkCounter += 0.5f;
    ++thinkCount;
    return !Map::State().isEditing;
}

bool TruckAIBase::SortOfVisible(float x, float y, float bufX, float bufY, float& dx, float& dy) {
    CameraFeedback& cam = CameraFeedback::Get();
    // The offsets are signed and stay 0 on an axis that is inside: with the left limit at 100, x =
    // 60 gives dx = -40.
    dx = dy = 0.0f;
    if (cam.IsItSortOfVisible(x, y, bufX, bufY)) return true;
    const float minX = cam.MinX() - bufX, maxX = cam.MaxX() + bufX;
    const float minY = cam.MinY() - bufY, maxY = cam.MaxY() + bufY;
    if (x < minX) dx = x - minX;
    if (x > maxX) dx = x - maxX;
    if (y < minY) dy = y - minY;
    if (y > maxY) dy = y - maxY;
    return false;
}

bool TruckAIBase::NearScreenOrWait() {
    float dx = 0.0f, dy = 0.0f;
    if (SortOfVisible(TankX(), TankY() + 16.0f, 48.0f, 12.0f, dx, dy)) return true;
    // The larger distance sets the pause: 200 units outside the widened view gives 200 * 0.007 +
    // 0.05 = 1.45 s.
    Wait(std::max(std::abs(dx), std::abs(dy)) * 0.007f + 0.05f);
    return false;
}

void TruckAIBase::ForgetPlayer() {
    isAwareOfPlayer = false;
    Wait(0.1f);
    thinkCount = -1;
    RestartQuestionBubble_Networked();
    // Measuring again also replaces the nearer left limit that the artillery truck sets where it
    // meets a player.
    CheckNearbyBlocks();
    seenPlayerNum = -1;
}

void TruckAIBase::CheckNearbyBlocks() {
    int r = 0, c = 0;
    if (!GroundCell(r, c)) return;
    const float x = TankX();
    auto floorNoWall = [&](int cc) {
        return Map::IsBlockSolid(cc, r - 1) && !Map::IsBlockSolid(cc, r);
    };
    // To the left the truck's body needs room above the next cell as well.
    int n = 0;
    for (int i = 3; i <= LeftStepLimit(); ++i) {
        if (!floorNoWall(c - i) || Map::IsBlockSolid(c - i - 1, r + 2)) break;
        ++n;
    }
    // One step is granted beyond those counted: n = 4 puts the limit 80 units to the left, and n =
    // 0 still leaves 16.
    xMin = x - 16.0f * static_cast<float>(n + 1);
    // To the right the first two steps must both be open, or the extent ends at the truck itself.
    // Up to three more are counted, so an open side reaches 16 to 64 units.
    if (!floorNoWall(c + 1) || !floorNoWall(c + 2)) {
        xMax = x;
    } else {
        int m = 0;
        for (int i = 3; i <= 5 && floorNoWall(c + i); ++i) ++m;
        xMax = x + 16.0f * static_cast<float>(m + 1);
    }
}

void TruckAIBase::GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft,
                                  bool& fireRight, bool& special) {
    left = right = fire = fireLeft = fireRight = special = false;
    if (Map::State().isEditing) return;
    Drive(left, right);
}

// ---- the troop truck ----

void MooktruckAI::Think() {
    if (!BeginThink()) return;
    switch (thinkState) {
        case S::Idle:
            if (NearScreenOrWait()) {
                Wait(0.5f);
                thinkCount = -1;
                thinkState = S::Moving;
            }
            break;
        case S::Moving:
            if (TankX() < xMin + 6.0f) {
                thinkState = S::Shooting;
                Wait(2.1f);
            } else if (PlayerQueries::IsPlayerNearby(TankX(), TankY(), Facing(), tankSightXRange,
                                                     tankSightYRange)) {
                isAwareOfPlayer = true;
                thinkState = S::Shooting;
                Wait(2.5f);
            } else {
                Wait(0.5f);
                thinkCount = -1;
            }
            break;
        // This think comes when the unloading wait has run out. Sleeping has no case here, so
        // later thinks change nothing; DepositMooks can still set the shooting state again.
        case S::Shooting:
            thinkState = S::Sleeping;
            break;
        default:
            break;
    }
}

void MooktruckAI::GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft,
                                  bool& fireRight, bool& special) {
    TruckAIBase::GetTankMovement(left, right, fire, fireLeft, fireRight, special);
    if (Map::State().isEditing || thinkState != S::Shooting) return;
    mookCounter += t;
    // The counter starts at 0, so the first press falls on the first frame of unloading and the
    // rest follow 0.6 s apart: a stop of 2.1 s gives four, at about 0, 0.6, 1.2 and 1.8 s.
    if (mookCounter > 0.0f) {
        mookCounter -= 0.6f;
        fire = true;
    }
}

// ---- the artillery truck ----

void MookArtilleryTruckAI::Think() {
    if (!BeginThink()) return;
    const float x = TankX(), y = TankY();
    switch (thinkState) {
        case S::Idle:
            if (!NearScreenOrWait()) break;
            if (x < xMin + 6.0f) {
                StartShooting();
            } else {
                Wait(0.5f);
                thinkCount = -1;
                thinkState = S::Moving;
            }
            break;
        case S::Moving: {
            if (x < xMin + 6.0f) {
                StartShooting();
                break;
            }
            float dx = 0.0f, dy = 0.0f;
            // The negative buffer narrows the view: the truck looks for players only once it is 12
            // units inside the screen's sides.
            if (SortOfVisible(x, y, -12.0f, 32.0f, dx, dy)) {
                if (PlayerQueries::IsPlayerNearby(x, y, Facing(), tankSightXRange, tankSightYRange,
                                                  seenPlayerNum)) {
                    isAwareOfPlayer = true;
                    StartShooting();
                    // With the limit pulled in to where it stands, the next idle think finds x <
                    // xMin + 6 and goes straight back to shooting instead of driving on.
                    xMin = x;
                    break;
                }
                if (PlayerQueries::IsPlayerNearby(x, y, 1, 0.6f * tankSightXRange, tankSightYRange,
                                                  seenPlayerNum)) {
                    moveRight1Frame = true;
                    isAwareOfPlayer = true;
                    StartShooting();
                    xMin = x;
                    break;
                }
            }
            Wait(0.25f);
            thinkCount = -1;
            break;
        }
        case S::Shooting:
            Wait(0.4f);
            thinkState = S::Idle;
            break;
        default:
            break;
    }
}

void MookArtilleryTruckAI::StartShooting() {
    const float x = TankX(), y = TankY();
    const int facing = Facing();
    float dx = 0.0f, dy = 0.0f;
    // Before its first shot the truck must be 24 units inside the screen's sides; after that the
    // screen no longer matters. Any failed condition below falls through to idle and another try
    // in half a second.
    if (hasAlreadyFired || SortOfVisible(x, y, -24.0f, 32.0f, dx, dy)) {
        int seen = -1;
        // The look starts 16 units behind the truck, so a player right beside it still counts as
        // ahead.
        if (PlayerQueries::IsPlayerThisWay(x - 16.0f * static_cast<float>(facing), y, facing,
                                           seen)) {
            const engine::Vector3 p = PlayerQueries::GetPlayerPos(seen);
            if (p.x >= 0.0f) {
                seenPlayerNum = seen;
                if (tank) tank->SetTargetPlayerNum(seen, p);
                thinkState = S::Shooting;
                // Eight seconds is the upper bound of a volley; the movement query shortens it
                // once three shots are counted.
                Wait(8.0f);
                fireCount = 0;
                return;
            }
        }
    }
    thinkState = S::Idle;
    Wait(0.5f);
}

void MookArtilleryTruckAI::GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft,
                                           bool& fireRight, bool& special) {
    TruckAIBase::GetTankMovement(left, right, fire, fireLeft, fireRight, special);
    if (Map::State().isEditing || thinkState != S::Shooting) return;
    fireCounter += t;
    if (fireCounter <= 0.0f) return;
    fireCounter -= 0.6f;
    if (fireCount < 3) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(seenPlayerNum);
        const float x = TankX();
        // The product is positive when the player is ahead: facing -1 at x = 300 with the player
        // at 260 gives 40. A player who has slipped behind is not passed on as a new target.
        const bool onFacingSide = (p.x - x) * static_cast<float>(Facing()) >= 0.0f;
        if (p.x >= 0.0f && onFacingSide && tank) tank->SetTargetPlayerNum(seenPlayerNum, p);
        fire = true;
        // A press counts as a shot only when the tank can fire, so presses it cannot answer do not
        // use up the three.
        if (tank && tank->CanFire()) {
            hasAlreadyFired = true;
            ++fireCount;
        }
    } else if (thinkCounter > 1.0f) {
        thinkCounter = 1.0f;
    }
}
