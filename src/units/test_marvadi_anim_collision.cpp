// The character controller against the block grid: ground, floor, walls,
// ceilings, ledges, block pushes and ducking.

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/test_marvadi_anim.hpp"

namespace {
constexpr int kGround = GridProbe::Ground;
using GridProbe::Hit;

void SendStepOn(const std::optional<Hit>& hit, TestMarvadiAnim& unit) {
    if (hit && hit->block != nullptr) hit->block->gameObject().SendMessage("StepOn", &unit);
}
}  // namespace

// Holding down takes platforms out of the mask, which is how a unit drops through them.
int TestMarvadiAnim::GetGroundLayer() const {
    return kGround | (down ? 0 : GridProbe::Platform);
}

// Returns the height of the highest footing found below the unit, or -200 when there is none, and
// notes the block it stands on.
float TestMarvadiAnim::GetGroundHeightGround() {
    blockCurrentlyStandingOn = nullptr;
    float r = x + feetWidth, l = x - feetWidth;
    // Narrow feet are trimmed on the trailing side. With a feetWidth of 4 at x 100 and moving
    // right, the probe spans 97 to 104, so the unit leaves an edge a little sooner.
    if (feetWidth <= 7.0f) {
        if (xI < 0.0f) r = x + 0.75f * feetWidth;
        if (xI > 0.0f) l = x - 0.75f * feetWidth;
    }
    // The probe grows with the fall so that a fast drop cannot skip the floor: yI -300 over 0.02
    // seconds gives a = -12 and a length of 76. Footing above y + a counts as stood on.
    float a = yI * t - 6.0f;
    float d = yI > 0.0f ? 64.0f : 64.0f - a;
    float h = -200.0f;
    auto hit = GridProbe::BoxDown((l + r) / 2.0f, y + 12.0f, std::abs(r - l) / 2.0f, 4.0f, d,
                                  GetGroundLayer());
    if (hit && hit->point.y > -200.0f) {
        h = hit->point.y;
        if (h > y + a) AssignGroundTransform(*hit);
    }
    // Ladder tops carry a unit that is not on the ladder itself.
    if (!Map::IsBlockLadder(x, y + 8.0f) && !down && health > 0) {
        float R = Map::IsBlockLadder(x + (xI > 0.0f ? feetWidth : feetWidth / 2.0f), y + 4.0f)
                      ? x
                      : x + (xI > 0.0f ? 4.0f : 2.0f);
        float L = Map::IsBlockLadder(x - (xI < 0.0f ? feetWidth : feetWidth / 2.0f), y + 4.0f)
                      ? x
                      : x - (xI < 0.0f ? 4.0f : 2.0f);
        // A side whose neighbouring spot is itself a ladder is drawn in to the centre. When both
        // are, the box would have no width, so a single ray is used.
        auto top = R != L ? GridProbe::BoxDown((L + R) / 2.0f, y + 12.0f, std::abs(R - L) / 2.0f,
                                               4.0f, d, GridProbe::Ladder)
                          : GridProbe::Down((L + R) / 2.0f, y + 8.0f, d, GridProbe::Ladder);
        // A ladder top replaces the block ground only when it is higher.
        if (top && top->point.y > h) {
            h = top->point.y;
            if (h > y - 32.0f) AssignGroundTransform(*top);
        }
    }
    return h;
}

void TestMarvadiAnim::AssignGroundTransform(const Hit& hit) {
    blockCurrentlyStandingOn = hit.block;
    groundTransform = hit.block != nullptr ? &hit.block->transform() : nullptr;
}

// Each centre ray starts 14 up and is 16 long, so footing up to 2 below y still counts. A non-zero
// xOffset adds one more ray that reaches 3 below.
bool TestMarvadiAnim::CanTouchGround(float xOffset) {
    int layer = GetGroundLayer();
    for (float dx : {0.0f, -3.0f, 3.0f})
        if (GridProbe::Down(x + dx, y + 14.0f, 16.0f, layer)) return true;
    if (xOffset != 0.0f && GridProbe::Down(x + xOffset, y + 12.0f, 15.0f, layer)) return true;
    if (!Map::IsBlockLadder(x, y) && !down) {
        for (float dx : {0.0f, -3.0f})
            if (GridProbe::Down(x + dx, y + 14.0f, 16.0f, GridProbe::Ladder)) return true;
        if (xOffset != 0.0f && !Map::IsBlockLadder(x + xOffset, y) &&
            GridProbe::Down(x + xOffset, y + 12.0f, 15.0f, GridProbe::Ladder))
            return true;
    }
    return false;
}

