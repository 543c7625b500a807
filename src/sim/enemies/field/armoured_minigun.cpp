// The armoured suit's minigun and its end. The two barrels fire in turn, the
// spin loops while fire is held and runs down when it is let go. A suit past
// stage 2 counts down to its explosion, alive or dead: its ticks come up to
// five times faster near the end, every other one flashing it and beeping
// higher, until it blows apart. In offline play its pilot's special starts the
// self-destruct, whose blast is wider than a plain one.

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "engine/audio/audio_source.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit_blasts.hpp"

namespace {
// The countdown's ticks: one when the counter reaches the first figure, which
// then drops by the second.
constexpr float kTickAt = 0.4667f, kTickDrop = 0.2667f;
constexpr float kSmokeEvery = 0.1334f;
}  // namespace

void MookArmouredGuy::ForceJump() {
    Mook::Jump(false);
}

void MookArmouredGuy::UseFire() {
    // The next idle gleam waits a while after the last shot.
    lastIdleShing = static_cast<float>(Now()) - 1.0f;
    const float facing = FacingSign();
    const float muzzleX = frontGun ? x + 24.0f * facing : x;
    const float s = static_cast<float>(OwnRandomRange(-25, 35));
    frontGun = !frontGun;
    FireWeapon(muzzleX, y + 14.0f, 700.0f * facing, s);
    PlayClips(EffectFeedback::UnitSound::Attack, 0.5f, attackPitch);
    Map::DisturbWildLife(x, y, 40.0f, playerNum());
}

void MookArmouredGuy::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    ShowFiringGun();
    const float facing = FacingSign();
    WeaponLooksFeedback::Get().MuzzleFlashBig(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed);
    EffectFeedback::Get().Shrapnel(bulletShell.get(), x - 6.0f * facing, y, 1.0f, 30.0f, 1.0f,
                                   -55.0f * facing, 130.0f);
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed, ySpeed);
}

void MookArmouredGuy::RunFiring() {
    MookBigGuy::RunFiring();
    engine::AudioSource* audio = miniGunAudio.get();
    if (audio == nullptr) {
        engine::GameObject& holder =
            gunSprite ? gunSprite->gameObject() : static_cast<engine::GameObject&>(gameObject());
        audio = &holder.AddComponent<engine::AudioSource>();
        audio->SetPlayOnAwake(false);
        audio->SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio->SetMinDistance(200.0f);
        audio->SetMaxDistance(500.0f);
        audio->SetDopplerLevel(0.1f);
        audio->SetSpatialBlend(1.0f);
        audio->SetVolume(0.5f);
        audio->SetPitch(0.8f);
        audio->SetClip(EffectFeedback::Get().SoundClip("minigun_stop"));
        miniGunAudio = audio;
    }
    EffectFeedback& fx = EffectFeedback::Get();
    if (fire) {
        auto spin = fx.SoundClip("minigun_spin");
        if (!spin || audio->clip() == spin) return;
        audio->SetClip(spin);
        audio->SetLoop(true);
        audio->SetVolume(0.25f);
        audio->Play();
    } else {
        auto stop = fx.SoundClip("minigun_stop");
        if (!stop || audio->clip() == stop) return;
        audio->SetClip(stop);
        audio->SetLoop(false);
        audio->SetVolume(0.2f);
        audio->Play();
    }
}

void MookArmouredGuy::SetHurtMaterial() {
    engine::SpriteSM* s = Sprite();
    if (s == nullptr) return;
    if (!originalColorTaken_) {
        originalColor_ = s->color();
        originalColorTaken_ = true;
    }
    s->SetColor(hurtColor);
}

void MookArmouredGuy::SetAmericaMaterials() {
    originalColor_ = americaOriginalColor;
    originalColorTaken_ = true;
    if (engine::SpriteSM* s = Sprite()) s->SetColor(americaOriginalColor);
    hurtColor = americaHurtColor;
    americanSupplySmash = true;
}

