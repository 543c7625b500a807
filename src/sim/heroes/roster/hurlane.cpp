/*
 * Runs a held grenade shot from press to launch. StartFiring begins the cooking, RunFiring counts
 * cookGrenadeTime, and the button's release, a full count or the hero's death leads to UseFire.
 * There the owner takes the launch values, has FireWeapon spawn the grenade with a fuse cut by the
 * count, and tells the other peers to stop through StopCookingGrenadeRPC. The special goes its own
 * way from PressSpecial through AnimateSpecial to UseSpecial and shares LaunchValues with the
 * shot.
 */
#include "heroes/roster/hurlane.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"

float Hurlane::CookedFuseFactor(float cooked, float maxTime) {
    // Up to 0.15 s counts as a plain press and keeps the whole fuse; a time limit of 0 also ends
    // here, before the division. With 1.5 s as the limit, 0.75 s of cooking leaves half the fuse.
    if (cooked <= 0.15f || maxTime <= 0.0f) return 1.0f;
    // A grenade cooked past its time by part of a frame would get a negative
    // fuse; it gets none.
    return std::clamp(1.0f - cooked / maxTime, 0.0f, 1.0f);
}

void Hurlane::Awake() {
    TolvernVek::Awake();
    TakeGunLooks();
}

void Hurlane::TakeGunLooks() {
    // The gun's own look is taken once it has one (its quad may come after the wake).
    if (!gunMaterial && gunSprite) gunMaterial = gunSprite->sharedMaterial();
    // The glow is set on a copy, made once, so the material shared with other sprites keeps its
    // own colour.
    if (gunMaterial && !gunCookingMaterial) {
        // The gun glows while the grenade cooks.
        gunCookingMaterial = std::make_shared<engine::Material>(*gunMaterial);
        gunCookingMaterial->SetColor("_Color", {1.0f, 0.55f, 0.3f, 1.0f});
    }
}

void Hurlane::SetGunLook(const std::shared_ptr<engine::Material>& m) {
    if (gunSprite && m) gunSprite->SetSharedMaterial(m);
}

void Hurlane::StartFiring() {
    TolvernVek::StartFiring();
    // A press during the delay cooks nothing, and ReleaseFire then ignores its release.
    if (fireDelay > 0.0f) return;
    fireDelay = 0.37f;
    isCookingGrenade = true;
    TakeGunLooks();
    SetGunLook(gunCookingMaterial);
    SoundFeedback& sound = SoundFeedback::Get();
    if (soundHolder && sound.HasPlayer())
        cookingSource =
            sound.PlaySoundEffectAt(soundHolder->defendSounds, 0.23f, transform().position(),
                                    0.7f + 0.2f * EffectsRandom::Range(0.0f, 1.0f));
}

void Hurlane::RunFiring() {
    if (isCookingGrenade) {
        cookGrenadeTime += t;
        // With the default 1.5 s this comes after 1.0 s; the flag lets the hiss give way to the
        // warning only once.
        if (!cookingRumble && cookGrenadeTime > cookGrenadeMaxTime - 0.5f) {
            // The last half second warns.
            cookingRumble = true;
            if (engine::AudioSource* s = cookingSource.get()) s->Stop();
            cookingSource = {};
            SoundFeedback& sound = SoundFeedback::Get();
            if (soundHolder && sound.HasPlayer())
                cookingSource = sound.PlaySoundEffectAt(soundHolder->special3Sounds, 0.2f,
                                                        transform().position(), 1.0f);
        }
        if (cookGrenadeTime >= cookGrenadeMaxTime) {
            // Cooked through, it fires by itself, and the recoil throws the hero up.
            if (IsOnGround() && health > 0) Jump(true);
            if (actionState() == ActionState::Jumping) {
                // A fall is cut to a third before the push, so the recoil lifts him even then: -90
                // becomes -29.7, then 30.3.
                if (yI < 0.0f) yI *= 0.33f;
                yI += 60.0f;
                FrontSomersault();
            }
            UseFire();
        }
    }
    fireDelay -= t;
}

void Hurlane::ReleaseFire() {
    // A grenade that has already fired by itself has cleared the flag, so letting go of the button
    // afterwards fires no second one.
    if (!isCookingGrenade) return;
    TolvernVek::ReleaseFire();
    UseFire();
}

// Only upward speed is added to the throw; a fall takes nothing from it. Facing right at xI 100
// and yI 100, the default full shot leaves at 295 and 90, the ducking lob at 120 and 55.
void Hurlane::LaunchValues(float& px, float& py, float& xs, float& ys, float standingY) const {
    const float f = FacingSign();
    px = x + 6.0f * f;
    if (ducking && down) {
        py = y + 7.0f;
        xs = f * 0.3f * shootGrenadeSpeedX + 0.45f * xI;
        ys = yI > 0.0f ? 0.3f * yI + 25.0f : 25.0f;
    } else {
        py = y + 10.0f;
        xs = f * shootGrenadeSpeedX + 0.45f * xI;
        ys = yI > 0.0f ? standingY + 0.3f * yI : standingY;
    }
}

