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
//
// He is one of Quennix's family: the swing state, the deflection step, the
// slice and wall sounds and the frontal guard are Quennix's own; his swing and
// his terrain test stay his, and none of Quennix's dash, knife melee, speed
// burst, drone or grab guard carries over to him.

#include <vector>

#include "heroes/roster/quennix.hpp"

class Unit;

class Kestova : public Quennix {
    KAVOX_COMPONENT(Kestova, Quennix)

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

    // What Quennix changes and Kestova leaves as every hero has it.
    void PlayAttackSound() override { VekBase::PlayAttackSound(); }
    float GetSpeed() override { return VekBase::GetSpeed(); }
    void AddSpeedLeft() override { VekBase::AddSpeedLeft(); }
    void AddSpeedRight() override { VekBase::AddSpeedRight(); }
    void RunMovement() override { VekBase::RunMovement(); }
    void ApplyFallingGravity() override { VekBase::ApplyFallingGravity(); }
    void ChangeFrame() override { VekBase::ChangeFrame(); }
    void AnimateZipline() override { VekBase::AnimateZipline(); }
    void StartCustomMelee() override { VekBase::StartCustomMelee(); }
    void AnimateCustomMelee() override { VekBase::AnimateCustomMelee(); }
    void SpawnDrone() override { VekBase::SpawnDrone(); }
    bool CanInseminate(float xI_, float yI_) override { return VekBase::CanInseminate(xI_, yI_); }
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override {
        return VekBase::Inseminate(hugger, xForce, yForce);
    }

    // The speed, jump and terrain damage of the level now stored.
    void CalculateImmortalValues();
    void IncreaseEnmiesSlain(int heads);
    // A swing, fire held, or the start of a punch (the frontal guard holds then).
    bool IsAttacking() const override;
    // At level 2 and up (the count as stored here).
    bool Immortal() const { return TestMarvadiAnim::SpecialAmmo() >= 2; }
    bool TryHitWalls(float x_, float y_, bool alsoHitUnits);
    engine::Vector3 GetSwingAtGroundPosition(float x_, float y_) const override;
    void DealDamageToGround(float x_, float y_, engine::Vector3 point,
                            engine::GameObject* hit) override;
    void SwingSwordGround() override { SwingSwordEnemies(); }
    void SwingSwordEnemies() override;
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
