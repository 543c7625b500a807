/*
 * Flies an exploding shot on top of the base projectile's motion and turns its end into a blast.
 * Update runs the late-arrival catch-up first, then the base flight, the trail and the timers.
 * Being shot down leads through Damage to Death, and a barrier through ReflectProjectile to
 * MakeEffects. CreateEffects has two halves: the damage, dealt only for an owned rocket or one of
 * an owner's word, and the looks, which run for every caller. The plain rocket's template is
 * registered at the end.
 */
#include "projectiles/rockets/rocket.hpp"

#include "core/assets/generated_sounds.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_sounds.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

void Rocket::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                  engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    lastTrailX = newX;
    lastTrailY = newY;
    arrival.Take();
}

void Rocket::CheckSpawnPoint() {
    // Narrowed before the base check runs, so the rocket starts out with only the two ground
    // layers in its mask. ReverseProjectile puts the map's full ground mask back.
    if (ignoreLargeObjectLayer)
        groundLayer = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    Projectile::CheckSpawnPoint();
}

void Rocket::RegisterProjectile() {
    Projectile::RegisterProjectile();
    if (isDamageable) Map::RegisterDamageableProjectile(this);
}

void Rocket::ReverseProjectile() {
    Projectile::ReverseProjectile();
    if (ignoreLargeObjectLayer) groundLayer = Map::State().groundLayer;
}

bool Rocket::ReflectProjectile(const ProjectileRayHit& hit) {
    DestroyShot();
    MakeEffects(false, x, y, false, hit.normal, hit.point);
    return false;
}

void Rocket::Damage(int damage_, DamageType, float, float, float damageDelay, int newPlayerNum) {
    if (isDamageable) health -= damage_;
    if (health < 1) {
        // Whoever shot the rocket down takes it over before it dies, so the blast, which passes
        // playerNum on to the damage rules, counts for that side. More than 100 damage ignores the
        // delay: 101 with a delay of 0.2 ends the rocket now, 100 with the same delay ends it 0.2
        // s later.
        playerNum = newPlayerNum;
        if (damage_ > 100 || damageDelay <= 0.0f)
            Death();
        else
            Invoke("Death", damageDelay);
    }
    hurtCounter = 0.0334f;
}

void Rocket::Start() {
    Projectile::Start();
    if (trailType == TrailType::FireTrail) {
        trailParticles = EffectFeedback::Get().FireTrail(&transform(), {7.0f, 0.0f, 0.0f});
        // Freed from the rocket, keeping its place in the world, so that the particles can outlast
        // it. Update has to carry them along from then on, to the same point 7 ahead on the
        // rocket's own x axis.
        if (trailParticles) trailParticles->transform().SetParent(nullptr, true);
    }
}

void Rocket::OnDestroy() {
    // Only the looping is ended, as the particles are no longer the rocket's child and would
    // otherwise burn on without it.
    if (trailParticles) trailParticles->looping = false;
    Projectile::OnDestroy();
}

void Rocket::Update() {
    arrival.Run(*this);
    // The catch-up can end the rocket by itself, and a shot already marked for destruction must
    // not fly, smoke or hit again.
    if (gameObject().IsDestroyRequested()) return;
    Projectile::Update();
    RunSmokeTrail(t);
    if (trailParticles)
        trailParticles->transform().SetPosition(transform().TransformPoint({7.0f, 0.0f, 0.0f}));
    if (hurtCounter > 0.0f) hurtCounter -= t;
    // The outer test stops the count once it has crossed zero, so firedBy is cleared a single
    // time. With dontForgetFiredBy set, the count runs out and the shooter stays.
    if (forgetFiredByCounter > 0.0f) {
        forgetFiredByCounter -= t;
        if (forgetFiredByCounter <= 0.0f && !dontForgetFiredBy) firedBy = nullptr;
    }
}

void Rocket::RunSmokeTrail(float t_) {
    if (trailType != TrailType::SmokeTrail) return;
    smokeCounter += t_;
    if (smokeCounter <= 0.0334f) return;
    // Taking the step off, rather than zeroing the counter, keeps the remainder: at 0.02 s a frame
    // the second frame reaches 0.04, makes a puff and carries 0.0066 over. One call makes one puff
    // at most, however long the frame was.
    smokeCounter -= 0.0334f;
    ++smokePuffs;
    // Only seen: the local stream.
    const bool firstKind = NonDeterministicRandom::Range(0, 3) == 0;
    const engine::Vector2 v = NonDeterministicRandom::insideUnitCircle() * 45.0f;
    EffectFeedback::Get().SmokeTrailPuff(firstKind, x - 8.0f * Sigma(), y - 6.0f, {v.x, v.y, 0.0f});
}

