// The climber's movement along walls and ceilings, its corner moves and frames.

#include "enemies/aliens/alien_climber.hpp"

#include <algorithm>

#include "ai/xenomorph_ai.hpp"
#include "terrain/block.hpp"

// Moves a unit over walls and ceilings and picks the matching frames and pose. RunMovement probes
// for a surface, hands an attached unit to the crawl or to a running corner move, then adds the
// speed to the position itself; an unattached unit goes through Alien's movement. The crawl opens
// a corner move by storing the new surface, travel direction and target, and the corner move feeds
// forced key timers that CheckInput turns back into input. Movement, facing and animation branch
// on the same attach and transition directions, and ceiling speed depends on the current frame, so
// frame changes also alter movement.
KAVOX_REGISTER(AlienClimber) {}

namespace {
// Keeps the result in 0 to n - 1 for a negative a too, where plain % would give a negative column
// or phase: Mod(-1, 6) is 5. n must be above zero.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}
float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}
engine::Transform* TransformOf(const GridProbe::Hit& hit) {
    return hit.object != nullptr ? &hit.object->transform() : nullptr;
}
}  // namespace

// The sizes are set after the base start-up so that these values stand. The probes and snaps below
// measure with them: halfWidth is the gap kept to a wall, headHeight the gap kept under a ceiling.
void AlienClimber::Start() {
    Alien::Start();
    halfWidth = 8.0f;
    feetWidth = 6.0f;
    headHeight = standingHeadHeight = 12.0f;
    duckingHeadHeight = 10.0f;
    waistHeight = standingWaistHeight = 8.0f;
    duckingWaistHeight = 6.0f;
}

