#pragma once
// The cricket shot: a small shot that steps three times a frame, trails beam
// puffs and blue sparks, and blows up far out of proportion to its size: it
// breaks the ground, knocks and burns the units round it, shakes the trees and
// the camera and hurts the doodads. It explodes when it hits anything, when a
// barrier would turn it back and when its life runs out, and it explodes once
// whatever asks it to again.
//
// The plasma bullet (plasma_bullet.hpp) flies and trails the same way.

#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"

class NoisyCricket : public Projectile {
    KAVOX_COMPONENT(NoisyCricket, Projectile)

  public:
    float range = 35.0f;
    // The explosion's push, forty times this.
    float blastForce = 20.0f;
    // The frame rate base of the next trail puff; every puff plays slower.
    float puffLife = 0.16f;
    float smokeCounter = 0.0f;
    engine::Vector3 lastBeamPos;
    int smokeCount = 0;

    void Start() override;
    void Update() override;
    void RunProjectile(float t_) override;
    // A barrier ends the shot where it stands instead of turning it back.
    bool ReflectProjectile(const ProjectileRayHit& hit) override;
    void PlayDeathSound() override;
    // The trail: a beam puff every 16 units the shot has come.
    virtual void RunBeam();
    // The trail's sparks, one every few thousandths of a second.
    virtual void RunCricketEffects(float t_);

  protected:
    // Three sub-steps at a third of the frame time; then the life, the end and
    // the trail. False once the shot has gone.
    bool RunCricketFrame(bool stopOnUnitHit);
    // The trail's puff factor and growth, and whether it is drawn mirrored.
    virtual float PuffRateFactor() const { return 0.125f; }
    virtual float PuffLifeGrowth() const { return 0.05f; }
    virtual bool MirroredTrail() const { return false; }
    virtual bool Plasma() const { return false; }
    // Set by a plasma bullet once it hit a unit: no more sub-steps this frame.
    virtual bool StoppedByHit() const { return false; }
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace cricket_shot {
inline constexpr const char* kTemplate = "Noisy Cricket";
}  // namespace cricket_shot
