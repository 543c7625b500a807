#pragma once
// The character controller shared by every walking actor: heroes, enemy soldiers,
// animals. Each frame it reads its input (a player, a synced peer, a trigger
// action, a brain), turns it into speed, jumps and falls under gravity, and feels
// the block grid with short rays: the ground under its feet, the walls at its
// waist, toes and head, the ceiling above. Nearly every step is virtual so that
// kinds of unit change only what differs.
//
// World units, 16 to a cell, y up; xI, yI in units per second; t is the unit's
// clamped frame time.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/engine_value.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/hero_type.hpp"
#include "net/parented_position.hpp"
#include "players/gesture_element.hpp"
#include "units/grid_probe.hpp"
#include "units/kill_data.hpp"
#include "units/unit.hpp"
#include "units/unit_input_source.hpp"

class BossBlockPiece;
class VekHalo;
namespace engine {
class AudioSource;
class Material;
class SpriteSM;
}  // namespace engine
class Grenade;
class Helicopter;

class TestMarvadiAnim : public Unit {
    KAVOX_COMPONENT(TestMarvadiAnim, Unit)

  public:
    static constexpr float GRAVITY = 1100.0f;
    static constexpr float bouncyJumpMultiplyer = 1.9f;
    static constexpr float gravityWaterDanmping = 0.5f;
    static constexpr float kMaxFrameTime = 0.0334f;

    TestMarvadiAnim();

    // ---- input ----
    std::shared_ptr<UnitInputSource> player;
    bool up = false, down = false, left = false, right = false, fire = false, buttonJump = false,
         special = false, highFive = false, buttonGesture = false, sprint = false,
         buttonTaunt = false, climbButton = false;
    bool wasUp = false, wasDown = false, wasLeft = false, wasRight = false, wasButtonJump = false,
         wasFire = false, wasSpecial = false, wasHighFive = false, wasButtonGesture = false,
         wasButtonTaunt = false, wasClimbButton = false;
    bool holdingHighFive = false, specialDown = false, usingSpecial = false;
    float holdUpTime = 0.0f, holdLeftTime = 0.0f, holdRightTime = 0.0f, holdStillTime = 0.0f;
    float canFireDelay = 0.0f;
    float idleTime = 0.0f;

    // ---- size ----
    float halfWidth = 6.0f, feetWidth = 4.0f;
    float waistHeight = 10.0f, toeHeight = 4.0f;
    float standingHeadHeight = 18.0f, duckingHeadHeight = 13.0f, deadHeadHeight = 10.0f;
    float standingWaistHeight = 10.0f, duckingWaistHeight = 6.0f, deadWaistHeight = 5.0f;
    float standingToeHeight = 4.0f, duckingToeHeight = 5.0f;

    // ---- movement ----
    float xIBlast = 0.0f, yIBlast = 0.0f, xIAttackExtra = 0.0f;
    float specialAttackXIBoost = 0.0f, specialAttackYIBoost = 0.0f;
    float xIT = 0.0f, yIT = 0.0f;
    float speed = 110.0f;
    float _jumpForce = 260.0f;
    float JUMP_TIME = 0.123f;
    float jumpTime = 0.0f;
    float maxFallSpeed = -400.0f, originalMaxFallSpeed = -400.0f;
    float groundHeight = 0.0f;
    float ceilingHeight = 1000.0f;
    float frictionM = 10.0f;
    float waterDampingX = 0.95f, waterDampingY = 0.65f;
    float minDashTapTime = 0.33f;
    double leftTapTime = -10.0, rightTapTime = -10.0;
    int rollingFrames = 0;
    float rollingTime = 0.0f;
    double lastJumpTime = -10.0, lastLandTime = -10.0, lastButtonJumpTime = -10.0;
    float pressedJumpInAirSoJumpIfTouchGroundGrace = 0.0f;
    float airDashJumpGrace = 0.0f;
    bool graceJumping = false;
    int doubleJumpsLeft = 0;
    bool doRollOnLand = false;
    bool dashing = false, delayedDashing = false;
    float dashSpeedM = 1.0f, lastDashSpeedM = 1.0f;
    float airdashTime = 0.0f;
    bool hasDashedInAir = false;
    float highFiveBoostM = 1.4f;
    bool highFiveBoost = false;
    float lastT = 0.1f;
    float counter = 0.0f, frameRate = 0.0667f;
    // In network play, the level time up to which `counter` has counted (none
    // before the unit's first count): see AnimationStep.
    float animationCountedTo = -1.0f;
    // In network play, on a unit the level's load placed: its first count is
    // still to come (see AnimationStep).
    bool animationFirstCountToCome = false;
    // In network play, whether the join sync's state of the unit was taken:
    // see MissedTheLevelsTime.
    bool animationTookJoinState = false;
    // In network play, whether the counter counted time of a level that began
    // on its own on this peer, before it took the host's clock: such a copy
    // takes where the owner's stands from the join sync, as one that counted
    // none of the level's time (see MissedTheLevelsTime).
    bool animationCountedAlone = false;
    // A counter this far behind the owner's has not counted the level's time
    // the owner's has (seconds).
    static constexpr float kMissedLevelTime = 1.0f;
    // In network play, on a copy that took the join sync's state: whether it
    // has asked the owner for its state once more, and whether the answer
    // came (see AskForFreshJoinState). On the owner, the peers it answered.
    bool freshJoinStateAsked = false, freshJoinStateTaken = false;
    std::vector<std::uint8_t> freshJoinStateAnswered;
    // In network play, how far behind the level's time `counter` counts while
    // the brain's orders run: the part of a frame by which the frame that
    // started them came after their moment (less than zero: before it), and
    // what this peer's reading of the sender's clock has been put right by
    // since (PolymorphicAI::LateUpdate). See OrdersStartedLate.
    float animationLate = 0.0f;
    // In network play, where the counter stands with the brain's orders (see
    // OrdersStartedLate and AnimationBackOnLevelTime).
    enum class AnimationBack : std::uint8_t {
        // No orders run: the counter counts the level's time.
        OnLevelTime,
        // Orders run: it counts the level's time less `animationLate`.
        OnOrders,
        // The orders are done: the shift goes after the next step.
        OrdersDone,
        // Done, and a frame has stepped since: the shift goes now.
        SteppedSinceDone,
    };
    AnimationBack animationBack = AnimationBack::OnLevelTime;
    float footstepDelay = 0.5f, hangGrace = 0.0f, parentHasMovedTime = 0.0f;
    float ignoreHighFivePressTime = 0.0f;
    float deadTimeCounter = 0.0f;
    float stunTime = 0.0f, frozenTime = 0.0f;
    bool isInQuicksand = false;
    bool doingMelee = false, jumpingMelee = false, dashingMelee = false, standingMelee = false;
    bool wallClimbing = false, wallClimbAnticipation = false;
    float noclipSpeed = 200.0f;
    // dashes, ladders, hanging, ziplines, parachutes, quicksand, moving parents
    bool wasDashing = false, dashButton = false, wasdashButton = false;
    bool airdashUpAvailable = false, airdashDownAvailable = false;
    bool airdashLeftAvailable = false, airdashRightAvailable = false;
    float airDashDelay = 0.0f, defaultAirdashDelay = 0.15f, airdashMaxTime = 0.5f;
    DirectionEnum airdashDirection = DirectionEnum::Any;
    float ladderX = 0.0f;
    engine::Ref<Block> currentLadderBlock, prevLadderBlock;
    float hangGraceTime = 0.3f;
    // The swaying doodad the unit hangs from, if any.
    engine::Ref<engine::GameObject> doodadCurrentlyHangingFrom;
    bool useNewKnifeClimbingFrames = false, useNewKnifingFrames = false;
    float knifeClimbStabHeight = 18.0f, lastKnifeClimbStabY = 0.0f;
    int knifeHand = 0;
    bool meleeFollowUp = false, hasPlayedMissSound = false;
    engine::Ref<Unit> meleeChosenUnit;
    engine::Ref<engine::Transform> impaledByTransform;
    engine::Ref<Unit> skinnedMookOnMyBack;
    // The parachute's object (shown while open); a unit without one never opens it.
    engine::Ref<engine::GameObject> parachute;
    bool isParachuteActive = false;
    bool wasInQuicksand = false;
    float quicksandChokeCounter = 2.0f;
    engine::Ref<engine::Transform> lastParentedToTransform;
    engine::Vector3 lastParentWorldPos{}, parentedDiff{};
    float parentVelocityInheritM = 1.0f;

