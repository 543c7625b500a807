#pragma once
// The plain weapons of bosses and alien traps: a gun that shoots at a player on
// its side and a spitter that lobs acid at him, both networked shots made by the
// peer that fires them; a suction wave of wind along a fire direction, and an
// earthquake that shakes the view and brings down the ground above the columns
// around it. The last two run on every peer alike: the quake's columns come
// from a stream seeded by its cell.

#include <string>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"

// The plain gun of a boss part: one networked shot at a player on the side it
// faces, made by whichever peer fires it. A dead, hidden or absent player
// (position -1000), or one behind it, is not shot at.
class GenericWeapon : public engine::Behaviour {
    KAVOX_COMPONENT(GenericWeapon, engine::Behaviour)

  public:
    // The projectile's template.
    std::string projectile;
    // The shot's speed; its x sign is the side the weapon faces (0 counts as
    // the right).
    engine::Vector3 fireDirection{1.0f, 0.0f, 0.0f};
    // x, y: where the shot starts from the weapon; z: the projectile's depth.
    engine::Vector3 fireOffset{0.0f, 0.0f, 0.0f};
    float spitSpeedM = 1.0f;
    // The shot's sound.
    std::string attackSound;
    int projectilePlayerNum = -1;

    // Fires once at the player slot; false when nothing was shot.
    virtual bool FireWeapon(int fireAtPlayerNum);

  protected:
    // The start of a shot and the player's position, when the player is
    // alive and on the side the weapon faces.
    bool Aim(int fireAtPlayerNum, engine::Vector2& from, engine::Vector2& at) const;
    // Makes the shot over the network with the weapon's own collider off.
    bool Shoot(engine::Vector2 from, float xI, float yI);
};

// A gun that lobs its spit in an arc: a player far off or high up gets a
// stronger lob, a close one never less than half strength.
class GenericAcidSpitter : public GenericWeapon {
    KAVOX_COMPONENT(GenericAcidSpitter, GenericWeapon)

  public:
    GenericAcidSpitter();
    // The horizontal speed of a spit before its factors.
    float fireSpeed = 150.0f;

    bool FireWeapon(int fireAtPlayerNum) override;
    // The strength of the lob at a player dx across and dy up.
    static float LobStrength(float spitSpeedM, float dx, float dy);

  private:
    // The spread of the spits' speed, seeded by the weapon's cell.
    engine::SeededStream random_{1};
    bool seeded_ = false;
};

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
