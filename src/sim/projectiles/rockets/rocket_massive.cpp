/*
 * Three rockets get their own flight, wall hits and endings here on top of the shared Rocket
 * behaviour, along with the templates they are spawned from. The massive one adds speed before
 * each base step and spends a count of wall hits before the base bounce takes over. The tank
 * hero's replaces the base ending and hands its shooter and side to a separate blast object. The
 * remote one runs its own frame and, on its owner's peer, sends its ending to the others before
 * showing it.
 */
#include "projectiles/rockets/rocket_massive.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/particles/particle_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/rockets/rocket_sounds.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {

// The source is returned without being played, so the caller can set the pitch first and keep a
// reference to it.
engine::AudioSource& LoopingSound(engine::GameObject& go, const std::string& clip, float volume,
                                  float maxDistance, float doppler) {
    auto& audio = go.AddComponent<engine::AudioSource>();
    audio.SetClip(EffectFeedback::Get().SoundClip(clip));
    audio.SetLoop(true);
    audio.SetVolume(volume);
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMaxDistance(maxDistance);
    audio.SetSpatialBlend(1.0f);
    audio.SetDopplerLevel(doppler);
    return audio;
}

// The clamp on k keeps a long frame from overshooting: a blend of 4 x 0.5 s gives 2, which counts
// as 1 and lands exactly on b.
float Lerp(float a, float b, float k) {
    return a + (b - a) * std::clamp(k, 0.0f, 1.0f);
}

}  // namespace

// ---- the massive rocket ----

void RocketMassive::Start() {
    Rocket::Start();
    // The hum starts nearly silent at 0.01 and swells in RunProjectile, so it does not cut in at
    // full volume.
    auto& hum = LoopingSound(gameObject(), "massive_rocket_hum", 0.01f, 400.0f, 0.06f);
    hum.SetPitch(0.5f);
    hum.Play();
    rocketAudio = &hum;
}

// The speed is raised before the base step, so the step already flies with it. At 60 units per
// second squared, a step of 0.05 s adds 3 to the speed.
void RocketMassive::RunProjectile(float t_) {
    // It gathers speed along its own direction (from a standstill, to the left).
    xI += (xI > 0.0f ? 1.0f : -1.0f) * horizontalAcceleration * t_;
    Rocket::RunProjectile(t_);
    // The source is set in Start, so a step run before that moves the rocket without touching the
    // sound.
    if (auto* hum = rocketAudio.get()) {
        // Pitch follows horizontal speed alone: 0.2 at a standstill, 2.2 at 120.
        hum->SetPitch(std::abs(xI) / 60.0f + 0.2f);
        // The volume closes on its target by a share of the gap each time instead of jumping. The
        // target is 0.5 at speed 50 and stays at 0.7 from speed 100 up.
        hum->SetVolume(Lerp(hum->volume(), std::clamp(std::abs(xI) / 250.0f + 0.3f, 0.0f, 0.7f),
                            4.0f * engine::Time::deltaTime()));
    }
}

// While layers remain, a hit damages the ground 9 units to the side of the centre and returns
// without the base bounce, so the rocket keeps its speed. With 4 layers, the fifth hit is the
// first to reach Rocket::Bounce.
void RocketMassive::Bounce(const ProjectileRayHit& hit) {
    if (crushWallLayers > 0) {
        --crushWallLayers;
        MapController::DamageGround(this, 15, DamageType::Crush, 16.0f, x + 9.0f * Sigma(), y, {},
                                    true);
        return;
    }
    Rocket::Bounce(hit);
}

void RocketMassive::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                  engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    Rocket::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    EffectFeedback::Get().Plumes(x_, y_, 3, 15.0f, 240.0f, 0.0f, 0.0f);
}

// ---- the tank hero's rocket ----

void RocketGorrum::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    // The base effects are not called: the shake, sounds and looks are made here, and the damage
    // is left to the released blast.
    const engine::Vector3 at{x_, y_, 0.0f};
    CameraFeedback::Get().Shake(1.0f, at);
    // The template's death clips at the rocket's sound volume.
    if (const SoundHolder* sounds = GetComponent<SoundHolder>())
        SoundFeedback::Get().PlaySoundEffectAt(sounds->deathSounds, soundVolume,
                                               transform().position(), 1.0f);
    HeavyBlastLooks();
    if (!bazookaBlastPrefab) return;
    engine::GameObject& blast = engine::Instantiate(*bazookaBlastPrefab);
    blast.transform().SetPosition(at);
    // Shooter and side are copied across because the blast deals its damage itself, apart from the
    // rocket. A prefab without this component still appears, but carries neither.
    if (auto* b = blast.GetComponent<ReleasedBlast>()) {
        b->firedBy = firedBy.get();
        b->playerNum = playerNum;
    }
}

