/*
 * Shows short visual effects by copying prefabs held by the level's EffectsController, then
 * setting what the copy needs: velocity, parent, scale, rotation or colour. Small local helpers
 * carry the shared steps, and the public functions mostly choose a prefab and its options. Where a
 * function fetches the controller itself, a missing one means that nothing is shown or null is
 * returned. Effects can be reused copies, so settings that differ between uses are written each
 * time.
 */
#include "effects/creators/misc_creators.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/particle_spawner.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "effects/trails/projectile_trail.hpp"
#include "engine/math/mathf.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "map/map.hpp"
#include "presentation/animated_texture.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/shrapnel.hpp"

using EC = EffectsController;
using V3 = engine::Vector3;

namespace {

// A muzzle flash at the shot, travelling with the weapon when parented, and its
// glow. The flash's z is handed to the glow as its delay, which only counts when
// positive. Pooled flashes keep the real-time flag of a time-slowing hero's shot,
// so every flash sets it.
void MuzzleFlash(Puff* flash, DistortionGrow* glow, float x, float y, float z, float xI, float yI,
                 engine::Transform* parent, bool realTime) {
    // The flash is created free and then parented with its world position kept, because x, y and z
    // are world coordinates. The cast gives the null its pointer type, so that the overload taking
    // a parent is chosen.
    Puff* p = EC::CreateEffect(flash, x, y, z, 0.0f, V3{xI, yI, 0.0f},
                               static_cast<engine::Transform*>(nullptr));
    if (p) {
        p->ignoreTimeScale = realTime;
        if (parent) p->transform().SetParent(parent, true);
    }
    // The glow gets neither the velocity nor the parent, so it is left at the shot while the flash
    // moves on.
    if (DistortionGrow* r = EC::CreateEffect(glow, x, y, z, 0.0f)) r->ignoreTimeScale = realTime;
}

// A puff with no delay, velocity or parent.
Puff* Still(Puff* t, float x, float y, float z = 0.0f) {
    return EC::CreateEffect(t, x, y, z, 0.0f, V3{}, static_cast<engine::Transform*>(nullptr));
}

// The parent may be null; the puff then stays where it was created.
void StillParented(Puff* t, float x, float y, float z, engine::Transform* parent) {
    Puff* p = Still(t, x, y, z);
    if (p && parent) p->transform().SetParent(parent, true);
}

}  // namespace

// ---- muzzle flashes ----

