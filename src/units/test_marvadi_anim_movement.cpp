// Running, jumping, gravity and friction of the character controller.

#include <algorithm>
#include <cmath>

#include "bosses/boss_parts.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/test_marvadi_anim.hpp"

// Turns the held keys into state changes and speeds; RunMovement does the actual moving. Presses
// and releases are told apart by comparing each key with its was-flag. A frozen or dead character
// leaves before any of it.
void TestMarvadiAnim::CalculateMovement() {
    if (frozenTime > 0.0f) return;
    if (health < 1) return;
    if (fire && !wasFire) StartFiring();
    if (!fire && wasFire) StopFiring();

    if (!left && !right && actionState() == ActionState::Running) {
        SetActionstateToIdle();
        dashing = false;
    }
    // Leaving a dash while airborne keeps its multiplier; it falls back to 1 as soon as the state
    // is anything but Jumping.
    if (!dashing) {
        if (actionState() == ActionState::Jumping)
            lastDashSpeedM = dashSpeedM;
        else
            dashSpeedM = lastDashSpeedM = 1.0f;
    }
    if (left) {
        if (!wasLeft) {
            // A second press within minDashTapTime of the last one starts a dash. The test must
            // come before leftTapTime is overwritten, or each press would look like a double tap.
            if (!dashing && !right && Now() - leftTapTime < minDashTapTime && canDash)
                StartDashing();
            leftTapTime = Now();
            ClampSpeedPressingLeft();
            if (actionState() == ActionState::Idle) SetActionState(ActionState::Running);
        }
        if (!right) AddSpeedLeft();
    }
    if (right) {
        if (!wasRight) {
            if (!dashing && !left && Now() - rightTapTime < minDashTapTime && canDash)
                StartDashing();
            rightTapTime = Now();
            ClampSpeedPressingRight();
            if (actionState() == ActionState::Idle) SetActionState(ActionState::Running);
        }
        if (!left) AddSpeedRight();
    }
    if (!right && wasRight) {
        ActionState s = actionState();
        if (!left && !doingMelee && s != ActionState::ClimbingLadder && s != ActionState::Hanging &&
            s != ActionState::Jumping)
            SetActionstateToIdle();
        dashing = false;
    }
    if (!left && !right && IsHero() && y < groundHeight + 1.0f && yI <= 0.0f) DontSlipOverEdges();
    if (down && !wasDown) PressDown();
    if (!buttonJump) {
        NotPressingJump();
        return;
    }
    lastButtonJumpTime = Now();
    bool fresh = !wasButtonJump;
    // Holding the button keeps restoring the full jump speed while jumpTime lasts, so a longer
    // press rises higher. RunMovement counts jumpTime down and zeroes it on release.
    if (actionState() == ActionState::Jumping && !doingMelee && jumpTime > 0.0f &&
        yI < jumpForce()) {
        yI = StandingOnBouncy() && graceJumping ? jumpForce() * bouncyJumpMultiplyer : jumpForce();
    }
    // Past this point a held button counts only while an earlier air press is still buffered;
    // otherwise it can do no more than climb a wall.
    if (!fresh && pressedJumpInAirSoJumpIfTouchGroundGrace <= 0.0f) {
        // A held jump against a wall climbs it.
        if (WallDrag()) {
            wallClimbing = true;
            yI = std::max(yI, 5.0f);
        } else {
            wallClimbing = false;
        }
        return;
    }
    if (airDashJumpGrace > 0.0f) {
        Jump(true);
        return;
    }
    // The cases run from ground jump over wall jumps to air jump, and the first match wins.
    // Ducking on a solid block rules out the ground jump.
    if ((!ducking || !Map::IsBlockSolid(collumn, row + 1)) && Now() - lastJumpTime > 0.08 &&
        CanJumpOffGround() && !isInQuicksand) {
        if (yI < 0.0f) Land();
        Jump(false);
    } else if (WallDrag() && yI < 25.0f) {
        // Without a direction key the press ends here and does not go on to AirJump.
        if (left || right) Jump(true);
    } else if (fresh && ((canTouchLeftWalls && right) || (canTouchRightWalls && left))) {
        Jump(true);
    } else if (!ducking && actionState() == ActionState::Jumping && Now() - lastJumpTime > 0.3 &&
               ((left && GridProbe::Up(x - 8.0f, y + 10.0f, headHeight, GridProbe::Ground)) ||
                (right && GridProbe::Up(x + 8.0f, y + 10.0f, headHeight, GridProbe::Ground)))) {
        Jump(true);
    } else if (fresh) {
        AirJump();
        // As long as this stays above zero, a button still held gets past the early return above
        // and can jump on touching ground.
        pressedJumpInAirSoJumpIfTouchGroundGrace = 0.2f;
    }
}

