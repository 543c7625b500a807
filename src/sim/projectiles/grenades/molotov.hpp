#pragma once
// The molotov: a bottle of fuel that shatters at its first touch of a wall, a
// floor or a living enemy, without waiting for a fuse and without a blast. The
// thrower's peer sets the ground round it alight on every peer, scorches the
// enemies at the point and throws four burning blobs in a fan over the upper
// half circle; every peer shows the flames and smoke.
//
// A blob (GrenadeMolotovFire) flies under gravity trailing flames, burns what it
// passes and goes out on touching solid ground (only the strict ground stops
// it) or at the end of its short fuse, burning the ground where it lands (a
// copy of a hero's flame on another peer burns the blocks alone: the owner's
// flame burns the units). It is
// in neither of the map's grenade lists: nothing catches, knocks or shoots it.

#include <string>

#include "projectiles/grenades/grenade.hpp"

class GrenadeMolotov : public Grenade {
    KAVOX_COMPONENT(GrenadeMolotov, Grenade)

  public:
    // The flame blob it throws; without one it throws none.
    engine::Ref<engine::GameObject> smallGrenadePrefab;
    std::string deathClip = "molotov_shatter";
    // The blobs this peer threw (the thrower's peer only).
    int flamesThrown = 0;

    // Any contact shatters it.
    void Bounce(bool bounceX, bool bounceY) override;
    void Death() override;
    void MakeEffects() override;

    // Sets the ground within `range` of (x, y) alight on every peer, on this
    // peer's word: the peer that owns the thrower, or the host without one.
    static void BurnGroundEverywhere(engine::Behaviour* firedBy, float range, float x, float y);
    // The remote call of it: a peer other than the thrower's owner (or the host,
    // for a throw with no thrower) is refused and logged.
    static void BurnGroundRPC(engine::Behaviour* firedBy, float range, float x, float y);

  protected:
    // Touching a living enemy within 24 units shatters it too.
    void RunMovement() override;
};

class GrenadeMolotovFire : public Grenade {
    KAVOX_COMPONENT(GrenadeMolotovFire, Grenade)

  public:
    std::string fireSound = "molotov_fire_out";
    int flameCount = 0;
    float flameCounter = 0.0f;

    void Start() override;
    void Bounce(bool bounceX, bool bounceY) override;
    void Death() override;
    void MakeEffects() override;
    void RegisterGrenade() override {}
    void DestroyGrenade() override;
    bool Step() override;

  protected:
    // The units the flame burns within `range`. The owner's flame burns whom
    // the damage rules let its peer decide; a copy's burns no unit of this
    // peer's, but where heroes hurt heroes a hit on a hero is his own peer's
    // to decide, so there a copy burns the heroes it reaches here and the
    // rules keep it to this peer's own.
    void Burn(float range);
    // Only the map's strict ground stops a flame.
    void CheckWallCollisions(bool& bounceY, bool& bounceX, float& yIT, float& xIT) override;
};