void MiscCreators::CreateMuzzleFlashEffect(float x, float y, float z, float xI, float yI,
                                           T parent) {
    if (EC* c = EC::instance())
        MuzzleFlash(c->muzzleFlashPrefab.get(), c->muzzleFlashGlowPrefab.get(), x, y, z, xI, yI,
                    parent, false);
}
void MiscCreators::CreateMuzzleFlashVomitEffect(float x, float y, float z, float xI, float yI,
                                                T parent) {
    // This flash has no glow, hence the null.
    if (EC* c = EC::instance())
        MuzzleFlash(c->muzzleFlashVomitPrefab.get(), nullptr, x, y, z, xI, yI, parent, false);
}
void MiscCreators::CreateDaskoveMuzzleFlashEffect(float x, float y, float z, float xI, float yI,
                                                  T parent) {
    // The same prefabs as the ordinary flash, but flash and glow both ignore the time scale, so
    // they play at normal speed while the game is slowed.
    if (EC* c = EC::instance())
        MuzzleFlash(c->muzzleFlashPrefab.get(), c->muzzleFlashGlowPrefab.get(), x, y, z, xI, yI,
                    parent, true);
}
void MiscCreators::CreateMuzzleFlashMediumEffect(float x, float y, float z, float xI, float yI,
                                                 T parent) {
    if (EC* c = EC::instance())
        MuzzleFlash(c->muzzleFlashMediumPrefab.get(), c->muzzleFlashGlowPrefab.get(), x, y, z, xI,
                    yI, parent, false);
}
void MiscCreators::CreateMuzzleFlashRoundEffect(float x, float y, float z, float xI, float yI,
                                                T parent) {
    if (EC* c = EC::instance())
        MuzzleFlash(c->muzzleFlashRoundPrefab.get(), c->muzzleFlashGlowPrefab.get(), x, y, z, xI,
                    yI, parent, false);
}
void MiscCreators::CreateMuzzleFlashRoundEffectBlue(float x, float y, float z, float xI, float yI,
                                                    T parent) {
    if (EC* c = EC::instance())
        MuzzleFlash(c->blueMuzzleFlashRoundPrefab.get(), c->muzzleFlashGlowPrefab.get(), x, y, z,
                    xI, yI, parent, false);
}
void MiscCreators::CreateMuzzleFlashBigEffect(float x, float y, float z, float xI, float yI) {
    // Big flashes take no parent and move by their own velocity alone.
    if (EC* c = EC::instance())
        MuzzleFlash(c->muzzleFlashBigPrefab.get(), c->muzzleFlashBigGlowPrefab.get(), x, y, z, xI,
                    yI, nullptr, false);
}
void MiscCreators::CreateMuzzleFlashTankCannonEffect(float x, float y, float z, float xI,
                                                     float yI) {
    EC* c = EC::instance();
    if (!c) return;
    // Written out instead of using MuzzleFlash because the puff itself is needed afterwards, to
    // mirror it.
    Puff* p = EC::CreateEffect(c->muzzleFlashTankCannonPrefab.get(), x, y, z, 0.0f,
                               V3{xI, yI, 0.0f}, static_cast<engine::Transform*>(nullptr));
    if (p) {
        p->ignoreTimeScale = false;
        // The art is mirrored for a shot to the left; an xI of 0 counts as facing right. The scale
        // is written for both directions, so a reused puff does not keep the last shot's
        // mirroring.
        p->transform().SetLocalScale({xI < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f});
    }
    if (DistortionGrow* r = EC::CreateEffect(c->muzzleFlashHugeGlowPrefab.get(), x, y, z, 0.0f))
        r->ignoreTimeScale = false;
}

// The wind can follow the thrown weapon and spins at rotationSpeed from the starting angle
// rotation.
void MiscCreators::CreateBoomerangWindEffect(float x, float y, float z, float xI, float yI,
                                             T parent, float rotationSpeed, float rotation) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* p = EC::CreateEffect(c->boomerangWindPrefab.get(), x, y, z, 0.0f, V3{xI, yI, 0.0f},
                               static_cast<engine::Transform*>(nullptr));
    if (!p) return;
    if (parent) p->transform().SetParent(parent, true);
    // Set after parenting: it is a local scale, so under a parent the wind takes on the parent's
    // scale. It also clears whatever an earlier use left behind.
    p->transform().SetLocalScale({1, 1, 1});
    p->SetRotationSpeed(rotationSpeed);
    p->transform().SetEulerAngles({0, 0, rotation});
}

// ---- still puffs ----

