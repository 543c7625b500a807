#pragma once
// The enemy vehicles' base: a unit with its own small update cycle. It drives
// over the block grid at a fixed speed, turns through five frames (eight
// steps of 0.067 s) before it drives the other way, finds its ground with four
// short downward rays, hangs 0.3 s before it falls, crushes the blocks ahead
// of it and breaks the ground under it when it stands over a gap. Its brain
// (a TankPolyAI beside it) presses its buttons; its weapon (a TankWeapon on a
// child) has health of its own, and each dies 0.6 s after the other.
//
// The vehicle's owner (the host, for the level's vehicles) drives it: its
// brain presses the buttons, it moves, and it sends its place, its look and
// the health of hull and weapon to the others, who show what it sends. A burst
// or a special starts on the others by the owner's call, once a press.

#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "units/unit.hpp"

class TankWeapon;
class TankPolyAI;
namespace engine {
class SpriteSM;
}

class Tank : public Unit {
    KAVOX_COMPONENT(Tank, Unit)

  public:
    Tank();

    engine::Ref<TankWeapon> weapon;
    engine::Ref<engine::SpriteSM> sprite;
    float hurtCounter = 0.0f;
    int turnFrame = 0;
    float frameCounter = 0.0f;
    float groundHeight = 0.0f;
    engine::RaycastHit raycastHitMidLeft, raycastHitMidRight, raycastHitLeft, raycastHitRight;
    engine::RaycastHit raycastHit;
    bool leftGround = false, rightGround = false, midLeftGround = false, midRightGround = false;
    float delayDestroyTime = 4.0f;
    int facingDirection = -1;
    int spritePixelWidth = 64;
    float shakeTime = 0.0f;
    bool settled = true;
    int groundLayer = 0;
    engine::Ref<TankPolyAI> tankAi;
    float tankSpeed = 80.0f;
    bool left = false, right = false, up = false, down = false, jump = false, special = false,
         special2 = false, special3 = false, special4 = false, climbButton = false, fire = false;
    // The engine's clips by name: driving, turning, coming to rest, landing.
    std::string engineRollingClip = "tank_engine_rolling", engineTurningClip = "tank_turn",
                engineSettleClip = "tank_settle", landClip = "tank_land";
    // The clip last started (empty once the engine was stopped).
    std::string engineClipPlaying;
    bool notifiedDeath = false;
    bool liveOnAfterWeaponDeath = false;
    float liveOnCounter = 0.0f;
    float stunTime = 0.0f;
    float blindCounter = 0.0f;
    float damageExtraDistance = 18.0f;
    float widthAgainstTerrain = 32.0f;
    bool isDead = false;
    bool forceToGroundHeight = true;
    float lastDamageTime = 0.0f;
    DamageType lastDamageType = DamageType::Normal;
    // The turn steps shown so far (each step of the turning animation counts
    // one; the tests read it).
    int turnStepsShown = 0;

    // ---- the frame ----
    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void SetToGroundHeight() { y = groundHeight; }
    virtual void RunInput();
    virtual void StopEngineSound();
    virtual void PlayRollingClip();
    virtual void PlayTurningClip();
    virtual void PlaySettleClip();
    virtual void SetStopSpeed() { xI = 0.0f; }
    virtual void SetLeftSpeed() { xI = -tankSpeed; }
    virtual void SetRightSpeed() { xI = tankSpeed; }
    virtual bool IsMoveable();
    virtual void CheckAboveGround();
    virtual void StartTurnLeft();
    virtual void StartTurnRight();
    virtual void ConstrainToBlocks(int direction, float& xIT);
    virtual void RunMovement();
    virtual void RunAI();
    virtual void UseSpecial();
    virtual void FireWeapon();
    virtual void RunAnimations();
    virtual void AnimateRolling();
    virtual void AnimateIdle();
    virtual void AnimateTurning();
    virtual bool CanFire() const;
    virtual void SetSpriteTurn(int frame);
    virtual void RunStanding();
    virtual void CrushGroundAbove();
    virtual void ShakeBeforeFalling();
    virtual void AddFallingSpeed() { yI -= 800.0f * t; }
    virtual void Land();
    virtual void GetGroundHeight();
    virtual void CheckCrushGroundWhenStanding();
    virtual void DamageGroundBelow(bool forced);
    virtual void StopFallOnDamagingGround() { yI = 0.0f; }
    virtual void SetPosition(float xOffset);
    virtual void RunHitUnits();
    virtual void HitUnits();
    virtual void HitUnitsMooksOnly();
    virtual void SetUnhurtMaterial();
    virtual void SetHurtMaterial();
    virtual void SetDeathFrame();
    virtual void NotifyDeath();
    virtual void MakeEffectsDeath(float xI_, float yI_);
    virtual void GiveHeroesDeathGrace();
    virtual void RunBlindStars();

    // ---- the unit's hooks ----
    float GetHealthPercentage() const;
    bool IsOnGround() override { return groundHeight >= y - 1.0f; }
    bool IsNearGround(float maxOffset) override { return groundHeight >= y - maxOffset; }
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Blind(float time) override;
    void Blind() override;
    void Stun(float time) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    bool IsHeavy() override { return true; }
    void SetTargetPlayerNum(int pN, engine::Vector3 targetPosition) override;
    // The sprite shows its facing: horizontal scale = -facingDirection.
    void ForceFaceDirection(int direction) override;

