#pragma once
// The weapons mounted on the enemy vehicles: a unit of its own on a child of
// the vehicle, with its own health and turret sprite. The vehicle tells it
// when to fire and when to use its special; the weapon keeps the rhythm of its
// bursts, turns its sprite with the vehicle (a turn ends a burst) and dies 0.6 s
// after the vehicle. The cannon fires one shell a burst and lobs grenades from
// its hatch; the chaingun winds up, fires seven shots and winds down; the
// rocket battery fires one rocket from each of its holes; the soldier launcher
// throws soldiers at the players. Shells, rockets, grenades and soldiers are
// made by one peer (the vehicle's owner) over the network; the chaingun's
// spread is drawn on every peer from the vehicle's own stream, and in network
// play its shots are the vehicle's owner's word (ProjectileController::SpawnVehicleShot).

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "units/unit.hpp"

class Tank;
namespace engine {
class SpriteSM;
}

// A flash that plays through its cells once: the muzzle flash and a rocket
// hole's flame. It holds its pause frame half a second and stops at the end.
class TankRocketHole : public engine::Behaviour {
    KAVOX_COMPONENT(TankRocketHole, engine::Behaviour)

  public:
    int frame = 0;
    engine::Ref<engine::SpriteSM> sprite;
    engine::Vector2 lowerLeftPixel{}, pixelDimensions{16.0f, 16.0f};
    int pauseFrame = 4;
    bool fired = false;
    float fireCounter = 0.0f;
    int endFrame = 8;
    float firstFrameDelay = 0.1333f;
    float frameRate = 0.0667f;

    void Awake() override;
    void Update() override;
    void Fire();

  private:
    void ShowFrame();
};

// A four-frame door the cannon lobs its grenades from.
class TankHatch : public engine::Behaviour {
    KAVOX_COMPONENT(TankHatch, engine::Behaviour)

  public:
    int frame = 0;
    bool opening = false, closing = false, open = false;
    float hatchVolume = 0.84f;
    float counter = 0.0f;
    // How many times its creak played (opening or closing).
    int soundsPlayed = 0;
    engine::Ref<engine::SpriteSM> sprite;
    float firstCellX = 0.0f;
    void Awake() override;
    void Open();
    void Close();
    bool IsOpen() const { return open; }
    void Update() override;
};

class TankWeapon : public Unit {
    KAVOX_COMPONENT(TankWeapon, Unit)

  public:
    TankWeapon();

    float hurtCounter = 0.0f;
    engine::Ref<engine::SpriteSM> sprite;
    float deathDelayTime = 0.0f;
    int spritePixelWidth = 64;
    int currentTurnFrame = 0;
    bool fire = false, wasFire = false;
    float fireRate = 0.5f;
    float fireCounter = 0.0f;
    int fireIndex = 0;
    float fireDelay = 0.0f;
    engine::RaycastHit raycastHit;
    float physicalWidth = 20.0f;
    int groundLayer = 0;
    engine::Ref<Tank> tank;
    float lastDamageTime = 0.0f;
    // The clip a shot plays, by name.
    std::string attackClip = "tank_cannon";
    // The shot's engine template (a shell, a bullet, a rocket, a soldier).
    std::string projectileTemplate;
    // Shots this weapon has fired (counted on every peer).
    int shotsFired = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void StopFiring();
    virtual void Fire();
    virtual void UseSpecial() {}
    virtual bool IsFiring() const { return fire; }
    virtual void RunFiring();
    virtual void FireWeapon(int& index);
    virtual void SetSpriteTurn(int frame);
    virtual void DeathAtDelay(float delay) { deathDelayTime = delay; }
    virtual void SetDeathFrame();
    virtual void MakeEffectsDeath(float xI_, float yI_);
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void RunHurt();
    void ConstrainToWalls(float xI_, float& xIT);