    // ---- contact with the grid ----
    bool canTouchLeftWalls = false, canTouchRightWalls = false;
    bool constrainedLeft = false, constrainedRight = false;
    bool wasConstrainedLeft = false, wasConstrainedRight = false;
    bool canTouchCeiling = false;
    bool wallDrag = false, wasWallDragging = false;
    float wallDragTime = 0.0f, pushingTime = 0.0f;
    bool ledgeGrapple = false, wasLedgeGrapple = false;
    float ledgeOffsetY = 0.0f;
    float maxWallClimbYI = 100.0f;
    bool chimneyFlip = false, chimneyFlipConstrained = false;
    bool canWallClimb = true, canPushBlocks = true, canLedgeGrapple = true, canDuck = true;
    bool canDash = true, canChimneyFlip = false, canCeilingHang = false, canAirdash = false;
    bool immuneToOutOfBounds = false;
    bool ducking = false;
    engine::Ref<engine::Transform> groundTransform;
    engine::Ref<engine::Transform> wallClimbingWallTransform;
    int lastCollumn = 0, lastRow = 0;
    // Chimney flips, barriers, doors and barbed wire; the probe layers (a strict
    // unit drops LargeObjects from its groundLayer).
    int groundLayer = GridProbe::kGroundLayers;
    int platformLayer = GridProbe::Platform, ladderLayer = GridProbe::Ladder;
    int fragileLayer = GridProbe::Fragile, barrierLayer = GridProbe::Barrier;
    int openDoorsLayer = GridProbe::OpenDoors;
    int chimneyFlipFrames = 0, chimneyFlipDirection = 0;
    bool breakDoorsOpen = false;
    engine::Ref<BossBlockPiece> bossBlockPieceCurrentlyStandingOn;
    engine::Vector3 groundTransformLocalPos, wallClimbingWallTransformLocalPos;
    // The tag of the ground last stepped on: a view of the tag's kept text
    // (the tags' texts last as long as the program), or of a name written here.
    std::string_view currentFootStepGroundType;

    // ---- screen ----
    float screenMinX = -std::numeric_limits<float>::infinity();
    float screenMaxX = std::numeric_limits<float>::infinity();
    float screenMinY = -std::numeric_limits<float>::infinity();
    float screenMaxY = std::numeric_limits<float>::infinity();
    bool hasFallenOutOfLevel = false;

    // ---- invulnerability ----
    float _invulnerableTime = 0.0f;
    bool firedWhileInvulnerable = false;

    // ---- further state ----
    // Clock, identity and abilities.
    float runningFrameRate = 0.025f, lastAlertTime = 0.0f;
    float yScale = 1.0f;
    bool HidingPlayer = false;
    HeroType heroType = static_cast<HeroType>(0);
    bool vekMustFailToWin = false, canGib = true, canBeCoveredInAcid = true;
    bool canDoIndependentMeleeAnimation = false, cancelMeleeOnChangeDirection = false;
    bool canUnFreeze = false, canBeStrungUp = false;
    float attackJumpForce = 0.0f;
    bool useAttackJumpForceForAttack = false;
    float attackJumpForceSecondsRemaining = -1.0f, oldJumpForce = -1.0f;
    // Collision-world layers of the level's finish and switches, named when the
    // unit wakes (the grid probes' layers are with the contact fields).
    engine::LayerMask victoryLayer, switchesLayer;
    // Further buttons and their edges.
    bool buttonHighFive = false;
    bool wasButtonHighFive = false, wasSprint = false;
    bool wasSpecialDown = false, wasXBoxFireDown = false, xBoxControlled = false;
    float downTapTime = -10.0f, holdDownTime = 0.0f;
    float dashTime = 0.0f;
    // Firing and specials.
    float fireRate = 0.0334f, fireDelay = 0.0f, fireCounter = 0.0667f, specialCounter = 0.0667f;
    float rumbleAmountPerShot = 0.3f;
    int _specialAmmo = 0, originalSpecialAmmo = 3;
    bool usingSpecial2 = false, usingSpecial3 = false, usingSpecial4 = false,
         usingPockettedSpecial = false;
    bool wasUsingSpecial = false, wasUsingSpecial2 = false, wasUsingSpecial3 = false,
         wasUsingSpecial4 = false;
    bool turnAroundWhhileUsingSpecials = true;
    int pressSpecialFacingDirection = 0;
    int gunFrame = 0;
    engine::Ref<Grenade> heldGrenade;
    engine::Ref<Unit> heldMook;
    // True while the throw of a caught object runs.
    bool throwingHeldObject = false;
    // Catches the grenade for a throw back: held in the hand, its fuse stopped.
    virtual void ThrowBackGrenade(Grenade* grenade);
    // The throw's frames: the held object goes up and over, and leaves the hand.
    virtual void AnimateThrowingHeldObject();
    virtual void SetHeldObjectPos(float xOffset, float yOffset);
    // The owner's throw (or drop) of the held grenade, on every peer.
    void ReleaseGrenadeRPC(Grenade* grenadeToRelease, float XI, float YI, float X, float Y);
    void ThrowGrenade(Grenade* grenadeToThrow, float XI, float YI, float X, float Y);
    // What the unit steers instead of itself.
    engine::Ref<Projectile> remoteProjectile;
    float projectileTime = 0.0f, controllingProjectileDelay = 0.0f;
    bool controllingProjectile = false;
    engine::Ref<TestMarvadiAnim> remoteCar;
    // High fives and gestures.
    bool releasingHighFive = false, successfulHighFive = false, successfulHighFiveActiveVek = false;
    float highfiveHoldTime = 0.0f, showHighFiveAfterMeleeTimer = 0.0f;
    GestureElement::Gestures currentGesture = GestureElement::Gestures::None;
    bool blockMovementForGesture = false;
    float showGestureTimer = 0.0f;
    bool ElgilbleToBeKicked = false, hasBeenKicked = false;
    // Below the screen, walls, trigger moves.
    float belowScreenCounter = 0.0f;
    bool wasWallClimbing = false;
    float lastPathingTime = 0.0f;
    int pathingAttempts = 0;
    // Afflictions.
    float blindCounter = 0.0f, stunVocalDelay = 0.0f, dancingTime = 0.0f;
    bool hasBeenCoverInAcid = false;
    float acidMeltTimer = 0.0f, meltDuration = 0.7f;
    float parachuteDelay = 0.0f, parachuteTemporyPositionY = 0.0f;
    // Life and death.
    engine::Ref<TestMarvadiAnim> reviveSource;
    float reviveZombieTime = 2.0f, reviveZombieCounter = 0.0f, zombieDelay = 0.0f;
    float zombieOffset = 0.0f;
    int zombieTimerOffset = 0;
    int gibThreshold = -10;
    bool addedDeathMatchScore = false, spawnPositionHasBeenSet = false, willComeBackToLife = false,
         recalling = false, reducedLife = false;
    float _spawnFailSafeTimer = 0.0f;
    float willComebackToLifeTime = 0.0f, recallCounter = 0.0f;
    int heroThatKilledMeIndex = -1;
    engine::Vector3 iDiedAtPosition{};
    DamageType lastDamageType = DamageType::None;
    engine::Ref<Unit> pilottedUnit;
    // An attached face hugger takes the hits meant for its host.
    engine::Ref<Unit> inseminatorUnit;
    // What impales the unit, and the collider that holds it there.
    engine::Ref<engine::Behaviour> impaledBy;
    engine::Ref<engine::GameObject> impalementCollider;
    // The halo over a hero, shown while a blessing or a halo-giving
    // invulnerability lasts; a unit without one shows none.
    engine::Ref<VekHalo> halo;
    bool isOnHelicopter = false;
    // Typed on the main menu; holds for the rest of this engine's run.
    static inline EngineValue<bool> teaBagCheatEnabled;
    // Slowed-world boosts after a high five.
    bool highFiveNoBoost = false;
    float highFiveBoostTime = 0.0f, highFiveNoBoostTime = 0.0f, daskoveBoostTime = 0.0f;

