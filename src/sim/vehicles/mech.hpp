#pragma once
// The enemy's walking mech: two legs under a shoulder platform that carries
// four weapons (a main weapon, a grenade hatch and two chain guns, each a unit
// of its own). It walks at `tankSpeed`, turns about through five cells of its
// turn sprite (six steps of 0.067 s) and, in jump mode, leaps: the rig's
// "Jump" clip launches it at `maxUpwardVelocity`, its brain steers it in the
// air (no gravity there; up climbs, down dives) and a hard landing breaks the
// ground, crushes the units under its feet and, after a dive, sends two huge
// shock waves along the ground. Standing, it crumbles the blocks beside its
// legs and arms. Its brain (a GoliathMechAI beside it) presses the buttons.
//
// It stands on the tank's base for what they share (the ground rays, the
// damage window, the owner's sync of place, look and health, the stun); its
// art faces right, so its horizontal scale is its facing.

#include <string>

#include "engine/anim/animation_states.hpp"
#include "objects/live_count.hpp"
#include "vehicles/tank.hpp"

class MechWeapon;
class GoliathMechAI;
class MechRig;

class Mech : public Tank {
    KAVOX_COMPONENT(Mech, Tank)

  public:
    Mech();

    // The main weapon is the tank base's `weapon` (fired by `fire`).
    engine::Ref<MechWeapon> grenadeHatch, chainGun1, chainGun2;
    // The rig shown while the mech is not turning, and its clips.
    engine::Ref<MechRig> mechAnimation;
    // What carries the weapons (they ride on it as it walks and turns).
    engine::Ref<engine::Transform> shoulderPlatformTransform;
    bool crushGroundUnderArms = true;
    float armDistance = 48.0f;
    int stompCount = 0;
    int doubleStompFrequency = 2;
    float ultraTankSpeed = 120.0f;
    bool jetpacksOn = false;
    bool takesFallDamage = false;
    float terminalVelocity = -600.0f;
    float maxUpwardVelocity = 120.0f;
    float ultraMaxUpwardVelocity = 150.0f;
    float jetpackFlamesCounter = 0.0f;
    float healthFlashCounter = 0.0f;
    // The landing clips by name.
    std::string hitClip = "mech_stomp";
    // Take-offs, hard landings and the shock waves sent (the tests read them).
    int takeOffs = 0, hardLandings = 0, shockWavesSent = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void RunAI() override;
    void RunInput() override;
    virtual void ExecuteJump();
    bool IsMoveable() override;
    void CheckAboveGround() override;
    void AnimateRolling() override;
    void AnimateIdle() override;
    void AnimateTurning() override;
    bool CanFire() const override;
    void SetSpriteTurn(int frame) override;
    void RunStanding() override;
    void Land() override;
    void GetGroundHeight() override;
    void CheckCrushGroundWhenStanding() override;
    void DamageGroundBelow(bool forced) override;
    virtual void ForceDamageGroundHack();
    void RunHitUnits() override {}
    void HitUnitsAt(float xOffset, float yOffset);
    void NotifyDeath() override {}
    void MakeEffectsDeath(float xI_, float yI_) override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    bool IsOnGround() override { return y < groundHeight + 8.0f; }
    bool UsingJetpack() override { return jetpacksOn && health > 0; }
    void ForceFaceDirection(int direction) override;
    float DrawnScaleFor(int facing) const override { return static_cast<float>(facing); }

    // The trigger that drops a mech in makes it face left.
    void ForceFaceLeft();
    // Whether either chain gun still lives.
    bool CanFrontAssault() const;
    void FinishTurning();
    // From the owner: the grenade hatch or the chain guns start here too.
    void UseSpecial2RPC();
    void UseSpecial3RPC();
    // What the owner sends of the weapons the tank's base does not: the health
    // of the grenade hatch and of both chain guns, ten bits each (-1 to 1022).
    int SyncedGunsHealth() const;
    void SetSyncedGunsHealth(int packed);

  private:
    void UseSpecial2();
    void UseSpecial3();
    void DamageUnder(const engine::RaycastHit& hit);
    void ShowRig(bool shown);
    void Puffs();
    bool wasSpecial2_ = false, wasSpecial3_ = false;
    // The bots look for a mech among all units every frame: without one alive,
    // there is none to fight.
    LiveCount<Mech> live_;
};

// The rig and its animation states: "Idle" loops; "Jump" (its take-off event
// 0.2 s in) and "JumpAgain" (a new take-off 0.15 s in) hold their last frame;
// "Land" plays once. It shows a cell of the mech's body for each clip, the
// walking cells while the mech walks, and the take-off cell from the take-off
// on. Its events go to the listener beside it.
class MechRig : public engine::Behaviour {
    KAVOX_COMPONENT(MechRig, engine::Behaviour)

  public:
    MechRig();

    engine::Ref<engine::SpriteSM> sprite;
    engine::AnimationStateSet animation;
    engine::Vector2 firstCell{};

    void Awake() override;
    void Update() override;
    // Plays `name` from its start, stopping the others.
    void Play(const std::string& name);
    bool IsPlaying(const std::string& name) const { return animation.IsPlaying(name); }
    // How far the state has played, 1 at its end (and when it is not playing).
    float NormalizedTime(const std::string& name) const;
    void ShowCell(int cell);
    int CellShown() const { return cellShown_; }

  private:
    int cellShown_ = 0;
};

// Beside the rig: it passes the "Jump" clip's take-off to the mech.
class MechAnimationListener : public engine::Behaviour {
    KAVOX_COMPONENT(MechAnimationListener, engine::Behaviour)

  public:
    engine::Ref<Mech> mech;
    void Start() override;
    void ExecuteJump();
    void LateUpdate() override;
};
