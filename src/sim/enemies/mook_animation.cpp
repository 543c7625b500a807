// The enemy soldier's own frames on the soldier sheet: panic runs, tumbles,
// flying bodies by angle, face-down falls and getting up, quiet kills, the
// headless run, electrified and frozen bodies. Every one of them hides the gun.

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/mook.hpp"
#include "feedback/effect_feedback.hpp"

namespace {
// The % operator keeps the sign of a negative dividend, so m is added back before a second %:
// Wrap(-1, 8) goes -1, 7, 7. m must be above zero.
int Wrap(int v, int m) {
    return ((v % m) + m) % m;
}
}  // namespace

// The absolute xF keeps the angle between straight down and straight up, leaving left or right to
// the sprite's facing. Level flight gives 0.5 * 12.99 = 6.495, cut to 6, so column 6; 45 degrees
// down gives 3.2475, cut to 3, so column 9. The factor stays below 13 because straight up would
// otherwise reach 13 and return column -1. No speed at all counts as level.
int Mook::FlyingColumn(float xF, float yF) {
    const float angle = std::atan2(yF, std::abs(xF));
    const int a = static_cast<int>((angle / 3.1415927f + 0.5f) * 12.99f);
    return 12 - a;
}

// ---- idle ----

void Mook::AnimateIdle() {
    if (showElectrifiedFrames && (plasmaCounter > 0.0f || shockCounter > 0.0f)) {
        DeactivateGun();
        frameRate = 0.033f;
        SetCell(6 + Wrap(frame(), 2), 4);
        return;
    }
    TestMarvadiAnim::AnimateIdle();
}

void Mook::AnimateActualIdleFrames() {
    if (tearGasChoking && IsStunned()) {
        DeactivateGun();
        frameRate = 0.033f;
        const int f = Wrap(frame(), 9);
        // The pause before each choking cycle varies by a draw from the effects' stream, so it
        // leaves the simulation's draws alone.
        if (f == 0) frameRate = 0.5f + EffectsRandom::value();
        if (f == 4) PlayChokeSound();
        SetCell(15 + f, 11);
        return;
    }
    TestMarvadiAnim::AnimateActualIdleFrames();
}

void Mook::AnimateReveal() {
    DeactivateGun();
    // Frames 0 to 14 use columns 5 to 19. The call that finds frame 15 ends the reveal but still
    // draws column 5, the same cell as hiding in grass, so the change back does not jump. With one
    // step per frameRate the whole takes 3 * 0.25 + 12 * 0.04 = 1.23 s.
    if (frame() > 14) {
        SetFrame(0);
        animatingRevealPosition = false;
    }
    const int f = frame();
    frameRate = (f == 4 || f == 6 || f == 9) ? 0.25f : 0.04f;
    SetCell(5 + f, 7);
}

void Mook::AnimateActualIdleDuckingFrames() {
    if (animatingRevealPosition) {
        AnimateReveal();
        // This time opens the two-second window in which AnimateActualJumpingFrames may show the
        // leap out of hiding.
        lastHidingTime = static_cast<float>(Now());
        return;
    }
    if (IsHidingInGrass()) {
        DeactivateGun();
        frameRate = 0.0667f;
        SetCell(5, 7);
        lastHidingTime = static_cast<float>(Now());
        return;
    }
    TestMarvadiAnim::AnimateActualIdleDuckingFrames();
}

// ---- running and jumping ----

void Mook::AnimateRunning() {
    // Tested before the panic look, because a headless soldier also runs in panic and would
    // otherwise be drawn with the ordinary panic frames.
    if (decapitated) return AnimateDecapitated();
    if (burnTime > 0.0f || IsBlind() || scaredTime > 0.0f) {
        DeactivateGun();
        frameRate = 0.044455f;
        SetCell(21 + Wrap(frame(), 8), 1);
        return;
    }
    TestMarvadiAnim::AnimateRunning();
}

void Mook::AnimateJumping() {
    if (decapitated) return AnimateDecapitated();
    if (IsParachuteActive() || isInQuicksand) {
        if (burnTime > 0.0f || IsBlind() || scaredTime > 0.0f) {
            DeactivateGun();
            frameRate = 0.044455f;
            SetCell(21 + Wrap(frame(), 8), 1);
        } else {
            AnimateActualIdleFrames();
        }
        return;
    }
    TestMarvadiAnim::AnimateJumping();
}

