/*
 * Gives the heroine a palm strike, a knife melee and a guard tied to the fire button. The strike
 * runs on the animation frame: PressSpecial starts it, AnimateSpecial calls UseSpecial on frame 3,
 * and a miss sets the frame back so the test repeats while RunMovement keeps her lunging. A hit
 * spends the ammo; running out of tries sets specialDelay, which slows her and blocks the next
 * special. Several overrides call ThrowingKnifeVek directly, passing over Rukhan's own behaviour.
 */
#include "heroes/roster/sivane.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(Sivane) {}

void Sivane::Awake() {
    Rukhan::Awake();
    meleeType = MeleeType::Custom;
}

void Sivane::Update() {
    Rukhan::Update();
    // This runs on below zero, which is harmless because its readers only ask whether it is above
    // zero.
    specialDelay -= t;
}

bool Sivane::IsBusyAttacking() {
    // The press itself counts for 0.3 s, whatever attack comes of it. The start value of -10 keeps
    // her from counting as busy when time begins at zero.
    return Now() - lastPressedFireTime < 0.3f || gunFrame > 0;
}

void Sivane::Damage(int damage, DamageType type, float xI_, float yI_, int direction,
                    engine::Behaviour* sender, float hitX, float hitY) {
    if ((type == DamageType::Knifed || type == DamageType::Melee) &&
        (usingSpecial || IsBusyAttacking())) {
        const float pushSign = xI_ < 0.0f ? -1.0f : 1.0f;
        // The attacker stands in front of her blade.
        if (pushSign != FacingSign()) return;
    }
    Rukhan::Damage(damage, type, xI_, yI_, direction, sender, hitX, hitY);
}

void Sivane::StartFiring() {
    lastPressedFireTime = Now();
    Rukhan::StartFiring();
}

void Sivane::AnimateAttackForwards() {
    Rukhan::AnimateAttackForwards();
    // Set after the base call, so that these rates replace the one chosen there.
    frameRate = attackFrames < attackForwardsStrikeFrame ? 0.045f : 0.033f;
}

void Sivane::AddSpeedLeft() {
    Rukhan::AddSpeedLeft();
    if (specialDelay > 0.0f) xI = std::clamp(xI, -0.5f * speed, 0.5f * speed);
}

void Sivane::AddSpeedRight() {
    Rukhan::AddSpeedRight();
    if (specialDelay > 0.0f) xI = std::clamp(xI, -0.5f * speed, 0.5f * speed);
}

void Sivane::AnimateActualNewRunningFrames() {
    Rukhan::AnimateActualNewRunningFrames();
    if (specialDelay > 0.0f) frameRate = runningFrameRate * 2.0f;
}

void Sivane::CreateFaderTrailInstance() {
    // Only the palm strike leaves after-images behind her.
    if (usingSpecial) Rukhan::CreateFaderTrailInstance();
}

void Sivane::SetGunPosition(float xOffset, float yOffset) {
    ThrowingKnifeVek::SetGunPosition(xOffset, yOffset);
}

void Sivane::AnimateZipline() {
    ThrowingKnifeVek::AnimateZipline();
}

void Sivane::PlayAttackSound() {
    ThrowingKnifeVek::PlayAttackSound();
}

bool Sivane::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    return ThrowingKnifeVek::Inseminate(hugger, xForce, yForce);
}

void Sivane::Land() {
    ThrowingKnifeVek::Land();
}

void Sivane::HitCeiling(const GridProbe::Hit& ceilingHit) {
    ThrowingKnifeVek::HitCeiling(ceilingHit);
}

// ---- the palm strike ----

void Sivane::PressSpecial() {
    // No ammo is taken here, only required; UseSpecial takes it when the palm lands.
    if (hasBeenCoverInAcid || health < 1 || SpecialAmmo() < 1 || specialDelay > 0.0f ||
        usingSpecial) {
        HeroController::FlashSpecialAmmo(playerNum());
        return;
    }
    if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
    punchHoldFrames = 0;
    hasHitSpecial = false;
    Rukhan::PressSpecial();
    PlayMeleeClip(&SoundHolder::specialAttackSounds, 0.7f);
    pressSpecialFacingDirection = static_cast<int>(FacingSign());
}