// Shortens the vertical step so that it ends on the floor, and returns whether it did. At y 50
// with a step of -6 and ground at 47, the step becomes -3.
bool TestMarvadiAnim::ConstrainToFloor(float& yIT_) {
    if (y + yIT_ > groundHeight) {
        // Closes a gap of less than 2 when the unit is not moving vertically.
        if (yIT_ == 0.0f && y - groundHeight > 0.0f && y - groundHeight < 2.0f) y = groundHeight;
        return false;
    }
    ActionState s = actionState();
    if ((s == ActionState::Jumping || s == ActionState::Dead || jumpingMelee) && !isInQuicksand)
        Land();
    else if (doingMelee)
        yI = 0.0f;
    yIT_ = groundHeight - y;
    return true;
}

void TestMarvadiAnim::Land() {
    jumpingMelee = false;
    graceJumping = false;
    timesKickedByMarvadiSinceLanding = 0;
    // Needs the landing speed, as does the StepOn test below, so yI is cleared only at the end.
    FallDamage(yI);
    StopAirDashing();
    lastLandTime = RealNow();
    if (health > 0) {
        // Equal means neither or both directions are held, so there is no way to run and the unit
        // comes to rest.
        if (left == right) {
            StopRolling();
            SetActionstateToIdle();
        } else {
            rollingTime = 0.0f;
            if (xI > 0.0f) xI += 100.0f;
            if (xI < 0.0f) xI -= 100.0f;
            SetActionState(ActionState::Running);
            // A dash goes on after landing if it was put off in the air, or if dash is held and
            // both direction taps are older than minDashTapTime.
            if (delayedDashing || (dashing && Now() - leftTapTime > minDashTapTime &&
                                   Now() - rightTapTime > minDashTapTime))
                StartDashing();
            hasDashedInAir = false;
        }
    }
    // Only a landing faster than 50 is reported to the blocks. A block under several of the three
    // rays gets the message once for each.
    if (yI < -50.0f)
        for (float dx : {0.0f, 6.0f, -6.0f})
            SendStepOn(GridProbe::Down(x + dx, y + 5.0f, 12.0f, kGround | GridProbe::Platform),
                       *this);
    yI = 0.0f;
}

void TestMarvadiAnim::DontSlipOverEdges() {
    int f = Facing();
    float px = f > 0 ? x + feetWidth : x - feetWidth;
    // Looks for ground under the leading foot. Finding any leaves the speeds alone; otherwise
    // forward speed is stopped, though a blast of 80 or more still carries the unit over the edge.
    if (GridProbe::Down(px, y + 5.0f, 8.0f, kGround | GridProbe::Ladder)) return;
    StopRolling();
    if (f > 0) {
        if (xI > 0.0f) xI = 0.0f;
        if (xIBlast > 0.0f && xIBlast < 80.0f) xIBlast = 0.0f;
    } else {
        if (xI < 0.0f) xI = 0.0f;
        if (xIBlast < 0.0f && xIBlast > -80.0f) xIBlast = 0.0f;
    }
}

void TestMarvadiAnim::WallCell() {
    // Cells are 16 wide and high. The two offsets differ, so x 40 and y 32 give column 3 and row
    // 3, while x 32 gives column 2.
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
}

void TestMarvadiAnim::PushBlockAt() {
    if (!canPushBlocks) return;
    ActionState s = actionState();
    if (s != ActionState::Running && s != ActionState::ClimbingLadder) return;
    // Only the owner moves the block; the other copies just show the pushing.
    if (IsMine()) Map::PushBlock(x, y + waistHeight, xI >= 0.0f ? 1.0f : -1.0f, width + 1.0f);
    AssignPushingTime();
}

