#pragma once
// The enemy soldier: a character on the shared controller, driven by the brain
// beside it (its `enemyAI`). It fires the same shots as a hero through the
// controller. What every soldier adds: the timers of panic, terror, blindness,
// plasma, shock and fire; how it takes each kind of hit, burns, spreads fire and
// dies; the flung body (tumbles, somersaults, bounces, face-down landings and
// the hits it deals on the way); its own frames on the soldier sheet; and how it
// moves while panicking, burning, parachuting or in quicksand.
//
// Every peer runs this on its copy. Draws that change the simulation come from
// the unit's own stream (every peer draws alike); looks draw from the effects'
// stream. The owner alone rolls for an exploding corpse and tells the others.
//
// mook.cpp: the frame, firing and the flung body; mook_damage.cpp: hits, death,
// burning, gibbing; mook_status.cpp: status states, tumbles and landings;
// mook_animation.cpp: the frames; mook_movement.cpp: the movement overrides.

#include "ai/decision_time.hpp"
#include "core/singletons/engine_value.hpp"
#include "feedback/effect_feedback.hpp"
#include "units/character_controller.hpp"

class MookDoor;
class StepOnMookPlatform;

class Mook : public TestMarvadiAnim {
    KAVOX_COMPONENT(Mook, TestMarvadiAnim)

  public:
    Mook();

    // ---- template values and state (the template switches start off; the
    // soldier templates turn on what their kind can do) ----
    MookType mookType = MookType::Trooper;
    float blindTime = 0.0f, scaredTime = 0.0f;
    bool tumbling = false, canTumble = false;
    bool backSomersaulting = false, frontSomersaulting = false, backTumbling = false;
    bool canBackSomersault = false, canBackwardTumble = false, isBouncy = false;
    bool canForwardSomersault = false;
    // A soldier of this kind set in long grass or a bush crouches hidden there
    // when his brain sets itself up.
    bool canHideInGrass = false;
    int backSomersaultFrames = 0;
    bool hasTumbled = false;
    float fireSpreadCounter = 0.0f, fireSpreadRate = 0.067f;
    bool hasDied = false;
    float fallenTime = 0.0f;
    bool canLandOnFace = false, canBeAssasinated = false, canBeTearGased = false;
    bool tearGasChoking = false;
    int assasinatedFrame = 0;
    bool assasinated = false;
    int disemboweledFrame = 0, disembowelHoldFrames = 0;
    bool disemboweled = false;
    bool showElectrifiedFrames = false, immuneToPlasmaShock = false;
    int plasmaFrame = 0;
    bool animatingRevealPosition = false;
    float midAirShakeTime = 0.0f, disableGravityTime = 0.0f;
    int firingPlayerNum = -1;
    bool temporarilyCatchFriendBullets = false, catchFriendlyBullets = false;
    float disableCatchFriendBulletsCounter = 0.0f;
    bool canWilhelm = true;
    float spawnTime = 0.0f, lastHidingTime = 0.0f;
    bool decapitated = false;
    float decapitationCounter = 0.0f;
    float strungUpCounter = 0.0f;
    // The pieces thrown when his head comes off (a gib holder; none for most kinds).
    engine::Ref<engine::Component> decapitationGib;
    bool canBeRevived = false, takeExtraFallDamage = false;
    float somersaultScreamDelay = 0.0f;
    engine::Ref<TestMarvadiAnim> lastThrewMe;
    bool hasCheckPostDeathEvent = false;
    int frozenPose = 0;
    engine::Vector2 frozenSpriteSheetFrame{15.0f, 13.0f};
    bool isBeingThrown = false;
    float fallDeathThreshold = -350.0f;
    bool canBeSetOnFire = true, willPanicWhenOnFire = true;
    engine::Ref<engine::AudioSource> fallingSoundSource;
    bool hasPlayedDeathGargle = false;
    float dischargedScreamDelay = 0.0f;
    bool canSpeak = true;
    // Snapped to the ground under it on its first frame.
    bool startOnGround = true;
    // Set when a landing put the soldier on its face.
    bool landedOnFace = false;
    // Walking out of a door to `exitDoorX` (towards `exitDoorDirection`, -1 or 1).
    bool exitingDoor = false;
    float exitDoorX = 0.0f, exitDoorDirection = 0.0f;
    // The door that let him out, told when he dies.
    engine::Ref<MookDoor> originDoor;
    // Spawned standing on a platform.
    bool alwaysStandOnPlatformLayer = false;
    // What others stand on over his head, switched on only in quicksand.
    engine::Ref<StepOnMookPlatform> standOnMookPlatform;
    // The chance that a corpse explodes 1.33 s after death (a hero perk raises
    // it; none does yet).
    static inline EngineValue<float> corpseExplosionChance;

