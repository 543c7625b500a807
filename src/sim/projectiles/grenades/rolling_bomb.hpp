#pragma once
// The rolling bomb: a satchel that rolls as it moves, puffs where it bounces,
// runs out of time quickly once it is off the screen, and ends in a blast that
// spreads along the block grid on top of a satchel-sized explosion.
//
// Its blast is made once, however many ways its end is reached on a peer (its
// fuse, the owner's word, a saw blade, a grenade it met): each peer shows one
// grid blast and the owner deals the damage once.

#include <string>

#include "projectiles/grenades/satchel_pack.hpp"

class RuskarBomb : public SachelPack {
    KAVOX_COMPONENT(RuskarBomb, SachelPack)

  public:
    float rot = 0.0f;
    // The grid blast of its explosion (a template's name).
    std::string explosionPrefab;
    // Grid blasts it set off (one, ever).
    int gridBlasts = 0;

    void SetRotation() override;
    void Update() override;
    void PlayBounceSound(float velocity) override;
    // It never sticks at firing and is not in the map's list of shots.
    void CheckSpawnPoint() override {}
    void MakeBounceEffect(SatchelBounce direction, engine::Vector3 pos) override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};
