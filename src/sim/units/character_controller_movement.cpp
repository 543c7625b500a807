// Running, jumping, gravity and friction of the character controller.

#include <algorithm>
#include <cmath>

#include "bosses/boss_parts.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/zip_line.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/shared_view.hpp"
#include "wind/sandstorm.hpp"
#include "wind/wind_controller.hpp"

// Turns the held keys and their state in the frame before into xI, yI and state changes;
// RunMovement turns those speeds into a position. Wind comes before the health test, so it pushes
// the dead as well.
void TestMarvadiAnim::CalculateMovement() {
    if (impaledByTransform || frozenTime > 0.0f) return;
    if (CanBeAffectedByWind() && WindController::PositionHasWind(collumn, row)) {
        // The sideways push goes into xIBlast, which the speed caps in AddSpeedLeft and
        // AddSpeedRight do not touch.
        WindController::AddWindSpeedSafe(collumn, row, xIBlast, yI);
        // The deadly band's acid, on screen only.
        if (health > 0 && Sandstorm::IsRagingNow() &&
            shared_view::IsItSortOfVisible(x, y, 32.0f, 32.0f) && !hasBeenCoverInAcid &&
            Sandstorm::IsInDeadlySandstorm(x))
            CoverInAcid();
    }
    if (health < 1) return;
    if (fire && !wasFire) StartFiring();
    if (!fire && wasFire) StopFiring();
    CheckDashing();

    if (!left && !right && actionState() == ActionState::Running) {
        SetActionstateToIdle();
        dashing = false;
    }
    // A jump out of a dash remembers its multiplier in lastDashSpeedM; any other state without a
    // dash resets both to 1.
    if (!dashing) {
        if (actionState() == ActionState::Jumping)
            lastDashSpeedM = dashSpeedM;
        else
            dashSpeedM = lastDashSpeedM = 1.0f;
    }
    if (left) {
        if (!wasLeft) {
            // Two presses of the same key within minDashTapTime start a dash. leftTapTime is
            // written further down, so this still compares with the previous press.
            if (!dashing && !right && Now() - leftTapTime < minDashTapTime) StartDashing();
            if (holdingHighFive && CanAirDash(DirectionEnum::Left)) {
                Airdash(true);
            } else {
                leftTapTime = Now();
                ClampSpeedPressingLeft();
                if (actionState() == ActionState::Idle) {
                    SetActionState(ActionState::Running);
                    AnimateRunning();
                }
            }
        }
        // With both keys held neither side accelerates, here or in the branch for right.
        if (!right) AddSpeedLeft();
    }
    if (right) {
        if (!wasRight) {
            if (!dashing && !left && Now() - rightTapTime < minDashTapTime) StartDashing();
            if (holdingHighFive && CanAirDash(DirectionEnum::Right)) {
                Airdash(true);
            } else {
                rightTapTime = Now();
                ClampSpeedPressingRight();
                if (actionState() == ActionState::Idle) {
                    SetActionState(ActionState::Running);
                    AnimateRunning();
                }
            }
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
    // Only a hero standing within 1 of the ground, with no direction held and not rising, is kept
    // from sliding off.
    if (!left && !right && IsHero() && y < groundHeight + 1.0f && yI <= 0.0f) DontSlipOverEdges();
    if (down && !wasDown) {
        PressDown();
        if (IsParachuteActive()) {
            SetIsParachuteActive(false);
            if (IsHero()) _invulnerableTime = 1.33f;
        }
    }
    // Everything below this point needs the jump button held.
    if (!buttonJump) {
        NotPressingJump();
        return;
    }
    lastButtonJumpTime = Now();
    bool fresh = !wasButtonJump;
    // This makes jump height depend on how long the button is held: while jumpTime lasts, yI is
    // put back to full jump force each frame. Under water a fresh press does the same without
    // jumpTime.
    if (actionState() == ActionState::Jumping && !doingMelee &&
        (jumpTime > 0.0f || (fresh && IsSubmerged())) && yI < jumpForce()) {
        yI = StandingOnBouncy() && graceJumping ? jumpForce() * bouncyJumpMultiplyer : jumpForce();
    }
    // A button that is merely held can only climb walls. A fresh press, or a press still
    // remembered from the air, goes through the chain below, where the first match wins.
    if (!fresh && pressedJumpInAirSoJumpIfTouchGroundGrace <= 0.0f) {
        // A held jump against a wall climbs it.
        if (WallDrag()) {
            if (!wallClimbing && !useNewKnifeClimbingFrames) PlayKnifeClimbSound();
            if (useNewKnifeClimbingFrames && !wallClimbAnticipation && !chimneyFlip) {
                SetFrame(0);
                lastKnifeClimbStabY = y + knifeClimbStabHeight;
                AnimateWallClimb();
            }
            wallClimbing = true;
            yI = std::max(yI, 5.0f);
        } else {
            wallClimbing = false;
        }
    } else if (airDashJumpGrace > 0.0f) {
        Jump(true);
    } else if ((!ducking || !Map::IsBlockSolid(collumn, row + 1)) && Now() - lastJumpTime > 0.08 &&
               CanJumpOffGround() && !isInQuicksand) {
        // A falling unit that can still reach the ground lands first, so that landing is handled
        // before the jump sets its own speed.
        if (yI < 0.0f) Land();
        Jump(false);
    } else if (WallDrag() && yI < 25.0f) {
        // A slow slide along a wall becomes a wall jump only with a direction held; otherwise the
        // press is used up without effect.
        if (left || right) Jump(true);
    } else if (fresh && ((canTouchLeftWalls && right) || (canTouchRightWalls && left) ||
                         (isInQuicksand &&
                          ((canTouchLeftWalls && left) || (canTouchRightWalls && right))))) {
        Jump(true);
    } else if (!ducking && actionState() == ActionState::Jumping && Now() - lastJumpTime > 0.3 &&
               ((left && GridProbe::Up(x - 8.0f, y + 10.0f, headHeight, groundLayer)) ||
                (right && GridProbe::Up(x + 8.0f, y + 10.0f, headHeight, groundLayer)))) {
        // A ceiling overhead on the side being pressed also counts as a hold, but not until 0.3
        // seconds after the last jump.
        Jump(true);
    } else if (CanUseJetpack()) {
        UseJetpack();
    } else if (fresh) {
        AirJump();
        // Remembers the press, so a button kept down through a landing in this time still jumps,
        // and counts as a grace jump.
        pressedJumpInAirSoJumpIfTouchGroundGrace = 0.2f;
    }
    // Something solid under the feet lifts a unit out of quicksand.
    if (isInQuicksand && yI < 10.0f &&
        GridProbe::Down(x, y + 16.0f, 15.5f, platformLayer).has_value())
        yI = 10.0f;
}

// Lets a unit jump shortly after running off a ledge by testing the ground behind it. Running
// right gives an offset of -13, so the ledge just left is still found. A wall within 13.5 on that
// side drops the offset to 0.
bool TestMarvadiAnim::CanJumpOffGround() {
    float a = 0.0f, b = 0.0f;
    if (right && !canTouchLeftWalls)
        a = GridProbe::Left(x, y + 5.0f, 13.5f, groundLayer) ? 0.0f : -13.0f;
    if (left && !canTouchRightWalls)
        b = GridProbe::Right(x, y + 5.0f, 13.5f, groundLayer) ? 0.0f : 13.0f;
    float k = isInQuicksand ? 0.4f : 1.0f;
    return CanTouchGround(a + b * k);
}

// Starts at 25 at once, then adds speed up to the cap, with a stronger push below 50. From rest
// with speed 100 and t 0.02, xI goes to -25, then -29, then -34.2. A parachute halves the gain but
// not the cap, and holdStillTime stops the gain while the cap still applies.
void TestMarvadiAnim::AddSpeedLeft() {
    bool dashBoost = dashing && !ducking;
    float p = IsParachuteActive() ? 0.5f : 1.0f;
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

// Mirror image of AddSpeedLeft; a change to one set of numbers belongs in both.
void TestMarvadiAnim::AddSpeedRight() {
    bool dashBoost = dashing && !ducking;
    float p = IsParachuteActive() ? 0.5f : 1.0f;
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

// On a fresh press any speed the other way is dropped at once, so turning round does not have to
// brake first.
void TestMarvadiAnim::ClampSpeedPressingLeft() {
    if (!right && xI > -10.0f) xI = -10.0f;
}
void TestMarvadiAnim::ClampSpeedPressingRight() {
    if (!left && xI < 10.0f) xI = 10.0f;
}

void TestMarvadiAnim::RunGroundFriction() {
    if (actionState() != ActionState::Idle) return;
    // Idle units only. At t 0.02 this halves xI each frame, while a rolling unit keeps nine tenths
    // of it.
    xI *= 1.0f - t * (rollingFrames < 1 ? 25.0f : 5.0f);
}

bool TestMarvadiAnim::StandingOnBouncy() const {
    return blockCurrentlyStandingOn && blockCurrentlyStandingOn->IsBouncy;
}

// Serves jumps from the ground and, with wallJump set, from walls, ceilings and air dashes. The
// block under the feet is told first, then yI is chosen, and the carried speed is added on top.
void TestMarvadiAnim::Jump(bool wallJump) {
    // A ground jump gives the air dash back; a wall jump does so only while a wall is touched.
    if (canAirdash && (canTouchLeftWalls || canTouchRightWalls || !wallJump)) SetAirdashAvailable();
    // Once set, the flag stays set here. It is what earns the bouncy multiplier, so a bouncy block
    // throws higher only for a jump timed close to the landing.
    graceJumping = graceJumping || pressedJumpInAirSoJumpIfTouchGroundGrace > 0.0f ||
                   (RealNow() - lastLandTime < 0.1 && !wallJump);
    lastJumpTime = Now();
    SetActionState(ActionState::Jumping);
    if (StandingOnBouncy()) blockCurrentlyStandingOn->BounceOn();
    // Barbed wire holds the feet: a weaker jump (the blood comes with the effects).
    const bool inWire = blockCurrentlyStandingOn && IsSurroundedByBarbedWire();
    // Wire is tested ahead of the bounce, so a bouncy block inside wire still gives the weak jump.
    if (inWire)
        yI = 0.8f * jumpForce();
    else if (StandingOnBouncy() && graceJumping)
        yI = jumpForce() * bouncyJumpMultiplyer;
    else if (BossBlockPiece* piece = BouncyPieceBelow()) {
        // A boss piece gives the full bounce whatever the timing.
        yI = jumpForce() * bouncyJumpMultiplyer;
        piece->BounceOn();
    } else
        yI = jumpForce();
    // Taking off from something moving carries its speed. A frame of no time
    // carries nothing.
    if (t > 0.0f) {
        // parentedDiff is a distance, so dividing by t makes it a speed. A platform that rose 3 in
        // 0.02 seconds adds 150; one that rose 10 would add 500 and is held to 400.
        xIBlast += parentedDiff.x / t;
        yI += std::clamp(parentedDiff.y / t, -100.0f, 400.0f);
    }
    doubleJumpsLeft = 0;
    wallClimbAnticipation = false;
    if (wallJump) {
        // No hold time after a wall jump: keeping the button down does not prolong it.
        jumpTime = 0.0f;
        xI = 0.0f;
        if (useNewKnifeClimbingFrames) {
            SetFrame(0);
            lastKnifeClimbStabY = y + knifeClimbStabHeight;
        } else {
            ++knifeHand;
        }
        std::optional<GridProbe::Hit> wall;
        if (left) wall = GridProbe::Left(x, y + headHeight, 10.0f, groundLayer);
        if (!wall && right) wall = GridProbe::Right(x, y + headHeight, 10.0f, groundLayer);
        if (wall && wall->block != nullptr) {
            wall->block->gameObject().SendMessage("StepOn", this);
            if (useNewKnifeClimbingFrames) AnimateWallAnticipation();
        }
        PlayClimbSound();
    } else {
        // In wire jumpTime is not renewed, so holding the button does not win back the height lost
        // above.
        if (!IsSurroundedByBarbedWire()) jumpTime = JUMP_TIME;
        ChangeFrame();
        PlayJumpSound();
        // Dust appears only with the feet less than 2 above the ground, and is blown backwards
        // only at a speed of 30 or more.
        if (groundHeight - y > -2.0f)
            EffectFeedback::Get().JumpPoof(x, y, std::abs(xI) >= 30.0f ? -Facing() : 0,
                                           GetFootPoofColor());
    }
    // Spent by any jump, so one air dash grants one such jump.
    airDashJumpGrace = 0.0f;
}

// Picks one kind of gravity. The parachute comes first, so quicksand, water and the high five
// boost have no say while it is open.
void TestMarvadiAnim::ApplyFallingGravity() {
    if (chimneyFlip && chimneyFlipConstrained) return;
    if (actionState() == ActionState::ClimbingLadder) return;
    if (IsParachuteActive()) {
        xI *= 1.0f - t;
        // A rise is braked with a third of gravity, a fall is pulled with about a sixth.
        yI -= t * GRAVITY * (yI > 0.0f ? 0.33f : 0.17f);
    } else if (isInQuicksand) {
        ApplyQuicksandGravity();
    } else {
        ApplyNormalGravity();
    }
}

void TestMarvadiAnim::ApplyNormalGravity() {
    float g = GRAVITY * t;
    if (IsSubmerged()) g *= gravityWaterDanmping;
    // This divides, so a larger boost means weaker gravity.
    if (highFiveBoost) g /= highFiveBoostM;
    yI -= g;
}

// Eases yI towards a slow sinking speed. At t 0.02 it covers 28 percent of the gap: a fall of -200
// is first cut to -80, then becomes about -58. The clamped fraction keeps a long frame from
// overshooting the target.
void TestMarvadiAnim::ApplyQuicksandGravity() {
    yI = std::clamp(yI, -80.0f, 50.0f);
    float target = health > 0 ? -2.0f : -1.0f;
    yI += (target - yI) * std::clamp(14.0f * t, 0.0f, 1.0f);
}

void TestMarvadiAnim::RunDeadGravity() {
    // On the ground only sliding friction acts, so the impaled and quicksand cases below concern
    // bodies above it.
    if (y <= groundHeight) {
        xI *= 1.0f - std::clamp(t * frictionM, 0.0f, 1.0f);
        return;
    }
    if (impaledByTransform) {
        yI = 0.0f;
        return;
    }
    if (isInQuicksand)
        ApplyQuicksandGravity();
    else
        yI -= GRAVITY * t;
    if (yI < -50.0f) RunFalling();
}

void TestMarvadiAnim::EvaluateIsJumping() {
    // The margin of 0.1 keeps a standing unit from flickering into the jump state over tiny height
    // differences.
    if (y > groundHeight + 0.1f) SetActionStateToJumping(false);
}

void TestMarvadiAnim::SetActionStateToJumping(bool forced) {
    // Forcing skips both the health test and the test for already being in the state. A running
    // special keeps its frame either way.
    if (forced || (health > 0 && actionState() != ActionState::Jumping)) {
        SetActionState(ActionState::Jumping);
        if (!usingSpecial) ChangeFrame();
    }
}

// Clears the keys, the melee flags and the sideways speed. yI is left alone, and a dead unit stays
// dead.
void TestMarvadiAnim::Stop() {
    specialDown = buttonJump = up = down = left = right = false;
    standingMelee = doingMelee = jumpingMelee = false;
    xI = 0.0f;
    if (actionState() != ActionState::Dead) SetActionstateToIdle();
}

// Runs one frame of motion: the first matching branch sets the speeds, these become the steps xIT
// and yIT, the steps are constrained, and the position is moved. The branch order is the priority,
// so a zipline beats a ladder and a ladder beats melee.
void TestMarvadiAnim::RunMovement() {
    rollingTime -= t;
    CalculateGroundHeight();
    CheckForQuicksand();
    auto quicksandDamping = [&](float limit) {
        if (!isInQuicksand) return;
        xI *= 1.0f - 20.0f * t;
        xI = std::clamp(xI, -limit, limit);
        xIBlast *= 1.0f - 20.0f * t;
    };
    // The branches test the state as it was here; the Recalling test further down asks again,
    // since a branch may have changed it.
    ActionState s = actionState();
    if (s == ActionState::Dead) {
        quicksandDamping(16.0f);
        RunDeadGravity();
        if (impaledByTransform) {
            RunImpaledBlood();
            xI = xIBlast = yIBlast = 0.0f;
            // Once the impaling object is inactive the body is let go, and RunDeadGravity pulls on
            // it from the next frame.
            if (!impaledByTransform->gameObject().activeInHierarchy()) impaledByTransform = nullptr;
        }
    } else if (IsOverFinish(ladderX)) {
        SetActionState(ActionState::ClimbingLadder);
        yI = 0.0f;
        StopAirDashing();
    } else if (attachedToZipline) {
        // The line carries the unit: no state movement, no gravity.
        if (down && !wasDown) {
            // Both ways off need a fresh press, so a key already down while attaching does not
            // drop the unit. Only the jump gives upward speed.
            attachedToZipline->DetachUnit(this);
        } else if (buttonJump && !wasButtonJump) {
            attachedToZipline->DetachUnit(this);
            yI = jumpForce();
        }
    } else if (s != ActionState::ClimbingLadder && (up || (down && !IsGroundBelow())) &&
               !(canDash && airdashTime > 0.0f) && IsOverLadder(ladderX)) {
        // IsOverLadder comes last in the condition because it changes jumpTime and the remembered
        // blocks. The climb itself starts next frame, through RunClimbingLadder.
        SetActionState(ActionState::ClimbingLadder);
        yI = 0.0f;
        StopAirDashing();
    } else if (s == ActionState::ClimbingLadder) {
        RunClimbingLadder();
    } else if (doingMelee) {
        quicksandDamping(2.0f);
        RunMelee();
    } else if (s == ActionState::Hanging) {
        RunHanging();
    } else if (canAirdash && airdashTime > 0.0f) {
        RunAirDashing();
    } else if (s == ActionState::Jumping) {
        quicksandDamping(16.0f);
        // Letting go of the button ends the hold time for good, so pressing again cannot resume
        // the same jump.
        if (jumpTime > 0.0f) jumpTime = buttonJump ? jumpTime - t : 0.0f;
        if (!impaledByTransform) {
            if (wallClimbing)
                ApplyWallClimbingGravity();
            else
                ApplyFallingGravity();
        }
        // maxFallSpeed is a lower bound on yI, so it limits falling and not rising.
        yI = std::max(yI, maxFallSpeed);
        if (yI < -50.0f) RunFalling();
        if (canCeilingHang && hangGrace > 0.0f) RunCheckHanging();
    } else {
        if (s == ActionState::Fallen) RunFallen();
        EvaluateIsJumping();
    }

    // From here yIT is this frame's distance, while yI stays the speed; water shortens the step
    // without slowing yI.
    yIT = (yI + specialAttackYIBoost) * t;
    if (IsSubmerged(x, y)) yIT *= waterDampingY;
    if (actionState() == ActionState::Recalling) {
        SetInvulnerable(true);
        // A recalled unit skips the constraints and the sideways move, and a zero yIT keeps it at
        // its height.
        xI = yI = yIT = 0.0f;
    } else {
        if (health > 0 && Map::IsPlayerSlot(playerNum())) ConstrainSpeedToSidesOfScreen();
        canTouchCeiling = ConstrainToCeiling(yIT);
        if (IsSubmerged(x, y)) {
            xI *= waterDampingX;
            xIBlast *= waterDampingX;
        }
        xIT = (xI + xIBlast + xIAttackExtra + specialAttackXIBoost) * t;
        ConstrainToWalls(yIT, xIT);
        if (skinnedMookOnMyBack) xIT *= 0.95f;
        x += xIT;
        // Runs after x has moved and before y does, so its ceiling probes start from the new x and
        // the old y.
        CheckClimbAlongCeiling();
        CheckForTraps(yIT);
        // Skipped while rising, so a unit that has just jumped is not put back on the floor.
        if (yI <= 0.0f) ConstrainToFloor(yIT);
    }
    if (WallDrag() && (parentHasMovedTime > 0.0f || fire)) wallDragTime = 0.25f;
    y += yIT;
    if (!immuneToOutOfBounds) FallOutOfLevel();
    // Friction comes after the move, so it shows in the next frame's step.
    RunGroundFriction();
    if (y > groundHeight) RunAirFriction();
    SetPosition();
}

// A wall met in the direction of an air dash ends it; a wall cling gives every
// air dash back and closes an open parachute.
void TestMarvadiAnim::RunKnifeMeleeMovement() {
    // Without the new frames a knife attack has no motion of its own and merely falls when above
    // the ground.
    if (!useNewKnifingFrames) {
        if (y > groundHeight + 1.0f) ApplyFallingGravity();
        return;
    }
    if (jumpingMelee) {
        ApplyFallingGravity();
        yI = std::max(yI, maxFallSpeed);
    } else if (dashingMelee) {
        // The lunge follows the animation: still on frames 0 and 1, fast on 2 and 3, at 0.3 of
        // speed on 4 and 5. Gravity joins from frame 4, so the fast part stays level.
        float f = static_cast<float>(Facing());
        int fr = frame();
        if (fr <= 1) {
            xI = yI = 0.0f;
        } else if (fr <= 3) {
            if (!isInQuicksand) {
                if (!meleeChosenUnit) {
                    xI = speed * f;
                    yI = 0.0f;
                } else {
                    // The target's distance adds to the lunge. Facing right with speed 100, a
                    // target 20 ahead gives 50 + 120 = 170, and one 20 behind gives -70, drawing
                    // the unit back to it.
                    xI = 0.5f * speed * f + 6.0f * (meleeChosenUnit->x - x);
                }
            }
        } else if (fr <= 5) {
            if (!isInQuicksand) xI = 0.3f * speed * f;
        }
        if (fr >= 4) ApplyFallingGravity();
    } else if (y > groundHeight + 1.0f) {
        // A standing attack needs ground, so it ends as soon as the unit is more than 1 above it.
        CancelMelee();
    }
}

void TestMarvadiAnim::CancelMelee() {
    if (!doingMelee) return;
    doingMelee = jumpingMelee = dashingMelee = standingMelee = false;
    meleeFollowUp = hasPlayedMissSound = false;
    meleeChosenUnit = nullptr;
    counter = 0.0f;
    // A unit on a ladder stays on it; any other gets the state that fits its height and the keys
    // held.
    if (actionState() != ActionState::ClimbingLadder) {
        if (y > groundHeight)
            SetActionState(ActionState::Jumping);
        else if (left || right)
            SetActionState(ActionState::Running);
        else
            SetActionstateToIdle();
    }
    ChangeFrame();
}

// Both arguments are references, so the caller goes on with the changed values. Damage other than
// Bounce passes unchanged.
void TestMarvadiAnim::DealWithBounce(DamageType& damageType, int& damage) {
    if (damageType != DamageType::Bounce) return;
    GameMode mode = GameModeController::GetGameMode();
    // Units without a player number, and everyone in these two modes, are crushed with the damage
    // kept. Other players take none and are blinded for a quarter of a second.
    if (playerNum() < 0 || mode == GameMode::DeathMatch || mode == GameMode::VekDown) {
        damageType = DamageType::Crush;
    } else {
        damage = 0;
        Blind(0.25f);
    }
}
