#pragma once
// The time hero's bullet: a burst bullet that the world's slow motion barely
// slows. Each frame it takes up to four movement steps whose length undoes
// most of the time scale; its first frame takes one to four, drawn from its
// seed, so a burst leaves the muzzle spread out.

#include "projectiles/bullets/rifle_bullets.hpp"

namespace projectile_templates {
inline constexpr const char* kBulletDaskove = "Bullet Daskove";
}

class BulletDaskove : public BulletKordath {
    KAVOX_COMPONENT(BulletDaskove, BulletKordath)

  public:
    int runProjectileCount = 4;

    BulletDaskove() { everySecondDamage = 2; }
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
    bool ReflectProjectile(const ProjectileRayHit& hit) override;
    // The length of one movement step for a frame of `frameTime` at `timeScale`.
    static float StepTime(float frameTime, float timeScale);

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};
