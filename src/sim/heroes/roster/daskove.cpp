#include "heroes/roster/daskove.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hero_gun_looks_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "rules/game_mode_controller.hpp"

float Daskove::BurstSpread(int n) {
    return static_cast<float>(3 * (n % 3) + 10 * (n % 4) - 15);
}

void Daskove::Awake() {
    isHero = true;
    daskoveBoostTime = 1.0f;
    MarvadiVek::Awake();
}

void Daskove::Start() {
    MarvadiVek::Start();
    lastRealTime = static_cast<float>(RealNow());
}

void Daskove::SetDeltaTime() {
    lastT = t;
    // The world's frame time undone by its time scale: real time, a little
    // longer a step than the others may take; nothing moves while paused.
    const float scale = engine::Time::timeScale();
    t = scale > 0.0f ? std::clamp(engine::Time::deltaTime() / scale, 0.0f, 0.04f) : 0.0f;
}

void Daskove::SetHighFiveBoostDeltaTime() {
    SetDeltaTime();
    const float old = highFiveBoostTime;
    highFiveBoostTime -= t;
    if (old > 6.0f && highFiveBoostTime <= 6.0f)
        PlayYeahSound(0.4f);
    else if (highFiveBoostTime <= 0.0f)
        highFiveBoost = false;
}

void Daskove::RunFiring() {
    fireDelay -= t;
    // A dead hero fires no more: his input still arrives, and a held trigger
    // would start burst after burst from the body.
    if (health < 1) {
        sustainedFire = false;
        fireCount = 0;
        return;
    }
    if (fire) {
        rollingFrames = 0;
        sustainedFire = true;
    } else if (fireDelay > 0.0f) {
        sustainedFire = false;
    }
    if (!sustainedFire || fireDelay > 0.0f) return;
    fireCounter += t;
    if (fireCounter >= fireRate) {
        fireCounter -= fireRate;
        UseFire();
        FireFlashAvatar();
        ++fireCount;
        ++totalFireCount;
    }
    if (fireCount >= 6) {
        // A burst is six shots, then a pause before the next.
        fireCount = 0;
        fireDelay = 0.4f;
        sustainedFire = false;
        SoundFeedback& s = SoundFeedback::Get();
        if (s.HasPlayer() && soundHolder)
            s.PlaySoundEffectAt(soundHolder->special2Sounds, 0.2f, transform().position(), 1.0f,
                                true, false, false, 0.05f);
    }
}

void Daskove::UseFire() {
    const float f = FacingSign();
    FireWeapon(x + 10.0f * f, y + 8.0f, 320.0f * f, BurstSpread(totalFireCount));
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 60.0f, playerNum());
}

void Daskove::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    gunFrame = 3;
    SetGunSprite(3, 1);
    HeroGunLooksFeedback::Get().DaskoveMuzzleFlash(x_, y_, -25.0f, 0.15f * xSpeed, 0.15f * ySpeed,
                                                   &transform());
    // The seed comes from the hero's own stream, so every peer's copy of the
    // bullet takes the same first steps. No fire event is raised.
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed, ySpeed);
}

void Daskove::PlayAttackSound() {
    PlayAttackSound(0.4f);
}

void Daskove::UseSpecial() {
    if (SpecialAmmo() <= 0) {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
        return;
    }
    if (IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "DaskoveSpecialRPC"), false);
}

void Daskove::DaskoveSpecialRPC() {
    SoundFeedback& s = SoundFeedback::Get();
    if (s.HasPlayer() && soundHolder)
        s.PlaySoundEffectAt(soundHolder->special3Sounds, 0.7f, transform().position(), 1.0f);
    SetSpecialAmmo(SpecialAmmo() - 1);
    HeroController::DaskoveBoost(2.0f);
    if (GameModeController::IsDeathMatchMode() ||
        GameModeController::GetGameMode() == GameMode::VekDown)
        DaskoveBoost(2.3f);
    else
        HeroController::DaskoveBoostHeroes(2.3f);
    EffectFeedback::Get().SlowTimeEffect(2.2f);
}

void Daskove::Death(float xI_, float yI_, const DamageObject* damage) {
    // His death ends the slow motion for everyone.
    HeroController::CancelDaskoveBoost();
    MarvadiVek::Death(xI_, yI_, damage);
}

KAVOX_REGISTER(Daskove) {
    // Only the hero's owner uses his special, so only it may slow the world.
    AllowedRPC(t, "DaskoveSpecialRPC", &Daskove::DaskoveSpecialRPC, RpcRule::OwnerOnly);
}
