// The character's picture: the animation clock's step picks one hook by the
// action state and flags, and the hook shows a cell of the unit's sheet. Cell
// (c, k) has its lower-left pixel at (c × width, k × height), columns counted
// from 0 at the left and rows from 1 at the top. Standing, running, jumping,
// rolling, dying and the small fixed pictures are here; climbing, walls, hanging,
// gestures and the specials are in unit_animation_actions.cpp.

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "objects/parachute.hpp"
#include "units/character_controller.hpp"
#include "units/face_hugger.hpp"
#include "units/kind_names.hpp"
#include "units/unit_components.hpp"

namespace {
// Brings a negative remainder back into 0 to n - 1, which frame counts need because some hooks set
// the frame to -1. Mod(-1, 4) goes -1, then 3, then 3 % 4 = 3, where a plain % would give a column
// left of the strip. An n of zero or less gives 0 instead of dividing by it.
int Mod(int a, int n) {
    return n <= 0 ? 0 : ((a % n) + n) % n;
}

// The first sprite on the object or under it (the object's own components
// first, then each child's in turn, inactive ones too) that is neither the gun's
// quad, a parachute's canopy nor a halo.
engine::SpriteSM* FirstBodySprite(const engine::GameObject& go, const engine::SpriteSM* gun) {
    // The gun is ruled out by its pointer, but a canopy or halo by a component beside it on the
    // same object. Such an object is passed over, yet its children are still searched below.
    for (const auto& c : go.components()) {
        if (!c->IsRenderer()) continue;
        auto* each = engine::detail::ComponentAs<engine::SpriteSM>(c.get());
        if (each != nullptr && each != gun && go.GetComponent<Parachute>() == nullptr &&
            go.GetComponent<VekHalo>() == nullptr)
            return each;
    }
    // The search goes depth first, so a sprite deep under the first child wins over one directly
    // on the second child.
    for (const engine::Transform* child : go.transform().children())
        if (engine::SpriteSM* s = FirstBodySprite(child->gameObject(), gun)) return s;
    return nullptr;
}

}  // namespace

// Switches the hooks to their longer strips. useLadderClimbingTransition, useImpaledFrames and
// canDoIndependentMeleeAnimation are separate choices and stay as they were.
void TestMarvadiAnim::UseGeneratedSheetLayout() {
    useNewFrames = useNewDuckingFrames = useNewThrowingFrames = useNewHighFivingFrames = true;
    useNewLadderClimbingFrames = useNewLedgeGrappleFrames = useNewPushingFrames = true;
    useNewKnifeClimbingFrames = useDashFrames = useDuckingFrames = true;
}

engine::SpriteSM* TestMarvadiAnim::Sprite() {
    if (!spriteFound) {
        // Looked for once: the templates add the sprite after the unit wakes.
        // The gun's own quad is not the body, nor is a parachute's canopy
        // (it shows its own squash cells) or the halo (its own frames).
        // A unit without a sprite (a run with no pictures) asks on every frame
        // it animates: the walk passes by what draws nothing without a type
        // test and stops at the first body sprite.
        engine::SpriteSM* s = FirstBodySprite(gameObject(), gunSprite.get());
        // spriteFound is set on success alone, so a failed search is repeated at the next call.
        // The size, offset and colour are read once here; a later change to the sprite's own size
        // does not reach SetCell.
        if (s != nullptr) {
            spriteFound = true;
            sprite = s;
            spritePixelWidth = static_cast<int>(s->pixelDimensions().x);
            spritePixelHeight = static_cast<int>(s->pixelDimensions().y);
            spriteOffset = s->offset();
            defaultSpriteColor = s->color();
        }
    }
    return sprite.get();
}

void TestMarvadiAnim::SetLowerLeftPixel(float px, float py) {
    if (engine::SpriteSM* s = Sprite()) s->SetLowerLeftPixel(px, py);
}

// Turns a cell into pixels with the size cached by Sprite(). With cells of 32 by 32, SetCell(6, 1)
// asks for the pixel (192, 32).
void TestMarvadiAnim::SetCell(int column, int row) {
    // The size is read first: finding the sprite sets it.
    Sprite();
    SetLowerLeftPixel(static_cast<float>(column * spritePixelWidth),
                      static_cast<float>(row * spritePixelHeight));
}

