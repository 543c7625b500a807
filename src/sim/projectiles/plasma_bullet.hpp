#pragma once
// The plasma bullet: the cricket shot's flight and trail, but a plain bullet.
// It hits one unit (pushing it with a third of its speed) and stops there; when
// it ends anywhere else it pops with a small area hit of 16 round it. It harms
// other shots with 4 more than its own damage. Every other plasma bullet draws
// its trail mirrored.

#include "projectiles/cricket_shot.hpp"

class PlasmaBullet : public NoisyCricket {
    KAVOX_COMPONENT(PlasmaBullet, NoisyCricket)

  public:
    // The bullets woken so far in this game world; odd ones draw their trail
    // upside down.
    static int& upsideDownCount();
    bool upsideDownWave = false;
    bool hasHitUnit = false;

    void Awake() override;
    void Update() override;
    void HitUnits() override;
    void HitProjectiles() override;
    void RunCricketEffects(float t_) override;

  protected:
    float PuffRateFactor() const override { return 0.0625f; }
    float PuffLifeGrowth() const override { return 0.03f; }
    bool MirroredTrail() const override { return upsideDownWave; }
    bool Plasma() const override { return true; }
    bool StoppedByHit() const override { return hasHitUnit; }
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace plasma_bullet {
inline constexpr const char* kTemplate = "Plasma Bullet";
}  // namespace plasma_bullet