void MiscCreators::CreateRedWarningEffect(float x, float y, T parented) {
    // The warning and revive puffs here share one pattern: a still puff that follows its parent if
    // there is one.
    if (EC* c = EC::instance()) StillParented(c->redWarningPulsePrefab.get(), x, y, 0.0f, parented);
}
void MiscCreators::CreateRedWarningDiamondHuge(float x, float y, T parented) {
    if (EC* c = EC::instance())
        StillParented(c->redWarningDiamondHugePrefab.get(), x, y, 0.0f, parented);
}
void MiscCreators::CreateRedWarningDiamondLargege(float x, float y, T parented) {
    if (EC* c = EC::instance())
        StillParented(c->redWarningDiamondLargePrefab.get(), x, y, 0.0f, parented);
}
void MiscCreators::CreateReviveZombieEffect(float x, float y, T parented) {
    if (EC* c = EC::instance()) StillParented(c->reviveZombiePrefab.get(), x, y, 0.0f, parented);
}
// Unlike its neighbours above, this one lets the caller choose the depth.
void MiscCreators::CreateRevivedZombiePassiveEffect(float x, float y, float z, T parented) {
    if (EC* c = EC::instance())
        StillParented(c->revivedZombiePassivePrefab.get(), x, y, z, parented);
}
void MiscCreators::CreateUndeadSelfReviveEffect(float x, float y, float z) {
    if (EC* c = EC::instance()) Still(c->undeadSelfRevivePrefab.get(), x, y, z);
}
// The last two numbers are unused, here and in the disappear and shine effects below; those puffs
// do not move.
void MiscCreators::CreateNinjaSmokeEffect(float x, float y, float, float) {
    if (EC* c = EC::instance()) Still(c->puffNinjaSmokePrefab.get(), x, y);
}
void MiscCreators::CreatePuffDisappearEffect(float x, float y, float, float) {
    EC* c = EC::instance();
    if (!c) return;
    Still(c->puffDisappearPrefab.get(), x, y);
    // The ring follows the puff after a delay of 0.25, so the two do not start together.
    EC::CreateEffect(c->puffDisappearRingPrefab.get(), x, y, 0.0f, 0.25f, V3{},
                     static_cast<engine::Transform*>(nullptr));
}
void MiscCreators::CreateSparkleDisappearEffect(float x, float y, float, float) {
    if (EC* c = EC::instance()) Still(c->sparkleDisappearPrefab.get(), x, y);
}
// The ring alone, without the delay it has in CreatePuffDisappearEffect. The puff is returned for
// further changes and is null when there is no controller.
Puff* MiscCreators::CreatePuffDisappearRingEffect(float x, float y, float, float) {
    EC* c = EC::instance();
    return c ? Still(c->puffDisappearRingPrefab.get(), x, y) : nullptr;
}
Puff* MiscCreators::CreatePuffPeckShineEffect(float x, float y, float, float) {
    EC* c = EC::instance();
    return c ? Still(c->puffPeckShinePrefab.get(), x, y) : nullptr;
}
void MiscCreators::CreateCreateTinyPop(float x, float y) {
    if (EC* c = EC::instance()) Still(c->tinyPopPrefab.get(), x, y);
}

// The trail keeps its own velocity and is not attached to the shell, so angleZ has to match the
// direction of flight when it is created.
Puff* MiscCreators::CreateShellSpeedTrail(float x, float y, float z, float angleZ, V3 velocity) {
    EC* c = EC::instance();
    if (!c) return nullptr;
    Puff* p = EC::CreateEffect(c->shellSpeedTrailPrefab.get(), x, y, z, 0.0f, velocity,
                               static_cast<engine::Transform*>(nullptr));
    // With no parent set, the local angle is also the world angle.
    if (p) p->transform().SetLocalEulerAngles({0, 0, angleZ});
    return p;
}

Puff* MiscCreators::CreateElectricShock(float x, float y, float z, float delay, V3 velocity) {
    EC* c = EC::instance();
    if (!c) return nullptr;
    Puff* options[] = {c->electricity1Prefab.get(), c->electricity2Prefab.get(),
                       c->electricity3Prefab.get()};
    // Picks one of the three sparks at random; the range's upper bound is exclusive, which keeps
    // the index between 0 and 2.
    return EC::CreateEffect(options[EffectsRandom::Range(0, 3)], x, y, z, delay, velocity,
                            static_cast<engine::Transform*>(nullptr));
}

// ---- melee strikes ----

namespace {
// The sign of xI alone decides which way the strike faces; 0 faces right. Its size has no effect.
void MeleeStrike(Puff* t, float x, float y, float xI) {
    // Must be a reference: the sign is flipped in the controller's shared value, so the
    // alternation carries on across calls and between the normal and large strikes.
    int& yScale = EC::meleeStrikeYScale();
    EC::CreateEffect(t, x, y, 0.0f, xI < 0.0f ? -1 : 1, yScale, BloodColor::None);
    yScale = -yScale;  // consecutive strikes alternate upright and upside down
}
}  // namespace

