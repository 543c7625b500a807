#include "heroes/roster/tavrello.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hero_gun_looks_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/cutscene_state.hpp"
#include "units/unit_world.hpp"

float Tavrello::HeartBeatFactor(float lifeTime) const {
    if (lifeTime < baseLifeTime) return minDeltaM + lifeTime / baseLifeTime * (1.0f - minDeltaM);
    const float over =
        std::clamp((lifeTime - baseLifeTime) / (maxLifeTime - baseLifeTime), 0.0f, 1.0f);
    return 1.0f + over * (maxDeltaM - 1.0f);
}

void Tavrello::Awake() {
    isHero = true;
    PistolWhipVek::Awake();
    currentLifeTime = baseLifeTime;
}

void Tavrello::SetHighFiveBoostDeltaTime() {
    if (!pacing_) return PistolWhipVek::SetHighFiveBoostDeltaTime();
    pacing_ = false;
    daskoveBoostTime = heldBoostTime_;
    // The world's own boosts take the frame time over while they run.
    if (highFiveBoost || daskoveBoostTime > 0.0f) return PistolWhipVek::SetHighFiveBoostDeltaTime();
    lastT = t;
    t = std::clamp(engine::Time::deltaTime() * heartBeatSpeedM, 0.0f, kMaxFrameTime);
}

void Tavrello::ApplyFallingGravity() {
    // Gravity keeps the world's pace, whatever his heart does.
    const float own = t;
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxFrameTime);
    PistolWhipVek::ApplyFallingGravity();
    t = own;
}

void Tavrello::Update() {
    // The controller's frame step sets the frame time first: a poisoned hero's
    // goes through the boosted path, which he paces by his heartbeat.
    if (isPoisoned) {
        pacing_ = true;
        heldBoostTime_ = daskoveBoostTime;
        daskoveBoostTime = std::max(daskoveBoostTime, 1.0f);
    }
    PistolWhipVek::Update();
    if (pacing_) {
        // The step stopped before the frame time was set.
        pacing_ = false;
        daskoveBoostTime = heldBoostTime_;
    }
    cannotGibTime -= t;
    if (cannotGibTime <= 0.0f) canGib = true;
    if (!isPoisoned) return;

    // Down with a heart left: he gets back up once the grace has passed.
    if (health < 1 && SpecialAmmo() > 0 && Now() - deathTime >= deathGracePeriod) {
        SetInvulnerable(0.05f, true, false);
        yI = 110.0f;
        canGib = false;
        health = 1;
        cannotGibTime = 0.25f;
        SetSpecialAmmo(SpecialAmmo() - 1);
        UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
        currentLifeTime = baseLifeTime;
        SetActionState(ActionState::Jumping);
        ChangeFrame();
        deathTime = -10.0f;
        performanceEnhancedTime = 0.02f;
        isZombie = false;
        SetFace(Face::Normal);
    }
    TakeVoice();
    if (Invulnerable || CutsceneState::InCutscene()) return;

    currentLifeTime -= t;
    const float r = currentLifeTime / baseLifeTime;
    heartBeatSpeedM = HeartBeatFactor(currentLifeTime);
    if (r < 0.66f) {
        heartBeatCounter += t;
        if (heartBeatCounter >= 0.66f) {
            heartBeatCounter -= 0.66f;
            PlaySpecial4Sound(r + 0.1f);
            HeroGunLooksFeedback::Get().DistortionWobbleSmallRing(x, y, 0.0f);
        }
        SetFace(Face::Tired);
    } else {
        heartBeatCounter = 0.6f;
    }
    if (currentLifeTime <= 0.0f) {
        currentLifeTime = baseLifeTime;
        Unrevive();
    }
    if (heartBeatSpeedM > 1.1f) {
        SetFace(Face::Frenzy);
        performanceEnhancedCounter += t;
        if (performanceEnhancedCounter >= 0.0667f) {
            performanceEnhancedCounter -= 0.0667f;
            CreateSweatDrop();
        }
    } else if (heartBeatSpeedM > 0.9f) {
        SetFace(Face::Normal);
    }
}

bool Tavrello::IsAlive() {
    if (isPoisoned && SpecialAmmo() > 0 && Now() - deathTime <= deathGracePeriod) return true;
    return PistolWhipVek::IsAlive();
}

