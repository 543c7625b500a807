#pragma once
// The turkey: a satchel thrown as bait. While it lies it may draw the enemies
// around it, it turns to face its flight, it knocks enemy shots aside without
// slowing, and it ends in a huge blast with a flame wave that throws the units
// standing on its floor high into the air. Ten dead in one blast earn its
// thrower the turkey dinner.

#include <string>

#include "projectiles/grenades/satchel_pack.hpp"

class SachelPackTurkey : public SachelPack {
    KAVOX_COMPONENT(SachelPackTurkey, SachelPack)

  public:
    float attractCounter = 0.0f;
    // The grid blast of fire its explosion sends out (a template's name; none: no wave).
    std::string flameWaveExplosion;
    bool attractMooks = false;
    int upwardBlastForce = 300;
    // Lures made so far (about 30 a second while it lures).
    int lures = 0;

    void Update() override;
    void SetRotation() override;
    void HitProjectiles() override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};