// The vertical speed is accepted but unused.
void MiscCreators::CreateMeleeStrikeEffect(float x, float y, float xI, float) {
    if (EC* c = EC::instance()) MeleeStrike(c->meleeStrikePrefab1.get(), x, y, xI);
}
void MiscCreators::CreateMeleeStrikeLargeEffect(float x, float y, float xI, float) {
    if (EC* c = EC::instance()) MeleeStrike(c->meleeStrikePrefabLarge.get(), x, y, xI);
}

// ---- fire ----

FlickerFader* MiscCreators::CreateFire(float x, float y, float z, float delay, V3 velocity) {
    EC* c = EC::instance();
    if (!c) return nullptr;
    // One of three flame prefabs is picked at random, so neighbouring flames do not all look
    // alike.
    FlickerFader* flames[] = {c->flame1Prefab.get(), c->flame2Prefab.get(), c->flame3Prefab.get()};
    return EC::CreateEffect(flames[EffectsRandom::Range(0, 3)], x, y, z, delay, velocity);
}

// Scatters count flames within range of the point. Each starts after a random part of delay, so
// they flare up one after another instead of together.
void MiscCreators::CreateFire(float x, float y, float z, int count, float range, float delay,
                              float force, V3 velocity) {
    for (int i = 0; i < count; ++i) {
        // One random vector sets both place and push, so flames drift away from the centre and
        // those farther out move faster. With v = (0.5, 0), range 10 and force 50, a flame starts
        // 5 to the right and moves 25 faster to the right.
        const engine::Vector2 v = EffectsRandom::insideUnitCircle();
        const float u = EffectsRandom::value();
        CreateFire(x + v.x * range, y + v.y * range, z, u * delay,
                   velocity + V3{v.x, v.y, 0.0f} * force);
    }
}

// Only the position is used; the delay and velocity parameters have no effect.
void MiscCreators::CreateFlameEffect(float x, float y, float, V3) {
    EC::CreateFlameParticle(x, y);
    // Two of the twelve outcomes, 0 and 1, add a spark, so about one flame in six throws one.
    if (EffectsRandom::Range(0, 12) <= 1)
        EC::CreateSparkShower(x, y, 1, 10.0f, 7.0f, 0.0f, 15.0f, 0.65f, 0.0f);
}

// The oily twin of CreateFlameEffect: another flame particle with the same one-in-six spark.
void MiscCreators::CreateOilyFlameEffect(float x, float y, float, V3) {
    EC::CreateOilyFlameParticle(x, y);
    if (EffectsRandom::Range(0, 12) <= 1)
        EC::CreateSparkShower(x, y, 1, 10.0f, 7.0f, 0.0f, 15.0f, 0.65f, 0.0f);
}

void MiscCreators::CreateProjectilePuff(float x, float y) {
    EC* c = EC::instance();
    if (!c) return;
    // The puff and its small glow are separate effects, both left at the point of impact.
    EC::CreateEffect(c->projectileFlickPuff.get(), x, y);
    EC::CreateEffect(c->muzzleFlashSmallGlowPrefab.get(), x, y, 0.0f, 0.0f);
}

// ---- trails ----

namespace {
// The copy is placed first and then given its colour and lifetime through Init. Null is returned
// when no copy was made, so callers have to check.
Effects::ProjectileTrail* Trail(Effects::ProjectileTrail* t, float x, float y, float z, float life,
                                engine::Color color) {
    Effects::ProjectileTrail* trail = EC::InstantiateEffect(t, {x, y, z});
    if (trail) trail->Init(color, life);
    return trail;
}
}  // namespace

