#pragma once
// The hell boomer: a bloated, heavy hell soldier. It waddles with a lurch,
// vomits a stream that reaches farther the longer it keeps at it, shrugs off
// knocks, and a killing blow does not drop it: it plays six dying frames and
// blinks until 0.4 s after the first, then bursts, blasting ground and units
// and bringing three undead soldiers out of its body. The soul catcher is the
// same body bringing five, alert; its brain kills it the moment it is
// alerted, so it bursts as soon as it notices a hero.
//
// The burst runs on every peer; the soldiers it brings are the host's to make
// (once, whatever the number of peers), as level units every peer then has.

#include "ai/big_guy_ai.hpp"
#include "enemies/mook.hpp"
#include "projectiles/projectile.hpp"

class MookHellBoomer : public Mook {
    KAVOX_COMPONENT(MookHellBoomer, Mook)

  public:
    MookHellBoomer();

    int hurtFrames = 0;
    float fallingTime = 0.0f, fallingBabyScreamTime = 0.2f;
    int bulletCount = 0;
    std::vector<std::string> mookSpawnPrefabs;
    bool dying = false;
    int dyingFrames = 0;
    float warningTime = 0.4f, warningStartTime = -1.0f;
    // The warning's blink swaps the body's tint for a glowing one and back;
    // the normal tint is taken at the first dying frame.
    engine::Color warningColor{1.0f, 0.55f, 0.35f, 1.0f};
    engine::Color originalColor = engine::Color::white();
    float explosionRange = 32.0f;
    int firingFrame = -1;
    // The maggots its burst throws (none: no maggots).
    std::string maggotPrefab, maggotSmallPrefab;
    float reenableAIDelay = 0.0f;
    int jumpFrame = 0;
    bool wasRunning = false;
    int summoningFrames = -1;
    // Bursts this peer's copy made, and soldiers it brought (the host's).
    int bursts = 0;
    static inline engine::EngineLocal<int> soldiersSpawnedHere;

    MookType GetMookType() override { return MookType::HellBoomer; }
    bool IsHeavy() override { return true; }
    void StartSummoningAnimation() override;
    bool PlayingSummoningAnimationIntro() override { return summoningFrames > 0; }
    bool PlayingSummoningAnimation() override { return summoningFrames >= 0; }
    void StopSummoningAnimation() override { summoningFrames = -1; }
    virtual void SpawnMooksOnDeath();

    void Awake() override;
    void Update() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void Blind(float time) override;
    void Blind() override;
    void FullyAlert(float alertX, float alertY, int playerNum_) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    // Its gore is its burst's own, once, whoever tears it apart.
    void CreateGibEffects(DamageType type, float xI_, float yI_) override { Burst(type, xI_, yI_); }
    void UseFire() override;
    void RunFiring() override;
    void FallDamage(float landingYI) override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void BurnOthers() override {}
    void PressSpecial() override {}
    void ChangeFrame() override;
    // The gun's kick when it vomits (cells of the gun's second row), running
    // back a frame each thirtieth of a second.
    void RunGun() override;

  protected:
    // The soldiers of the burst: each (dx, dy, xI, yI) from the body.
    struct Spawn {
        float dx, dy, xI, yI;
    };
    void SpawnSoldiers(std::initializer_list<Spawn> spawns, bool alert);
    void Burst(DamageType type, float xI_, float yI_);
    bool burst_ = false;
    bool lastFire_ = false;
    float fireCounter_ = 0.0f;
};

class MookHellSoulCatcher : public MookHellBoomer {
    KAVOX_COMPONENT(MookHellSoulCatcher, MookHellBoomer)

  public:
    void SpawnMooksOnDeath() override;
};

// The boomer's vomit: a wet shot that falls as it flies.
class BoomerVomit : public Projectile {
    KAVOX_COMPONENT(BoomerVomit, Projectile)

  public:
    void RunProjectile(float t_) override;
};

// The boomer's brain: it fires in place with short random steps, and waits
// while its body plays the summoning frames of a portal.
class BoomerAI : public BigGuyAI {
    KAVOX_COMPONENT(BoomerAI, BigGuyAI)

  public:
    void LookForEnemy() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
};

// The soul catcher's brain: once alerted it stays alerted, and at its first
// input after that it kills its own body.
class SoulCatcherAI : public BigGuyAI {
    KAVOX_COMPONENT(SoulCatcherAI, BigGuyAI)

  public:
    void SetMentalState(MentalState newMentalState) override;
    void GetInput(UnitBrainButtons& buttons) override;
};
