#pragma once
// Two plain weapons the alien traps hold (and bosses may): a suction wave of
// wind along a fire direction, and an earthquake that shakes the view and
// brings down the ground above the columns around it. Both run on every peer
// alike: the quake's columns come from a stream seeded by its cell.

#include "engine/engine.hpp"
#include "engine/math/random.hpp"

class GenericSuctionAssault : public engine::Behaviour {
    KAVOX_COMPONENT(GenericSuctionAssault, engine::Behaviour)

  public:
    // Where the wave starts, from the weapon's position, and where it runs.
    engine::Vector2 fireOffset{0.0f, 0.0f};
    engine::Vector2 fireDirection{1.0f, 0.0f};
    // Cells of wind along the direction, and rows beside it (above, then below).
    int windDistance = 22;
    int extraRows = 0;
    // What a body in the wave gains per second towards the weapon, and how
    // many wind steps each cell lasts.
    float windForce = 220.0f;
    float windVolume = 10.0f;

    // One wave, stopped on each row by the first solid cell. The player number
    // is whom it is aimed at (-1: no one in particular).
    void FireWeapon(int fireAtPlayerNum);
};

class GenericEarthquakeAssault : public engine::Behaviour {
    KAVOX_COMPONENT(GenericEarthquakeAssault, engine::Behaviour)

  public:
    float shakingDuration = 7.0f;
    float shakeRate = 0.5f;
    float collapsingRate = 0.5f;
    int collumnRange = 4;
    float collapseHeight = 144.0f;
    int crushDamage = 15;
    bool smashNeighbours = false;

    float shakingTime = 0.0f;
    float shakeCounter = 0.0f;
    float collapseCounter = 0.0f;

    // A shake now, then for `shakingDuration` shakes and collapses.
    void FireWeapon(int fireAtPlayerNum);
    void Update() override;
    // Brings down the lowest block within `collapseHeight` above column `c`;
    // false when there is none.
    bool CollapseAbove(int c, int row);

  private:
    engine::SeededStream random_{1};
    bool seeded_ = false;
};
