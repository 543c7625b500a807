#pragma once
// The thrown boomerang: it flies out level, is pulled back, stops dead and
// hovers where its flight turns (grinding the terrain there), then comes back
// to its thrower, who catches it. It strikes units again and again with a short
// pause between hits, shoots other shots down without stopping, knocks off
// walls and turns home, and when it misses the thrower and passes 48 units
// behind the throw point it falls, bounces and lies where it lands until the
// thrower walks over it. It never expires.
//
// Every peer flies its own copy of the owner's one throw; the owner's catch is
// sent to the other copies.

#include <vector>

#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"

class Unit;
namespace engine {
class AudioSource;
}

class Boomerang : public Projectile {
    KAVOX_COMPONENT(Boomerang, Projectile)

  public:
    float returnTime = 2.0f;
    float holdAtApexDuration = 4.0f;
    bool hasReachedApex = false;
    float holdAtApexTime = 0.0f;
    float returnLerpSpeed = 3.0f;
    float boomerangSpeed = 0.0f;
    float rotationSpeed = 400.0f;
    float hitUnitsDelay = 0.0f;
    int hitUnitsCount = 0;
    bool dropping = false;
    float boomerangLoopPitchM = 1.0f;
    float collectDelayTime = 1.0f;
    float windCounter = 0.0f;
    int windCount = 0;
    bool stuck = false;
    float xStart = 0.0f;
    float lastXI = 0.0f;
    float bounceXM = 0.5f;
    float bounceYM = 0.33f;
    float frictionM = 0.4f;
    float bounceVolumeM = 0.25f;
    float heightOffGround = 4.0f;
    std::vector<Unit*> alreadyHit;
    // The spin drawn, in degrees.
    float spinAngle = 0.0f;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void CheckSpawnPoint() override;
    void RunLife() override {}
    void RunProjectile(float t_) override;
    void MoveProjectile() override;
    void HitWildLife() override {}
    bool HitWalls() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;
    void HitProjectiles() override;
    // Shots that end others through Death leave the boomerang flying.
    void Death() override {}
    void SetRotation() override;
    void OnDestroy() override;

    virtual void ApplyGravity() { yI -= 600.0f * t; }
    void ApplyReverseForce(float t_);
    void CheckReturnBoomerang();
    void StartDropping();
    void PlayBounceSound();
    // The catch, on this copy: the boomerang goes.
    void ReturnBoomerang();
    // The owner's catch, sent to the other copies; a copy already caught is gone.
    void TryReturnRPC();

  private:
    bool Hovering() const { return hasReachedApex && holdAtApexTime > 0.0f; }
    void StopWhirring();
    void KnockBlock(engine::GameObject* go, int damage_);
    engine::Ref<engine::AudioSource> whirr_;
};

namespace boomerang {
// The boomerang's template, made over the network.
inline constexpr const char* kTemplate = "Boomerang";
}  // namespace boomerang