Effects::ProjectileTrail* MiscCreators::CreateGrenadeTrailEffect(float x, float y, float z,
                                                                 float life, engine::Color color) {
    EC* c = EC::instance();
    return c ? Trail(c->grenadeTrail.get(), x, y, z, life, color) : nullptr;
}
Effects::ProjectileTrail* MiscCreators::CreateChakramTrailEffect(float x, float y, float z,
                                                                 float life, engine::Color color) {
    EC* c = EC::instance();
    return c ? Trail(c->chakramTrail.get(), x, y, z, life, color) : nullptr;
}
Effects::ProjectileTrail* MiscCreators::CreatePredictionTrailEffect(float x, float y, float z,
                                                                    float life,
                                                                    engine::Color color) {
    EC* c = EC::instance();
    return c ? Trail(c->predictionTrail.get(), x, y, z, life, color) : nullptr;
}

// ---- glass and leaves ----

void MiscCreators::CreateGlassShards(float x, float y, int count, float xR, float yR, float force,
                                     float xI, float yI, float shakeM, float shakeSpeedM,
                                     float volume, float sizeM) {
    EC* c = EC::instance();
    if (!c) return;
    // A missing emitter skips only the shards; the shake and the sound below still happen.
    if (engine::ParticleEmitter* e = c->particlesGlassShards.get()) {
        for (int i = 0; i < count; ++i) {
            // Drawn ahead of the Emit call because each number is used twice, for the start and
            // for the speed, which makes shards fly outwards from the centre. sizeM scales the
            // shards but not their lifetime.
            const float a = 2.0f * EffectsRandom::value() - 1.0f;
            const float b = 2.0f * EffectsRandom::value() - 1.0f;
            e->Emit(
                {x + a * xR, y + b * yR, 1.0f}, {a * force + xI, b * force + yI, 0.0f},
                engine::Mathf::LerpUnclamped(e->minSize * sizeM, e->maxSize * sizeM,
                                             EffectsRandom::value()),
                engine::Mathf::LerpUnclamped(e->minEnergy, e->maxEnergy, EffectsRandom::value()),
                engine::Color::white());
        }
    }
    // A shakeM of 0 turns the camera shake off.
    if (shakeM > 0.0f) SortOfFollow::Shake(shakeM, shakeSpeedM, {x, y, 0.0f});
    PlayGlassShatterSound(x, y, volume);
}

// Plays from the glass holder's deathSounds, and stays silent when the controller, the sound
// player or the holder is missing.
void MiscCreators::PlayGlassShatterSound(float x, float y, float volume) {
    EC* c = EC::instance();
    Sound* s = Sound::GetInstance();
    if (!c || !s || !c->glassSoundHolder) return;
    s->PlaySoundEffectAt(c->glassSoundHolder->deathSounds, volume, {x, y, 0.0f}, 1.0f, true, false,
                         false, 0.0f);
}

// Spreads the burst over two leaf shapes. A count of 7 gives 3 and 4, while 8 gives 4 and 5, one
// more than asked for; a count of 0 still asks for one leaf of the second shape.
void MiscCreators::CreateLeafBurst(float x, float y, float, int count, float range, float xI,
                                   float yI, float force, engine::Color leafColor) {
    EC* c = EC::instance();
    if (!c) return;
    // The halving is done on whole numbers before the cast, so the count passed on has no
    // fraction.
    EC::CreateShrapnel(c->leaf1Prefab.get(), x, y, range, force, static_cast<float>(count / 2), xI,
                       yI, leafColor);
    EC::CreateShrapnel(c->leaf2Prefab.get(), x, y, range, force, static_cast<float>(count / 2 + 1),
                       xI, yI, leafColor);
}

// The same split as the form above, with the colour taken from the map instead of the caller.
void MiscCreators::CreateLeafBurst(float x, float y, float, int count, float range, float xI,
                                   float yI, float force) {
    EC* c = EC::instance();
    if (!c) return;
    EC::CreateShrapnel(c->leaf1Prefab.get(), x, y, range, force, static_cast<float>(count / 2), xI,
                       yI, Map::GetLeafColor());
    EC::CreateShrapnel(c->leaf2Prefab.get(), x, y, range, force, static_cast<float>(count / 2 + 1),
                       xI, yI, Map::GetLeafColor());
}