// Adds to the offset the sprite had when it was found, not to its present one. Repeated calls
// therefore do not pile up, and (0, 0) puts the sprite back in its first place.
void TestMarvadiAnim::SetSpriteOffset(float xOffset, float yOffset) {
    if (engine::SpriteSM* s = Sprite())
        s->SetOffset({spriteOffset.x + xOffset, spriteOffset.y + yOffset, spriteOffset.z});
}

// inseminationFrame runs beside the unit's own frame while inseminatorUnit is set. PickFrameCell
// passes it to the hugger, and AnimateInseminationFrames uses it for the dead host's column.
void TestMarvadiAnim::IncreaseFrame() {
    ++_frame;
    if (inseminatorUnit) ++inseminationFrame;
}

// The order decides when several hold at once: oil wins over quicksand, and quicksand over the
// pool.
BloodColor TestMarvadiAnim::GetFootPoofColor() {
    if (isInOil || IsOilyBelow()) return BloodColor::Oil;
    if (isInQuicksand) return BloodColor::Quicksand;
    if (IsSubmergedInPool()) return BloodColor::Red;
    return BloodColor::None;
}

// The puff's sideways speed is against the facing: a Direction() of 1 gives -60.5, so dust trails
// behind the runner.
void TestMarvadiAnim::FootDust() {
    if (IsSubmerged()) return;
    EffectFeedback::Get().FootPoof(x, y + 2.0f, 0.0f,
                                   {-60.5f * static_cast<float>(Direction()), 1.0f, 0.0f},
                                   GetFootPoofColor());
}

void TestMarvadiAnim::ChangeFrame() {
    PickFrameCell();
    RunHighFiveFrames();
}

