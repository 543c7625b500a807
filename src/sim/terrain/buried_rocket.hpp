#pragma once
// A rocket buried in the ground with its nose up. Set off like a barrel, it
// does not explode: it releases a rocket that climbs out of the ground. A hero
// who launches it (`Launch`) is given the rocket to steer; a shot or a blast
// releases it unsteered. One peer spawns the rocket for all (the pilot's owner,
// or the host when nobody pilots it); every peer marks the block spent.

#include "terrain/barrel_block.hpp"

class Unit;

class BlockBuriedRemoteRocket : public BarrelBlock {
    KAVOX_COMPONENT(BlockBuriedRemoteRocket, BarrelBlock)

  public:
    Unit* heroPilot = nullptr;
    // The template of the rocket it releases.
    std::string rocketPrefab;
    // Rockets this peer spawned from it.
    int rocketsSpawned = 0;

    // A hero sets it off and takes the rocket to steer.
    void Launch(Unit* hero);
    void MakeEffects() override;
    void ResetBlock() override;
};
