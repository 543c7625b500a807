#pragma once
// A rocket buried in the ground with its nose up. Set off like a barrel, it
// does not explode: it releases a rocket that climbs out of the ground. A hero
// standing on it who presses his high-five button launches it and is given the
// rocket to steer; a shot or a blast releases it unsteered. One peer spawns the
// rocket for all (the pilot's owner, or the host when nobody pilots it); every
// peer marks the block spent.

#include "engine/object/ref.hpp"
#include "terrain/barrel_block.hpp"

class Unit;

class BlockBuriedRemoteRocket : public BarrelBlock {
    KAVOX_COMPONENT(BlockBuriedRemoteRocket, BarrelBlock)

  public:
    engine::Ref<Unit> heroPilot;
    // The template of the rocket it releases.
    std::string rocketPrefab;
    // Rockets this peer spawned from it.
    int rocketsSpawned = 0;

    // The buried rocket under the feet of a unit standing at (x, y), if any.
    static BlockBuriedRemoteRocket* UnderFoot(float x, float y);
    // A hero's press over it: on the hero's owner it launches the rocket for
    // him on every peer, that one too, on one frame (in network play the
    // decision delay after the press, on the level's clock); elsewhere it does
    // nothing. Whether the press was taken.
    bool PressedBy(Unit* hero);
    // The hero's owner's word of the launch, at the moment `at` on the level's
    // clock (a second ahead at most): refused from anyone else, with a moment
    // that is not a number, or while another launch waits on it; a block spent
    // or piloted by the moment launches nothing.
    void LaunchRPC(Unit* hero, double at);
    // A hero sets it off and takes the rocket to steer.
    void Launch(Unit* hero);
    void MakeEffects() override;
    void ResetBlock() override;

  private:
    // A launch decided by a hero's owner waits for its moment here.
    bool launchWaits_ = false;
};
