#pragma once
// Rukhan: the swordsman. A press of fire slashes in front of him, or, with a
// direction held, leaps up, dives down or lunges forward in a sword attack of
// its own; each direction once while he is in the air, given back by a hit or a
// landing. Every slash spends the sword's stored time turning enemy shots
// around (up to 0.45 s, refilling at half a second a second). While he
// attacks, knives and blows from in front and drills from any side do not
// reach him. His special is a half-second dash at a fixed height that runs
// every soldier in its way through and carries them on the blade, throws them
// off tumbling at its end and springs him up in a flip.
//
// Everything runs on every peer from the owner's input; only the ground the
// dash cuts is damaged on the owner's peer alone.

#include <vector>

#include "heroes/base/vek_base.hpp"
#include "heroes/roster/throwing_knife_vek.hpp"

class Rukhan : public ThrowingKnifeVek {
    KAVOX_COMPONENT(Rukhan, ThrowingKnifeVek)

  public:
    // Units already struck by the current slash or attack, and those carried
    // on the blade by the dash (in the order they were caught).
    std::vector<engine::Ref<Unit>> alreadyHit;
    std::vector<engine::Ref<Unit>> impaledWithSpecialUnits;
    float hitClearCounter = 0.0f;
    bool hasHitWithSlice = false;
    bool hasHitWithWall = false;
    bool hasPlayedAttackHitSound = false;
    // Damage to terrain: 2 for a plain slash, 5 for a directional attack.
    int groundSwordDamage = 1;
    int enemySwordDamage = 5;
    bool attackUpwards = false, attackDownwards = false, attackForwards = false;
    bool hasAttackedUpwards = false, hasAttackedDownwards = false, hasAttackedForwards = false;
    int attackUpwardsStrikeFrame = 2;
    int attackDownwardsStrikeFrame = 3;
    int attackForwardsStrikeFrame = 3;
    bool attackHasHit = false;
    int attackFrames = 0;
    float deflectProjectilesCounter = 0.0f;
    float deflectProjectilesEnergy = 0.0f;
    // Long ago at the start, so that neither the guard nor the dash's wait
    // holds in a level's first half second.
    double lastAttackingTime = -10.0;
    bool startNewAttack = false;
    float specialAttackDashTime = 0.0f;
    float specialAttackDashCounter = 0.0f;
    float specialAttackDashHeight = 0.0f;
    double specialAttackStartTime = -10.0;
    float sliceVolume = 0.7f;
    float wallHitVolume = 0.3f;
    // Where the last terrain ray struck (point and normal), for the effects.
    engine::Vector3 raycastHitPoint{}, raycastHitNormal{};

    // ---- the slash, the deflection and the guard (rukhan.cpp) ----
    void Awake() override;
    // The gun frame a slash starts on, and the seconds between two steps of
    // the sword's way back to rest.
    virtual int SlashStartFrame() const { return 6; }
    virtual float GunStepTime() const { return 0.0334f; }
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void DeflectProjectiles();
    virtual void SwingSwordGround();
    virtual void SwingSwordEnemies();
    virtual void MakeEffects(float x_, float y_);
    void RunGun() override;
    void ClearCurrentAttackVariables();
    bool IsAttacking();
    using TestMarvadiAnim::PlayAttackSound;
    void PlayAttackSound() override;
    void PlaySliceSound();
    void PlayWallSound();
    void SetGunPosition(float xOffset, float yOffset) override;
    void AnimateZipline() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override;

    // ---- the directional attacks (rukhan_attacks.cpp) ----
    void StartFiring() override;
    void RunFiring() override;
    // A terrain ray of an attack; true when it struck.
    bool FireWeaponGround(float px, float py, engine::Vector3 direction, float distance);
    virtual void AnimateAttackUpwards();
    virtual void AnimateAttackDownwards();
    virtual void AnimateAttackForwards();
    virtual bool CanAddXSpeed();
    virtual void StopRukhanAttack();
    void IncreaseFrame() override;
    void ChangeFrame() override;
    void StopAirDashing() override;
    void Land() override;
    void HitCeiling(const GridProbe::Hit& ceilingHit) override;
    void ApplyFallingGravity() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void Jump(bool wallJump) override;
    using VekBase::IsOverLadder;
    bool IsOverLadder(float xOffset, float& ladderXPos) override;
    bool AttackRunning() const { return attackUpwards || attackDownwards || attackForwards; }
    // The same question under the name the heroes on his sword ask it by.
    bool AnyAttack() const { return AttackRunning(); }
    // The running attack's strike frame.
    int StrikeFrame() const;
    // One frame of the running attack's strike on doodads and units; true
    // when it struck a unit.
    bool StrikeUnits();

    // ---- the impaling dash (rukhan_dash.cpp) ----
    void AnimateSpecial() override;
    void UseSpecial() override;
    void RunMovement() override;
    bool DashRunning() const { return specialAttackDashTime > 0.0f; }

  protected:
    bool OnGround() const { return y < groundHeight + 1.0f; }
    // The strike of the running attack on this frame, inside its window.
    void StrikeAttack();
    // The queued press of an attack's queue step; true when a new attack
    // replaced the running one.
    bool RunQueuedPress();
    // The units of `list` still present, as the map's hit queries take them.
    static std::vector<Unit*> Present(const std::vector<engine::Ref<Unit>>& list);
    // A unit sweep of the slash: `range` about the hero.
    bool SwingSword(float range);
    // Plays a clip set of the voice at the hero (nothing without one).
    void PlayAt(const ClipArray& clips, float volume);
    // The shown cell of the dash.
    void AnimateDash();
    // The end of the dash: the carried units thrown off, the hero's flip.
    void EndDash();
};