// Shifts the ground test against the direction of travel, so that ground just left behind can
// still count. Holding right with the left side clear gives -13 + 0 = -13; outside quicksand,
// holding both keys with both sides clear gives -13 + 13 = 0.
bool TestMarvadiAnim::CanJumpOffGround() {
    float a = 0.0f, b = 0.0f;
    if (right && !canTouchLeftWalls)
        a = GridProbe::Left(x, y + 5.0f, 13.5f, GridProbe::Ground) ? 0.0f : -13.0f;
    if (left && !canTouchRightWalls)
        b = GridProbe::Right(x, y + 5.0f, 13.5f, GridProbe::Ground) ? 0.0f : 13.0f;
    float k = isInQuicksand ? 0.4f : 1.0f;
    return CanTouchGround(a + b * k);
}

// Jumps straight to 25, then accelerates, with an extra push below 50. With speed 100, t 0.02, no
// dash and GetSpeed() at 110, xI goes from 0 to -25, then -29, then -34.2. While holdStillTime
// runs, only the cap applies.
void TestMarvadiAnim::AddSpeedLeft() {
    bool dashBoost = dashing && !ducking;
    float p = 1.0f;  // halved under an open parachute (parachutes come later)
    if (holdStillTime <= 0.0f) {
        if (xI > -25.0f) xI = -25.0f;
        xI -= speed * (dashBoost ? 4.0f : 2.0f) * t * p;
    }
    float m = GetSpeed() * (dashBoost ? dashSpeedM : 1.0f);
    if (xI < -m)
        xI = -m;
    else if (xI > -50.0f && holdStillTime <= 0.0f)
        xI -= speed * 2.6f * t * p;
}

void TestMarvadiAnim::AddSpeedRight() {
    bool dashBoost = dashing && !ducking;
    float p = 1.0f;
    if (holdStillTime <= 0.0f) {
        if (xI < 25.0f) xI = 25.0f;
        xI += speed * (dashBoost ? 4.0f : 2.0f) * t * p;
    }
    float m = GetSpeed() * (dashBoost ? dashSpeedM : 1.0f);
    if (xI > m)
        xI = m;
    else if (xI < 50.0f && holdStillTime <= 0.0f)
        xI += speed * 2.6f * t * p;
}

// Drops leftover speed to the right on a fresh press. AddSpeedLeft then goes on to -25 by itself,
// so the 10 lasts only while holdStillTime holds that push back.
void TestMarvadiAnim::ClampSpeedPressingLeft() {
    if (!right && xI > -10.0f) xI = -10.0f;
}
void TestMarvadiAnim::ClampSpeedPressingRight() {
    if (!left && xI < 10.0f) xI = 10.0f;
}

void TestMarvadiAnim::RunGroundFriction() {
    if (actionState() != ActionState::Idle) return;
    // At t = 0.02 half the speed is left after a step, or nine tenths while rollingFrames is at
    // least 1. t must stay below 0.04, or the factor turns negative and reverses xI.
    xI *= 1.0f - t * (rollingFrames < 1 ? 25.0f : 5.0f);
}

void TestMarvadiAnim::Jump(bool wallJump) {
    // A buffered air press, or a jump within 0.1 s of landing, earns the bouncy multiplier below.
    // For a wall jump the recent landing does not count.
    graceJumping = graceJumping || pressedJumpInAirSoJumpIfTouchGroundGrace > 0.0f ||
                   (RealNow() - lastLandTime < 0.1 && !wallJump);
    lastJumpTime = Now();
    SetActionState(ActionState::Jumping);
    // Barbed wire holds the feet: a weaker jump (the blood comes with the effects).
    const bool inWire = blockCurrentlyStandingOn && IsSurroundedByBarbedWire();
    if (inWire)
        yI = 0.8f * jumpForce();
    else if (StandingOnBouncy() && graceJumping)
        yI = jumpForce() * bouncyJumpMultiplyer;
    else if (BossBlockPiece* piece = BouncyPieceBelow()) {
        yI = jumpForce() * bouncyJumpMultiplyer;
        piece->BounceOn();
    } else
        yI = jumpForce();
    doubleJumpsLeft = 0;
    wallClimbAnticipation = false;
    if (wallJump) {
        // With no jumpTime, holding the button cannot stretch a wall jump the way it stretches a
        // ground jump.
        jumpTime = 0.0f;
        xI = 0.0f;
    } else {
        if (!IsSurroundedByBarbedWire()) jumpTime = JUMP_TIME;
        ChangeFrame();
    }
    airDashJumpGrace = 0.0f;
}

