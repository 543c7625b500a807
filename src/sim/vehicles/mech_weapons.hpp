#pragma once
// The walking mech's four weapons, each a unit of its own on the mech's
// shoulder platform with its own health: the base repeats the tank's weapon
// (bursts of four `fireRate` apart, then 2 s) for a mech, which never passes
// its turn frames on; it fires only while the mech's drawing agrees with its
// facing. The chain gun spins up over forty barrel frames (a warning diamond
// every eighth), fires every fourth frame, twenty shots a burst, and spins
// down; the grenade hole opens its door and lobs five big grenades, first
// left, then right, in turn; the rocket battery opens its two flaps and fires
// one homing rocket from each hole, 1.1 s after the order.

#include <string>
#include <vector>

#include "vehicles/tank_weapons.hpp"

class Mech;

class MechWeapon : public TankWeapon {
    KAVOX_COMPONENT(MechWeapon, TankWeapon)

  public:
    engine::Ref<Mech> mech;
    float frameCounter = 0.0f;
    void Awake() override;
    void SetSpriteTurn(int) override {}
};

class MechChainGun : public MechWeapon {
    KAVOX_COMPONENT(MechChainGun, MechWeapon)

  public:
    MechChainGun();
    int spritePixelHeight = 32;
    float windUpRate = 1.0f;
    float fireXOffset = 24.0f;
    int chainGunFrame = 0;
    int chainGunFireLimit = 20;
    // The barrel frames of the warnings and of the shots (the tests read them).
    std::vector<int> warningFrames, shotFrames;

    void Awake() override;
    void Start() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void RunFiring() override;
    void FireWeapon(int& index) override;
    void SetDeathFrame() override;

  private:
    void ShowRowCell(int row, int cell);
};

class MechGrenadeHole : public MechWeapon {
    KAVOX_COMPONENT(MechGrenadeHole, MechWeapon)

  public:
    MechGrenadeHole();
    int spritePixelHeight = 32;
    int holeFrame = 0;
    std::string bigGrenade = "Grenade";
    // The side each grenade was thrown to, -1 or +1 (the tests read them).
    std::vector<int> throwSides;

    void Awake() override;
    void Update() override;
    void Fire() override;
    void FireWeapon(int& index) override;
};

class MechRocketBattery : public MechWeapon {
    KAVOX_COMPONENT(MechRocketBattery, MechWeapon)

  public:
    MechRocketBattery();
    std::vector<engine::Ref<TankRocketHole>> rocketHoles;
    bool hidingHoles = false;
    int targetPlayerNum = -1;
    engine::Ref<engine::SpriteSM> flap1, flap2;
    int flapFrame = 0;
    float flapCounter = 0.0f;
    // The rockets this peer made and how many got a target (the tests read them).
    int rocketsMade = 0, rocketsTargeted = 0;

    void Awake() override;
    void Update() override;
    void SetTargetPlayerNum(int pN, engine::Vector3) override { targetPlayerNum = pN; }
    void RunFiring() override;
    void FireWeapon(int& index) override;

  private:
    engine::Vector2 flapCell_{};
};
