#pragma once
// Ulgarth: the great sword, wound up and charged. Pressing fire winds the sword
// up, holding it charges, and letting go swings it: the swing launches his
// plasma bullet, faster, harder and longer-lived the longer the charge, and a
// long charge sends shock waves along the ground ahead. His special is a leap
// that ends in a ground slam with a huge shock wave (range 144); damage is
// ignored while it runs. His melee is an uppercut on the ground and a diving
// smash in the air that picks a target below.
//
// He is one of Quennix's family: the swing state, the deflection step (up to
// 0.45 s of turning enemy shots after a swing), the slice and wall sounds and
// the frontal guard are Quennix's own. His terrain test and blow stay his; his
// sword sweeps units only after it has hit terrain, a charging hero has no
// frontal guard, and none of Quennix's dash, knife melee, speed burst, drone or
// grab guard carries over to him.
//
// Every peer runs him from the owner's input; the hits go through the map's
// queries and the damage rules, his plasma bullets are made on every peer from
// his own stream.

#include "heroes/roster/quennix.hpp"

class Ulgarth : public Quennix {
    KAVOX_COMPONENT(Ulgarth, Quennix)

  public:
    int useSpecialAttackFrame = 2;
    bool setupBlastReadiness = false;
    float holdTime = 0.0f;
    float stampDelay = 0.0f;
    int mashCount = 0;
    double smashingTime = 0.0;
    bool readyForBlast = false;
    bool hasShownMaxCharge = false;
    int ulgarthPunchAnimationRow = 9;
    bool smashing = false;
    int specialFacing = 1;

    // What a charge gives the swing: the plasma bullet's speed factor, the
    // charge steps, the bullet's bonus damage and the minor wave's range.
    static float SwingSpeedFactor(float holdTime);
    static int MashCount(float holdTime);
    static int SwingDamageBonus(int mashCount);
    static float MinorWaveRange(int mashCount);

    // Read by the zipline, which never takes him while his special runs.
    bool UsingSpecial() const { return usingSpecial; }

    void Awake() override;
    void Update() override;
    void CalculateMovement() override;
    using VekBase::IsOverLadder;
    bool IsOverLadder(float xOffset, float& ladderXPos) override;
    void SetGunPosition(float xOffset, float yOffset) override;
    void RunFiring() override;
    void CheckForTraps(float& yIT_) override;
    void ApplyFallingGravity() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void PressSpecial() override;
    void CheckInput() override;
    void StartFiring() override;
    void ReleaseFire() override;
    // Swinging, or fire held, and not charging.
    bool IsAttacking() const override;
    void AnimateSpecial() override;
    void AnimateActualDuckingRunning() override;
    void Land() override;
    void UseSpecial() override;
    void UseFire() override;
    void RunGun() override;
    void SwingSwordGround() override;
    void SwingSwordEnemies() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void StartCustomMelee() override;
    void AnimateCustomMelee() override;
    void RunCustomMeleeMovement() override;
    virtual void AnimateUlgarthPunch();

    void CreateMinorGroundWave(float range);
    void ShowMaxCharge();
    void PerformUpperCut(bool shouldTryHitTerrain, bool playMissSound);
    void MakeSmashBlast(float xPoint, float yPoint, bool groundWave);

    // His own terrain test (true when it struck terrain) and the blow on the
    // terrain struck.
    bool TryHitWalls(float x_, float y_, bool alsoHitUnits);
    using Quennix::DealDamageToGround;
    void DealDamageToGround(engine::Vector3 point, engine::GameObject* hit, engine::Vector3 normal);

    // What Quennix changes and Ulgarth leaves as every hero has it.
    using VekBase::PlayAttackSound;
    void PlayAttackSound() override { VekBase::PlayAttackSound(); }
    float GetSpeed() override { return VekBase::GetSpeed(); }
    void AddSpeedLeft() override { VekBase::AddSpeedLeft(); }
    void AddSpeedRight() override { VekBase::AddSpeedRight(); }
    void RunMovement() override { VekBase::RunMovement(); }
    void ChangeFrame() override { VekBase::ChangeFrame(); }
    void AnimateZipline() override { VekBase::AnimateZipline(); }
    void SpawnDrone() override { VekBase::SpawnDrone(); }
    bool CanInseminate(float xI_, float yI_) override { return VekBase::CanInseminate(xI_, yI_); }
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override {
        return VekBase::Inseminate(hugger, xForce, yForce);
    }
    // The air smash's target: the first unit below him, steep enough under
    // him, whose ground he can see (a floor between gives none).
    void ChooseSmashTarget();

  private:
    // The shock wave of the charge and the slam, its side behind him off.
    void ShockWaveAhead(float xOffset, float range, bool huge);
    // The sword's own part of a swing: window, doodads, barriers, terrain.
    void SwordSwing(float x_, float y_);
};