// Chooses one picture by strict priority: being frozen, then being carried, strung up or impaled,
// then the action state, and for jumpers and climbers a longer chain. Moving a test up or down
// changes which picture wins when two conditions hold together.
void TestMarvadiAnim::PickFrameCell() {
    // Returning here also skips the countdowns below, so a flip or roll stands still while the
    // unit is frozen and goes on afterwards.
    if (frozenTime > 0.0f) {
        AnimateFrozen();
        return;
    }
    // A face hugger on this unit shows the frame of the hold with each of its
    // frames (the dead host's once it has died).
    if (auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get())) {
        if (health < 1)
            hugger->SetFaceHuggingDeathFrame(inseminationFrame);
        else
            hugger->SetFaceHuggingFrame(inseminationFrame);
    }
    // Both counts drop before a hook reads them, so a rollingFrames of 13 is first drawn as 12.
    // They drop even when another hook ends up drawing the step.
    if (chimneyFlipFrames > 0) --chimneyFlipFrames;
    if (rollingFrames > 0) --rollingFrames;
    // Offset and one-armed flag start afresh at each step, so what AnimateHanging sets does not
    // linger once another hook takes over. A hook that wants them has to set them again every
    // time.
    SetSpriteOffset(0.0f, 0.0f);
    hangingOneArmed = false;
    // The gun is switched on by default here, and hooks whose picture has no free gun switch it
    // off again. During a special or a melee it is left as it stands.
    if (health > 0 && !usingSpecial && !doingMelee) ActivateGun();
    // A melee that can be drawn independently does not take over the body, so the ordinary hooks
    // go on drawing below it.
    const bool lockedMelee = doingMelee && !canDoIndependentMeleeAnimation;
    const ActionState state = actionState();
    // These three come before the action state, so even a dead unit keeps its carried, strung up
    // or impaled picture.
    if (onBackOf) return AnimateOnBackOffUnit();
    if (strungUpBy) return AnimateStrungUpFrames();
    if ((impaledByTransform || impaledBy) && useImpaledFrames) return AnimateImpaled();
    if (state == ActionState::Idle) return AnimateIdle();
    if (state == ActionState::Running) return AnimateRunning();
    if (state == ActionState::Panicking) {
        frameRate = 0.044455f;
        SetCell(15 + Mod(frame(), 4), 1);
        return;
    }
    if (state == ActionState::Hanging) return AnimateHanging();
    // Idle, Running and Hanging have returned by now, which is why AnimateIdle and AnimateRunning
    // test for the locked melee themselves. A climber skips this block so that a throw of a held
    // object can come before its melee.
    if (state != ActionState::ClimbingLadder) {
        if (lockedMelee) return AnimateMelee();
        if (state == ActionState::Dead) return AnimateDeath();
        if (state == ActionState::Fallen) return AnimateFallen();
        // Recalling, Victory, Turning, Taunting: the picture stays as it is.
        if (state != ActionState::Jumping) return;
    }
    // The action chain of climbers and jumpers.
    if (throwingHeldObject)
        AnimateThrowingHeldObject();
    else if (state == ActionState::ClimbingLadder && lockedMelee)
        AnimateMelee();
    else if (AnimateSpecialInUse()) {
    } else if (state == ActionState::ClimbingLadder)
        AnimateClimbingLadder();
    else if (ledgeGrapple)
        AnimateRunning();
    else if (chimneyFlip)
        AnimateChimneyFlip();
    else if (wallClimbing && !fire) {
        // The step on the wall is run before the hook draws, for climbs and drags alike. Holding
        // fire rules out the climb picture, but the drag is still possible.
        RunStepOnWalls();
        AnimateWallClimb();
    } else if (WallDrag()) {
        RunStepOnWalls();
        AnimateWallDrag();
    } else if (isInQuicksand) {
        // A unit in quicksand is drawn running or idle by its sideways speed even though its state
        // is Jumping; at a speed of exactly 1 it still idles.
        if (std::abs(xI) > 1.0f)
            AnimateRunning();
        else
            AnimateIdle();
    } else if (!fire && useNewKnifeClimbingFrames &&
               (buttonJump || (yI > -30.0f && Now() - lastButtonJumpTime < 1.0)) &&
               jumpTime <= 0.0f && ((left && canTouchLeftWalls) || (right && canTouchRightWalls)))
        AnimateWallAnticipation();
    else if (rollingTime > 0.0f) {
        frameRate = 0.0334f;
        SetCell(16 + Mod(frame(), 8), 1);
    } else if (canAirdash && airdashTime > 0.0f)
        AnimateAirdash();
    else
        AnimateJumping();
}

// Draws the special in use and returns true, or returns false with nothing drawn. Callers use it
// as a condition, so an empty branch after it means that the picture is already done. With
// special2Allowed false, the second special is passed over and the third and fourth are still
// tried.
bool TestMarvadiAnim::AnimateSpecialInUse(bool special2Allowed) {
    if (usingSpecial)
        AnimateSpecial();
    else if (usingPockettedSpecial)
        AnimatePockettedSpecial();
    else if (usingSpecial2 && special2Allowed)
        AnimateSpecial2();
    else if (usingSpecial3)
        AnimateSpecial3();
    else if (usingSpecial4)
        AnimateSpecial4();
    else
        return false;
    return true;
}

// ---- standing and running ----

void TestMarvadiAnim::AnimateIdle() {
    SetSpriteOffset(0.0f, 0.0f);
    if (throwingHeldObject) {
        AnimateThrowingHeldObject();
        return;
    }
    if (doingMelee && !canDoIndependentMeleeAnimation) {
        DeactivateGun();
        AnimateMelee();
        return;
    }
    // High fives, gestures and dancing belong to the standing branch; a ducking unit shows a
    // special, a roll or the ducked idle. A unit without ducking frames takes the standing branch
    // even while it ducks. The second special needs health above 0 in the standing branch.
    if (!ducking || !useDuckingFrames) {
        if (holdingHighFive)
            AnimateHighFiveHold();
        else if (releasingHighFive)
            AnimateHighFiveRelease();
        else if (AnimateSpecialInUse(health > 0)) {
        } else if (rollingFrames >= 1)
            AnimateRolling();
        else if (IsGesturing())
            AnimateGesture();
        else if (health > 0 && stunTime > 0.0f && dancingTime > 0.0f)
            AnimateDancingFrames();
        else
            AnimateActualIdleFrames();
        return;
    }
    if (AnimateSpecialInUse()) return;
    if (rollingFrames < 1)
        AnimateActualIdleDuckingFrames();
    else
        AnimateRolling();
}