void TestMarvadiAnim::AssignPushingTime() {
    pushingTime = 0.06f;
    StopRolling();
    rollingTime = 0.0f;
}

// Returns whether the unit now clings. It must be in the air, press towards the wall, be more than
// 6 above the ground, and not rise faster than maxWallClimbYI unless it is already climbing.
bool TestMarvadiAnim::WallCling(bool leftSide, float& yIT_, const Hit& wall) {
    bool holds = leftSide ? left : right;
    if (actionState() != ActionState::Jumping || !holds) return false;
    if (!(yI <= maxWallClimbYI || wallClimbing) || !canWallClimb) return false;
    if (!(y > groundHeight + 6.0f)) return false;
    wallClimbingWallTransform = wall.block != nullptr ? &wall.block->transform() : nullptr;
    // First contact only: the fall is halted and the block is told once, not on each frame of the
    // cling.
    if (!wasWallDragging) {
        if (yI < 0.0f) {
            yI = 0.0f;
            yIT_ = 0.0f;
        }
        if (wall.block != nullptr) wall.block->gameObject().SendMessage("StepOn", this);
        if (!wallClimbAnticipation && !usingSpecial) SetFrame(0);
        ChangeFrame();
    }
    // Holding up or jump keeps refilling the time that ConstrainToWalls counts down, which puts
    // off the slide.
    if (!wasWallDragging || up || buttonJump) wallDragTime = 0.2f;
    rollingTime = 0.0f;
    StopRolling();
    doubleJumpsLeft = 0;
    // The cling holds a unit still for a moment, then lets it slide slowly.
    if (wallDragTime > 0.0f && !canTouchCeiling) {
        yIT_ = std::max(yIT_, 0.0f);
        yI = std::max(yI, 0.0f);
    }
    // Limits the slide once the hold is over: a fall at -120 becomes -40.
    yI = std::max(yI, -40.0f);
    return true;
}

bool TestMarvadiAnim::StopAt(bool leftSide, const Hit& hit, float& xIT_, bool cling) {
    // Has to come before xI is cleared, because the push takes its direction from xI.
    PushBlockAt();
    bool holdsWallSide = leftSide ? left : right;
    xI = 0.0f;
    // A blast rebounds at 40 percent unless the unit presses towards the wall: -100 against the
    // left wall becomes 40.
    xIBlast = holdsWallSide ? 0.0f : (leftSide ? 1.0f : -1.0f) * 0.4f * std::abs(xIBlast);
    // Cuts the step to end exactly at the wall. At x 100 with a halfWidth of 6 and a wall at 108,
    // the step is 2.
    xIT_ = leftSide ? hit.point.x - (x - halfWidth) : hit.point.x - (x + halfWidth);
    SetWallDrag(cling);
    return true;
}