// ---- the remote rocket ----

void RemoteRocket::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                        int playerNum_, engine::Behaviour* firedBy_) {
    Rocket::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // Each firing begins with its effects marked as not yet made.
    hasMadeEffects = false;
}

void RemoteRocket::Start() {
    Rocket::Start();
    auto& loop = LoopingSound(gameObject(), rocketSound, 0.3f, 1000.0f, 0.1f);
    loop.Play();
    flightAudio = &loop;
    // The owner's steering reaches the others.
    SetSyncingInternal(true);
}

void RemoteRocket::Update() {
    // A slow frame counts as at most 0.0334 s, for flight and life alike: a 0.1 s frame moves the
    // rocket by a third of that time and costs it the same share of life.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    RunProjectile(t);
    // The step may have hit a unit and destroyed the shot, so nothing further may run for it in
    // this frame.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    life -= t;
    if (life <= 0.0f) {
        // The effects come before DestroyShot, while the shot still has its place and can still
        // send the message to the other peers.
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
        DestroyShot();
        return;
    }
    RunSmokeTrail(t);
    // Soldiers scatter from a rocket flying past and forget who sent it.
    MapUnitEffects::PanicUnits(x, y, 35.0f, true);
    // The offset is in the rocket's own space, so the particles stay 7 units along its x axis
    // however it is turned.
    if (trailParticles)
        trailParticles->transform().SetPosition(transform().TransformPoint({7.0f, 0.0f, 0.0f}));
}

void RemoteRocket::HitUnits() {
    // The size serves for both extents of the test. A hit ends the shot as running out of life
    // does: effects first, then removal.
    if (MapUnitHits::HitLivingUnits(firedBy.get(), playerNum, damageInternal, damageType,
                                    projectileSize, projectileSize, x, y, xI, yI, false, false,
                                    true, false)) {
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
        DestroyShot();
    }
}

void RemoteRocket::SetDoubleSpeedOnAllPeers() {
    // Nothing is changed directly here; the speed-up comes from the remote call, addressed to all
    // peers.
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetDoubleSpeed"), false);
}

void RemoteRocket::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                 engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    // The owner shows the others where it went off (once: the effects are made
    // once, and the others own nothing to tell).
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "MakeEffects"), false, particles,
                        x_, y_, useRayCast, hitNormal, hitPoint);
    Rocket::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    EffectFeedback::Get().Plumes(x_, y_, 3, 8.0f, 270.0f, 0.0f, 0.0f);
}

namespace {

// The parts shared by the three templates. The component is added first because AddBlastSounds
// sets the volume on it, and it is returned so that a caller can set what is particular to its
// kind.
template <class R>
R& DressRocket(engine::GameObject& go, const char* cell, int damage, float life) {
    auto& r = go.AddComponent<R>();
    r.damage = damage;
    r.life = life;
    rocket_sounds::AddBlastSounds(go, r);
    theme_templates::AddSprite(go.CreateChild("Sprite"), {"rockets", cell});
    return r;
}

void RegisterMassive(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& r = DressRocket<RocketMassive>(go, "massive_rocket", 12, 4.0f);
        r.range = 40.0f;
        r.isMassive = true;
    });
}

void RegisterGorrum(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        DressRocket<RocketGorrum>(go, "tank_rocket", 5, 3.0f).isHeavy = true;
    });
}

void RegisterRemote(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        DressRocket<RemoteRocket>(go, "remote_rocket", 10, 12.0f);
    });
}

}  // namespace

KAVOX_PROJECTILE(rocket_templates::kRocketMassive, projectile_registry::Spawn::Networked,
                 RegisterMassive);
KAVOX_PROJECTILE(rocket_templates::kRocketGorrum, projectile_registry::Spawn::Networked,
                 RegisterGorrum);
KAVOX_PROJECTILE(rocket_templates::kRemoteRocket, projectile_registry::Spawn::Networked,
                 RegisterRemote);

KAVOX_REGISTER(RocketMassive) {}
// ReleasedBlast is registered as a component without a template of its own; it sits on the object
// given as bazookaBlastPrefab.
KAVOX_REGISTER(ReleasedBlast) {}
KAVOX_REGISTER(RocketGorrum) {}
// The owner's steering reaches the others through the shot's synced place and
// speed; their states are taken from the owner alone (the sync controller's rule).
KAVOX_REGISTER(RemoteRocket) {}
