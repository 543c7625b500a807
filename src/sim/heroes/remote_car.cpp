/*
 * Carries a driven bomb from its template to its explosion. Register describes the car, Awake
 * gives it an engine sound and a following camera, and Update counts its life down while it scares
 * nearby units and tunes the sound. Running out of time, Death and Gib all end in Explode, where
 * the exploded flag lets the first call through. MakeEffects then shows the blast; where IsMine()
 * holds, it also deals the damage and calls itself on the other peers.
 */
#include "heroes/remote_car.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/camera_framing.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"

void RemoteControlExplosiveCar::Awake() {
    // Set before the base Awake, so that whatever it decides from isHero already sees a car and
    // not a hero.
    isHero = false;
    TestMarvadiAnim::Awake();
    HeroCameraFraming::TryFollow(&transform());
    // A source that is already set is kept. Otherwise the loop and clip are in place before Play
    // starts it.
    if (!engineAudio) {
        auto& audio = gameObject().AddComponent<engine::AudioSource>();
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMinDistance(200.0f);
        audio.SetMaxDistance(500.0f);
        audio.SetDopplerLevel(0.1f);
        audio.SetSpatialBlend(1.0f);
        audio.SetVolume(0.12f);
        audio.SetLoop(true);
        audio.SetClip(EffectFeedback::Get().SoundClip(engineClip));
        audio.Play();
        engineAudio = &audio;
    }
}

void RemoteControlExplosiveCar::Start() {
    TestMarvadiAnim::Start();
    // The owner's car is followed by every peer.
    SetSyncingInternal(true);
}

void RemoteControlExplosiveCar::Update() {
    TestMarvadiAnim::Update();
    if (exploded) return;
    // Starts at zero, so the first frame with time in it already scares. The reset below drops any
    // overshoot: with 0.016 s frames, 0.05 falls below zero on the fourth, so the scare comes
    // every 0.064 s.
    noiseDelay -= t;
    if (noiseDelay < 0.0f) {
        // The engine's whine scares the enemies about it off their targets.
        MapUnitEffects::PanicUnits(x, y, 48.0f, true);
        noiseDelay = 0.05f;
    }
    maxLife -= t;
    if (maxLife < 0.0f) {
        Explode();
        return;
    }
    if (engine::AudioSource* audio = engineAudio.get()) {
        // At rest the target is 0.9; at xI = 85 with speed 170 it is 85 / 170 * 0.6 + 0.9 = 1.2.
        // Rising adds to it and falling does not. The speed must stay above zero, as it is both
        // the divisor and the clamp's upper bound.
        const float target = (std::abs(xI) + std::clamp(yI, 0.0f, speed)) / speed * 0.6f + 0.9f;
        // Closes part of the gap each frame, about a sixth at 60 frames a second, so the pitch
        // glides.
        audio->SetPitch(engine::Mathf::Lerp(audio->pitch(), target, 10.0f * t));
    }
}

void RemoteControlExplosiveCar::Death(float, float, const DamageObject*) {
    // The base Death is not called: the car ends in its explosion instead.
    Explode();
}

void RemoteControlExplosiveCar::Gib(DamageType, float, float) {
    Explode();
}

void RemoteControlExplosiveCar::Explode() {
    if (exploded) return;
    // Set before the blast, so that damage coming back to this car through Death or Gib cannot
    // start a second one.
    exploded = true;
    MakeEffects();
    // The camera lets go while the transform still exists.
    HeroCameraFraming::StopFollowing(&transform());
    engine::Destroy(gameObject());
}

void RemoteControlExplosiveCar::MakeEffects() {
    ++effectsShown;
    EffectFeedback& fx = EffectFeedback::Get();
    fx.Plumes(x, y, 5, 10.0f, 360.0f, 0.0f, 0.0f);
    // On the peers that receive the call IsMine() is false, so they neither deal damage nor send
    // it on.
    if (IsMine()) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "MakeEffects"), false);
        MapController::DamageGround(this, damage, DamageType::Explosion, range, x, y);
        // The blast's centre lies 32 below the car, so what it hits flies up.
        MapUnitBlasts::ExplodeUnits(this, damage, DamageType::Explosion, range, 0.8f * range, x,
                                    y - 32.0f, 200.0f, 200.0f, playerNum(), true, true, true);
        MapController::BurnUnitsAround_NotNetworked(this, playerNum(), 5, range, x, y, true, true);
        MapProjectileQueries::HitProjectiles(playerNum(), damage, DamageType::Explosion, range, x,
                                             y, 0.0f, 0.0f, 0.25f);
        Map::ShakeTrees(x, y, 320.0f, 64.0f, 160.0f);
    }
    CameraFeedback::Get().Shake(1.0f);
    fx.HugeExplosion(x, y, 48.0f, 48.0f, 80.0f, 1.0f, 32.0f, 0.7f, 0.9f, 8, 20, 110.0f, 160.0f,
                     0.9f);
    fx.PlaySound("explosion_huge", 0.9f, {x, y, 0.0f}, 1.0f);
}

// The number arrives from another peer, so it is forced into range: 7 becomes 3 and -4 becomes -1.
void RemoteControlExplosiveCar::SetPlayerNumRPC(int playerNum_) {
    // A player slot, or none.
    SetPlayerNum(std::clamp(playerNum_, -1, 3));
}

namespace remote_car {

void Register(engine::Engine& e) {
    const char* name = "Remote Control Car";
    // A repeated call leaves both the template and the spawnable list as they are.
    if (e.HasTemplate(name)) return;
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        auto& car = go.AddComponent<RemoteControlExplosiveCar>();
        car.speed = 170.0f;
        car.SetJumpForce(220.0f);
        car.health = 3;
        car.halfWidth = 6.0f;
        // Standing and ducking share the same heights, so the car keeps one size whichever the
        // base code reads.
        car.standingHeadHeight = car.duckingHeadHeight = 8.0f;
        car.waistHeight = car.standingWaistHeight = car.duckingWaistHeight = 4.0f;
        car.canWallClimb = car.canLedgeGrapple = car.canDuck = car.canDash = false;
        // The picture is a child, so its 0.3 scale does not shrink the car's own transform.
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalScale({0.3f, 0.3f, 1.0f});
        theme_templates::AddSprite(art, {"truck", "nyvette_car"}, true);
    });
    InstantiationController::AddSpawnable({name, name});
}

}  // namespace remote_car

KAVOX_REGISTER(RemoteControlExplosiveCar) {
    // The car's owner names its player and shows the others its explosion.
    AllowedRPC(t, "SetPlayerNum", &RemoteControlExplosiveCar::SetPlayerNumRPC, RpcRule::OwnerOnly);
    // The name must match the one MakeEffects puts in its RpcSignature.
    AllowedRPC(t, "MakeEffects", &RemoteControlExplosiveCar::MakeEffects, RpcRule::OwnerOnly);
}