    void RunCheckDeath();
    bool ConstrainToBlock(float& xIT, float xOrigin, float yOrigin, int direction, float distance,
                          float distanceStop, bool damage);
    void Stop();
    void InvokeDeath() { Death(0.0f, 0.0f, nullptr); }
    // From the host that made the vehicle (the map's networked spawn).
    void SetSpawnState(float xI_, float yI_, bool isAlert);
    // The living player an alerted arrival names, alike on every peer (-1
    // when none lives).
    int ArrivalAlertPlayer();
    // The owner's brain names the player to aim at; passed on to the weapon.
    void SetTargetPlayerNumRPC(int pN, engine::Vector3 targetPosition);

    // Whether this peer decides for the vehicle: its owner, or any peer while
    // the vehicle is not synced (a level played alone).
    bool Decides() const { return IsMine() || !Syncronize(); }
    // Whether its owner drives it for everyone once there are others; a
    // vehicle that every peer flies alike from the same calls says no.
    virtual bool DrivenByOwner() const { return true; }
    // What the owner sends of the vehicle besides its place: its facing,
    // action and turn frame; the health of the hull and of its weapon.
    int SyncedLook() const;
    void SetSyncedLook(int look);
    // The owner's place: the hull (and what it carries) goes there at once.
    void SetXYProperty(engine::Vector2 v) override;
    int SyncedHealth() const;
    void SetSyncedHealth(int packed);
    // A vehicle that ends without a death (a carrier dug loose) says so with
    // its health, and the others end their copy the same way instead of
    // playing its death.
    virtual bool EndedWithoutDeath() const { return false; }
    virtual void EndWithoutDeath() {}
    // From the owner: a burst or the special starts here too.
    void FireWeaponRPC();
    void UseSpecialRPC();
    // Whether it turns to face its way (a truck only flips its sprite).
    virtual bool TurnsToFace() const { return true; }
    // The horizontal scale that shows `facing` (the tank's art faces left).
    virtual float DrawnScaleFor(int facing) const { return static_cast<float>(-facing); }
    // Fire orders this peer sent to the others (the tests read it).
    int fireOrdersSent = 0;

    // The damage window of a vehicle and of its weapon: within 0.096 s of the
    // last counted hit a hit of 2 or more counts 1, a melee hit at most 3,
    // fire in full; a hit after the window counts in full and opens a new one.
    static int CountInDamageWindow(int damage, DamageType damageType, float& lastDamageTime);
    // The shards and the fireball of a vehicle, or a part of one, blowing up.
    static void ShowWreckBurst(const Unit& wreck);

    // The sprite cell shown (its column on the one-row sheet).
    int CellShown() const { return cellShown_; }
    // The vehicle's own random stream, a value in [0, 1).
    float RandomValue();
    void ShowCell(int cell);

  protected:
    // A hit on the hull: the hurt look, then the damage window (a bounce
    // counts nothing). Elsewhere than on its owner the hull keeps 1 health;
    // the owner's hull dies below 1.
    void TakeHullDamage(int damage, DamageType damageType, float xI_, float yI_,
                        engine::Behaviour* damageSender);
    // The hurt look wears off.
    void RunHurtLook();
    // The frame's driving: the owner (once there are others, it starts sending
    // the vehicle) runs the brain and the buttons, animates, moves and stands;
    // elsewhere it animates and shows the owner's place. True on the owner.
    bool DriveOrFollow();
    // The wreck blows up: the burst, the clip `clip`, the flames and the blast
    // around it (with `popRange` the blast's range shows), then the heroes
    // close by get their grace.
    void BlowUpWreck(const char* clip, float volume, bool popRange);
    // The turning cells: whether the drawing still faces the old way; whether
    // a step of `step` seconds is due (it counts the step); the cells back to
    // the hull's, then it stands and settles.
    bool DrawnFacingTheOldWay() const;
    bool TurnStepDue(float step = 0.067f);
    void TurnBack();
    // The drawing flipped to the facing.
    void FlipToFacing();
    // It drives on its way (to the right or the left), rolling: the engine's
    // clip starts as it sets off.
    void DriveOn(bool toTheRight);
    // No way held and not turning: it stops and, when it was moving, rests
    // with its engine off.
    void ComeToRest();
    bool RayDown(float rx, engine::RaycastHit& hit, bool& flag);
    void DamageUnderProbe(const engine::RaycastHit& hit);
    int cellShown_ = 0;
    bool started_ = false;
    engine::SeededStream random_{1};
    bool randomSeeded_ = false;
    bool wasSpecial_ = false;
    // Tells the stream of the arrival's alert apart from the vehicle's other
    // streams.
    static constexpr std::uint64_t kArrivalAlertSalt = 0x7a4c0a1e;
};

// Slows a vehicle dropped from the air: under it its fall never passes 110
// units a second; it folds away once the vehicle is on the ground (at once
// when the vehicle starts within 32 units of it).
class TankParachute : public engine::Behaviour {
    KAVOX_COMPONENT(TankParachute, engine::Behaviour)

  public:
    engine::Ref<Tank> tank;
    void Start() override;
    void LateUpdate() override;
};
