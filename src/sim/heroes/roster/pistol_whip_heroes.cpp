/*
 * Runs the pistol whip and the settling of the pistol after a shot, and adds the two-pistol hero
 * on top. A melee press starts or chains the whip, AnimateWhip steps it and calls
 * PerformPistolWhip on the strike frame, and meleeHasHit keeps a blow that landed from landing
 * again. Firing sets gunFrame to a starting cell, and RunGun then walks it down to 0 through
 * NextGunCell. Parrox picks the starting cell, and with it the pistol, from frontgun.
 */
#include "heroes/roster/pistol_whip_heroes.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_hits.hpp"

namespace {
constexpr float kGunStep = 0.0334f;
}

void PistolWhipVek::Awake() {
    VekBase::Awake();
    meleeType = MeleeType::PistolWhip;
}

void PistolWhipVek::StartCustomMelee() {
    if (doingMelee && frame() < 5) {
        // Pressed again mid-swing: the whip chains into another.
        meleeFollowUp = true;
    } else {
        SetFrame(0);
        // The negative counter holds the first frame 0.05 s longer.
        counter = -0.05f;
        AnimateMelee();
    }
    StartMeleeCommon();
}

void PistolWhipVek::AnimateWhip(int strikeFrame, int lastFrame, int heldTo) {
    AnimateMeleeCommon();
    if (!doingMelee) return;  // turned into a throw
    frameRate = 0.025f;
    // A held frame lasts about 0.058 s instead of 0.025 s.
    if (frame() >= 2 && frame() <= heldTo) counter -= 0.0334f;
    SetCell(std::clamp(frame(), 0, 6) + 27, 9);
    if (frame() == strikeFrame && !meleeHasHit) PerformPistolWhip(true, true);
    // With a last frame of 3 the whip shows cells 27 to 30 and ends on reaching frame 4, giving
    // the gun back.
    if (frame() > lastFrame) {
        SetFrame(0);
        CancelMelee();
        ActivateGun();
    }
}

void PistolWhipVek::AnimateCustomMelee() {
    AnimateWhip(3, 3, 4);
}

void PistolWhipVek::RunCustomMeleeMovement() {
    RunKnifeMeleeMovement();
}

void PistolWhipVek::PerformPistolWhip(bool shouldTryHitTerrain, bool /*playMissSound*/) {
    const float d = static_cast<float>(Direction());
    const float px = x + 11.0f * d, py = y + 8.0f;
    Map::DamageDoodads(3, DamageType::Melee, px, py, 0.0f, 0.0f, 6.0f, playerNum(), nullptr);
    KickDoors(26.0f);
    // Units come before terrain: a blow that finds one returns early and leaves the blocks alone.
    if (MapUnitHits::HitClosestUnit(this, playerNum(), 4, DamageType::Melee, 8.0f, 16.0f, px, py,
                                    FacingSign() * 150.0f, 0.0f, true, false, IsMine(), false,
                                    true)) {
        if (soundHolder)
            SoundFeedback::Get().PlaySoundEffectAt(soundHolder->alternateMeleeHitSound, 0.8f,
                                                   transform().position(),
                                                   EffectsRandom::Range(0.9f, 1.1f), true);
        meleeHasHit = true;
        meleeChosenUnit = nullptr;
        TriggerVekMeleeEvent();
        return;
    }
    meleeChosenUnit = nullptr;
    if (!meleeHasHit && shouldTryHitTerrain && TryMeleeTerrain(0, 2)) {
        meleeHasHit = true;
        TriggerVekMeleeEvent();
        return;
    }
    if (!meleeHasHit) {
        // A miss leaves meleeHasHit clear, so the strike frame may strike again if it is animated
        // twice; this flag keeps the sound from repeating.
        if (!hasPlayedMissSound) PlayMeleeClip(&SoundHolder::missSounds, 0.15f);
        hasPlayedMissSound = true;
    }
    TriggerVekMeleeEvent();
}

void PistolWhipVek::RunGun() {
    // On a wall drag the gun keeps its cell, and the settling goes on afterwards from there.
    if (WallDrag() || gunFrame < 1) return;
    gunCounter += t;
    if (gunCounter <= kGunStep) return;
    gunCounter -= kGunStep;
    // A front shot runs 3, 2, 1, 0 and a back shot 6, 5, 4, 0, so both settle in three steps,
    // about 0.1 s.
    gunFrame = NextGunCell(gunFrame);
    SetGunSprite(gunFrame, 0);
}

void PistolWhipVek::SetGunSprite(int spriteFrame, int spriteRow) {
    const ActionState s = actionState();
    if ((s == ActionState::ClimbingLadder && hangingOneArmed) ||
        (attachedToZipline && s == ActionState::Jumping))
        spriteFrame += 9;
    if (!gunSprite) return;
    gunSprite->SetLowerLeftPixel({static_cast<float>(spriteFrame * gunSpritePixelWidth),
                                  static_cast<float>((spriteRow + 1) * gunSpritePixelHeight)});
}

// ---- Parrox ----

void Parrox::Awake() {
    isHero = true;
    PistolWhipVek::Awake();
}

void Parrox::UseFire() {
    const float f = FacingSign();
    FireWeapon(x + f * (frontgun ? 12.5f : 4.5f), y + 8.5f, f * 450.0f, 0.0f);
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
}

void Parrox::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    gunFrame = frontgun || attachedToZipline ? 3 : 6;
    SetGunSprite(gunFrame, 0);
    gunCounter = 0.0f;
    // From 0.05 rad below level to 0.15 above, drawn from the hero's own stream
    // so that every peer fires the same shot.
    const float a = OwnRandomValue() * 0.2f - 0.05f;
    // The shot's speed stays 450 whatever the angle: at 0.15 rad it is about 445 across and 67 up.
    // Of xSpeed the shot takes just the sign.
    const engine::Vector3 v = Math::Point3OnCircle(a, 450.0f);
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    if (projectile)
        ProjectileController::SpawnProjectileLocally(projectile->gameObject(), this, x_, y_,
                                                     std::copysign(std::abs(v.x), xSpeed), v.y,
                                                     playerNum());
    // On a zipline the next shot is set to the back pistol each time, so the first shot after
    // letting go comes from there too.
    frontgun = attachedToZipline ? false : !frontgun;
    TriggerVekFireEvent();
}

KAVOX_REGISTER(PistolWhipVek) {}
KAVOX_REGISTER(Parrox) {}
