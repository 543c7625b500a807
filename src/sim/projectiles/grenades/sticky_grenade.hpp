#pragma once
// The sticky grenade: it stops dead where it first touches the block grid and
// clings there, or clings to the first living enemy it flies into and rides on
// him; once it holds, its fuse is cut to a second (a quarter more for each
// place further on in a thrown swarm). Who it rides on is the owner's decision,
// sent to every peer (a hero's grenade, which has no network id, by the hero's
// word: ProjectileController::SendGrenadeHold).
//
// The alien-pheromone grenade is a sticky grenade that, for as long as it
// lives, draws the aliens around it and trails purple smoke.

#include "projectiles/grenades/grenade.hpp"

class GrenadeSticky : public Grenade {
    KAVOX_COMPONENT(GrenadeSticky, Grenade)

  public:
    // Clinging to the block grid.
    bool stuck = false;
    engine::Ref<Unit> stuckToUnit;
    engine::Vector3 stuckTolocalPos;
    bool stickyToUnits = true;
    bool stopRunningTrailAfterStuck = false;
    // Its place in a swarm, which sets the fuse left once it holds.
    int stickGrenadeSwarmIndex = 0;
    std::string stuckSound = "sticky_grenade_stick";

    virtual void TryStickToUnit();
    virtual void PlayStuckSound(float v);
    // Remote calls of the owner: it rides on the unit at that local position; it
    // comes off and never sticks to a unit again.
    void StickToUnit(Unit* unit, engine::Vector3 stucklocalPos);
    void DetachFromUnit();
    // On a copy of a hero's grenade: the owner's hold on a unit, or its letting go.
    void TakeOwnersHold(const Turn& turn) override;
    // Whether ground lies around it (a block shot away lets it fall).
    void CheckStuck();
    // The fuse left once it holds: 1 s, and a quarter more for each place in a swarm.
    float FuseOnceStuck() const {
        return 1.0f + 0.25f * static_cast<float>(stickGrenadeSwarmIndex);
    }

    bool Step() override;
    void Bounce(bool bounceX, bool bounceY) override;
    void RunTrail() override;

  protected:
    void RunMovement() override;
};

class GrenaderAlienPheromones : public GrenadeSticky {
    KAVOX_COMPONENT(GrenaderAlienPheromones, GrenadeSticky)

  public:
    float pheromoneDelay = 0.3f;
    float pheromoneCounter = 0.0f;
    float pheromoneRate = 0.1f;
    float pheromoneXRange = 128.0f, pheromoneYRange = 96.0f;
    float pheromoneYOffset = 32.0f;
    float smokeCounter = 0.0f;
    float smokeRateAirborn = 0.1f;
    float smokeRateStuck = 0.034f;
    float smokeZ = 7.0f;
    // Lure pulses and smoke particles made so far.
    int lures = 0, smokes = 0;

    bool Step() override;
};