void AlienClimber::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                          engine::Behaviour* damageSender, float hitX, float hitY) {
    // A hit shakes it off its surface for a moment.
    climbStunTime = static_cast<float>(damage) * 0.2f + 0.1f;
    Alien::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

// Sets this unit's own input at once, then tells the brain. With all three directions false the
// button is still pressed, but the brain is not told; without a XenomorphAI brain only the input
// here changes.
void AlienClimber::ForceClimbing(bool leftClimb, bool rightClimb, bool topClimb) {
    climbButton = true;
    left = leftClimb;
    right = rightClimb;
    up = topClimb;
    if (auto* brain = dynamic_cast<XenomorphAI*>(enemyAI.get());
        brain != nullptr && (leftClimb || rightClimb || topClimb))
        brain->ForceClimbing(leftClimb, rightClimb, topClimb);
}

void AlienClimber::DontStickToRoofOnSpawn() {
    if (auto* brain = dynamic_cast<XenomorphAI*>(enemyAI.get())) brain->DontStickToRoofOnSpawn();
}

// True when the last block a probe stored is gone or has no health left. The crawl and the corner
// moves must keep blockCurrentlyStandingOn up to date for this answer to mean the surface in use.
bool AlienClimber::HeldBlockLost() const {
    const Block* b = blockCurrentlyStandingOn.get();
    return b == nullptr || b->health < 1;
}

// ---- input ----

void AlienClimber::CheckInput() {
    // The base reads the input first, so the forced keys of a corner move overwrite it and not the
    // other way round.
    Alien::CheckInput();
    RunClimbForcedInput();
}

// Each timer is tested before it is reduced, so a key with any time left is held for this whole
// frame. Up beats down and left beats right when both timers run.
void AlienClimber::RunClimbForcedInput() {
    // A later key wins on the same axis.
    if (forceDownTime > 0.0f) {
        forceDownTime -= t;
        down = true;
        up = false;
    }
    if (forceUpTime > 0.0f) {
        forceUpTime -= t;
        up = true;
        down = false;
    }
    if (forceRightTime > 0.0f) {
        forceRightTime -= t;
        right = true;
        left = false;
    }
    if (forceLeftTime > 0.0f) {
        forceLeftTime -= t;
        left = true;
        right = false;
    }
}

// ---- movement ----

void AlienClimber::RunMovement() {
    // Saved before anything below can change the attachment: the comparison at the end of this
    // method and the clean-up in Update both need the earlier surface.
    lastWallAttachDirection = wallAttachDirection;
    if (frozenTime > 0.0f) {
        Alien::RunMovement();
        return;
    }
    // A corner move carries on without the climb button, but a stun or death ends it, since
    // CanClimb must hold in both cases.
    if ((climbButton || Transitioning()) && CanClimb()) {
        // Only an unattached unit looks for a surface, in the order left, right, ceiling. Side
        // rays start 2 units behind the centre, so a reach of 15 finds a wall up to 13 units from
        // x. The ceiling counts only when off the ground.
        if (wallAttachDirection == DirectionEnum::None) {
            std::optional<GridProbe::Hit> hit;
            if (left && (hit = GridProbe::Left(x + 2.0f, y + waistHeight, wallStickDistance,
                                               groundLayer))) {
                wallAttachDirection = DirectionEnum::Left;
            } else if (right && (hit = GridProbe::Right(x - 2.0f, y + waistHeight,
                                                        wallStickDistance, groundLayer))) {
                wallAttachDirection = DirectionEnum::Right;
            } else if (up && !IsOnGround() &&
                       (hit = GridProbe::Up(x, y + 5.0f, roofStickDistance, groundLayer))) {
                y = hit->point.y - headHeight;
                wallAttachDirection = DirectionEnum::Up;
            }
            if (wallAttachDirection != DirectionEnum::None) {
                // An attach direction is set only in a branch whose probe hit, so hit holds a
                // value here.
                AssignWallTransform(TransformOf(*hit));
                ChangeFrame();
            }
        }
        if (Transitioning())
            RunWallClimbTransitionMovement();
        else if (wallAttachDirection != DirectionEnum::None)
            RunWallClimbMovement();
    } else {
        wallAttachDirection = DirectionEnum::None;
        // Leaves the hanging state along with the surface, so that the base movement below runs on
        // a jumping unit.
        if (actionState() == ActionState::Hanging) SetActionState(ActionState::Jumping);
    }
    // Tested again because the crawl or corner move may have let go just above. While attached,
    // the base movement is skipped and the speed is applied here; otherwise the base takes over in
    // the same frame.
    if (wallAttachDirection != DirectionEnum::None) {
        SetActionState(ActionState::Hanging);
        x += xI * t;
        y += yI * t;
        SetPosition();
    } else {
        // Also drops a corner move begun in the same frame as a detach, so Transitioning is not
        // left true without a surface.
        wallTransitionToAttachDirection = DirectionEnum::None;
        Alien::RunMovement();
    }
    if (wallAttachDirection != lastWallAttachDirection) ChangeFrame();
}

// Stores the goal only; the legs begin with the next RunMovement. The frame restarts at 0 because
// the transition animation blends its offsets by frame number.
void AlienClimber::StartTransition(DirectionEnum onto, DirectionEnum travel, float tx, float ty) {
    wallTransitionToAttachDirection = onto;
    wallTransitionTravelDirection = travel;
    wallTransistionToPoint = {tx, ty, 0.0f};
    SetFrame(0);
}

void AlienClimber::RunWallClimbMovement() {
    using D = DirectionEnum;
    if (wallAttachDirection == D::Up) {
        auto roof = GridProbe::Up(x, y + 5.0f, roofStickDistance, groundLayer);
        if (roof) blockCurrentlyStandingOn = roof->block;
        // Both must fail before it lets go. Past a ceiling's edge the ray misses while the block
        // is still whole, and the unit has to stay attached there to take the outer corner.
        if (!roof && HeldBlockLost()) {
            Detach();
            return;
        }
        yI = 0.0f;
        // The crawl's speed limit follows the frame: a pause on every sixth.
        const int phase = Mod(frame(), 6);
        // With the default modifier of 0.8, phase 0 gives a limit of 0, phase 1 gives 0.8 of speed
        // and phases 2 to 5 give 0.6 of speed.
        float limit = 0.75f * speed * maxRoofClimbSpeedMod;
        if (phase == 0)
            limit = speed * (maxRoofClimbSpeedMod - 0.8f);
        else if (phase == 1)
            limit = speed * maxRoofClimbSpeedMod;
        // A modifier below 0.8 would make the phase 0 limit negative, and std::clamp needs its low
        // bound not above its high one.
        limit = std::max(limit, 0.0f);
        xI = std::clamp(xI, -limit, limit);
        if (!left && !right)
            xI *= 1.0f - 17.0f * t;
        else if (slowRoofClimb)
            xI *= 1.0f - 8.0f * t;
        // An inner corner: a wall across the ceiling's way.
        if (left) {
            if (auto wall =
                    GridProbe::Left(x + 2.0f, y + waistHeight, wallStickDistance, groundLayer)) {
                blockCurrentlyStandingOn = wall->block;
                // The target is halfWidth out from the wall and 6 units lower: a wall face at x =
                // 100 gives x = 108. The ceiling move does the x leg first, then drops.
                StartTransition(D::Left, D::Down, wall->point.x + halfWidth, y - 6.0f);
                AssignWallTransform(TransformOf(*wall));
            }
        } else if (right) {
            if (auto wall =
                    GridProbe::Right(x - 2.0f, y + waistHeight, wallStickDistance, groundLayer)) {
                blockCurrentlyStandingOn = wall->block;
                StartTransition(D::Right, D::Down, wall->point.x - halfWidth, y - 6.0f);
                AssignWallTransform(TransformOf(*wall));
            }
        }
        // An outer corner: the ceiling ends ahead (decides over an inner one).
        if (right &&
            !GridProbe::Hits({x + 2.0f, y + 5.0f}, {0.0f, 1.0f}, roofStickDistance, groundLayer))
            StartTransition(D::Left, D::Up, x + 8.0f, y + 5.0f);
        if (left &&
            !GridProbe::Hits({x - 2.0f, y + 5.0f}, {0.0f, 1.0f}, roofStickDistance, groundLayer))
            StartTransition(D::Right, D::Up, x - 8.0f, y + 5.0f);
        return;
    }

    // On a wall; s is the side the wall is on.
    const bool onRight = wallAttachDirection == D::Right;
    const float s = onRight ? 1.0f : -1.0f;
    // Keeps the hit in raycastHitWalls as well as returning whether there was one, because the
    // snap to the wall further down reads it.
    auto wallRay = [&](float fromY) {
        raycastHitWalls = onRight
                              ? GridProbe::Right(x - 2.0f, fromY, wallStickDistance, groundLayer)
                              : GridProbe::Left(x - 2.0f, fromY, wallStickDistance, groundLayer);
        return raycastHitWalls.has_value();
    };
    if (up) {
        if (!wallRay(y + waistHeight)) {
            // The wall ends above: climb over the top of the block.
            if (auto ledge = GridProbe::Down(x + 16.0f * s, y + waistHeight, wallStickDistance,
                                             groundLayer)) {
                blockCurrentlyStandingOn = ledge->block;
                StartTransition(D::Down, D::Up, x + 6.0f * s, ledge->point.y);
            }
        }
    } else if (down) {
        if (!wallRay(y)) {
            auto under = GridProbe::Up(x + 16.0f * s, y, roofStickDistance, groundLayer);
            if (!under) {
                // Nothing under the wall's end: it drops.
                Detach();
                if (onRight) xI = 0.0f;
                return;
            }
            blockCurrentlyStandingOn = under->block;
            StartTransition(D::Up, D::Down, x + 8.0f * s, under->point.y - headHeight + 1.0f);
        }
    }
    // Sets x at halfWidth from the wall face: a face at 100 gives 92 for a right wall and 108 for
    // a left one. Skipped during a corner move, which steers x itself.
    if (!Transitioning() && raycastHitWalls) x = raycastHitWalls->point.x - halfWidth * s;
    if (up) {
        yI = 90.0f;
        const float rayX = onRight ? x - 2.0f : x + 3.0f;
        if (auto roof = GridProbe::Up(rayX, y + 5.0f, roofStickDistance, groundLayer)) {
            // An inner corner: the wall meets a ceiling.
            blockCurrentlyStandingOn = roof->block;
            // Runs after the ledge test, so a ceiling found here replaces a climb over the top
            // begun in the same frame.
            StartTransition(D::Up, D::Up, x - 4.0f * s, roof->point.y - headHeight);
        }
        xI = 0.0f;
        return;
    }
    if (down) {
        yI = -90.0f;
        // The ray starts 7 above y and is 24 long, so ground within 17 units below y makes it let
        // go and finish the descent under the base movement.
        if (GridProbe::HitsDown(x, y + 7.0f, 24.0f, groundLayer)) Detach();
    } else {
        yI = 0.0f;
    }
    xI = 0.0f;
}

void AlienClimber::RunWallClimbTransitionMovement() {
    using D = DirectionEnum;
    // A corner move cannot outlive its block. Clearing all three directions sends RunMovement to
    // the base movement in this same frame.
    if (HeldBlockLost()) {
        wallAttachDirection = wallTransitionToAttachDirection = wallTransitionTravelDirection =
            D::None;
        return;
    }
    const D from = wallAttachDirection, onto = wallTransitionToAttachDirection,
            travel = wallTransitionTravelDirection;
    const float tx = wallTransistionToPoint.x, ty = wallTransistionToPoint.y;
    // Each move's keys, legs and end, as the corner table has them.
    struct Move {
        // One row describes a whole corner: the keys to hold, the axis of the first leg, the sign
        // of each leg (1 raises the coordinate, -1 lowers it) and the final attachment. endXI is
        // used only when endAttach is None, that is, when it ends standing on top.
        bool keyUp, keyDown, keyRight, keyLeft;
        bool verticalFirst;  // leg 1 along y (walls) or along x (ceilings)
        float leg1Sign, leg2Sign;
        D endAttach;
        float endXI;
    };
    std::optional<Move> m;
    const bool wall = from == D::Left || from == D::Right;
    if (wall && onto == D::Down) {
        const bool r = from == D::Right;
        // For a right wall: up by 40 a second to the ledge height, then right to the target,
        // ending unattached with xI at 40 so that it walks on over the block.
        m = Move{true, false, r, !r, true, 1.0f, r ? 1.0f : -1.0f, D::None, r ? 40.0f : -40.0f};
    } else if (wall && onto == D::Up) {
        const bool r = from == D::Right, goingUp = travel == D::Up;
        // Up a right wall the crawl turns left onto the ceiling; down it, right.
        const bool toRight = goingUp ? !r : r;
        m = Move{goingUp,
                 !goingUp,
                 toRight,
                 !toRight,
                 true,
                 goingUp ? 1.0f : -1.0f,
                 toRight ? 1.0f : -1.0f,
                 D::Up,
                 0.0f};
    } else if (from == D::Up && (onto == D::Left || onto == D::Right)) {
        const bool goingUp = travel == D::Up;
        // Down onto a wall: towards it; up round an outer corner: away from it.
        const bool toRight = goingUp ? onto == D::Left : onto == D::Right;
        m = Move{goingUp,
                 !goingUp,
                 toRight,
                 !toRight,
                 false,
                 toRight ? 1.0f : -1.0f,
                 goingUp ? 1.0f : -1.0f,
                 onto,
                 0.0f};
    }
    if (!m) return;
    // All four are cleared first so that a key left from an earlier corner cannot override this
    // one. The timers are refilled each frame of the move, so the keys outlast it briefly and
    // carry the crawl onto the new surface.
    forceDownTime = forceUpTime = forceRightTime = forceLeftTime = 0.0f;
    if (m->keyUp) forceUpTime = kTransitionKeyTime;
    if (m->keyDown) forceDownTime = kTransitionKeyTime;
    if (m->keyRight) forceRightTime = kTransitionKeyTime;
    if (m->keyLeft) forceLeftTime = kTransitionKeyTime;

    // Passing the target counts as reaching it, so a long frame cannot make a leg miss its end.
    auto reached = [](float v, float target, float sign) {
        return sign > 0.0f ? v >= target : v <= target;
    };
    bool leg1Done, leg2Done = false;
    if (m->verticalFirst) {
        leg1Done = reached(y, ty, m->leg1Sign);
        xI = 0.0f;
        yI = leg1Done ? 0.0f : kTransitionSpeed * m->leg1Sign;
        if (leg1Done) {
            // The finished leg is judged again from the position every frame; putting y exactly on
            // the target keeps it finished while x moves.
            y = ty;
            leg2Done = reached(x, tx, m->leg2Sign);
            xI = leg2Done ? 0.0f : kTransitionSpeed * m->leg2Sign;
        }
    } else {
        leg1Done = reached(x, tx, m->leg1Sign);
        yI = 0.0f;
        xI = leg1Done ? 0.0f : kTransitionSpeed * m->leg1Sign;
        if (leg1Done) {
            leg2Done = reached(y, ty, m->leg2Sign);
            yI = leg2Done ? 0.0f : kTransitionSpeed * m->leg2Sign;
        }
    }
    if (!(leg1Done && leg2Done)) return;
    wallTransitionToAttachDirection = D::None;
    wallAttachDirection = m->endAttach;
    if (m->endAttach == D::None) xI = m->endXI;
    SetFrame(0);
}

// ---- per frame, facing and frames ----

void AlienClimber::SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay,
                                 bool useParachute, bool onFire, bool isAlert) {
    Alien::SetSpawnState(xI_, yI_, tumble, useParachuteDelay, useParachute, onFire, isAlert);
    ComeToLifeAtOwnersMoment();
}