    // ---- properties ----
    virtual float jumpForce() const { return _jumpForce; }
    virtual void SetJumpForce(float v) { _jumpForce = v; }
    float invulnerableTime() const { return _invulnerableTime; }
    void SetInvulnerableTime(float v) { _invulnerableTime = v; }
    bool WallDrag() const { return wallDrag; }
    // Starting to cling turns a held jump into a climb when the unit was
    // anticipating one, and closes an open parachute.
    void SetWallDrag(bool v);
    bool IsDucking() const { return ducking; }
    // The input flags packed for the other peers: up, down, left, right, fire,
    // jump, high five, special, dashing, holding and releasing a high five (bits
    // 0 to 10).
    std::int16_t InputBits() const;
    void SetInputBits(std::int16_t bits);
    // A hero's health is its owner's: its states carry it, and a living copy
    // elsewhere takes it from them (its death is the owner's word).
    std::int32_t SyncedHealth() const { return health; }
    void SetSyncedHealth(std::int32_t value);

    // ---- set-up ----
    void Awake() override;
    void Start() override;
    // The unit's own random stream: seeded at its first frame from the level's
    // seed and its network id (its first cell when it has none), so that units
    // made at different times on different peers never move the shared stream.
    engine::SeededStream ownRandom{0};
    void SeedOwnRandom();
    // A stream of the unit's looks (its voice, its dances), apart from its own
    // stream so that a look drawn never moves a decision: seeded like it, from
    // the level's seed and the network id, and `salt`.
    engine::SeededStream LooksStream(std::uint32_t salt);
    // A value in [0, 1] from the unit's own stream.
    float OwnRandomValue();
    virtual void RegisterUnit();
    virtual void TempInvulnerability(float time);
    void SetUpHero(int playerNum_, bool registerHero);
    void SetUpHero(int playerNum_, HeroType heroTypeEnum, bool registerHero);
    virtual void StartDashing();
    virtual void StartFiring();
    virtual void StartHanging();
    virtual void StartDucking();
    void StopDucking();
    bool CanBeAffectedByWind() const { return !chimneyFlip; }
    void SetDefaultGroundLayer();
    void SetStrictGroundLayer();
    virtual void AddBoxCollider();
    // Units move themselves; no physics body is needed.
    virtual void AddRigidbody() {}
    virtual void AttachToHeli() {}
    virtual int SpecialAmmo() const { return _specialAmmo; }
    // Only the owning peer writes it; every peer then hears the new count.
    virtual void SetSpecialAmmo(int value);
    void SetSpecialAmmoRPC(int ammo);
    virtual void ResetSpecialAmmo();
    virtual void AddSpecialAmmo();
    virtual bool IsAmmoFull();
    int GetSpecialAmmo() override { return SpecialAmmo(); }
    void UseAttackJumpForceForSeconds(float seconds);
    void ResetToOriginalJumpForce();
    bool IsHanging() const { return actionState() == ActionState::Hanging; }
    bool IsFlexing() override;
    bool CanFreeze() override { return true; }
    engine::Vector3 WhereDidIDie() override;
    virtual void SetGibThreshold(int newThreshold) { gibThreshold = newThreshold; }
    void SetImmuneToOutOfBounds() override { immuneToOutOfBounds = true; }
    void TeleportOnScreenCounter(int delay) { belowScreenCounter = static_cast<float>(delay); }
    virtual void VeksMustFailToWin();
    virtual bool MustVekFailToWin() { return vekMustFailToWin; }
    virtual bool IsExitingDoor() { return false; }
    virtual void PickupPockettableAmmo(int) {}
    virtual void UseSteroidsNetworked() {}
    virtual void UseSteroidsNetworkedForDuration(float) {}
    virtual void ReceiveHeroKillReport(KillData) {}
    virtual void YouKilledMe(Unit*) {}
    virtual void StartPockettedSpecial() {}
    virtual void StartMelee() {}
    virtual void StartHighFive();
    virtual void DestroyUnit();
    virtual void Reenable() { SetEnabled(true); }
    virtual void Disable() { SetEnabled(false); }
    // The player's bubble over the hero, under the HUD's rules.
    virtual void ShowStartBubble();
    virtual void RestartBubble(float time);
    virtual void RestartBubble();
    virtual void StopBubble();
    // ---- firing, specials and the gun (character_controller_firing.cpp) ----
    // The special grenade's template (none: the special only flashes the empty
    // indicator); the primary shot's is the unit's `projectile`.
    engine::Ref<engine::GameObject> specialGrenade;
    // The gun's own quad and its sheet's cell size; hanging adds a column offset.
    engine::Ref<engine::SpriteSM> gunSprite;
    int gunSpritePixelWidth = 32, gunSpritePixelHeight = 32, gunSpriteHangingFrame = 0;
    float gunCounter = 0.0f;
    float avatarGunFireTime = 0.0f, avatarAngryTime = 0.0f;
    bool usePrimaryAvatar = true;
    // Per-frame cadence: a shot each `fireRate` while fire is held.
    virtual void RunFiring();
    // The base shot: muzzle point and speed, then FireWeapon.
    virtual void UseFire();
    virtual void FireWeapon(float x_, float y_, float xSpeed, float ySpeed);
    virtual Projectile* SpawnPrimaryProjectile(Projectile* prefab, float x_, float y_, float xSpeed,
                                               float ySpeed);
    // The base special: the owner throws the special grenade over the network.
    virtual void UseSpecial();
    // The special's throw (unit_animation_actions.cpp): the special leaves on
    // frame 4.
    virtual void AnimateSpecial();
    virtual void UsePockettedSpecial() { pressSpecialFacingDirection = 0; }
    virtual void TriggerVekFireEvent() {}
    virtual void TriggerVekSpecialEvent() {}
    virtual void TriggerVekMeleeEvent() {}
    virtual void RunGun();
    virtual void SetGunSprite(int spriteFrame, int spriteRow);
    virtual void SetGunPosition(float xOffset, float yOffset);
    virtual void ActivateGun();
    virtual void DeactivateGun();
    virtual void FireFlashAvatar();
    virtual void RunAvatarFiring();
    virtual void RunAvatarRunning() {}
    // A whole number in [lo, hi) from the unit's own stream: every peer running
    // this unit draws the same one.
    int OwnRandomRange(int lo, int hi);
    // The sign of the horizontal scale (+1 right, -1 left, 0 counts as right).
    float FacingSign() const;
    void StartPilotingUnit(Unit* pilottedUnit_) override;
    virtual void StopPlayerBubbles();
    Unit* GetPilottedUnit() override { return pilottedUnit.get(); }
    void DischargePilotingUnit(float newX, float newY, float xI_, float yI_,
                               bool stunPilot) override;
    void HideAndDisableCharacter();
    void ShowAndEnableCharacter();
    void ShowCharacterInternal();
    void SetRenderers(bool enabled);