void TestMarvadiAnim::ApplyFallingGravity() {
    if (chimneyFlip && chimneyFlipConstrained) return;
    if (actionState() == ActionState::ClimbingLadder) return;
    if (isInQuicksand)
        ApplyQuicksandGravity();
    else
        ApplyNormalGravity();
}

void TestMarvadiAnim::ApplyNormalGravity() {
    float g = GRAVITY * t;
    if (highFiveBoost) g /= highFiveBoostM;
    yI -= g;
}

void TestMarvadiAnim::ApplyQuicksandGravity() {
    yI = std::clamp(yI, -80.0f, 50.0f);
    float target = health > 0 ? -2.0f : -1.0f;
    // Moves yI a share of the way to the target, capped at 1 so it cannot overshoot. At t = 0.02
    // the share is 0.28, which takes a living unit from -52 to -38.
    yI += (target - yI) * std::clamp(14.0f * t, 0.0f, 1.0f);
}

void TestMarvadiAnim::RunDeadGravity() {
    // A body on the ground only slides to rest; gravity takes hold again once it is above
    // groundHeight.
    if (y <= groundHeight) {
        xI *= 1.0f - std::clamp(t * frictionM, 0.0f, 1.0f);
        return;
    }
    if (isInQuicksand)
        ApplyQuicksandGravity();
    else
        yI -= GRAVITY * t;
    if (yI < -50.0f) RunFalling();
}

void TestMarvadiAnim::EvaluateIsJumping() {
    // Walking off a ledge also enters Jumping, the state in which RunMovement applies gravity. The
    // 0.1 keeps tiny height differences from triggering it.
    if (y > groundHeight + 0.1f) SetActionStateToJumping(false);
}

void TestMarvadiAnim::SetActionStateToJumping(bool forced) {
    if (forced || (health > 0 && actionState() != ActionState::Jumping)) {
        SetActionState(ActionState::Jumping);
        if (!usingSpecial) ChangeFrame();
    }
}

void TestMarvadiAnim::Stop() {
    specialDown = buttonJump = up = down = left = right = false;
    standingMelee = doingMelee = jumpingMelee = false;
    xI = 0.0f;
    if (actionState() != ActionState::Dead) SetActionstateToIdle();
}

void TestMarvadiAnim::RunMovement() {
    rollingTime -= t;
    CalculateGroundHeight();
    auto quicksandDamping = [&](float limit) {
        if (!isInQuicksand) return;
        xI *= 1.0f - 20.0f * t;
        xI = std::clamp(xI, -limit, limit);
        xIBlast *= 1.0f - 20.0f * t;
    };
    ActionState s = actionState();
    if (s == ActionState::Dead) {
        quicksandDamping(16.0f);
        RunDeadGravity();
    } else if (doingMelee) {
        quicksandDamping(2.0f);
        if (y > groundHeight + 1.0f) ApplyFallingGravity();
    } else if (s == ActionState::Jumping) {
        quicksandDamping(16.0f);
        if (jumpTime > 0.0f) jumpTime = buttonJump ? jumpTime - t : 0.0f;
        ApplyFallingGravity();
        yI = std::max(yI, maxFallSpeed);
        if (yI < -50.0f) RunFalling();
    } else {
        if (s == ActionState::Fallen) RunFallen();
        EvaluateIsJumping();
    }

    yIT = (yI + specialAttackYIBoost) * t;
    if (actionState() == ActionState::Recalling) {
        SetInvulnerable(true);
        xI = yI = yIT = 0.0f;
    } else {
        if (health > 0 && Map::IsPlayerSlot(playerNum())) ConstrainSpeedToSidesOfScreen();
        canTouchCeiling = ConstrainToCeiling(yIT);
        xIT = (xI + xIBlast + xIAttackExtra + specialAttackXIBoost) * t;
        // x moves between the wall and floor checks, so the floor is looked for under the new x. y
        // moves only after all the checks have run.
        ConstrainToWalls(yIT, xIT);
        x += xIT;
        if (yI <= 0.0f) ConstrainToFloor(yIT);
        if (WallDrag() && (parentHasMovedTime > 0.0f || fire)) wallDragTime = 0.25f;
        y += yIT;
        if (!immuneToOutOfBounds) FallOutOfLevel();
    }
    RunGroundFriction();
    if (y > groundHeight) RunAirFriction();
    SetPosition();
}

void TestMarvadiAnim::Gib(DamageType type, float xI_, float yI_) {
    if (health > 0) {
        // Needs the health from before the blow, so it must run before the zeroing below.
        SetDeathType(type, health);
        health = 0;
    }
    if (actionState() != ActionState::Dead) Death(xI_, yI_, nullptr);
    destroyed = true;
}