// ---- drips and bubbles ----

namespace {
// No position is given to the copy.
ParticleSpawner* Spawner(const engine::Ref<ParticleSpawner>& t) {
    return EC::InstantiateEffect(t);
}
}  // namespace

// The caller has to place the returned spawner, and has to expect null.
ParticleSpawner* MiscCreators::CreateWaterDrip() {
    EC* c = EC::instance();
    return c ? Spawner(c->waterDripSpawner) : nullptr;
}
ParticleSpawner* MiscCreators::CreateSlimeDrip() {
    EC* c = EC::instance();
    return c ? Spawner(c->slimeDripSpawner) : nullptr;
}

// Emits a single white drop that starts at rest at exactly x, y. The two numbers before scaleM and
// the colour are ignored.
void MiscCreators::CreateWaterDrip(float x, float y, float, float, float scaleM, engine::Color) {
    EC* c = EC::instance();
    if (!c || !c->waterParticlesDrip) return;
    engine::ParticleEmitter& e = *c->waterParticlesDrip;
    e.Emit({x, y, 1.0f}, {},
           engine::Mathf::LerpUnclamped(e.minSize * scaleM, e.maxSize * scaleM,
                                        EffectsRandom::value()),
           engine::Mathf::LerpUnclamped(e.minEnergy, e.maxEnergy, EffectsRandom::value()),
           engine::Color::white());
}

// Emits one drop somewhere in the box around x, y, moving at xI, yI. The colour is ignored.
void MiscCreators::CreateWaterDrip(float x, float y, float xR, float yR, float xI, float yI,
                                   float scaleM, engine::Color) {
    // Drawn before the checks, so both random numbers are used up even when no drop can be
    // emitted.
    const float u1 = EffectsRandom::value(), u2 = EffectsRandom::value();
    EC* c = EC::instance();
    if (!c || !c->waterParticlesDrip) return;
    engine::ParticleEmitter& e = *c->waterParticlesDrip;
    // The draws are spread evenly over the box: with xR = 4 and u1 = 0.75 the drop starts at x - 4
    // + 6, which is 2 to the right of x.
    e.Emit({x - xR + 2.0f * xR * u1, y - yR + 2.0f * yR * u2, 1.0f}, {xI, yI, 0.0f},
           engine::Mathf::LerpUnclamped(e.minSize * scaleM, e.maxSize * scaleM,
                                        EffectsRandom::value()),
           engine::Mathf::LerpUnclamped(e.minEnergy, e.maxEnergy, EffectsRandom::value()),
           engine::Color::white());
}

// Bubbles rise straight up at a fixed speed and differ in place, size, lifetime and brightness.
void MiscCreators::CreateBubbles(float x, float y, float z, int count, float xR, float yR) {
    EC* c = EC::instance();
    if (!c || count < 1 || !c->bubbleParticles) return;
    engine::ParticleEmitter& e = *c->bubbleParticles;
    // Size and lifetime ranges come from the small red blood emitter when there is one, otherwise
    // from the bubble emitter itself. Changing that blood emitter's ranges therefore changes the
    // bubbles too.
    const engine::ParticleEmitter* sizes =
        c->RedBloodParticlesSmall ? c->RedBloodParticlesSmall.get() : &e;
    float a = 0.0f, b = 0.0f;
    bool fresh = false;
    for (int i = 0; i < count; ++i) {
        // After a freshly placed bubble, a draw above 0.6 places the next one anew, and any other
        // draw makes it a companion of the last. No draw is spent on the first bubble or after a
        // companion, as those are always placed anew.
        if (!fresh || EffectsRandom::value() > 0.6f) {
            a = 2.0f * EffectsRandom::value() - 1.0f;
            b = 2.0f * EffectsRandom::value() - 1.0f;
            fresh = true;
        } else {
            // The shift is applied before the radii: with xR and yR at 0.5, the companion sits 5
            // left of and 5 below its partner.
            a -= 10.0f;
            b -= 10.0f;
            // Forces the next bubble to a new place, so the shift cannot add up over several
            // companions.
            fresh = false;
        }
        e.Emit({x + a * xR, y + b * yR, z}, {0.0f, 10.0f, 0.0f},
               engine::Mathf::LerpUnclamped(sizes->minSize, sizes->maxSize, EffectsRandom::value()),
               engine::Mathf::LerpUnclamped(sizes->minEnergy, sizes->maxEnergy,
                                            EffectsRandom::value()),
               engine::Color::white() * (EffectsRandom::value() * 0.2f + 0.8f));
    }
}