    // ---- frame ----
    void Update() override;
    void LateUpdate() override;
    void SetDeltaTime();
    virtual void SetHighFiveBoostDeltaTime();
    void CheckDestroyed() override;
    virtual void CheckRescues();
    virtual void CheckForCheckPoints();
    virtual void ReachedCheckPoint() {}
    virtual void PickupPickupables();
    virtual void AlertNearbyMooks();
    virtual void RunZombieEffects();
    virtual void CheckNotifyDeathType();
    virtual void StopBeingStunned() {}
    virtual void CheckFacingDirection();
    // The speed streak behind a hero: on while the unit runs faster than half
    // its running speed, growing 8 times the frame time a frame to between 0.1
    // and 0.4 s long; once slower it shrinks by the frame time a frame and goes
    // off when nothing is left of it. A dead unit has none. Without a streak
    // (no effects) nothing happens.
    virtual void RunTrail();
    // A hero's scrape while it clings to a wall: silent at pitch 0.7 while it
    // climbs or barely sinks (faster than 20 down it is heard), rising towards
    // pitch 1 and volume 0.08 by 5 times the frame time a frame as it slides.
    virtual void RunWallDraggingAudio();
    // A zombie whose reviver is gone dies again.
    virtual void Unrevive();
    virtual void NotifyDeathType();
    // A client's hero left far behind the others joins the right-most one.
    void RunOnlineBadSpawnFailSafe();
    // A hero of this peer that sits below the screen.
    void CheckBelowScreen();
    // A hero stuck below the screen comes back up a ladder or through a hole near
    // the bottom of the picture.
    void RescueFromBelowScreen();
    // Puts the unit on a ladder found for it, climbing up out of the way.
    void AppearOnLadder(float px, float py);
    // Ends a showing gesture on every peer (the owner says so; others follow).
    void EndGesture();
    // The animation of the state: picks the sheet cell (unit_animation*.cpp),
    // then runs the timing of a high five (the hand held up, the slap).
    virtual void ChangeFrame();
    virtual void IncreaseFrame();
    // The time the animation counter steps by this frame: offline the unit's
    // own frame time; in network play the level timer's move since the last
    // count, so every copy's frames step at the same moments of the level.
    float AnimationStep();
    // Steps the animation's frames the counter has passed (in network play as
    // many as it holds, offline one at most).
    void StepAnimationFrames();
    // In network play, whether this copy, placed by this peer's own load, has
    // not counted the level's time up to `ownersTime`, the owner's (it took
    // the level's time from the host at once, counted little or none, or counted
    // a level that ran on its own here): such a copy takes where the owner's
    // stands, and its brain's orders, from the join sync.
    bool MissedTheLevelsTime(float ownersTime) const;
    // In network play, on its first frame after taking the join sync's state,
    // a copy asks the owner for that state again, as it stands now: the join
    // sync's is as old as the joiner's load (see character_controller_sync).
    void AskForFreshJoinState();
    // The owner answers the asking peer, once.
    void FreshJoinStateRequest();
    // The owner's answer: the unit's join state and its brain's.
    void FreshJoinState(std::vector<std::uint8_t> unitState, std::vector<std::uint8_t> brainState);
    // In network play the brain's orders started `late` seconds past their
    // moment on the clock they are read on (less than zero: before it), on
    // this peer's frame nearest that moment; they run on the unit's own
    // frames until they are done.
    void OrdersStartedLate(float late);
    // In network play the brain's orders are done and the unit stands: its
    // counter counts the level's time again.
    void AnimationBackOnLevelTime();
    // In network play, how far behind the level's time the unit plays what
    // its brain's orders brought, its counter with them (0 while no orders
    // run): where and how the unit stands at the level's time T is where the
    // orders put it at T less this, on every copy alike.
    float OrdersShift() const {
        return animationBack == AnimationBack::OnLevelTime ? 0.0f : animationLate;
    }
    // The high five's frames without the drawing: the hand up tests for a
    // partner, the slap ends back at frame 0.
    void RunHighFiveFrames();

  private:
    void PickFrameCell();