void TestMarvadiAnim::AnimateActualIdleFrames() {
    SetCell(0, 1);
    frameRate = 0.0667f;
    SetGunPosition(0.0f, 0.0f);
    // The gun goes back to its resting cell only when gunFrame has run out and no melee is on;
    // otherwise its present cell would be overwritten in mid-animation.
    if (gunFrame <= 0 && !doingMelee) SetGunSprite(0, 0);
}

void TestMarvadiAnim::AnimateActualIdleDuckingFrames() {
    SetCell(6, 1);
    frameRate = 0.0667f;
    // The ducked picture holds the gun 2 across and 1 lower than the standing one. The same shift
    // is used for ducked running and jumping, so the three should change together.
    SetGunPosition(2.0f, -1.0f);
    if (gunFrame <= 0 && !doingMelee) SetGunSprite(0, 0);
}

// Also draws ledge grapples and fast movement in quicksand for units in the Jumping state, so a
// change here is seen outside plain running too.
void TestMarvadiAnim::AnimateRunning() {
    SetSpriteOffset(0.0f, 0.0f);
    if (throwingHeldObject) return AnimateThrowingHeldObject();
    if (doingMelee && !canDoIndependentMeleeAnimation) {
        DeactivateGun();
        return AnimateMelee();
    }
    if (releasingHighFive) return AnimateHighFiveRelease();
    if (AnimateSpecialInUse()) return;
    if (pushingTime > 0.0f && useNewPushingFrames && !fire) return AnimatePushing();
    if (rollingTime > 0.0f) {
        frameRate = 0.0334f;
        // The frame is clamped before it is wrapped: frame 9 shows column 17, a negative frame
        // shows column 16, and anything above 10000 stays on column 16, since 10000 divides by 8.
        SetCell(16 + Mod(std::clamp(frame(), 0, 10000), 8), 1);
        return;
    }
    if (rollingFrames > 0) return AnimateRolling();
    ActivateGun();
    if (ducking && useDuckingFrames) return AnimateActualDuckingRunning();
    SetGunPosition(useDashFrames && dashing ? 1.0f : 0.0f, 0.0f);
    if (useNewFrames) return AnimateActualNewRunningFrames();
    frameRate = isInQuicksand ? 0.15f : 0.045f;
    SetCell(Mod(frame(), 4), 1);
    if (frame() % 2 == 0) {
        FootDust();
        PlayFootStepSound();
    }
}

void TestMarvadiAnim::AnimateActualNewRunningFrames() {
    const int f = Mod(frame(), 8);
    // Dashing uses the same eight columns in row 4, so the frame count carries over when a dash
    // starts or ends.
    SetCell(f, useDashFrames && dashing ? 4 : 2);
    frameRate = runningFrameRate;
    // The factors multiply: a unit in quicksand and barbed wire together gets 6 times
    // runningFrameRate.
    if (isInQuicksand) frameRate *= 3.0f;
    if (barbedWireWithin) frameRate *= 2.0f;
    // Frames 0 and 4 of the eight are the footfalls, two for each cycle. A ledge grapple borrows
    // this run, so it raises dust but makes no step sound.
    if (frame() % 4 == 0) {
        FootDust();
        if (!ledgeGrapple) PlayFootStepSound();
    }
    if (gunFrame <= 0 && !doingMelee) SetGunSprite(f, 1);
}

void TestMarvadiAnim::AnimateActualDuckingRunning() {
    SetGunPosition(2.0f, -1.0f);
    if (useNewDuckingFrames) {
        const int f = Mod(frame(), 8);
        // The body uses columns 8 to 15 of row 2 and the gun the same columns of row 1. Both come
        // from f, which keeps the gun in step with the arms.
        SetCell(8 + f, 2);
        frameRate = 0.025f;
        if (frame() % 4 == 0) {
            FootDust();
            PlayFootStepSound();
        }
        if (gunFrame <= 0 && !doingMelee) SetGunSprite(8 + f, 1);
        return;
    }
    SetCell(6 + Mod(frame(), 4), 1);
    frameRate = 0.033f;
    if (frame() % 2 == 0) FootDust();
}