// ---- flex effects ----

namespace {
// Needs both a prefab and something to follow, and returns null without either. The copy becomes a
// child of the followed object and moves with it.
engine::GameObject* FlexEffect(const engine::Ref<engine::GameObject>& t,
                               engine::Transform* follow) {
    if (!t || !follow) return nullptr;
    engine::GameObject& copy = engine::Engine::Current().Instantiate(*t, follow, false);
    // Position and scale are local and reset, so the effect sits exactly on the followed object
    // whatever the prefab's own placement was.
    copy.transform().SetLocalPosition({});
    copy.transform().SetLocalScale({1, 1, 1});
    return &copy;
}
// A free-standing copy at pos, made directly with Instantiate and not through the controller's
// InstantiateEffect.
AnimatedTexture* Plain(const engine::Ref<AnimatedTexture>& t, V3 pos) {
    return t ? &engine::Instantiate(*t, pos, {}) : nullptr;
}
}  // namespace

// The three flex effects differ only in their prefab. Each returns the copy to the caller, or
// null.
engine::GameObject* MiscCreators::CreateFlexEffectInvulnerable(T follow) {
    EC* c = EC::instance();
    return c ? FlexEffect(c->muscleTempleFlexEffectInvulnerable, follow) : nullptr;
}
engine::GameObject* MiscCreators::CreateFlexEffectGolden(T follow) {
    EC* c = EC::instance();
    return c ? FlexEffect(c->muscleTempleFlexEffectGolden, follow) : nullptr;
}
engine::GameObject* MiscCreators::CreateFlexEffectAir(T follow) {
    EC* c = EC::instance();
    return c ? FlexEffect(c->muscleTempleFlexEffectAir, follow) : nullptr;
}
// The teleport effects stay where they are created and follow nobody.
AnimatedTexture* MiscCreators::CreateTeleportFlexExplosion(V3 pos) {
    EC* c = EC::instance();
    return c ? Plain(c->muscleTempleFlexTeleportExplosion, pos) : nullptr;
}
AnimatedTexture* MiscCreators::CreateTeleportFlexOut(V3 pos) {
    EC* c = EC::instance();
    return c ? Plain(c->muscleTempleFlexTeleportOut, pos) : nullptr;
}
void MiscCreators::SpawnMuscleTempleAvatar(V3 position) {
    // The copy is not returned, so the caller cannot reach it afterwards.
    if (EC* c = EC::instance()) Plain(c->muscleTempleAvatarEffect, position);
}
void MiscCreators::SpawnSparklePuff(V3 position, float speed) {
    EC* c = EC::instance();
    if (!c || !c->sparklePuff) return;
    Puff& p = engine::Instantiate(*c->sparklePuff, position, {});
    // The direction is drawn on a sphere and its depth part dropped, so speed is an upper limit.
    // With speed 100, a draw of (0.6, 0, 0.8) moves the puff at 60, and one pointing straight
    // along z leaves it still.
    const V3 v = EffectsRandom::onUnitSphere() * speed;
    p.SetVelocity({v.x, v.y, 0.0f});
}