void AlienClimber::Update() {
    // Returns before the base update, so nothing runs until the shared moment, the stun countdown
    // included.
    if (WaitsToComeToLife()) return;
    Alien::Update();
    canLedgeGrapple = false;
    if (wallAttachDirection == DirectionEnum::None) {
        yScale = 1.0f;
        // Catches the change from attached to free, to undo the surface's sprite offset and redraw
        // with a normal pose.
        if (lastWallAttachDirection != DirectionEnum::None) {
            SetSpriteOffset(0.0f, 0.0f);
            ChangeFrame();
        }
    }
    climbStunTime -= t;
}

void AlienClimber::CheckFacingDirection() {
    // On a wall the x scale means up or down, and CheckFacingDirectionOnFrameChange sets it.
    if (OnWall()) return;
    const float current = transform().localScale().x;
    float facing = current;
    const bool able = health > 0 && !backSomersaulting;
    if (xI < 0.0f || (left && able))
        facing = -1.0f;
    else if (xI > 0.0f || (right && able))
        facing = 1.0f;
    transform().SetLocalScale({facing, yScale, 1.0f});
}

// The wall pose turns the sprite by -90 degrees, so its local right points down: a scale of 1
// faces down and -1 faces up. With neither key held the last facing stays.
void AlienClimber::CheckFacingDirectionOnFrameChange() {
    if (!OnWall()) {
        CheckFacingDirection();
        return;
    }
    float facing = transform().localScale().x;
    if (up)
        facing = -1.0f;
    else if (down)
        facing = 1.0f;
    transform().SetLocalScale({facing, yScale, 1.0f});
}

