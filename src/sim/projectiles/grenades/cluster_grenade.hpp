#pragma once
// The cluster grenade bursts in one or more waves at the end of its fuse, each
// wave throwing three small grenades upwards in a fan (and, when its template
// has one, letting a flame wave spread over the grid); its last wave is the
// ordinary grenade explosion. Every peer runs the cluster's fuse and throws its
// own small grenades from the cluster's seed, so the bursts and their craters
// agree between peers.
//
// The small grenade it throws blinks fast from the moment it is thrown and
// explodes at its first touch of the grid, with a smaller set of effects.

#include <string>

#include "projectiles/grenades/grenade.hpp"

class FlashBangExplosion;

class GrenadeCluster : public Grenade {
    KAVOX_COMPONENT(GrenadeCluster, Grenade)

  public:
    float startRadianAngle = 1.5707964f;
    int wavesOfClusters = 1;
    float waveDelay = 0.1f;
    float forceM = 0.5f;
    engine::Ref<engine::GameObject> smallGrenadePrefab;
    engine::Ref<engine::GameObject> flameWavePrefab;
    std::string deathClip = "cluster_blast", specialClip = "cluster_pop";
    // The small grenades this peer threw, and the waves that have burst.
    int smallGrenadesThrown = 0, wavesBurst = 0;

    void Death() override;
    void MakeEffects() override;
};

class GrenadeSmall : public Grenade {
    KAVOX_COMPONENT(GrenadeSmall, Grenade)

  public:
    bool explodeOnImpact = true;
    bool bounceOnEnemiesAnyDirection = false;
    std::string deathClip = "small_grenade_blast";

    void Bounce(bool bounceX, bool bounceY) override;
    bool CanBounceOnEnemies() const override { return bounceOnEnemiesAnyDirection || yI < -120.0f; }
    bool Step() override;
    void MakeEffects() override;

  protected:
    // A copy of a hero's cluster's small grenade meets none of this peer's
    // blocks, which may stand apart from the owner's for a moment: it flies
    // the owner's arc, and bursts where the owner's first touched the grid,
    // by the owner's word.
    void CheckWallCollisions(bool& bounceY, bool& bounceX, float& yIT, float& xIT) override;
};