  public:
    // ---- input ----
    virtual void CheckInput();
    virtual void GetEnemyMovement();
    // Parts of CheckInput: idle time and bubbles, steering the car or a projectile.
    void RunIdleTime();
    void RunRemoteCarInput();
    void RunRemoteProjectileInput();
    // The player's bubble over the hero comes with the bubbles.
    virtual bool HasPlayerBubble() { return false; }
    virtual bool PlayerBubbleShowing() { return false; }
    void RunForcedInput();
    void ClearAllInput();
    virtual void NotPressingJump();
    virtual void PressDown() { downTapTime = static_cast<float>(Now()); }
    virtual void PressDashButton();
    virtual void ReleaseDashButton();
    virtual void CheckTriggerActionInput();
    virtual void StopLeftRightInputFromHanging() { left = right = false; }
    virtual void CheckWhetherShouldClearInput() {}
    virtual bool IsLockedInMelee() { return doingMelee && !canDoIndependentMeleeAnimation; }
    virtual bool MustUsePockettedSpecialAmmo() { return false; }
    virtual void PressSpecial();
    virtual void PressSpecial2() { SetFrame(0); }
    virtual void ReleaseSpecial() {}
    virtual bool MustIgnoreHighFiveMeleePress();
    // ---- high fives, kicks and piloting (high_fives.cpp, vote_kick.cpp) ----
    // One press of the high-five button: a grenade thrown back, a door, a
    // switch, a melee or a raised hand.
    virtual void PressHighFiveMelee(bool forceHighFive);
    virtual void ReleaseHighFive();
    virtual void CheckHighFive();
    bool TryConnectHighFive() override;
    // Every peer, from the owner of the unit that connected.
    virtual void HighFiveBoost(bool activeHighFiveCharacter);
    virtual void CreateHighFiveEffects();
    virtual void Boost(float time);
    virtual void DaskoveBoost(float time) { daskoveBoostTime = time; }
    virtual void SetMeleeType();
    virtual void RunIndependentMeleeFrames() {}
    void CheckForKick();
    // Asks the host to kick this (idle) hero: a press from beside it.
    void Kick();
    void KickRPC();
    // Host: a press from a peer standing beside another's idle hero starts the
    // kick everywhere.
    void VoteKickRPC(PID voter);
    // The kick's flashing, one wait a step, ending in the burst and the dropout.
    void RunKickRoutine();
    void ShowKickBubble();
    virtual void StopKickBubble();
    // How far the kick's flashing has got (0 to 28 waits), and its clock.
    int kickFlashes = 0;
    float kickFlashTimer = 0.0f, kickInterval = 0.2f;
    bool holdingHighFiveFullyUp = false;
    engine::Ref<engine::GameObject> kickPlayerBubble;
    virtual void ReleaseFire() {}
    virtual void ClearFireInput();
    virtual void CalculateZombieInput();
    virtual void CopyInput(TestMarvadiAnim* zombie, float& zombieDelay_, bool& up_, bool& down_,
                           bool& left_, bool& right_, bool& fire_, bool& buttonJump_,
                           bool& special_, bool& highFive_);
    virtual void DestroyRemoteProjectile();
    // Which gesture shows; a new one (or the same one long over) starts again.
    virtual void SetGestureAnimation(GestureElement::Gestures gesture);
    bool AnyInput() override {
        return left || right || up || down || fire || special || buttonJump || highFive;
    }
    bool IsPressingDown() override { return down; }
    bool IsPressingLeftOrRight() override { return left || right; }
    bool IsIncapacitated() override { return stunTime > 0.0f || frozenTime > 0.0f; }
    bool HasBeenCoveredInAcid() override { return hasBeenCoverInAcid; }
    bool IsInQuicksand() override { return isInQuicksand; }
    virtual bool IsStandingStill() {
        return IsOnGround() && std::abs(xI) < 0.5f && std::abs(yI) < 0.5f;
    }