void AlienClimber::ChangeFrame() {
    // The rotation is cleared before the pose is chosen, since only the wall poses set it again.
    // Facing comes last because it writes the yScale that the pose has just picked.
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    switch (wallAttachDirection) {
        case DirectionEnum::Up:
            AnimateHanging();
            break;
        case DirectionEnum::Left:
        case DirectionEnum::Right:
            if (up || down)
                AnimateWallClimb();
            else
                AnimateWallDrag();
            break;
        default:
            Alien::ChangeFrame();
            break;
    }
    CheckFacingDirectionOnFrameChange();
}

// Turned by -90 degrees, the sprite's underside points left, which suits a left wall. A right wall
// needs the vertical flip to point it right.
void AlienClimber::WallPose() {
    transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    yScale = wallAttachDirection == DirectionEnum::Right ? -1.0f : 1.0f;
    SetSpriteOffset(0.0f, -8.0f);
}

void AlienClimber::AnimateHanging() {
    if (Transitioning()) {
        AnimateWallClimbTransition();
        return;
    }
    SetSpriteOffset(0.0f, -12.0f);
    yScale = -1.0f;
    if (!left && !right) {
        // Restarts the frame once, on the change from crawling to resting, and not on each idle
        // frame.
        if (wasHangingMoving) {
            SetFrame(0);
            wasHangingMoving = false;
        }
        frameRate = 0.045f;
        SetCell(0, 1);
        ActivateGun();
        return;
    }
    DeactivateGun();
    frameRate = 0.0667f;
    SetCell(Mod(frame(), moveCycleColumns), 2);
    wasHangingMoving = true;
}