void Hurlane::UseFire() {
    if (IsMine()) {
        cookingRumble = isCookingGrenade = false;
        SetGunLook(gunMaterial);
        if (engine::AudioSource* s = cookingSource.get()) s->Stop();
        cookingSource = {};
        float px = 0.0f, py = 0.0f, xs = 0.0f, ys = 0.0f;
        LaunchValues(px, py, xs, ys, shootGrenadeSpeedY);
        FireWeapon(px, py, xs, ys);
        // Cleared only after FireWeapon, which reads it for the fuse; cleared sooner, each grenade
        // would leave with a whole one.
        cookGrenadeTime = 0.0f;
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "StopCookingGrenadeRPC"), false);
    }
    PlayAttackSound(0.4f);
    Map::DisturbWildLife(x, y, 60.0f, playerNum());
}

void Hurlane::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const bool oneArmed = (attachedToZipline && actionState() == ActionState::Jumping) ||
                          actionState() == ActionState::Hanging || hangingOneArmed;
    gunFrame = oneArmed ? 3 : 5;
    WeaponLooksFeedback::Get().MuzzleFlashRound(x_ + 1.0f, y_ + 1.0f, -25.0f, 0.2f * xSpeed,
                                                0.2f * ySpeed, &transform());
    SetGunSprite(gunFrame, 0);
    gunCounter = 0.0f;
    if (primaryGrenade)
        ProjectileController::SpawnGrenadeOverNetwork(
            *primaryGrenade, this, x_, y_, 0.001f, 0.011f, xSpeed, ySpeed, playerNum(),
            CookedFuseFactor(cookGrenadeTime, cookGrenadeMaxTime));
}

// Does the owner's clean-up from UseFire without the shot, so that glow, sound and count end on
// this peer too.
void Hurlane::StopCookingGrenadeRPC() {
    cookingRumble = isCookingGrenade = false;
    SetGunLook(gunMaterial);
    if (engine::AudioSource* s = cookingSource.get()) s->Stop();
    cookingSource = {};
    cookGrenadeTime = 0.0f;
}

void Hurlane::Death(float xI_, float yI_, const DamageObject* damage) {
    // Killed while cooking, the hero fires the grenade as he dies.
    if (isCookingGrenade && actionState() != ActionState::Dead) UseFire();
    // The base death comes after the shot, so the grenade still leaves from a hero who is not yet
    // in the Dead state.
    TolvernVek::Death(xI_, yI_, damage);
}

// ---- the special ----

void Hurlane::PressSpecial() {
    if (hasBeenCoverInAcid || doingMelee || SpecialAmmo() < 1 || health < 1) return;
    usingSpecial = true;
    SetFrame(0);
    gunFrame = 4;
    ChangeFrame();
    pressSpecialFacingDirection = static_cast<int>(FacingSign());
}

void Hurlane::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    ActivateGun();
    frameRate = 0.0334f;
    SetGunSprite(std::max(0, 5 - frame()), 0);
    // The grenade leaves on frame 0, which PressSpecial sets; the gun's cells then run back from 5
    // to 0 and frame 5 ends the special.
    if (frame() == 0) UseSpecial();
    if (frame() >= 5) {
        gunFrame = 0;
        SetFrame(0);
        usingSpecial = false;
    }
}

void Hurlane::UseSpecial() {
    if (SpecialAmmo() < 1) {
        ActivateGun();
    } else {
        PlayAttackSound(0.4f);
        // Each peer that runs the animation counts the ammo down, but only the owner spawns the
        // grenade, with its fuse whole.
        SetSpecialAmmo(SpecialAmmo() - 1);
        if (IsMine() && specialGrenade) {
            float px = 0.0f, py = 0.0f, xs = 0.0f, ys = 0.0f;
            LaunchValues(px, py, xs, ys, shootGrenadeSpeedY);
            ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, px, py, 0.001f,
                                                          0.011f, xs, ys, playerNum(), 1.0f);
        }
    }
    pressSpecialFacingDirection = 0;
}

// ---- somersaults ----

void Hurlane::Fart(int level) {
    if (level > 0) FrontSomersault();
}

void Hurlane::AnimateActualJumpingFrames() {
    if (frontSomersaulting && !wallClimbing && !WallDrag()) {
        DeactivateGun();
        frameRate = 0.025f;
        // Twelve cells in a loop, 10 to 21: frame 11 shows cell 21 and frame 12 starts again at
        // 10.
        SetCell(10 + frame() % 12, 11);
        return;
    }
    // Touching a wall ends the roll for good; it does not resume when he leaves the wall.
    frontSomersaulting = false;
    TolvernVek::AnimateActualJumpingFrames();
}

void Hurlane::Land() {
    // Left set, the flag would make his next ordinary jump a somersault.
    frontSomersaulting = false;
    TolvernVek::Land();
}

KAVOX_REGISTER(Hurlane) {
    // Only the hero's owner fires the cooked grenade, so only it may stop the
    // cooking on the other peers.
    AllowedRPC(t, "StopCookingGrenadeRPC", &Hurlane::StopCookingGrenadeRPC, RpcRule::OwnerOnly);
}