bool TestMarvadiAnim::ConstrainToWalls(float& yIT_, float& xIT_) {
    bool dashingWithBlast =
        dashing && ((left && !right && xIBlast <= 0.0f) || (right && !left && xIBlast >= 0.0f) ||
                    (!left && !right && xIBlast == 0.0f));
    // Blast speed fades by a factor of 1 - 4t, or 0.92 for a frame of 0.02 seconds. A dash that
    // agrees with the blast keeps it undamped.
    if (!dashingWithBlast) xIBlast *= 1.0f - 4.0f * t;
    // The old contact states are saved before the reset below, since WallCling and LedgeGrapple
    // compare with them to recognise a first contact.
    wasWallDragging = wallDrag;
    wasConstrainedLeft = constrainedLeft;
    wasConstrainedRight = constrainedRight;
    wallDragTime -= t;
    pushingTime -= t;
    canTouchLeftWalls = canTouchRightWalls = constrainedLeft = constrainedRight = false;
    // Fragile objects, doors and mobile barriers come with the level objects.
    WallCell();
    wasLedgeGrapple = ledgeGrapple;
    ledgeGrapple = false;

    enum Kind { Waist, Toe, Head };
    struct Probe {
        bool leftSide;
        Kind kind;
        float h;
    } probes[] = {
        {true, Waist, waistHeight},  {true, Toe, toeHeight},  {true, Head, headHeight - 3.0f},
        {false, Waist, waistHeight}, {false, Toe, toeHeight}, {false, Head, headHeight - 3.0f},
    };
    // The first probe that stops the unit ends the method, so the order of the table decides: left
    // before right, and on each side waist, toe, then head.
    for (const Probe& p : probes) {
        auto hit = p.leftSide ? GridProbe::Left(x + 2.0f, y + p.h, 31.0f, kGround)
                              : GridProbe::Right(x - 2.0f, y + p.h, 31.0f, kGround);
        if (!hit) continue;
        float hx = hit->point.x;
        // Touching reaches 4 further than stopping and only sets the flags. With x 100, halfWidth
        // 6 and a step of 3, a right wall below 113 is touched and one below 109 stops the unit.
        bool touch =
            p.leftSide ? hx > x - halfWidth - 4.0f + xIT_ : hx < x + halfWidth + 4.0f + xIT_;
        bool stop = p.leftSide ? hx > x - halfWidth + xIT_ : hx < x + halfWidth + xIT_;
        if (touch && p.kind != Head) (p.leftSide ? canTouchLeftWalls : canTouchRightWalls) = true;
        if (!stop) continue;

        int side = p.leftSide ? -1 : 1;
        bool holds = p.leftSide ? left : right;
        auto cellsAboveAndBelowSolid = [&] {
            return Map::IsBlockSolid(collumn + side, row - 1) &&
                   Map::IsBlockSolid(collumn + side, row + 1);
        };
        (p.leftSide ? constrainedLeft : constrainedRight) = true;
        // Getting here means that waist and toe on this side were free and only the head is
        // blocked, so ducking may let the unit through.
        if (p.kind == Head) {
            if (canDuck && cellsAboveAndBelowSolid()) StartDucking();
            return StopAt(p.leftSide, *hit, xIT_, false);
        }
        if (p.leftSide)
            HitLeftWall();
        else
            HitRightWall();
        StopAirDashing();
        bool ledge = false;
        if (actionState() == ActionState::Jumping && holds) {
            // A toe hit means the waist passed above the obstacle. For a waist hit, a second ray
            // near the head must find nothing, which shows that the wall ends below it.
            ledge =
                p.kind == Toe ||
                !(p.leftSide ? GridProbe::Left(x + 2.0f, y + headHeight - 6.0f, 31.0f, kGround)
                             : GridProbe::Right(x - 2.0f, y + headHeight - 6.0f, 23.0f, kGround));
        }
        if (ledge) {
            if (!down && canLedgeGrapple)
                LedgeGrapple(p.kind == Toe ? p.leftSide || left : left,
                             p.kind == Toe ? !p.leftSide || right : right, halfWidth, headHeight);
            if (cellsAboveAndBelowSolid()) StartDucking();
            rollingTime = 0.0f;
            return StopAt(p.leftSide, *hit, xIT_, false);
        }
        // A running unit that catches only its toe ducks into an opening one cell high: the cell
        // ahead is free and those above and below it are solid.
        if (p.kind == Toe && canDuck && actionState() == ActionState::Running && holds &&
            !Map::IsBlockSolid(collumn + side, row) && cellsAboveAndBelowSolid()) {
            StartDucking();
            return StopAt(p.leftSide, *hit, xIT_, false);
        }
        bool cling = WallCling(p.leftSide, yIT_, *hit);
        return StopAt(p.leftSide, *hit, xIT_, cling);
    }
    SetWallDrag(false);
    return false;
}

void TestMarvadiAnim::LedgeGrapple(bool left_, bool right_, float radius, float heightOpenOffset) {
    if (left_ && right_) return;
    // The lift is given before the ledge is looked for, so it applies even when the ray finds no
    // top.
    yI = 150.0f;
    float px = right_ ? x + radius + 3.0f : x - radius - 3.0f;
    // Looks down from head height, 3 beyond the side of the body, to find the top of the ledge.
    auto hit = GridProbe::Down(px, y + heightOpenOffset, 23.0f, kGround);
    if (!hit) return;
    ledgeGrapple = true;
    // The animation restarts only when the grapple begins, and not over firing or a special.
    if (!wasLedgeGrapple && !fire && !usingSpecial) {
        SetFrame(0);
        ChangeFrame();
    }
    ledgeOffsetY = hit->point.y - y;
}

