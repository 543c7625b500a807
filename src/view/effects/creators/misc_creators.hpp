/*
 * Groups stateless effect creators as static functions, so a caller needs no instance and the
 * struct carries no data between calls. Positions and drift come in as plain floats, with a few
 * calls taking a vector or a transform instead. Creators that return a pointer let the caller go
 * on adjusting the new effect, while the void ones give nothing back to hold. Several names are
 * overloaded, and the argument list alone decides which version runs.
 */
#pragma once
// The small creators weapons, heroes, enemies, pickups and doodads call for their
// punctuation: muzzle flashes and glows, warnings, revive and disappear puffs,
// melee strikes, fire and flames, shocks, trails, glass, leaves, drips, bubbles
// and flex effects; and the controller's drip spawners.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

// Forward declarations are enough here because these types appear only behind pointers. A caller
// that uses a returned object has to include that type's own header.
class Puff;
class FlickerFader;
class ParticleSpawner;
class AnimatedTexture;
namespace Effects {
class ProjectileTrail;
}

struct MiscCreators {
    using V3 = engine::Vector3;
    using T = engine::Transform*;

    static void CreateMuzzleFlashEffect(float x, float y, float z, float xI, float yI, T parent);
    static void CreateMuzzleFlashVomitEffect(float x, float y, float z, float xI, float yI,
                                             T parent);
    static void CreateDaskoveMuzzleFlashEffect(float x, float y, float z, float xI, float yI,
                                               T parent);
    static void CreateMuzzleFlashMediumEffect(float x, float y, float z, float xI, float yI,
                                              T parent);
    static void CreateMuzzleFlashRoundEffect(float x, float y, float z, float xI, float yI,
                                             T parent);
    static void CreateMuzzleFlashRoundEffectBlue(float x, float y, float z, float xI, float yI,
                                                 T parent);
    // This flash and the tank cannon one take no parent, unlike the flashes above them, so a
    // caller has no transform to pass.
    static void CreateMuzzleFlashBigEffect(float x, float y, float z, float xI, float yI);
    static void CreateMuzzleFlashTankCannonEffect(float x, float y, float z, float xI, float yI);
    // rotationSpeed comes before rotation. Both are floats, so swapping them still compiles.
    static void CreateBoomerangWindEffect(float x, float y, float z, float xI, float yI, T parent,
                                          float rotationSpeed, float rotation);

    static void CreateRedWarningEffect(float x, float y, T parented);
    static void CreateRedWarningDiamondHuge(float x, float y, T parented);
    static void CreateRedWarningDiamondLargege(float x, float y, T parented);
    static void CreateReviveZombieEffect(float x, float y, T parented);
    static void CreateRevivedZombiePassiveEffect(float x, float y, float z, T parented);
    static void CreateUndeadSelfReviveEffect(float x, float y, float z);
    static void CreateNinjaSmokeEffect(float x, float y, float xI, float yI);
    static void CreatePuffDisappearEffect(float x, float y, float xI, float yI);
    static void CreateSparkleDisappearEffect(float x, float y, float xI, float yI);
    // Allowed as a remote call from any peer: it only draws.
    static Puff* CreatePuffDisappearRingEffect(float x, float y, float xI, float yI);
    // Gives the ring effect a void signature by dropping the returned Puff pointer. The four
    // floats go through unchanged, so local and remote calls run the same code.
    static void CreatePuffDisappearRingEffect_Remote(float x, float y, float xI, float yI) {
        CreatePuffDisappearRingEffect(x, y, xI, yI);
    }
    static Puff* CreatePuffPeckShineEffect(float x, float y, float xI, float yI);
    static void CreateCreateTinyPop(float x, float y);
    static Puff* CreateShellSpeedTrail(float x, float y, float z, float angleZ, V3 velocity);
    static Puff* CreateElectricShock(float x, float y, float z, float delay, V3 velocity);

    static void CreateMeleeStrikeEffect(float x, float y, float xI, float yI);
    static void CreateMeleeStrikeLargeEffect(float x, float y, float xI, float yI);

    // Makes a single fire and hands back its fader. The overload below takes a count, range and
    // force and returns nothing, so use this one when the fire must be changed afterwards.
    static FlickerFader* CreateFire(float x, float y, float z, float delay, V3 velocity);
    static void CreateFire(float x, float y, float z, int count, float range, float delay,
                           float force, V3 velocity);
    static void CreateFlameEffect(float x, float y, float delay, V3 velocity);
    static void CreateOilyFlameEffect(float x, float y, float delay, V3 velocity);
    static void CreateProjectilePuff(float x, float y);

    // The three trail creators share one signature, so switching a projectile from one trail to
    // another changes only the function name.
    static Effects::ProjectileTrail* CreateGrenadeTrailEffect(float x, float y, float z, float life,
                                                              engine::Color color);
    static Effects::ProjectileTrail* CreateChakramTrailEffect(float x, float y, float z, float life,
                                                              engine::Color color);
    static Effects::ProjectileTrail* CreatePredictionTrailEffect(float x, float y, float z,
                                                                 float life, engine::Color color);

    // Everything after count is a float, so a swapped pair such as force and xI compiles without
    // warning. Check the order against this declaration when editing a call.
    static void CreateGlassShards(float x, float y, int count, float offsetXRadius,
                                  float offsetYRadius, float force, float xI, float yI,
                                  float shakeM, float shakeSpeedM, float volume, float sizeM);
    // Needs only a place and a volume, so the shatter can be heard without asking for shards.
    static void PlayGlassShatterSound(float x, float y, float volume);
    // Differs from the next overload only by the trailing leafColor, and leaving that argument off
    // selects the other one.
    static void CreateLeafBurst(float x, float y, float z, int count, float range, float xI,
                                float yI, float force, engine::Color leafColor);
    static void CreateLeafBurst(float x, float y, float z, int count, float range, float xI,
                                float yI, float force);

    // Copies of the drip spawners at the origin, for the caller to place and set.
    static ParticleSpawner* CreateWaterDrip();
    static ParticleSpawner* CreateSlimeDrip();
    // Unlike the overload without arguments, this one returns no spawner, so place, spread, scale
    // and colour must all be right in the call.
    static void CreateWaterDrip(float x, float y, float offsetXRadius, float offsetYRadius,
                                float scaleM, engine::Color color);
    // xI and yI sit between the offset radii and scaleM. With both present this version is chosen,
    // and without them the one above is.
    static void CreateWaterDrip(float x, float y, float offsetXRadius, float offsetYRadius,
                                float xI, float yI, float scaleM, engine::Color color);
    static void CreateBubbles(float x, float y, float z, int count, float offsetXRadius,
                              float offsetYRadius);

    // The three flex effects take the transform to follow and return the new object, while the
    // teleport pair below takes a fixed position and returns an AnimatedTexture.
    static engine::GameObject* CreateFlexEffectInvulnerable(T followTransform);
    static engine::GameObject* CreateFlexEffectGolden(T followTransform);
    static engine::GameObject* CreateFlexEffectAir(T followTransform);
    static AnimatedTexture* CreateTeleportFlexExplosion(V3 pos);
    static AnimatedTexture* CreateTeleportFlexOut(V3 pos);
    static void SpawnMuscleTempleAvatar(V3 position);
    static void SpawnSparklePuff(V3 position, float speed);
};