void Mook::AnimateActualJumpingFrames() {
    if (tumbling) return AnimateTumbling();
    if (frontSomersaulting) return AnimateFrontSomersault();
    if (backSomersaulting) return AnimateBackSomersault();
    if (canForwardSomersault && yI >= -150.0f && Now() - lastHidingTime < 2.0) {
        DeactivateGun();
        frameRate = 0.025f;
        SetCell(21 + Wrap(frame(), 10), 3);
        return;
    }
    TestMarvadiAnim::AnimateActualJumpingFrames();
}

void Mook::AnimateTumbling() {
    DeactivateGun();
    frameRate = 0.033f;
    SetCell(21 + Wrap(frame(), 10), 2);
}

void Mook::AnimateBackSomersault() {
    // Counted before the branch, so frames of the tumbling variant count too.
    ++backSomersaultFrames;
    if (backTumbling) return AnimateBackSomersaultTumble();
    frameRate = 0.0225f;
    SetBackFlyingFrame(xI + xIBlast, yI);
}

void Mook::AnimateFrontSomersault() {
    frameRate = 0.0225f;
    SetForwardFlyingFrame(xI + xIBlast, yI);
}

void Mook::AnimateBackSomersaultTumble() {
    DeactivateGun();
    frameRate = 0.0225f;
    SetCell(9 + Wrap(frame(), 10), 6);
}

void Mook::SetBackFlyingFrame(float xF, float yF) {
    // A frozen body keeps its cell, its facing and its gun as they were.
    if (frozenTime > 0.0f) return;
    DeactivateGun();
    if (xF != 0.0f) ForceFaceDirection(xF < 0.0f ? -1 : 1);
    SetCell(FlyingColumn(xF, yF), 9);
}

void Mook::SetForwardFlyingFrame(float xF, float yF) {
    DeactivateGun();
    if (xF != 0.0f) ForceFaceDirection(xF < 0.0f ? -1 : 1);
    SetCell(FlyingColumn(xF, yF), 12);
}

// ---- lying, dying, dead ----

void Mook::AnimateFallen() {
    TestMarvadiAnim::AnimateFallen();
    frameRate = 0.045f;
    DeactivateGun();
    if (fallenTime > 0.0f) {
        // The fall stops on column 25, which is also where AnimateGettingUp starts, so the two
        // join without a jump.
        SetCell(20 + std::clamp(frame(), 0, 5), 4);
        return;
    }
    AnimateGettingUp();
}

void Mook::AnimateGettingUp() {
    SetCell(25 + std::clamp(frame(), 0, 6), 4);
    if (frame() > 5 && actionState() == ActionState::Fallen) {
        SetActionState(ActionState::Running);
        ActivateGun();
        temporarilyCatchFriendBullets = catchFriendlyBullets = false;
    }
}

void Mook::ShowSummoningFrame(int& framesLeft, DirectionEnum portalFacing) {
    DeactivateGun();
    int row = 11;
    if (portalFacing == DirectionEnum::Down) row = 13;
    if (portalFacing == DirectionEnum::Left || portalFacing == DirectionEnum::Right) row = 15;
    SetCell(14 - framesLeft, row);
    --framesLeft;
    frameRate = framesLeft < 3 ? 0.1f : 0.06f;
    // Starting from 4, the calls show columns 10, 11, 12, 13, then 12 and 13 in turn. The rate is
    // chosen before this reset, so it follows the counted-down value.
    if (framesLeft <= 0) framesLeft = 2;
}

void Mook::AnimateDeath() {
    if (disemboweled) {
        // A body moving this fast drops the quiet pose for good. Clearing the flag before calling
        // again is what ends the recursion, and the second pass picks the next look that fits,
        // such as a tumble.
        if (std::abs(yI) >= 75.0f || std::abs(xI) >= 75.0f || std::abs(xIBlast) >= 50.0f) {
            disemboweled = false;
            return AnimateDeath();
        }
        return AnimateDisemboweled();
    }
    if (assasinated) {
        if (std::abs(yI) >= 50.0f || std::abs(xI) >= 50.0f || std::abs(xIBlast) >= 50.0f) {
            assasinated = false;
            return AnimateDeath();
        }
        return AnimateAssasinated();
    }
    if (tumbling) return AnimateTumbling();
    if (backSomersaulting) return AnimateBackSomersault();
    if (frontSomersaulting) {
        frameRate = 0.0225f;
        return SetForwardFlyingFrame(xI + xIBlast, yI);
    }
    if (showElectrifiedFrames && (plasmaDamage >= 1 || shockCounter > 0.0f))
        return ShowDeadElectrifiedFrame();
    TestMarvadiAnim::AnimateDeath();
}