bool TestMarvadiAnim::ConstrainToCeiling(float& yIT_) {
    // A body is lower than a standing unit, so it gets its own heights before the probes use them.
    if (actionState() == ActionState::Dead) {
        headHeight = deadHeadHeight;
        waistHeight = deadWaistHeight;
    }
    chimneyFlipConstrained = false;
    bool result = false;
    // A falling unit cannot meet a ceiling, so the probes are skipped unless it drags along a
    // wall.
    if (yI >= 0.0f || WallDrag()) {
        // Chimney flips come with the climbing moves.
        for (float dx : {4.0f, -4.0f}) {
            auto hit = GridProbe::Up(x + dx, y + 1.0f, headHeight + 15.0f, kGround);
            if (hit && hit->point.y < y + headHeight + yIT_) {
                // HitCeiling works on the yIT member, so the step is copied in and then out again.
                // The second probe then tests the step already shortened by the first.
                yIT = yIT_;
                HitCeiling(*hit);
                yIT_ = yIT;
                result = true;
            }
        }
    }
    return result;
}

void TestMarvadiAnim::HitCeiling(const Hit& ceilingHit) {
    if ((up || buttonJump) && ceilingHit.block != nullptr)
        ceilingHit.block->gameObject().SendMessage("StepOn", this);
    // Leaves the head just touching: a ceiling at 70, a headHeight of 16 and y 50 allow a step of
    // 4.
    yIT = ceilingHit.point.y - headHeight - y;
    yI = 0.0f;
    jumpTime = 0.0f;
    // hangGrace lets a recent press count, so up or jump need not be held at the very moment of
    // contact.
    if (canCeilingHang && (up || buttonJump || hangGrace > 0.0f)) StartHanging();
}

// Takes the lowest ceiling over the centre and both sides; 1000 means that none was found in
// reach.
float TestMarvadiAnim::CalculateCeilingHeight() {
    ceilingHeight = 1000.0f;
    for (float dx : {0.0f, halfWidth, -halfWidth})
        if (auto hit = GridProbe::Up(x + dx, y + 1.0f, headHeight + 400.0f, kGround))
            ceilingHeight = std::min(ceilingHeight, hit->point.y);
    return ceilingHeight;
}

void TestMarvadiAnim::CheckDucking() {
    if (health < 1) return;
    float f = static_cast<float>(Facing());
    engine::Vector2 o{x, y + 8.0f};
    // Five short rays from 8 above y: A up, B down, C ahead, D ahead and up, E ahead and down.
    bool A = GridProbe::Up(x, y + 8.0f, 12.0f, kGround).has_value();
    bool B = GridProbe::Down(x, y + 8.0f, 12.0f, kGround).has_value();
    bool C = GridProbe::Ray(o, {f, 0.0f}, 12.0f, kGround).has_value();
    bool D = GridProbe::Ray(o, {f, 1.0f}, 12.0f, kGround).has_value();
    bool E = GridProbe::Ray(o, {f, -1.0f}, 12.0f, kGround).has_value();
    if (!ducking) {
        WallCell();
        // Blocks both above and below leave no room to stand, so the unit ducks whatever keys are
        // held.
        if (A && B) {
            StartDucking();
        } else if ((f > 0.0f && right) || (f < 0.0f && left)) {
            // Ducks ahead of a low passage: something is overhead or diagonally above, the way
            // ahead is open, and there is floor further on or the unit is running.
            if ((A || D) && !C && (E || actionState() == ActionState::Running)) StartDucking();
        }
    } else if (!(A && B)) {
        // Stands up only with nothing overhead. A free way ahead under a block diagonally above
        // keeps it ducked, since it would otherwise rise at the mouth of a passage and have to
        // duck again.
        if (!A && (C || !D)) StopDucking();
    }
}

bool TestMarvadiAnim::IsGroundBelow() {
    // Reaches 8 below y, so it already reports ground shortly before a landing.
    return GridProbe::Down(x, y + 4.0f, 12.0f, GetGroundLayer()).has_value();
}
