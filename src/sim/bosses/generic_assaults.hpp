#pragma once
// The plain weapons of bosses and alien traps: a gun that shoots at a player on
// its side and a spitter that lobs acid at him, both networked shots made by the
// peer that fires them; a suction assault that blows waves of wind, and an
// earthquake that shakes the view and knocks down the ceiling above the columns
// around it. The last two run on every peer alike.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "map/grid_point.hpp"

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

// Blows waves of wind from its mouth: one cell of wind of volume
// `windDistance` at the mouth (and `extraRows` - 1 cells beside it), moving at
// `fireDirection`, which the wind grid then carries on. A template may give it
// a continuous blow (`suckingTime`) or a fixed period (`autoFire`).
class GenericSuctionAssault : public GenericWeapon {
    KAVOX_COMPONENT(GenericSuctionAssault, GenericWeapon)

  public:
    float suckingTime = 0.0f;
    float shakeCounter = 0.0f, suctionCounter = 0.0f;
    int windDistance = 22;
    int extraRows = 1;
    bool autoFire = false;
    float autoFireRate = 8.0f;
    float autoFireCounter = 0.0f;
    // The blowing sound, played with each wave.
    std::string suctionSound = "alien_wind_sack_suck";

    // One wave; the player is ignored.
    bool FireWeapon(int fireAtPlayerNum) override;
    void Update() override;
    // The camera shake of a blow, weaker the farther the weapon is from the view.
    void Shake();
    void SpawnSuctionWave();
};

// Shakes the view for `shakingDuration` seconds and meanwhile knocks the
// ceiling above it down, one column at a time, avoiding the columns it hit last.
// Every peer runs its own copy alike: the columns and the shakes' spacing come
// from a stream seeded by the weapon's cell.
class GenericEarthquakeAssault : public GenericWeapon {
    KAVOX_COMPONENT(GenericEarthquakeAssault, GenericWeapon)

  public:
    float shakingDuration = 7.0f;
    float shakingTime = 0.0f;
    float shakeRate = 0.5f;
    float shakeCounter = 0.0f;
    float collapsingRate = 0.5f;
    float collapsingCounter = 0.0f;
    int collapseCollumnRange = 4;
    // The columns hit lately, oldest first.
    std::vector<int> collapsedCollumns;
    bool createDistortionWaves = true;
    // Each block hit also has its left, right and upper neighbours crushed a
    // moment later.
    bool extraSmash = false;
    std::vector<GridPoint> gridPointsToSmash;
    float extraSmashCounter = 0.0f;
    std::string rumbleSound = "alien_earthquake_rumble";

    // Starts (or restarts) an assault; the player is ignored.
    bool FireWeapon(int fireAtPlayerNum) override;
    void Update() override;
    void Shake();
    // Hits the ceiling once, above a column near the weapon.
    void CollapseStuff();

  private:
    float NextRandom();
    void CrushCell(int collumn, int row);
    engine::SeededStream random_{1};
    bool seeded_ = false;
};
