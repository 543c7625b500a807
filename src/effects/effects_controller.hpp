#pragma once
// The one-shot effects of the level (pops, puffs, sparks). The particle work
// installs the backend that draws them; until one is installed the calls draw
// nothing. Each engine keeps its own backend, so peers in one process do not
// share their effects.

#include <memory>

namespace engine {
class Transform;
}

class EffectsBackend {
  public:
    virtual ~EffectsBackend() = default;
    virtual void ProjectilePop(float x, float y) = 0;
    virtual void ProjectileLargePop(float x, float y) = 0;
    // The effects of hurt, dying and moving units; a backend draws those it has.
    virtual void BloodParticles(int /*color*/, float /*x*/, float /*y*/, int /*count*/,
                                float /*spreadX*/, float /*spreadY*/, float /*force*/, float /*xI*/,
                                float /*yI*/) {}
    virtual void BloodGush(int /*color*/, float /*x*/, float /*y*/, float /*xI*/, float /*yI*/) {}
    virtual void MeleeStrike(float /*x*/, float /*y*/, float /*xI*/, float /*yI*/) {}
    virtual void ReviveZombie(float /*x*/, float /*y*/) {}
    virtual void DashPoof(float /*x*/, float /*y*/, int /*direction*/) {}
    virtual void AirDashPoof(float /*x*/, float /*y*/, float /*xI*/, float /*yI*/) {}
    // The effects of weapons (muzzle flashes, sparks, puffs, explosions), by name.
    virtual void WeaponEffect(const char* /*kind*/, float /*x*/, float /*y*/) {}
};

class EffectsController {
  public:
    // Null removes the backend.
    static void SetBackend(std::shared_ptr<EffectsBackend> backend);
    // A small pop of a projectile (a flicker puff and a glow) at the point.
    static void CreateProjectilePopEffect(float x, float y);
    static void CreateProjectileLargePopEffect(float x, float y);
    // Blood of `color` (a BloodColor) thrown from a point, a gush from a wound,
    // the flash of a melee blow, the puff of a corpse raised as a zombie, and the
    // puffs of ground and air dashes.
    static void CreateBloodParticles(int color, float x, float y, int count, float spreadX,
                                     float spreadY, float force, float xI, float yI);
    static void CreateBloodGushEffect(int color, float x, float y, float xI, float yI);
    static void CreateMeleeStrikeEffect(float x, float y, float xI, float yI);
    static void CreateReviveZombieEffect(float x, float y);
    static void CreateDashPoofEffect_Local(float x, float y, int direction);
    static void CreateAirDashPoofEffect(float x, float y, float xI, float yI);
    // The effects of weapons: what shots and grenades make when they leave the
    // gun, hit, and explode.
    static void CreateProjectilePopWhiteEffect(float x, float y);
    static void CreateProjectilePuff(float x, float y);
    static void CreateMuzzleFlashEffect(float x, float y, float z, float xI, float yI,
                                        engine::Transform* parent);
    static void CreateSparkShower(float x, float y, int count, float offsetRadius, float force,
                                  float xI, float yI, float redM, float particlesFloatM);
    static void CreateSuddenSparkShower(float x, float y, int count, float offsetRadius,
                                        float force, float xI, float yI, float redM);
    static void CreateExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                float disturbRange, float delayM, float puffSpeed, float shakeM,
                                float volume, bool groundWave);
    static void CreateBulletPoofEffect(float x, float y);
};
