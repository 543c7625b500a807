#pragma once
// The massive gun: a heavy turret with a twin minigun (a barrel in front and
// one behind that aim together), a mortar that lobs shells and a hatch it
// throws grenades from. It alternates a salvo of three shells with a minigun
// burst of fifteen double shots. The first time its vehicle's brain is
// alerted it plays a short cut-in: the black bars slide in, the captain shows
// in the hatch and taunts, and the leaves over the tank fall off.
//
// Its health and its tank's are tied: a hit on the gun lowers the tank's to
// the gun's, and the tank dies within a second of the gun.
//
// The shells and grenades are the vehicle owner's, over the network; every
// peer fires its own minigun shots; every draw is from the vehicle's stream.

#include <string>

#include "engine/engine.hpp"
#include "vehicles/tank_weapons.hpp"

class CamophlageHolder;
class TankMassiveGun;
namespace engine {
class AudioSource;
}

// The enemy captain shown in the massive gun's hatch during its cut-in. Switched
// on by the gun, he rises into the hatch, taunts, then switches himself off
// and tells the gun the cut-in is over.
class MookCaptainCutscene : public engine::Behaviour {
    KAVOX_COMPONENT(MookCaptainCutscene, engine::Behaviour)

  public:
    engine::Ref<TankMassiveGun> hatchController;
    // Seconds before the taunt, and the taunt's own length.
    float riseTime = 2.2f, tauntTime = 1.6f;
    float counter = 0.0f;
    bool taunted = false;
    std::string tauntClip = "captain_taunt";
    void OnEnable() override;
    void Update() override;
};

class TankMassiveGun : public TankWeapon {
    KAVOX_COMPONENT(TankMassiveGun, TankWeapon)

  public:
    TankMassiveGun();

    static constexpr float kRestAngle = 2.1362832f;
    static constexpr float kConeNear = 0.7853982f;
    static constexpr float kConeFar = 2.5132741f;

    bool special = false, wasSpecial = false;
    float specialCounter = 0.0f, specialFireCounter = 0.0f;
    std::string bigBullet = "Bullet Mook", bigBulletBackground = "Bullet Mook";
    std::string bigGrenade = "Grenade";
    int fireLimit = 15;
    int patternCount = 1;
    engine::Ref<engine::Transform> minigunForeground, minigunBackground;
    int minigunFrame = 0;
    float minigunFrameRate = 0.1f;
    float minigunAngle = 0.0f;
    float shellFrameCounter = 0.0f;
    int shellFrame = 0;
    float targetAngle = 0.0f;
    float windUpCount = 0.0f, windDownCount = 0.0f;
    std::string shellPrefab = "Heavy Shell";
    int targetPlayerNum = -1;
    engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    float throwingGrenadesDelay = 2.0f;
    int thrownGrenadeCount = 0;
    engine::Ref<TankHatch> hatch;
    engine::Ref<engine::AudioSource> miniGunSource;
    std::string miniGunWindUpSound = "massive_gun_wind_up",
                miniGunWindDownSound = "massive_gun_wind_down";
    std::string specialSounds = "massive_gun_mortar", attackSounds = "massive_gun_minigun",
                special2Sounds = "tank_grenade_throw";
    engine::Ref<MookCaptainCutscene> mookCaptain;
    bool hasShownCaptain = false;
    float captainDelay = 0.5f;
    engine::Ref<CamophlageHolder> camophlageHolder;
    bool hasFinishedCutscene = false;
    int damageVektalityCount = 0;
    // The hatch opens this long after the cut-in starts (none while 0 or less).
    float hatchOpenIn = 0.0f;
    // The tank is ended this long after the gun (none while 0 or less).
    float tankDeathIn = 0.0f;
    // The barrels' rotation last set, in degrees, and the cells they show.
    float barrelAngleDegrees = 0.0f;
    int barrelCell = 0;
    // Shells and double shots fired (counted on every peer; the tests read them).
    int shellsFired = 0, minigunShotsFired = 0;

    void Start() override;
    void Update() override;
    void UseSpecial() override;
    bool IsFiring() const override { return fire || fireDelay > 0.0f; }
    void RunFiring() override;
    void FireWeapon(int& index) override;
    void SetSpriteTurn(int frame) override;
    void SetDeathFrame() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void SetTargetPlayerNum(int pN, engine::Vector3 TargetPosition) override;

    void SetMinigunAngle(float degrees);
    void EndCutscene();
    void CloseHatch();
    void ChangeMinigunFrame();
    void ChangeShellingFrame();
    void ThrowGrenade();
    void SetMiniGunFireFrame();
    // Whether the tank faces left (its horizontal scale is positive).
    bool FacesLeft() const;

  private:
    void RunCutIn();
    void RunGrenades();
    void ShowBarrels(int cell);
    void PlaySpin(const std::string& clip);
    void StopSpin();
    engine::Vector3 Muzzle(const engine::Transform* barrel) const;
    engine::Vector3 ShotDirection() const;
};