void TestMarvadiAnim::AnimatePushing() {
    const int f = Mod(frame(), 8);
    SetCell(f, 5);
    frameRate = 3.0f * runningFrameRate;
    if (frame() % 4 == 0) PlayFootStepSound();
    if (gunFrame <= 0 && !doingMelee) SetGunSprite(f, 1);
    SetGunPosition(0.0f, 0.0f);
}

void TestMarvadiAnim::AnimateRolling() {
    DeactivateGun();
    // The count falls while the column rises: 12 shows column 20 and 1 shows column 31. The
    // landing sound belongs to count 7, column 25, and is missed if another hook draws that step.
    SetCell(32 - rollingFrames, 2);
    frameRate = 0.025f;
    if (rollingFrames == 7) PlayRollLandSound();
}

// ---- jumping ----

void TestMarvadiAnim::AnimateJumping() {
    StopRolling();
    SetSpriteOffset(0.0f, 0.0f);
    frameRate = 0.0667f;
    if (strungUpBy) return AnimateStrungUpFrames();
    if (attachedToZipline) return AnimateZipline();
    if (chimneyFlip) return AnimateChimneyFlip();
    if (ducking && useDuckingFrames) return AnimateActualJumpingDuckingFrames();
    if (doingMelee && !canDoIndependentMeleeAnimation) {
        DeactivateGun();
        return AnimateMelee();
    }
    if (releasingHighFive) return AnimateHighFiveRelease();
    if (holdingHighFive) return AnimateHighFiveHold();
    if (useNewLedgeGrappleFrames && !fire && ledgeGrapple) return AnimateLedgeGrapple();
    AnimateActualJumpingFrames();
}

void TestMarvadiAnim::AnimateActualJumpingFrames() {
    // The wall hooks leave the frame at -1 to restart their strokes, so a jump that follows one
    // begins from 0.
    if (frame() < 0) SetFrame(0);
    SetGunPosition(0.0f, 0.0f);
    if (gunFrame <= 0 && !doingMelee) SetGunSprite(0, 0);
    // Three cells loop in each of four groups of row 3: fast rising 0 to 2, fast falling 3 to 5,
    // slow rising 6 to 8 and slow falling 9 to 11. Rising means yI above 20, so the top of a jump
    // already shows the falling cells.
    const int m = Mod(std::max(frame(), 0), 3);
    const bool fast = std::abs(xI) > 50.0f;
    if (yI > 20.0f) {
        if (useNewFrames)
            SetCell(fast ? m : 6 + m, 3);
        else
            SetCell(1, 1);
        SetGunPosition(0.0f, 0.0f);
        return;
    }
    if (useNewFrames)
        SetCell(fast ? 3 + m : 9 + m, 3);
    else
        SetCell(2, 1);
    // The gun sits 1 higher while falling, and 2 higher once yI is below -55.
    SetGunPosition(0.0f, yI >= -55.0f ? 1.0f : 2.0f);
}

void TestMarvadiAnim::AnimateActualJumpingDuckingFrames() {
    SetCell(yI > 20.0f ? 8 : 9, 1);
    SetGunPosition(2.0f, -1.0f);
}

void TestMarvadiAnim::AnimateLedgeGrapple() {
    // The ledge offset picks the cell, not the frame count: 13 gives column 12, 6.5 gives column
    // 18 and 0 gives column 25. The cast cuts toward zero, so an offset of 13.5 still gives column
    // 12. Offsets outside the strip fall back to the jumping picture.
    const int a = static_cast<int>(13.0f - ledgeOffsetY);
    if (a < 0 || a > 13) return AnimateActualJumpingFrames();
    DeactivateGun();
    SetCell(12 + a, 3);
    frameRate = 0.01f;
}