    int CellShown() const { return cellShown_; }
    void ShowCell(int cell);
    int FacingDirection() const;
    // The vehicle's own stream (every peer draws alike).
    float RandomValue();
    // Whether this peer makes the weapon's shells, rockets, grenades and
    // soldiers: the vehicle's owner, whose brain decides.
    bool OwnerDecides() const;
    // The template of the shot, or null when the engine has none by that name.
    engine::GameObject* ShotPrefab() const;

  protected:
    // A rocket battery's holes follow its gun: hidden while it is dead or
    // turned away (turning away starts the salvo over), shown again once it
    // faces ahead.
    void HoleUpForTheTurn(std::vector<engine::Ref<TankRocketHole>>& holes, bool& hidingHoles);
    int cellShown_ = 0;
};

class TankCannon : public TankWeapon {
    KAVOX_COMPONENT(TankCannon, TankWeapon)

  public:
    TankCannon();
    bool special = false;
    float specialCounter = 0.0f, specialFireCounter = 0.0f, throwingGrenadesDelay = 2.0f;
    int thrownGrenadeCount = 0;
    std::string bigGrenade = "Grenade";
    engine::Ref<TankHatch> hatch;
    engine::Ref<engine::Transform> nozzle;
    engine::Ref<engine::GameObject> nozzleCover;
    engine::Ref<TankRocketHole> nozzleHole;
    int targetPlayerNum = -1;
    float fireSpeed = 120.0f;
    float nozzleLength = 12.0f;
    float targetAngle = 0.0f;
    // The barrel's angle now, in degrees (a negative angle raises it).
    float barrelAngle = 0.0f;

    void Update() override;
    void UseSpecial() override;
    void FireWeapon(int& index) override;
    void SetSpriteTurn(int frame) override;
    void SetDeathFrame() override;
    void SetTargetPlayerNum(int pN, engine::Vector3) override { targetPlayerNum = pN; }

  private:
    void ThrowGrenade();
};

class TankChaingun : public TankWeapon {
    KAVOX_COMPONENT(TankChaingun, TankWeapon)

  public:
    TankChaingun();
    int chainGunFireLimit = 7;
    float chaingunFrameRate = 0.02f;
    std::string chaingunWindUp = "chaingun_wind_up", chaingunWindDown = "chaingun_wind_down";
    int windDownCount = 0;
    bool propellTankBack = true;
    float fireOffsetX = 12.0f, fireOffsetY = 0.0f;
    int chaingunFiringFrameCount = 4, chaingunSpinningFrameStart = 0, chaingunFiringFrameStart = 4,
        chaingunFiringWindupSpins = 5;
    int bulletSpreadYI = 30;
    // The barrel frames on which a warning diamond was raised and a shot
    // fired, in order (the tests read them).
    std::vector<int> warningFrames, shotFrames;

    void Start() override;
    void RunFiring() override;
    void FireWeapon(int& index) override;
    void SetSpriteTurn(int frame) override;
    void SetDeathFrame() override { ShowCell(13); }
    void Death(float xI_, float yI_, const DamageObject* damage) override;

  private:
    void AdvanceBarrel();
};

class TankrocketBattery : public TankWeapon {
    KAVOX_COMPONENT(TankrocketBattery, TankWeapon)

  public:
    TankrocketBattery();
    std::vector<engine::Ref<TankRocketHole>> rocketHoles;
    bool hidingHoles = false;
    int targetPlayerNum = -1;

    void Update() override;
    void FireWeapon(int& index) override;
    void SetTargetPlayerNum(int pN, engine::Vector3) override { targetPlayerNum = pN; }
};

class TankMookLauncher : public TankWeapon {
    KAVOX_COMPONENT(TankMookLauncher, TankWeapon)

  public:
    TankMookLauncher();
    int targetPlayerNum = -1;
    int mookWaveCount = 3;
    int fireFrame = 0;
    float fireFrameCounter = 0.0f;

    void Start() override;
    void RunFiring() override;
    void FireWeapon(int& index) override;
    void SetTargetPlayerNum(int pN, engine::Vector3) override { targetPlayerNum = pN; }
};