    // ---- running, jumping, gravity ----
    virtual void CalculateMovement();
    virtual void RunMovement();
    virtual void Jump(bool wallJump);
    virtual void AirJump() {}
    virtual void AddSpeedLeft();
    virtual void AddSpeedRight();
    virtual void ClampSpeedPressingLeft();
    virtual void ClampSpeedPressingRight();
    virtual void RunGroundFriction();
    virtual void RunAirFriction() {}
    virtual void ApplyFallingGravity();
    virtual void ApplyNormalGravity();
    virtual void ApplyQuicksandGravity();
    virtual void RunDeadGravity();
    virtual void EvaluateIsJumping();
    virtual void SetActionStateToJumping(bool forced);
    virtual void SetActionstateToIdle() { SetActionState(ActionState::Idle); }
    virtual void RunFalling() {}
    virtual void RunFallen() {}
    virtual void StopFiring() {}
    virtual bool CanJumpOffGround();
    virtual void RollOnLand() { rollingFrames = 13; }
    virtual void StopRolling() { rollingFrames = 0; }
    virtual void StopAirDashing();
    virtual void Stop();
    // dashes, ladders, hanging, ziplines, parachutes, quicksand, moving parents
    virtual void CheckDashing();
    // Ends the dash's speed: kept through a jump, back to 1 on the ground (the
    // flag itself is left alone).
    void StopDashing();
    // A fading copy of the unit where it stands (heroes leave a trail with it).
    virtual void CreateFaderTrailInstance();
    std::string faderSpritePrefab;
    // The speed streak behind a hero, made by the effects on the hero at its
    // first frame (none without effects), and how it stands: shown or not, and
    // its length in seconds (a point of it lasts that long).
    engine::Ref<engine::Behaviour> heroTrail;
    bool heroTrailShown = false;
    float heroTrailTime = 0.0f;
    virtual bool GetSprintValue() { return sprint; }
    virtual bool CanAirDash(DirectionEnum direction);
    virtual void Airdash(bool highFived);
    virtual void AirDashRight();
    virtual void AirDashLeft();
    virtual void AirDashUp();
    virtual void AirDashDown();
    virtual void RunAirDashing();
    virtual void RunLeftAirDash();
    virtual void RunRightAirDash();
    virtual void RunUpwardDash();
    virtual void RunDownwardDash();
    virtual void SetAirDashLeftSpeed();
    virtual void SetAirDashRightSpeed();
    virtual void PlayAirDashChargeUpSound() {}
    virtual void PlayAidDashSound() {}
    void SetAirdashAvailable();
    virtual bool IsOverLadder(float& ladderXPos) { return IsOverLadder(0.0f, ladderXPos); }
    virtual bool IsOverLadder(float xOffset, float& ladderXPos);
    virtual bool IsAboveLadder();
    virtual bool IsNearbyLadder(float xOffset, float yOffset);
    // The way out of the level (a helicopter's ladder on the layer "Finish"):
    // on the owner's peer, a player's unit that touches it grabs on and wins the
    // level; the other peers are told. `ladderXPos` gets the ladder's x.
    virtual bool IsOverFinish(float& ladderXPos);
    float AttachToHelicopter(Helicopter& helicopter);
    // Where the hero hangs on the helicopter's ladder (in the world), the way
    // it faces there and the ladder's x.
    engine::Vector3 BoardingPlace(const Helicopter& helicopter, float& direction,
                                  float& ladderXPos) const;
    // The owner: the hero touched the open exit portal and wins the level.
    bool EnterExitPortal();
    // Every peer: the hero is drawn into the exit portal. From another peer only
    // when this peer has the portal within kPortalReach of the hero.
    void SuckIntoPortal();
    static constexpr float kPortalReach = 128.0f;
    virtual void RunClimbingLadder();
    virtual bool CanCheckClimbAlongCeiling();
    virtual void CheckClimbAlongCeiling();
    virtual bool RunCheckHanging();
    virtual void RunHanging();
    virtual void StopHanging() { SetActionState(ActionState::Jumping); }
    virtual void ApplyWallClimbingGravity();
    // The climbing animation's step: the wall at head height on the held side
    // hears "StepOn".
    virtual void RunStepOnWalls();
    void AttachToZipline(engine::Ref<ZipLine> zipLine) override;
    virtual void RunMelee() { RunKnifeMeleeMovement(); }
    virtual void RunKnifeMeleeMovement();
    virtual void CancelMelee();
    virtual void DealWithBounce(DamageType& damageType, int& damage);
    virtual bool CanDoRollOnLand() { return doRollOnLand && yI < -350.0f && !skinnedMookOnMyBack; }
    virtual void Tumble() {}
    virtual bool CanUseJetpack() { return false; }
    virtual void UseJetpack() {}
    bool IsParachuteActive() const override { return isParachuteActive; }
    void SetIsParachuteActive(bool v) override;
    void OpenParachute() override;
    // Arms the parachute to open by itself shortly (or closes it).
    void SetCanParachute(bool canParachute) override;
    using Unit::SetCanParachute;
    void SetParachuteDelay(float time) { parachuteDelay = time; }
    virtual void ParachuteLandedOn() {}
    // The armed parachute's countdown and the height the camera follows under it.
    void RunParachuteDelay();
    virtual void CheckForQuicksand();
    // ---- traps, impaling, oil and grass (unit_traps.cpp) ----
    // Acid pools, barbed wire, mines and ground spikes under the feet.
    virtual void CheckForTraps(float& yIT_);
    virtual bool CanBeImpaledByGroundSpikes() { return !invulnerable() && !wallDrag; }
    void Impale(engine::Transform* impaleTransform, engine::Vector3 direction, int damage,
                float xI_, float yI_, float xOffset, float yOffset) override;
    void Unimpale(int damage, DamageType damageType, float xI_, float yI_,
                  engine::Behaviour* firedBy) override;
    virtual void RunImpaledBlood();
    bool IsOilyBelow();
    void LandInOil();
    void LeaveOil() {}
    bool IsSubmergedInPool() override;
    virtual bool IsWithinGrass();
    bool IsInStealthMode() override;
    int impaledDamage = 0, impaledDirection = 0, spurtCount = 0;
    engine::Vector3 impaledPosition{};
    float impaleXOffset = 0.0f, impaleYOffset = 0.0f;
    float impaledCounter = 0.0f, bloodTimeOut = 0.0f, bloodTime = 0.0f;
    bool isInOil = false;
    float oilLevel = 0.0f;
    // The oily look of body and gun, made on the first touch of oil.
    std::shared_ptr<engine::Material> _oilyMaterial, _oilyGunMaterial;
    // Water comes with the fluid simulation: nothing is submerged until then.
    virtual bool IsSubmerged() { return IsSubmerged(x, y); }
    virtual bool IsSubmerged(float, float) { return false; }
    // Wind comes with the level's weather: no cell has wind until then.
    virtual bool PositionHasWind(int, int) { return false; }
    virtual void AddWindSpeedSafe(int, int, float&, float&) {}
    // ---- state for the other peers (character_controller_sync.cpp) ----
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // The interpolated synced values, then the transform shows them.
    void RunSync() override;
    // Whether a hero's state record sets it up as its player's hero (the hero
    // pairs and kinds that set themselves up differently say no).
    virtual bool SetsItselfUpFromState() { return true; }
    // The synced position relative to what the unit rides (the world position
    // when it rides nothing), and the parent itself.
    ParentedPosition SyncParentedPosition() const;
    void SetSyncParentedPosition(ParentedPosition p);
    // (Objects travel by their network id; a parent that has none travels as none.)
    engine::Object* SyncParent() const;
    void SetSyncParent(engine::Object* parent);
    // The cable the hero hangs on and where along it (empty when it hangs on
    // none), so that every peer draws the owner's hero hanging and riding.
    std::vector<float> SyncZiplineRide() const;
    void SetSyncZiplineRide(std::vector<float> ride);
    // The unit's own cell: row (y + 16) / 16, column (x + 8) / 16, truncated.
    void CalculateGridPosition();
    void CalculateCollumnRowFromTransform();
    // Sent by the map, immediate, to every peer when it spawns the unit. Only a
    // unit with a brain has anything to be alerted by (`isAlert`).
    virtual void SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay,
                               bool useParachute, bool onFire, bool isAlert);
    // The point the camera and the player follow (the smoothed height under a
    // parachute).
    virtual engine::Vector3 GetFollowPosition();
    virtual void SetRemoteProjectile(Projectile* p);

    engine::Transform* GetParentedToTransform();
    void AssignParentedPos();
    void ShiftUnitWithParent();
    virtual void AddParentedDiff(float xDiff, float yDiff);

    // ---- collision with the grid ----
    virtual void CalculateGroundHeight() { groundHeight = GetGroundHeightGround(); }
    virtual float GetGroundHeightGround();
    virtual int GetGroundLayer() const;
    void AssignGroundTransform(const GridProbe::Hit& hit);
    bool CanTouchGround(float xOffset);
    virtual bool ConstrainToFloor(float& yIT_);
    virtual void Land();
    virtual void DontSlipOverEdges();
    virtual bool ConstrainToWalls(float& yIT_, float& xIT_);
    virtual void HitLeftWall() {}
    virtual void HitRightWall() {}
    virtual bool ConstrainToCeiling(float& yIT_);
    virtual void HitCeiling(const GridProbe::Hit& ceilingHit);
    bool CanTouchCeiling() const { return canTouchCeiling; }
    virtual float CalculateCeilingHeight();
    virtual void LedgeGrapple(bool left_, bool right_, float radius, float heightOpenOffset);
    virtual void AssignPushingTime();
    virtual void FallDamage(float) {}
    void CheckDucking();
    bool IsGroundBelow();
    // Chimney flips, barriers, doors, barbed wire and the small ground queries.
    virtual void AssignWallTransform(engine::Transform* w);
    virtual void ConstrainToFragileBarriers(float& xIT_, float radius);
    virtual void ConstrainToMookBarriers(float& xIT_, float radius);
    bool RaycastGroundSingleSquare(engine::Vector3 direction);
    bool IsSurroundedByBarbedWire();
    bool IsWallInFront(float distance);
    bool IsWallInFrontOfHead(float distance);
    bool IsGroundBelow(float maxDistance);
    bool IsGroundBelowAtXOffset(float xOffset, bool includeLadders);
    bool IsOnGround() override;
    bool IsNearGround(float maxOffset) override;
    // The run speed: halved inside barbed wire.
    virtual float GetSpeed();
    // A bouncy boss piece right under the feet (on the map's ground layers).
    BossBlockPiece* BouncyPieceBelow();
    // A hard landing: the grass it flattens (unit_traps.cpp).
    virtual bool PushGrassAway();

    // ---- screen edges and falling out ----
    void ConstrainSpeedToSidesOfScreen();
    virtual void FallOutOfLevel();

    // ---- damage, death, gibbing and revival ----
    // A hit that the damage policy let through on this peer: health (a hero's
    // only on its owner's peer), gibbing, sound, blood and the death.
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void KnockSimple(const DamageObject& damageObject) override;
    void SetVelocity(DamageType damageType, float xI_, float xIBlast_, float yIBlast_) override;
    void SetPositionAndVelocity(float newX, float newY, float xi, float yi) override;
    // The kill is credited once, one life taken once, the death push and hop.
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    // Torn apart: announced to the others (by the owner, or by anyone for an
    // enemy), then removed by CheckDestroyed.
    void Gib(DamageType type, float xI_, float yI_) override;
    void GibRPC(DamageType type, float xI_, float yI_, float x_, float y_);
    void RollOnto(int direction) override;
    bool Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* reviveSource_) override;
    virtual void CheckForQuicksandDeath();
    using Unit::SetInvulnerable;
    void SetInvulnerable(float time, bool restartBubble, bool showHalo);
    void SetWillComebackToLife(float time);
    virtual bool CanReduceLives() { return !isZombie; }
    virtual void ReduceLives(bool destroyed_);
    void TryAssignHeroThatKilledMe(engine::Behaviour* damageSender);
    virtual void RecallVek();
    // Heroes implement it (they come back after the delay).
    virtual void DelayedRevive(float) {}
    virtual bool WillReviveAlready() { return false; }
    // ---- acid (unit_acid.cpp) ----
    // Requests the cover on every peer (a hero only from its owner); nothing for
    // an invulnerable, immune or already covered unit.
    virtual void CoverInAcid();
    void CoverInAcidRPC();
    // Cleans a covered unit on every peer (a hero only from its owner).
    virtual void RemoveAcid();
    void RemoveAcidRPC();
    // The frame's first step: cages bitten, cleaning at a checkpoint, dripping
    // and the melt.
    void RunCoveredInAcid();
    void Melt();
    void CreateSkeleton();
    // Every hit on a covered unit bursts its skeleton instead.
    virtual void ExplodeSkeleton(float hitX, float hitY, float hitXI, float hitYI);
    float acidParticleTimer = 0.0f;
    double lastRecoveredFromAcidTime = -10.0;
    bool hasMelted = false;
    engine::Ref<engine::GameObject> meltingSprite;
    // The skeleton's gib holder while the unit melts away (set by what is shown).
    engine::Ref<engine::Component> instantiatedSkeleton;
    // The body's and the gun's materials when clean (taken from their renderers
    // the first time a coat of acid, ice or oil covers them).
    std::shared_ptr<engine::Material> defaultMaterial, gunMaterial;
    void TakeDefaultMaterials();

    // ---- face huggers (face_hugger.cpp) ----
    bool IsInseminated() const { return inseminatedCounter > 0.0f; }
    bool HasFaceHugger() const { return static_cast<bool>(inseminatorUnit); }
    bool CanInseminate(float xI, float yI) override;
    // -1 while 0.495 s or more remain before the burst, then 0 to 7.
    int CalculateInseminationFrame() const;
    // Asks every peer to attach `hugger` (not from a replica of a hero); true.
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override;
    void InseminateRPC(TestMarvadiAnim* hugger, float xForce, float yForce);
    virtual void RecoverFromInsemination();
    void RecoverFromInseminatioRPC();
    virtual void DisConnectFaceHugger();
    // The attached hugger's clock, from the frame update with the clamped time.
    void RunFaceHugger();
    virtual void BurstChest();
    // The burst's clips at half volume and their own pitch (whatever is
    // asked), kept dry of the level's reverb.
    virtual void PlayChestBurstSound(float pitch);
    // Sets a burning burster alight (every peer; the burst's decider sends it).
    void ReleaseAlien(TestMarvadiAnim* newAlien, float xI, float yI, bool onFire, int seenPlayer);
    float inseminationCounter = 0.0f, inseminatedCounter = 0.0f;
    bool inseminatedByLocalUnit = false;
    int inseminationFrame = 0;
    // The alien that bursts out (the theme's xenomorph without one).
    std::string alienBursterPrefab;
    // Lets go of the held grenade: thrown ahead (or, ducking, rolled), or dropped.
    virtual void ReleaseHeldObject(bool thrown);
    // ---- animation frames (unit_animation*.cpp) ----
    // The body's sprite-sheet quad, found among the children when first needed;
    // its cell size replaces the default 32 by 32.
    engine::Ref<engine::SpriteSM> sprite;
    int spritePixelWidth = 32, spritePixelHeight = 32;
    engine::Vector3 spriteOffset{};
    bool spriteFound = false;
    // Which layouts the unit's sheet has.
    bool useNewFrames = false, useNewDuckingFrames = false, useNewThrowingFrames = false,
         useNewHighFivingFrames = false, useNewLadderClimbingFrames = false,
         useNewLedgeGrappleFrames = false, useNewPushingFrames = false, useDashFrames = false;
    bool useDuckingFrames = true, useLadderClimbingTransition = false;
    int ladderClimbingTransitionFrames = 0;
    bool wasHangingMoving = false, hangingOneArmed = false, armUpInAnticipationWallClimb = false;
    int dancingFrames = 12;
    engine::Vector2 dancingFramesSheetPosition{15.0f, 14.0f};
    // The unit whose back this one rides.
    engine::Ref<Unit> onBackOf;
    // Every layout of the generated unit sheets (tools/artgen/unit_sheets.cpp).
    void UseGeneratedSheetLayout();
    void ForceChangeFrame() { ChangeFrame(); }
    bool IsGesturing() const { return currentGesture != GestureElement::Gestures::None; }
    // The body sprite, once found.
    engine::SpriteSM* Sprite();
    // Shows cell (column, row): lower-left pixel (column × width, row × height),
    // rows counted from 1 at the top.
    void SetCell(int column, int row);
    void SetLowerLeftPixel(float px, float py);
    virtual void SetSpriteOffset(float xOffset, float yOffset);
    virtual BloodColor GetFootPoofColor();
    // Dust at the feet in the ground's colour.
    void FootDust();
    void SetCurrentFootstepSound(engine::GameObject* collider);
    virtual void TriggerFlexEvent();
    virtual void AnimateMelee() {}
    virtual void AnimatePockettedSpecial();
    virtual void AnimateSpecial2() {}
    virtual void AnimateSpecial3() {}
    virtual void AnimateSpecial4() {}
    // The frames of whichever special is in use, in the order they take
    // precedence (the second only while `special2Allowed`); false when none is.
    bool AnimateSpecialInUse(bool special2Allowed = true);
    virtual void AnimateHighFiveHold();
    virtual void AnimateHighFiveRelease();
    virtual void AnimateHanging();
    virtual void AnimateAirdash();
    virtual void AnimateAirdashDown();
    virtual void AnimateJumping();
    virtual void AnimateActualJumpingDuckingFrames();
    virtual void AnimateLedgeGrapple();
    virtual void AnimateZipline();
    virtual void AnimateChimneyFlip();
    virtual void AnimateStrungUpFrames();
    virtual void AnimateOnBackOffUnit();
    virtual void AnimateActualJumpingFrames();
    virtual void AnimateRolling();
    virtual void AnimateImpaled();
    virtual void AnimateImpaledByChainSaw();
    virtual void AnimateIdle();
    virtual void AnimateActualIdleFrames();
    virtual void AnimateActualIdleDuckingFrames();
    virtual void AnimateRunning();
    virtual void AnimateActualDuckingRunning();
    virtual void AnimateActualNewRunningFrames();
    virtual void AnimatePushing();
    virtual void AnimateClimbingLadderTransition(bool intoClimbing);
    virtual void AnimateClimbingLadder();
    virtual void AnimateWallDrag();
    virtual void AnimateWallAnticipation();
    virtual void AnimateWallClimb();
    virtual void AnimateFallen() {}
    virtual void AnimateDeath();
    virtual void AnimateActualDeath();
    virtual void AnimateFallingDeath();
    virtual void AnimateInseminationFrames();
    virtual void AnimateGesture();
    virtual void AnimateDancingFrames();

    // ---- sounds (unit_sounds.cpp) ----
    engine::Ref<SoundHolder> soundHolder;
    engine::Ref<SoundHolderFootstep> soundHolderFootSteps;
    float pitchShiftAmount = 0.0f, deathSoundVolume = 0.4f;
    double lastLaughterSoundTime = -10.0, lastResurectionSoundTime = -10.0,
           lastHitSoundTime = -10.0;
    int knifeSoundCount = 0;
    // The looping scrape of a hero dragging down a wall, added at its first
    // frame: it starts with a loop of the footstep set's wall-drag clips as the
    // hero takes hold of a wall and stops as it lets go.
    engine::Ref<engine::AudioSource> wallDragAudio;
    float longGrassDelay = 0.2f, longGrassDelayTimer = 0.0f;
    virtual void PlayAttackSound();
    virtual void PlayAttackSound(float v);
    virtual void PlayAttack2Sound(float volume);
    virtual void PlayAttack3Sound(float volume);
    virtual void PlayAttack4Sound(float volume, float pitch);
    virtual void PlaySpecialSound();
    virtual void PlaySpecialSound(float volume);
    virtual void PlaySpecialSound(float volume, float pitch);
    virtual void PlaySpecialSound(float volume, float pitch, bool bypassReverb);
    virtual void PlaySpecial2Sound(float pitch);
    virtual void PlaySpecial2Sound(float volume, float pitch);
    virtual engine::AudioSource* PlaySpecial3Sound(float v);
    virtual engine::AudioSource* PlaySpecial3Sound(float v, float pitch);
    virtual void PlaySpecial4Sound(float v);
    virtual void PlaySpecialAttackSound(float v);
    virtual void PlayThrowLightSound(float v);
    virtual void PlayThrowHeavySound(float v);
    void PlayDashSound(float volume);
    virtual void PlayChimneyFlipSound(float volume);
    void PlayPowerUpSound(float volume);
    void PlayPowerUpSound(float volume, float pitch);
    virtual void PlayYeahSound(float volume);
    virtual void PlayYeahSound(float volume, float pitch, bool bypassReverb);
    virtual void PlayPanicSound();
    virtual void PlayFreezeScreamSound();
    virtual void PlayStunnedSound();
    virtual engine::AudioSource* PlayDizzieSound(float volume, float pitch);
    virtual void PlayMuffledScreamsSound();
    virtual void PlayGreetingSound();
    virtual void PlayConfusedSound();
    virtual void PlayChokeSound();
    virtual void PlayAttractedSound();
    virtual void PlayLaughterSound();
    virtual void PlayResurrectionSound(float volume);
    virtual void PlayBurnSound(float v);
    virtual void PlayFizzleSound(float v);
    virtual void PlayZappedSound(float v);
    virtual void PlayHurtSound(float v);
    virtual void PlayHitSound(float v);
    virtual void PlayFallDamageSound();
    virtual void PlayFallDamageSound(float v);
    virtual engine::AudioSource* PlayFallSound(float v);
    virtual void PlayDecapitateSound();
    virtual void PlayDeathGargleSound();
    virtual void PlayBleedSound();
    virtual void PlayGibSound();
    virtual void PlayDeathSound();
    virtual void PlayPushBlockSound() {}
    virtual void PlayFlexSound(float) {}
    virtual void PlayRollLandSound() {}
    bool CanLaugh();
    virtual void PlayHighFiveSound();
    virtual void PlayBassDropSoundSound();
    virtual void PlayBassDropShortSound();
    virtual void PlayFootStepSound();
    virtual void PlayFootStepSound(float v, float p);
    virtual void PlayFootStepSound(const ClipArray& clips, float v, float p);
    // The rustle of the grass (or a bloody heap) on the block underfoot.
    bool PlayLongGrassSound(bool checkTimer);
    virtual void PlayLandSound();
    virtual void PlayJumpSound();
    virtual void PlayExitLadderSound();
    virtual void PlayClimbSound();
    virtual void PlayKnifeClimbSound();

    // ---- gib looks and status effects (unit_status_looks.cpp) ----
    // The holder of the pieces the unit flies apart into (a look its template sets).
    engine::Ref<engine::Component> gibs;
    int bloodCountAmount = 80;
    engine::Color defaultSpriteColor = engine::Color::white();
    // The frozen look of body and gun, made on the first freeze.
    std::shared_ptr<engine::Material> _frozenMaterial, _frozenGunMaterial;
    // The ice thickens a frame while the unit is frozen.
    void RaiseFrozenLook();
    void Blind(float time) override;
    void Stun(float time) override;
    void Dance(float time) override;
    void Freeze(float time) override;
    void Stun() override;
    void Blind() override;
    void CreateGibEffects(DamageType damageType, float xI_, float yI_) override;
    virtual void RunBlindStars();
    virtual void AnimateFrozen();
    virtual bool CheckPlasmaDeath(float& xGibI, float& yGibI);
    virtual void CreateGibs(float xI_, float yI_);
    virtual void SprayBlood(float range, BloodColor color);
    virtual void CreateElectricShockPuff(float yOffset);
    void UnFreeze();

  protected:
    // The puff of a ground dash, towards the facing when the unit moves.
    void DashPoof();
    void MakeHurtBlood(int damage, DamageType type, float hitXI, float hitYI, float hitY);
    void AddDeathMatchScore(engine::Behaviour* damageSender, float hitXI, float hitYI);
    void ReportKillOnce(const DamageObject& damage);
    // The block under the feet throws a grace jump higher.
    virtual bool StandingOnBouncy() const;
    double Now() const;
    double RealNow() const;
    int Facing() const { return Direction(); }
    // The wall pass's cell: the column of the feet and the row 8 above them.
    void WallCell();
    bool WallCling(bool leftSide, float& yIT_, const GridProbe::Hit& wall);
    void PushBlockAt();
    bool StopAt(bool leftSide, const GridProbe::Hit& hit, float& xIT_, bool cling);
};