void TestMarvadiAnim::AnimateChimneyFlip() {
    DeactivateGun();
    frameRate = 0.033f;
    // PickFrameCell counts chimneyFlipFrames down, so the columns climb to 21 at count 1. At 0
    // column 22 is shown and the flag is cleared, which hands the next step to another hook.
    if (chimneyFlipFrames < 1) {
        chimneyFlip = false;
        chimneyFlipFrames = 0;
        SetCell(22, 7);
        return;
    }
    SetCell(22 - chimneyFlipFrames, 7);
}

void TestMarvadiAnim::AnimateAirdash() {
    switch (airdashDirection) {
        case DirectionEnum::Up:
            DeactivateGun();
            SetCell(10 + Mod(frame(), 3), 8);
            return;
        case DirectionEnum::Down:
            return AnimateAirdashDown();
        case DirectionEnum::Left:
        case DirectionEnum::Right:
            // While airDashDelay lasts, a sideways dash shows its wind-up in columns 13 to 15;
            // after that it loops columns 0 to 2.
            SetCell(airDashDelay > 0.0f ? 13 + Mod(frame(), 3) : Mod(frame(), 3), 8);
            return;
        default:
            StopAirDashing();
    }
}

void TestMarvadiAnim::AnimateAirdashDown() {
    // Until the unit drops at 50 or faster, the ordinary jumping picture stands in for the dive.
    if (yI > -50.0f) return AnimateJumping();
    DeactivateGun();
    SetCell(3 + Mod(frame(), 3), 8);
}

// ---- fixed pictures and death ----

void TestMarvadiAnim::AnimateImpaled() {
    DeactivateGun();
    SetSpriteOffset(0.0f, 0.0f);
    // These are raw pixels, not a cell, so they do not scale with the sprite's size. A living unit
    // plays columns 10 to 12 once and stays on the last.
    if (health <= 0 || IsKindNamed(*this, "Alien"))
        SetLowerLeftPixel(286.0f, 64.0f);
    else
        SetCell(10 + std::clamp(frame(), 0, 2), 2);
}

void TestMarvadiAnim::AnimateImpaledByChainSaw() {
    DeactivateGun();
    SetSpriteOffset(0.0f, 0.0f);
    SetCell(0, 1);
}

void TestMarvadiAnim::AnimateStrungUpFrames() {
    SetLowerLeftPixel(480.0f, 32.0f);
}

void TestMarvadiAnim::AnimateOnBackOffUnit() {
    // The width and height in the next call are read before SetLowerLeftPixel could find the
    // sprite, so it has to be found first.
    Sprite();
    SetLowerLeftPixel(12.0f * spritePixelWidth, 2.0f * spritePixelHeight);
}

void TestMarvadiAnim::AnimateDeath() {
    frameRate = 0.0334f;
    // A host's death strip comes before the falling and lying pictures. An impaled body counts as
    // lying even above the ground, because it hangs there and does not fall.
    if (inseminatedCounter > 0.0f && inseminationFrame >= 0) return AnimateInseminationFrames();
    if (y > groundHeight + 0.2f && !impaledByTransform && !impaledBy)
        AnimateFallingDeath();
    else
        AnimateActualDeath();
}

void TestMarvadiAnim::AnimateActualDeath() {
    DeactivateGun();
    SetCell(5, 1);
}

void TestMarvadiAnim::AnimateFallingDeath() {
    SetCell(4, 1);
}

void TestMarvadiAnim::AnimateInseminationFrames() {
    SetCell(11 + inseminationFrame, 8);
}

void TestMarvadiAnim::AnimateDancingFrames() {
    DeactivateGun();
    frameRate = 0.066f;
    // A dancingFrames of 0 lets the column run on with the frame, -1 stays on the first cell, and
    // a positive count loops: with 4, frame 9 shows the second cell. The sheet position is counted
    // in cells, not pixels.
    const int j = dancingFrames == 0    ? frame()
                  : dancingFrames == -1 ? 0
                                        : Mod(frame(), dancingFrames);
    SetCell(static_cast<int>(dancingFramesSheetPosition.x) + j,
            static_cast<int>(dancingFramesSheetPosition.y));
}
