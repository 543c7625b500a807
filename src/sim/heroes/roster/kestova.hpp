#pragma once
// Kestova, the swordsman who grows stronger by taking heads: every five kills
// of his sword raise his power level (his special ammunition) by one, up to
// five, and each level makes him run faster, jump higher, cut the ground harder
// and sweep more often per swing. From level 2 he is immortal: dead, his body
// crackles and he stands up again 2.5 s later (never more than 5 s after the
// death), back at level 0. His special holds him in place and throws pairs of
// lightning bolts up and out in a widening fan, a level for every fifteen
// pulses; his punch carries an electric discharge once its charge is full.
//
// Power levels and immortality are in kestova.cpp, the lightning and the punch
// in kestova_lightning.cpp.

#include <vector>

#include "heroes/base/vek_base.hpp"

class Unit;

class Kestova : public VekBase {
    KAVOX_COMPONENT(Kestova, VekBase)

  public:
    int enemiesSlain = 0;
    float originalSpeed = 120.0f;
    float jumpForceMultiplier = 1.0f;
    float zapAngle = 0.0f;
    int zapCount = 0;
    int zapRange = 100;
    int maxSpecialAmmo = 5;
    float levelUpZapTime = 0.6f;
    float levelUpZapCounter = 0.0f;
    float immortalDeathCounter = 0.0f;
    float immortalDeathDuration = 2.6f;
    float leveledUpCounter = 0.0f;
    int leveledUpTrailCount = 0;
    int levelUpZapCount = 0;
    float electricPunchCharge = 1.0f;
    bool releasedSpecial = false;
    engine::Ref<Unit> lastZappedUnit;
    int enemiesSlainPerPowerValue = 5;
    // The swordsmen's swing state.
    std::vector<Unit*> alreadyHit;
    bool hasHitWithSlice = false, hasHitWithWall = false;
    int groundSwordDamage = 3, enemySwordDamage = 5;
    float deflectProjectilesCounter = 0.0f, deflectProjectilesEnergy = 0.0f;

    // The bolts of a pulse and of the body's lightning, for the effects and the
    // tests to follow.
    struct Bolt {
        engine::Vector3 start, end;
        engine::Ref<Unit> unit;
        engine::Ref<engine::GameObject> object;
    };
    std::vector<Bolt> lastBolts;

    // ---- power levels, sword and immortality (kestova.cpp) ----
    float jumpForce() const override;
    void Start() override;
    void Update() override;
    void SetGunPosition(float xOffset, float yOffset) override;
    void RunFiring() override;
    void StartFiring() override;
    void UseFire() override;
    void ReleaseFire() override;
    void RunGun() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    bool IsAmmoFull() override;
    void ResetSpecialAmmo() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    bool IsAlive() override;
    bool CanReduceLives() override;
    bool IsInStealthMode() override;
    void CheckNotifyDeathType() override;
    void Gib(DamageType type, float xI_, float yI_) override;
    // Nothing: the dash of the swordsmen never runs for him.
    void UseSpecial() override {}

    // The speed, jump and terrain damage of the level now stored.
    void CalculateImmortalValues();
    void IncreaseEnmiesSlain(int heads);
    bool IsAttacking() const;
    // At level 2 and up (the count as stored here).
    bool Immortal() const { return TestMarvadiAnim::SpecialAmmo() >= 2; }
    void DeflectProjectiles();
    bool TryHitWalls(float x_, float y_, bool alsoHitUnits);
    engine::Vector3 GetSwingAtGroundPosition(float x_, float y_) const;
    void DealDamageToGround(float x_, float y_, engine::Vector3 point, engine::GameObject* hit);
    void SwingSwordGround() { SwingSwordEnemies(); }
    void SwingSwordEnemies();
    void DecapitateUnits();

    // ---- the lightning and the punch (kestova_lightning.cpp) ----
    void PressSpecial() override;
    void ReleaseSpecial() override;
    void AnimateSpecial() override;
    void CalculateMovement() override;
    using VekBase::IsOverLadder;
    bool IsOverLadder(float xOffset, float& ladderXPos) override;
    void CheckForTraps(float& yIT_) override;
    void PerformPunchAttack(bool shouldTryHitTerrain, bool playMissSound) override;
    void ReduceSpecialAmmo();
    void PerformZap();
    void ActuallyZap(engine::Vector3 direction, engine::Vector3 start);
    // The bolt that strikes his body while he lies dead and immortal.
    void ZapDeadBody();
    // A bolt drawn from start to end; `damage` goes to the unit or the object
    // at its end, if any.
    void MakeBolt(engine::Vector3 start, engine::Vector3 end, const DamageObject& damage,
                  Unit* unit, engine::GameObject* object);

  private:
    void Revive();
    void RunCrackle();
    void ChargeDischarge();
    void Spark();
};