void Sivane::AnimateSpecial() {
    DeactivateGun();
    frameRate = 0.0334f;
    SetCell(25 + std::min(frame(), 6), 7);
    if (frame() == 3) {
        CreateFaderTrailInstance();
        UseSpecial();
    }
    if (frame() > 6) {
        SetFrame(0);
        ActivateGun();
        usingSpecial = false;
        // The end of the animation also takes back the invulnerability a hit gave, even if its 2 s
        // are not over.
        SetInvulnerable(false);
        ChangeFrame();
    }
}

void Sivane::RunMovement() {
    // Repeated misses swing the frame between 2 and 3, so the lunge goes on through all the tries
    // and stops once one hits. The speed is set before the base moves her by it.
    if (usingSpecial && !hasHitSpecial && health > 0 && (frame() == 2 || frame() == 3))
        xI = FacingSign() * 300.0f;
    ThrowingKnifeVek::RunMovement();
}

void Sivane::UseSpecial() {
    if (health < 1) return;
    const float f = FacingSign();
    if (MapUnitHits::FivePointPalmExplodingHeartTechnique(this, playerNum(), 3, 8.0f, 8.0f,
                                                          x + f * 8.0f, y + 13.0f, f * 480.0f,
                                                          220.0f, false, true)) {
        CameraFeedback::Get().Shake(0.6f, 3.0f);
        PlayMeleeClip(&SoundHolder::special3Sounds, 0.7f);
        hasHitSpecial = true;
        // Both speeds are dropped so that she stops at her victim instead of sliding on.
        xIBlast = 0.0f;
        xI = 0.0f;
        SetSpecialAmmo(SpecialAmmo() - 1);
        SetInvulnerable(true);
        SetInvulnerableTime(2.0f);
        return;
    }
    ++punchHoldFrames;
    // Misses 1 to 9 step back to frame 2, giving up to ten tests in all. The tenth miss lets the
    // animation run out and slows her for 1.5 s.
    if (punchHoldFrames <= 9)
        SetFrame(frame() - 1);  // frame 3 and this test come again
    else
        specialDelay = 1.5f;
}

// ---- the knife melee ----

void Sivane::StartCustomMelee() {
    // A press on frames 0 to 3 of a running melee asks for a second throw; a later one starts the
    // melee over.
    if (doingMelee && frame() < 4) {
        meleeFollowUp = true;
    } else {
        SetFrame(0);
        counter = -0.05f;
        AnimateMelee();
    }
    StartMeleeCommon();
    knifeThrown = false;
}

void Sivane::AnimateCustomMelee() {
    SetSpriteOffset(0.0f, 0.0f);
    rollingFrames = 0;
    if (frame() == 1) counter -= 0.0334f;
    // The follow-up loops back to frame 1 before the end test below can see frame 6. It comes
    // after the frame 1 test above, so only the 0.08 pause is added on this pass.
    if (frame() == 6 && meleeFollowUp) {
        counter -= 0.08f;
        SetFrame(1);
        meleeFollowUp = false;
        knifeThrown = false;  // a second throw
    }
    frameRate = 0.025f;
    SetCell(25 + std::min(frame(), 6), 9);
    if (frame() == 3 && !knifeThrown) ThrowKnife();
    if (frame() > 5) {
        SetFrame(0);
        CancelMelee();
    }
    // Frame 2 comes before the throw on frame 3, so grabbing an enemy ends the melee with the
    // knife still in hand.
    if (frame() == 2 && nearbyMook && nearbyMook->CanBeThrown() && highFive) {
        CancelMelee();
        ThrowBackMook(nearbyMook.get());
        nearbyMook = nullptr;
    }
}

void Sivane::ThrowKnife() {
    knifeThrown = true;
    PlayAttackSound(0.44f);
    const float f = FacingSign();
    // The knife adds her own speed to its 250: running right at 100 while facing right, she throws
    // it at 350.
    if (throwingKnife) {
        // In network play the knife is her owner's word: a copy of her throws
        // none, the owner's word makes it.
        ProjectileController::SpawnProjectileLocally(throwingKnife->gameObject(), this,
                                                     x + f * 16.0f, y + 10.0f, xI + f * 250.0f,
                                                     0.0f, playerNum());
        return;
    }
    // No knife to throw: the one in her hand cuts what stands in front.
    PerformKnifeMeleeAttack(true, true);
}