void Mook::AnimateAssasinated() {
    DeactivateGun();
    frameRate = 0.033f;
    const int f = std::clamp(assasinatedFrame, 0, 14);
    SetCell(15 + f, 9);
    ++assasinatedFrame;
    if (f >= 14) {
        assasinated = false;
        return;
    }
    if (f == 3) frameRate = 0.11f;
    if (f == 4) {
        frameRate = 0.16f + 0.1f * EffectsRandom::value();
        EffectFeedback::Get().BloodArtery(bloodColor, x, y + 9.0f, static_cast<int>(FacingSign()));
        // Stepping back repeats frame 4 with a fresh spurt and a new hold, until a draw of 0.6 or
        // more lets the fall go on.
        if (EffectsRandom::value() < 0.6f) --assasinatedFrame;
    }
}

void Mook::AnimateDisemboweled() {
    DeactivateGun();
    frameRate = 0.033f;
    const int f = std::clamp(disemboweledFrame, 0, 15);
    SetCell(15 + f, 10);
    ++disemboweledFrame;
    auto spurt = [&] {
        frameRate = 0.16f + 0.1f * EffectsRandom::value();
        EffectFeedback::Get().BloodArtery(bloodColor, x, y + 9.0f, static_cast<int>(FacingSign()));
    };
    // A hold count of 2 gives three held calls, since zero still holds. The first shows the
    // current frame, the later ones frame 5, and the fall then resumes from 5. Only a count that
    // starts negative plays from the beginning through the pauses at frames 3 and 4. The flag
    // stays set at the end, so the clamp rests the body on column 30.
    if (disembowelHoldFrames >= 0) {
        disemboweledFrame = 5;
        --disembowelHoldFrames;
        spurt();
        return;
    }
    if (f == 3) frameRate = 0.11f;
    if (f == 4) {
        spurt();
        if (EffectsRandom::value() < 0.6f) --disemboweledFrame;
    }
}

void Mook::AnimateDecapitated() {
    DeactivateGun();
    frameRate = 0.044455f;
    Sprite();
    SetLowerLeftPixel(static_cast<float>((21 + Wrap(frame(), 8)) * spritePixelWidth), 32.0f);
    if (Wrap(frame(), 4) == 0) {
        PlayBleedSound();
        SquirtDecapitatedBlood();
    }
}

void Mook::SquirtDecapitatedBlood() {
    EffectFeedback::Get().BloodParticles(BloodColor::Red, x, y + 12.0f, 3, 2.0f, 1.0f, 60.0f,
                                         xI * 0.2f, yI * 0.5f + 130.0f);
}

void Mook::ShowDeadElectrifiedFrame() {
    ++plasmaFrame;
    DeactivateGun();
    frameRate = 0.033f;
    // An impaled body hangs above the ground but takes the grounded columns 17 and 18; the 0.2
    // margin absorbs small height differences.
    const bool inAir = y > groundHeight + 0.2f && !impaledByTransform && !impaledBy;
    SetCell((inAir ? 15 : 17) + Wrap(plasmaFrame, 2), 4);
}

void Mook::AnimateFrozen() {
    DeactivateGun();
    frameRate = 0.16f;
    // Each pose owns three neighbouring columns and holds its last: with the default origin, pose
    // 2 runs through columns 21 to 23 of row 13.
    SetCell(static_cast<int>(frozenSpriteSheetFrame.x) + 3 * frozenPose + std::clamp(frame(), 0, 2),
            static_cast<int>(frozenSpriteSheetFrame.y));
}

// ---- voices ----

void Mook::PlayPanicSound() {
    if (decapitated || HasFaceHugger()) return;
    TestMarvadiAnim::PlayPanicSound();
}

void Mook::PlayDeathGargleSound() {
    if (soundHolder) PlayClips(EffectFeedback::UnitSound::DeathGargle, 0.35f);
    // Set even without a sound holder, so it records that the gargle was asked for, not that it
    // was heard.
    hasPlayedDeathGargle = true;
}
