#pragma once
// The sword machinery that Shenvar and Sivane fight with: the plain slash that
// sweeps on the gun steps, the short window in which the blade turns enemy
// shots around, the three directional attacks (up, down, forward) that each
// work once per airborne spell, and the frontal guard while attacking.
//
// Both heroes stand on Rukhan's sword; this class holds the part of it they
// use, so that they fight today. Its names and numbers are Rukhan's.

#include <vector>

#include "heroes/base/vek_base.hpp"

class SwordVek : public VekBase {
    KAVOX_COMPONENT(SwordVek, VekBase)

  public:
    std::vector<Unit*> alreadyHit;
    bool hasHitWithSlice = false, hasHitWithWall = false, hasPlayedAttackHitSound = false;
    int groundSwordDamage = 1, enemySwordDamage = 5;
    bool attackUpwards = false, attackDownwards = false, attackForwards = false;
    bool hasAttackedUpwards = false, hasAttackedDownwards = false, hasAttackedForwards = false;
    int attackUpwardsStrikeFrame = 2, attackDownwardsStrikeFrame = 3, attackForwardsStrikeFrame = 3;
    bool attackHasHit = false;
    int attackFrames = 0;
    float deflectProjectilesCounter = 0.0f, deflectProjectilesEnergy = 0.0f;
    float lastAttackingTime = 0.0f;
    bool startNewAttack = false;
    float sliceVolume = 0.7f, wallHitVolume = 0.3f;

    void Awake() override;

    // ---- the plain slash ----
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void RunGun() override;
    // The gun frame a slash starts on.
    virtual int SlashStartFrame() const { return 6; }
    // Seconds between two gun steps of a slash.
    virtual float GunStepTime() const { return 0.0334f; }
    void DeflectProjectiles();
    void SwingSwordGround();
    void SwingSwordEnemies();
    void ClearCurrentAttackVariables();
    // The guard window: a slash in its first frames, a strike just made, or a
    // directional attack around its strike frame.
    bool IsAttacking();
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void PlaySliceSound();
    void PlayWallSound();

    // ---- the directional attacks ----
    void StartFiring() override;
    void RunFiring() override;
    void IncreaseFrame() override;
    void ChangeFrame() override;
    virtual void AnimateAttackUpwards();
    virtual void AnimateAttackDownwards();
    virtual void AnimateAttackForwards();
    virtual void StopRukhanAttack();
    virtual bool CanAddXSpeed();
    bool AnyAttack() const { return attackUpwards || attackDownwards || attackForwards; }
    // The running attack's strike frame.
    int StrikeFrame() const;
    // A ray at the terrain from (px, py); a hit damages the piece it finds.
    bool FireWeaponGround(float px, float py, engine::Vector3 direction, float distance);
    // One frame of the running attack's strike: doodads, units, and, when
    // nothing was struck, shots and terrain. True when it struck a unit.
    bool StrikeUnits();
    void StopAirDashing() override;
    void ApplyFallingGravity() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void Jump(bool wallJump) override;
    using VekBase::IsOverLadder;
    bool IsOverLadder(float xOffset, float& ladderXPos) override;

  protected:
    bool OnGround() const { return y < groundHeight + 1.0f; }
};