    // ---- set-up and the frame (mook.cpp) ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void UseFire() override;
    // The brain's buttons, except while the editor edits, while flung backwards
    // or while lying fallen.
    void GetEnemyMovement() override;
    bool IsStunned() const { return stunTime > 0.0f; }
    MookType GetMookType() override { return mookType; }
    bool CatchFriendlyBullets() override { return catchFriendlyBullets; }
    bool IsDecapitated() override { return decapitated; }
    // Set up as the map spawns him; alerted, he starts fully alerted to a
    // random player and turns to face him (left when there is none).
    void SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay, bool useParachute,
                       bool onFire, bool isAlert) override;
    // Every peer, from his owner: set up as SetSpawnState does, he then comes
    // to life on every peer at one moment, the decision delay after his owner
    // made him, on the owner's clock, and holds still until then (offline at
    // once). A clone pod's and a door's soldiers are made so.
    void SetSpawnStateAtOwnersMoment(float xI_, float yI_, bool tumble, bool useParachuteDelay,
                                     bool useParachute, bool onFire, bool isAlert);
    // Whether he still holds still, waiting for that moment.
    bool WaitsToComeToLife();
    // A copy that came to life at the owner's moment keeps its own action and
    // health: the owner's answer to the copy's asking for its state (sent as
    // the copy was made) tells how the owner's stood a round trip ago, most
    // often still waiting, and would set the copy back that far.
    VantorStream& UnpackState(VantorStream& stream) override;
    // Set up as he leaves a vehicle or is thrown out of one (every peer; his
    // owner sends it): off the ground, leaping clear when `jumping`, briefly
    // invulnerable, burning, tumbling and alerted as asked, at (xI, yI), then
    // crying out in panic and laughing when asked.
    void SetSpawnStateJumping(float xI_, float yI_, bool jumping, bool tumble, bool onFire,
                              bool isAlert, bool panicSound, bool laughSound);
    // The leap off a motorbike: a stronger jump for good, a short wait before
    // his brain acts, and a longer fall before a fall kills him.
    void ForceJumpOutOfBike();
    // Throws the soldier tumbling (every peer; its owner sends it).
    void Launch(float xI_, float yI_);
    // Every peer, from the owner: the corpse bursts, burning what is near.
    void ExplodeCorpse();
    virtual bool UsingJetpack() const { return false; }
    // A soldier counts in the statistics.
    bool CanAddToStatistics() const { return true; }
    bool CanSpeak() const {
        return canSpeak && health > 0 && !backSomersaulting && actionState() != ActionState::Fallen;
    }
    // -1, 0 or 1.
    static int SignOf(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

    // ---- doors and platforms (mook_doors.cpp) ----
    // Let out of `door`: he steps out 16 to one side of it (the left for a
    // sliding door) and walks to its x, invulnerable at first.
    void RegisterOriginDoor(MookDoor* door);
    // A walk to `exitDoorX_` without a door.
    void RegisterFakeDoorExit(float exitDoorX_);
    bool IsExitingDoor() override { return exitingDoor; }
    // While he walks out of a door he stands on whole units, behind the door.
    void SetPosition() override;
    void SetPosition(engine::Vector3 pos) override;

    // ---- hits, death, burning (mook_damage.cpp) ----
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    virtual void DamageSelfOnMookCollision();
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void RollOnto(int direction) override;
    void Death();
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    // Torn apart, his body's pieces fly with throws drawn from his own stream,
    // so every peer throws them alike.
    void CreateGibs(float xI_, float yI_) override;
    void FallDamage(float landingYI) override;
    void BurnInternal(int damage, int direction) override;
    virtual void RunBurning();
    virtual void StopBurning();
    virtual void BurnOthers();
    bool Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* reviveSource_) override;
    // A soldier thrown out of a vehicle he piloted does not survive it: he dies
    // in a back somersault and screams on the way down.
    void DischargePilotingUnit(float newX, float newY, float xI_, float yI_,
                               bool stunPilot) override;
    void Unrevive() override;

    // ---- status states, tumbles, landings (mook_status.cpp) ----
    void Panic(bool forgetPlayer) override;
    void Panic(float time, bool forgetPlayer) override;
    void Panic(int direction, float time, bool forgetPlayer) override;
    virtual bool PanicAI(bool forgetPlayer);
    virtual bool PanicAI(int direction, bool forgetPlayer);
    void Terrify() override { scaredTime = 1.0f; }
    void Stun(float time) override;
    void StopBeingStunned() override;
    void TearGas(float time) override;
    void Blind(float time) override;
    void Blind() override;
    bool IsBlind() override { return blindTime > 0.0f; }
    virtual void StopBeingBlind();
    void Freeze(float time) override;
    void Attract(float xTarget, float yTarget) override;
    void Alert(float alertX, float alertY) override;
    void FullyAlert(float alertX, float alertY, int playerNum_) override;
    void HearSound(float alertX, float alertY) override;
    virtual void PerformHearSoundAnimation();
    void ForgetPlayer(int deadPlayerNum) override;
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override;
    // Picked up and thrown by a hero of player `throwingPlayerNum`.
    virtual void ThrowMook(bool thrownByVelkis, int throwingPlayerNum);
    void Tumble() override;
    void BackSomersault(bool forceTumble) override;
    void Jump(bool wallJump) override;
    void Land() override;
    virtual void FallOnFace();
    void RunFallen() override;
    virtual void StartFallingScream() { somersaultScreamDelay = 0.03f; }
    bool IsHidingInGrass() const;

    // ---- frames (mook_animation.cpp) ----
    void AnimateIdle() override;
    void AnimateActualIdleFrames() override;
    void AnimateActualIdleDuckingFrames() override;
    void AnimateRunning() override;
    void AnimateJumping() override;
    void AnimateActualJumpingFrames() override;
    void AnimateFallen() override;
    void AnimateDeath() override;
    void AnimateFrozen() override;
    void AnimateTumbling();
    void AnimateBackSomersault();
    void AnimateFrontSomersault();
    // Rising from a crouch to peer about, holding still three times, and down
    // again; the reveal ends after its fifteenth frame.
    void AnimateReveal();
    // Row 4's getting-up frames, columns 25 to 31: past the sixth in the
    // `Fallen` state he is on his feet, running, gun out, no longer catching
    // his friends' bullets.
    void AnimateGettingUp();
    // One frame of the pose a portal raising him plays: column 14 less
    // `framesLeft`, on row 11 for a portal facing up, 13 facing down, 15
    // facing left or right; `framesLeft` then counts down (0.06 s a frame,
    // 0.1 under 3) and starts over at 2, so the last two columns alternate
    // until the portal lets him go. The gun is put away.
    void ShowSummoningFrame(int& framesLeft, DirectionEnum portalFacing);
    virtual void AnimateBackSomersaultTumble();
    virtual void SetBackFlyingFrame(float xF, float yF);
    virtual void SetForwardFlyingFrame(float xF, float yF);
    virtual void AnimateAssasinated();
    virtual void AnimateDisemboweled();
    virtual void AnimateDecapitated();
    virtual void SquirtDecapitatedBlood();
    virtual void ShowDeadElectrifiedFrame();
    // The column of a flying body's frame, 0 straight up to 12 straight down.
    static int FlyingColumn(float xF, float yF);

    // ---- movement (mook_movement.cpp) ----
    virtual bool UseNormalGroundCheck();
    float GetGroundHeightGround() override;
    void ApplyFallingGravity() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void RunMovement() override;
    virtual bool CanPassThroughBarriers();
    void ConstrainToFragileBarriers(float& xIT_, float radius) override;
    void ConstrainToMookBarriers(float& xIT_, float radius) override;
    void AddParentedDiff(float xDiff, float yDiff) override;
    void CheckForQuicksand() override;
    void CheckForQuicksandDeath() override;
    void SetIsParachuteActive(bool v) override;
    void OpenParachute() override;
    bool IsOnGround() override;

    // ---- voices ----
    using TestMarvadiAnim::PlaySpecialSound;
    void PlaySpecialSound(float) override {}
    void PlayPanicSound() override;
    void PlayDeathGargleSound() override;

  private:
    decision_time::Pending life_;
    // He comes to life at his owner's moment (and has, once `life_` waits no
    // more).
    bool livesFromOwnersMoment_ = false;
    // The door that let him out while he still waited: he steps out beside it
    // as he comes to life, on every peer on one frame.
    engine::Ref<MookDoor> doorWaiting_;

  protected:
    // He holds still until the decision delay after his owner made him (the
    // owner's own call counts from now, a copy's from when the owner sent it).
    void ComeToLifeAtOwnersMoment();
    // The door walk's buttons; false once the walk is over.
    bool RunDoorWalk();
    // Tells his door he is gone, once.
    void LeaveOriginDoor();
    // A spawn on a platform stands on it.
    void CheckSpawnPlatform();
    // Finds his stand-on platform and switches it off.
    void SetUpStandOnPlatform();
    void ShowStandOnPlatform(bool on);
    // The highest ground under him by three rays down (the panicking run's).
    float HighestGroundBelow();
    // How a head shot takes off the head of a soldier of the rifle soldier's
    // family (the trooper, the grenadier, the suicide soldier).
    struct BeheadingRule {
        bool normalBeheads = false;  // a `Normal` hit beheads too
        int blood = 40;
        bool randomSide = false;  // the panic runs to a random side, else the shot's way
        float counterMin = 0.4f, counterSpread = 0.4f;  // the headless run's length
        float liftM = 0.5f;  // of a strong upward hit's speed that he keeps
    };
    // When the hit is of a beheading kind and its triple reaches the living
    // soldier's health: the head comes off (blood, the head's pieces, the
    // headless look `headless`), he runs headless in a panic at 1 health (or,
    // on a draw of exactly 0, dies), a hit rising faster than 400 flips him
    // over, and the shot's hero is his killer. False, touching nothing, when
    // the hit does not behead.
    bool Behead(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                float yHit, engine::Behaviour* sender, const BeheadingRule& rule,
                const std::shared_ptr<engine::Material>& headless);
    // The headless run's end: when the counter runs out he is lifted 2 and
    // takes his health and `extra` as a bullet from himself.
    void RunHeadlessCountdown(int extra);
    // A spawn's alert: a random living player, drawn alike on every peer.
    void AlertToARandomPlayer(bool face);
    // The look and sound of a head coming off: `bloodCount` drops of blood
    // thrown with the hit, the head's pieces thrown with `headXIM` of its push,
    // the beheading sound, the gun hidden and the body shown in `headless`
    // (when there is one).
    void ShowBeheading(int bloodCount, float xI_, float yI_, int direction,
                       const std::shared_ptr<engine::Material>& headless, float headXIM);
    // One clip of the set at the soldier, from his voice holder or from `holder`.
    engine::AudioSource* PlayClips(EffectFeedback::UnitSound set, float volume, float pitch = 1.0f);
    engine::AudioSource* PlayClips(engine::Object* holder, EffectFeedback::UnitSound set,
                                   float volume, float pitch);
    void RunPerFrameTimers();
    // The hero who threw this soldier is credited with its kill.
    void CreditThrower(TestMarvadiAnim& thrower, DamageType type);
    void RunFlungBody();
    void RollForCorpseExplosion();
    // The first frame: onto the ground below. (A parachutist is not moved to
    // the picture's top: each peer's picture is its own, and the copies would
    // start apart.)
    void FirstFrame();
    bool firstFrameDone_ = false;
    void EndFlight();
};