bool Tavrello::CanReduceLives() {
    if (isPoisoned && SpecialAmmo() > 0) return false;
    return PistolWhipVek::CanReduceLives();
}

void Tavrello::Death(float xI_, float yI_, const DamageObject* damage) {
    PistolWhipVek::Death(xI_, yI_, damage);
    if (!isPoisoned) return;
    deathTime = static_cast<float>(Now());
    Map::ForgetPlayer(playerNum(), false, true);
    currentLifeTime = baseLifeTime;
}

void Tavrello::Gib(DamageType type, float xI_, float yI_) {
    // A heart left keeps him in one piece, except when he falls out of the world.
    if (!isPoisoned || SpecialAmmo() < 1 || type == DamageType::OutOfBounds) {
        PistolWhipVek::Gib(type, xI_, yI_);
        return;
    }
    if (deathType == DeathType::Unassigned || Now() - deathTime < 0.33) {
        SetDeathType(type, -100);
        NotifyDeathType();
    }
}

void Tavrello::ResetSpecialAmmo() {
    if (!isPoisoned) return PistolWhipVek::ResetSpecialAmmo();
    SetSpecialAmmo(originalSpecialAmmo);
    UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
}

void Tavrello::PlaySpecial4Sound(float v) {
    // The heartbeat: the panicked one once the timer is low.
    if (!soundHolder) return;
    const float r = currentLifeTime / baseLifeTime;
    ++heartBeats;
    SoundFeedback::Get().PlaySoundEffectAt(
        r > 0.33f ? soundHolder->special4Sounds : soundHolder->panic, v, transform().position(),
        r * 0.5f + 0.5f, true);
}

void Tavrello::UseFire() {
    const float d = static_cast<float>(Direction());
    FireWeapon(x + d * 12.5f, y + 8.5f, d * 550.0f, 0.0f);
    fireDelay = 0.1f;
    fireCounter += 0.1f;
    xIBlast -= d * 20.0f;  // the recoil
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
}

void Tavrello::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    gunFrame = 3;
    SetGunSprite(3, 0);
    gunCounter = 0.0f;
    const float f = FacingSign();
    const float mx = attachedToZipline ? x_ - f * 6.0f : x_ + f * 4.0f;
    const float my = attachedToZipline ? y_ + 2.0f : y_ + 1.0f;
    EffectFeedback::Get().MuzzleFlash(mx, my, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    // The shot always leaves at 450, a little up or down, from the hero's own
    // stream so that every peer fires the same one.
    if (projectile)
        ProjectileController::SpawnProjectileLocally(projectile->gameObject(), this, x_, y_,
                                                     static_cast<float>(Direction()) * 450.0f,
                                                     8.0f - OwnRandomValue() * 16.0f, playerNum());
    TriggerVekFireEvent();
}

void Tavrello::UseSpecial() {
    if (isPoisoned) return;
    isPoisoned = true;
    currentLifeTime = baseLifeTime * 1.3f;
    SetSpecialAmmo(3);
    UnitWorld::Current().SetSpecialAmmo(playerNum(), 3);
    PlaySpecial3Sound(0.5f);
}

bool Tavrello::GetSprintValue() {
    return isPoisoned || PistolWhipVek::GetSprintValue();
}

void Tavrello::RunFiring() {
    PistolWhipVek::RunFiring();
    if (!isPoisoned) return;
    // A racing heart fires faster: half again above 1, twice above 1.13.
    const int extra = heartBeatSpeedM > 1.13f ? 2 : (heartBeatSpeedM > 1.0f ? 1 : 0);
    for (int i = 0; i < extra; ++i) {
        fireDelay -= t * 0.5f;
        fireCounter += t * 0.5f;
    }
}

void Tavrello::ReceiveHeroKillReport(KillData kill) {
    PistolWhipVek::ReceiveHeroKillReport(kill);
    if (!isPoisoned) return;
    currentLifeTime =
        std::clamp(currentLifeTime + lifeTimePerKill, baseLifeTime, maxLifeTime * 1.1f);
}

void Tavrello::AnimateCustomMelee() {
    // A longer swing: frames 2 to 5 held, the blow on the fifth frame.
    AnimateWhip(4, 4, 5);
}

KAVOX_REGISTER(Tavrello) {}