void Rocket::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    auto& fx = EffectFeedback::Get();
    // A rocket of an owner's word is made on every peer, none of them
    // networked: each copy's blast, where the owner's rocket ended, goes to
    // the damage rules, which let the peer that decides each hit apply it.
    if (IsMine() || wordHero != 0) {
        MapController::DamageGround(this, MapUnitHits::GetModifiedDamage(damage, playerNum),
                                    damageType, range, x_, y_);
        Map::ShakeTrees(x_, y_, 128.0f, 48.0f, 100.0f);
        fx.ExplosionRangePop(x_, y_, -1.0f, 3.0f * range);
        MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.5f * range, range, x_, y_,
                                    20.0f * blastForce, blastForceExtraY, playerNum, false, true,
                                    true);
        // The doodads close to the blast (0.6 of its range) are hit as well.
        Map::DamageDoodads(damageInternal, damageType, x_, y_, 0.0f, 0.0f, 0.6f * range, playerNum,
                           nullptr, this);
        MapProjectileQueries::HitProjectiles(playerNum, damage, damageType, range, x_, y_, 0.0f,
                                             0.0f, 0.25f);
    }
    // Huge is tested before massive, so a rocket with both flags gets the huge look. Neither of
    // them reaches the death clip, the wildlife or HeavyBlastLooks, so isHeavy changes only the
    // plain blast.
    if (isHuge) {
        fx.HugeExplosion(x_, y_ - 8.0f, 0.0f, 0.0f, 144.0f, 0.5f, 100.0f, 1.0f, 1.0f, 2, 60, 200.0f,
                         144.0f, 0.4f);
    } else if (isMassive) {
        fx.MassiveExplosion(x_, y_, 0.0f, 0.0f, 192.0f, 0.0f, 100.0f, 1.0f, 1.0f, 0, 90, 200.0f,
                            192.0f, 0.0f, 0.6f);
    } else {
        // The plain blast: sparks, the medium fireball a little off the point
        // (only seen: the local stream), a shake, the rocket's own death clip,
        // and the wildlife around it startled.
        fx.SparkShower(x_, y_, 60, 3.0f, 160.0f, 0.0f, 60.0f, 0.6f, 0.33f);
        // The fireball strays by at most a twentieth of the range, 1.4 at the default 28.
        const engine::Vector2 r = EffectsRandom::insideUnitCircle() * (range * 0.05f);
        fx.ShaderExplosion(ExplosionSize::Medium, {x_ + r.x, y_ + r.y, 0.0f}, 0.0f);
        CameraFeedback::Get().Shake(1.0f, transform().position());
        // The template's death clips at the rocket's sound volume.
        if (const SoundHolder* sounds = GetComponent<SoundHolder>())
            SoundFeedback::Get().PlaySoundEffectAt(sounds->deathSounds, soundVolume,
                                                   transform().position(), 1.0f);
        Map::DisturbWildLife(x_, y_, 80.0f, 5);
        HeavyBlastLooks();
    }
}

void Rocket::HeavyBlastLooks() {
    if (!isHeavy) return;
    SoundFeedback::Get().SuddenLowPass(0.2f, transform().position());
    ShotWaveFeedback::Get().FlashHot(0.7f, transform().position());
}

void rocket_sounds::AddBlastSounds(engine::GameObject& go, Rocket& rocket) {
    auto& sounds = go.AddComponent<SoundHolder>();
    // A clip that cannot be had is left out, so the list may end up with two, one or none.
    for (const char* name : {"explosion_big", "explosion"})
        if (auto clip = generated_sounds::Clip(name)) sounds.deathSounds.push_back(std::move(clip));
    rocket.soundVolume = 0.6f;
}

// A rocket: 5 damage within 28, units knocked out to 42.
KAVOX_PROJECTILE(
    projectile_templates::kRocket, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            projectile_registry::Dress<Rocket>(go, {5, 2.0f, 8.0f, {1.0f, 0.6f, 0.3f, 1.0f}});
            // Dress has to come first: it adds the Rocket that is looked up and dereferenced here.
            rocket_sounds::AddBlastSounds(go, *go.GetComponent<Rocket>());
        });
    });

KAVOX_REGISTER(Rocket) {}
