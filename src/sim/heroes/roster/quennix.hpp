#pragma once
// Quennix: the short sword. A swing cuts the terrain piece or the units in
// front of him over six gun frames, and for a while after each swing (all the
// deflection time stored since the last one, at most 0.45 s) the blade turns
// enemy shots round; a stab or a grab from in front glances off while he
// swings. Under the roguelike rules a swing gives a short burst of speed with
// the player's primary-fire level, and a short slowed run after it.
//
// His special is a straight dash of half a second at 240 a second: he is
// invulnerable, holds his height, cuts every unit and terrain piece he passes
// (ground only on his owner's peer) and turns shots round. His melee is a
// short stab animation that throws a knife at its fourth frame; his perk drone
// is the saw-blade drone. Every peer runs all of it from the owner's synced
// input.

#include <vector>

#include "engine/engine.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/roster/throwing_knife_vek.hpp"

class Projectile;
class Shrapnel;
class Unit;
struct MapRayHit;

class Quennix : public ThrowingKnifeVek {
    KAVOX_COMPONENT(Quennix, ThrowingKnifeVek)

  public:
    engine::Ref<Shrapnel> shrapnelSpark;
    std::vector<Unit*> alreadyHit;
    float hitClearCounter = 0.0f;
    bool hasHitWithSlice = false, hasHitWithWall = false;
    bool hasTriedToSpawnProjectile = false, hasPlayedAttackHitSound = false;
    int groundSwordDamage = 3, enemySwordDamage = 5;
    float deflectProjectilesCounter = 0.0f, deflectProjectilesEnergy = 0.0f;
    int specialAttackFrames = 8;
    bool showSpecialSlashEffect = false;
    float speedBoostTime = 0.0f, speedBoostM = 1.0f, pauseTime = 0.0f;
    float specialAttackDashTime = 0.0f, specialAttackDashCounter = 0.0f;
    float specialAttackDashHeight = 0.0f;
    double specialAttackStartTime = -10.0;
    float sliceVolume = 0.7f, wallHitVolume = 0.6f;
    bool knifeThrown = false;
    // Knives thrown and attack-range shots spawned so far (what the melee and
    // the perk have done).
    int knivesThrown = 0, swordWavesSpawned = 0;

    // ---- the sword ----
    virtual void DealDamageToGround(float x_, float y_, engine::Vector3 point,
                                    engine::GameObject* hitCollider);
    virtual engine::Vector3 GetSwingAtGroundPosition(float x_, float y_) const;
    virtual void SwingSwordGround();
    virtual void SwingSwordEnemies();
    virtual bool IsAttacking() const { return fire || gunFrame > 0; }
    virtual void MakeEffects(float x_, float y_);
    void DeflectProjectiles();
    bool TryHitWalls(float x_, float y_, bool alsoHitUnits);
    void PlaySliceSound();
    void PlayWallSound();

    // ---- the dash, the knife and the drone ----
    void ThrowKnife();

    void Awake() override;
    void Update() override;
    float GetSpeed() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void RunFiring() override;
    void RunMovement() override;
    // The dash neither rises nor falls: no gravity while it runs.
    void ApplyFallingGravity() override;
    void RunGun() override;
    void ChangeFrame() override;
    void AnimateSpecial() override;
    void UseSpecial() override;
    void PlayAttackSound() override;
    void SetGunPosition(float xOffset, float yOffset) override;
    void AnimateZipline() override;
    void StartCustomMelee() override;
    void AnimateCustomMelee() override;
    void SpawnDrone() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    bool CanInseminate(float xI_, float yI_) override;
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override;

  private:
    // The unit sweep of a swing at `range` round the hero.
    void SwingSword(float range);
    // The ray hit a wall was found by, if it was a ray (the normal of the effects).
    engine::Vector3 hitNormal_{};
    void PlayClips(const ClipArray& clips, float volume, float pitch);
};
