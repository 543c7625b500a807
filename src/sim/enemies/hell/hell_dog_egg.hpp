#pragma once
// The hell dog's egg: a bloody egg spat in an arc. It falls under gravity,
// passes through units, drops back off a ceiling and bounces off a side wall;
// where it lands on a floor it hatches a hell dog. In network play the egg is
// its dog's owner's word (as an enemy's rocket is): the owner's dog spits it
// and every other peer makes its copy where and when the owner's left; only
// the host makes the dog, as a level unit every peer then has, and tells every
// peer it grows from its egg.

#include <string>

#include "projectiles/projectile.hpp"

class HellDogEgg : public Projectile {
    KAVOX_COMPONENT(HellDogEgg, Projectile)

  public:
    HellDogEgg();

    // The template of the dog it hatches.
    std::string hellDogPrefab = "Hell Dog";
    float bloodTrailDelay = 0.0f;
    // Dogs this peer hatched from it (the host's one, none elsewhere).
    static inline engine::EngineLocal<int> hatchedHere;

    void RunProjectile(float t_) override;
    // Its walls are the block grid's cells (RunProjectile): no ray bounces.
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override {}

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace hell_templates {
inline constexpr const char* kHellDogEgg = "Hell Dog Egg";
inline constexpr const char* kHellDog = "Hell Dog";
}  // namespace hell_templates