void AlienClimber::AnimateWallDrag() {
    if (Transitioning()) {
        AnimateWallClimb();
        return;
    }
    frameRate = 0.0333f;
    if (OnWall()) {
        WallPose();
        wallDragTime = 0.2f;
    }
    SetCell(0, 1);
    yI = 0.0f;
}

void AlienClimber::AnimateWallClimb() {
    if (Transitioning()) {
        AnimateWallClimbTransition();
        return;
    }
    if (!OnWall()) return;
    WallPose();
    DeactivateGun();
    frameRate = 0.0445f;
    SetCell(Mod(frame(), moveCycleColumns), 2);
    wasHangingMoving = true;
}

void AlienClimber::AnimateWallClimbTransition() {
    using D = DirectionEnum;
    frameRate = 0.05f;
    const bool wall = OnWall();
    if (wall) {
        transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        wallDragTime = 0.2f;
        if (wallAttachDirection == D::Right) yScale = -1.0f;
    }
    // Goes from 0 to 1 over frames 0 to 6: at frame 3 it is 0.5, so an offset from -14 to -16
    // stands at -15.
    const float f = std::clamp(static_cast<float>(frame()) / 6.0f, 0.0f, 1.0f);
    const D onto = wallTransitionToAttachDirection, travel = wallTransitionTravelDirection;
    // Row 3 is used for outer corners, round a block's edge, and row 2 for inner ones, where a
    // wall and a ceiling meet. Row 1 remains when no case matches.
    int row = 1;
    if (wall && onto == D::Down && travel == D::Up) {
        row = 3;
        SetSpriteOffset(0.0f, Lerp(-14.0f, -16.0f, f));
    } else if (wall && onto == D::Up && travel == D::Down) {
        row = 3;
        SetSpriteOffset(Lerp(-8.0f, -12.0f, f), Lerp(-8.0f, -14.0f, f));
        frameRate = 0.06f;
    } else if (wall && onto == D::Up && travel == D::Up) {
        row = 2;
    } else if (!wall && (onto == D::Left || onto == D::Right) && travel == D::Up) {
        row = 3;
        SetSpriteOffset(Lerp(0.0f, -6.0f, f), Lerp(-14.0f, -16.0f, f));
    } else if (!wall && (onto == D::Left || onto == D::Right) && travel == D::Down) {
        row = 2;
    }
    // Uses columns 24 to 30 and holds the last one if the legs take longer than the frames.
    SetCell(24 + std::clamp(frame(), 0, 6), row);
    yI = 0.0f;
}