void MookArmouredGuy::SetAmericaMaterials_Networked() {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SetAmericaMaterialsRPC"), true);
    SetAmericaMaterials();
}

void MookArmouredGuy::SetUnhurtMaterial() {
    if (engine::SpriteSM* s = Sprite(); s && originalColorTaken_) s->SetColor(originalColor_);
}

void MookArmouredGuy::RunDeathCountdown() {
    EffectFeedback& fx = EffectFeedback::Get();
    if (health > 0 && deathCount > 1) {
        smokeCounter += t;
        if (smokeCounter > kSmokeEvery) {
            smokeCounter -= kSmokeEvery;
            fx.BlackPlumeParticle(x - 8.0f + 16.0f * EffectsRandom::value(),
                                  y + 11.0f + 2.0f * EffectsRandom::value(), 3.0f, 20.0f, 0.0f,
                                  60.0f, 2.0f, 1.0f);
            fx.SparkParticle(x - 6.0f + 12.0f * EffectsRandom::value(),
                             y + 11.0f + 4.0f * EffectsRandom::value(), 0.0f, 2.0f, 100.0f,
                             xI - 20.0f + 40.0f * EffectsRandom::value(), 100.0f, 0.5f);
        }
    }
    if (deathCount <= 2 || destroyed) return;
    const float threshold = static_cast<float>(deathCountdownExplodeThreshold);
    deathCountdownCounter += t * (1.0f + std::clamp(deathCountdown / threshold * 4.0f, 0.0f, 4.0f));
    if (deathCountdownCounter < kTickAt) return;
    deathCountdownCounter -= kTickDrop;
    deathCountdown += 1.0f;
    fx.BlackPlumeParticle(x - 8.0f + 16.0f * EffectsRandom::value(),
                          y + 4.0f + 2.0f * EffectsRandom::value(), 3.0f, 20.0f, 0.0f, 60.0f, 2.0f,
                          1.0f);
    const float c = deathCountdown / threshold;
    if (static_cast<int>(deathCountdown) % 2 == 1) {
        SetHurtMaterial();
        fx.PlaySound("suit_countdown", 0.2f + 0.2f * c, transform().position(), 0.8f + 2.0f * c);
    } else {
        SetUnhurtMaterial();
    }
    if (deathCountdown >= threshold) {
        SetUnhurtMaterial();
        Gib(DamageType::OutOfBounds, xI, yI + 150.0f);
    }
}

void MookArmouredGuy::Explode() {
    EffectFeedback& fx = EffectFeedback::Get();
    const bool selfDestruct = deathCount >= kSelfDestruct;
    const float range = selfDestruct ? 72.0f : 48.0f;
    // Ground breaks within 72 of the self-destruct, 36 of a plain blast (the
    // ground damage takes a diameter).
    const float groundRange = selfDestruct ? 144.0f : 72.0f;
    if (selfDestruct) {
        fx.MassiveExplosion(x, y, 10.0f, 30.0f, 120.0f, 1.0f, 100.0f, 1.0f, 0.6f, 5, 70, 200.0f,
                            90.0f, 0.2f, 0.4f);
        CameraFeedback::Get().Shake(1.0f, 2.0f);
    } else {
        fx.Explosion(x, y + 5.0f, 8.0f, 8.0f, 120.0f, 0.5f, 100.0f, 1.0f, 0.6f, true);
        fx.HugeExplosion(x, y, 10.0f, 10.0f, 120.0f, 0.5f, 100.0f, 1.0f, 0.6f, 5, 70, 200.0f, 90.0f,
                         0.4f);
    }
    fx.PlaySound("explosion_huge", 0.6f, transform().position(), 1.0f);
    // The blast is dealt once, by the suit's owner; the others see it.
    if (!IsMine()) return;
    MapController::DamageGround(this, 15, DamageType::Explosion, groundRange, x, y);
    MapUnitBlasts::ExplodeUnits(this, 20, DamageType::Explosion, range, 32.0f, x, y + 6.0f, 200.0f,
                                150.0f, -15, true, false, true);
}
