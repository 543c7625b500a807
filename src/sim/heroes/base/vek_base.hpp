#pragma once
// The base of every playable hero, on the character controller: the static list
// of heroes in the scene, the property sync, on from the hero's start on every
// peer, and the hooks the hero families override. The controller already
// runs, jumps, fires, throws the special and dies.

#include <vector>

#include "objects/pickup_type.hpp"
#include "units/character_controller.hpp"

class Drone;
#include "terrain/crate_block.hpp"

class SoundHolderVoice;

// The heroes' melee moves; the hero's template picks one.
enum class MeleeType : int {
    Knife = 0,
    Punch = 1,
    Disembowel = 2,
    FlipKick = 3,
    Tazer = 4,
    Custom = 5,
    HaskelKick = 6,
    MarvadiKick = 7,
    ChainSaw = 8,
    ThrowingKnife = 9,
    Smash = 10,
    ZentaroPunch = 11,
    PistolWhip = 12,
    HeadButt = 13,
    TeleportStab = 14,
    JetpackPunch = 15,
};

class VekBase : public TestMarvadiAnim {
    KAVOX_COMPONENT(VekBase, TestMarvadiAnim)

  public:
    MeleeType meleeType = MeleeType::Knife;
    MeleeType currentMeleeType = MeleeType::Knife;
    bool performedMeleeAttack = false, meleeHasHit = false;
    engine::Vector3 meleeStartPos;

    // ---- melee (vek_melee.cpp) ----
    // The melee button's press chooses a melee or a high five (the character
    // controller's choice); the melee itself is the hero's. Start, animation and
    // movement each go through a fixed table of the sixteen melee types.
    void StartMelee() override;
    void AnimateMelee() override;
    void CancelMelee() override;
    virtual void ResetMeleeValues();
    // The shared start of the punch and the custom melees: flags reset, the
    // melee's kind (standing, jumping, dashing) chosen, the first frame drawn.
    virtual void StartMeleeCommon();
    // The step every melee animation starts with: frame time, the held first
    // frame, the follow-up's rewind, the throw of an enemy close by.
    void AnimateMeleeCommon();
    virtual bool CanStartNewMelee() { return !doingMelee || frame() > 3; }
    virtual bool CanStartMeleeFollowUp() { return frame() > 7; }
    void RunMelee() override;
    virtual bool CanStartNewPunch() { return !doingMelee || frame() > 4; }
    virtual void StartPunch();
    virtual void AnimatePunch();
    virtual void RunPunchMovement();
    virtual void RunJetPackPunchMovement();
    virtual void PerformPunchAttack(bool shouldTryHitTerrain, bool playMissSound);
    virtual void StartKnifeMelee();
    virtual void AnimateKnifeMelee();
    virtual void PerformKnifeMeleeAttack(bool shouldTryHitTerrain, bool playMissSound);
    // A crushing blow for the custom melees that call it.
    virtual void PerformSmashAttack();
    virtual bool TryMeleeTerrain(int offset, int meleeDamage);
    // Custom melees of the families; the base lunges into the knife.
    virtual void StartCustomMelee();
    virtual void AnimateCustomMelee() { AnimateKnifeMelee(); }
    virtual void RunCustomMeleeMovement() { RunKnifeMeleeMovement(); }
    virtual void PerformOverriddenMelee() {}
    // Opens or breaks the door in front, up to `range` away at waist height.
    void KickDoors(float range);
    // A melee that has already hit ends at a wall.
    void HitLeftWall() override;
    void HitRightWall() override;
    // The enemy close behind the hero that the melee button may pick up, and the
    // pick-up itself: carried over the head and thrown ahead.
    engine::Ref<Unit> nearbyMook;
    virtual void FindNearbyMook();
    virtual void ThrowBackMook(Unit* mook);
    void AnimateThrowingHeldObject() override;
    void SetHeldObjectPos(float xOffset, float yOffset) override;
    void ReleaseHeldObject(bool thrown) override;
    // Plays one of the hero's melee clips at the hero (nothing without a voice).
    void PlayMeleeClip(const ClipArray SoundHolder::*clips, float volume);
    float jetPackFlameCounter = 0.0f, lerpToMeleeTargetPos = 0.0f;

    bool bypassNewVoicesOnThisVek = false;
    bool splitkick = false, hasJumpedForKick = false;

    // Every hero between its wake and its destroy step, dead or alive, in the
    // order they woke (each peer's engine keeps its own).
    static std::vector<engine::Ref<TestMarvadiAnim>>& veks();

    // Whether the hero's gun shoots when fire is let go (held, it only aims or
    // cooks), so that whoever holds the button must let go to shoot again.
    virtual bool FiresOnRelease() const { return false; }
    bool CanFreeze() override { return true; }

    // ---- the voice (vek_voice.cpp) ----
    // The hero's voice lines; without a set (or bypassed) the controller's
    // generic sounds play instead.
    engine::Ref<SoundHolderVoice> soundHolderVoice;
    double lastJumpSoundTime = 0.0, lastClimbSoundTime = 0.0, lastLandSoundTime = 0.0,
           lastPushSoundTime = 0.0;
    // Switches the voice sets off for every hero of this engine.
    static bool& byPassNewVoices();
    // The rotating index into the flex lines, shared by every hero.
    static int& flexSoundIndex();
    SoundHolderVoice* GetSoundHolderVoice() const { return soundHolderVoice.get(); }
    bool BypassNewVoices() const { return byPassNewVoices() || bypassNewVoicesOnThisVek; }
    void PlayThrowLightSound(float v) override;
    void PlayThrowHeavySound(float v) override;
    void PlayPushBlockSound() override;
    void PlayChimneyFlipSound(float volume) override;
    using TestMarvadiAnim::PlayYeahSound;
    void PlayYeahSound(float volume, float pitch, bool bypassReverb) override;
    void PlayFlexSound(float volume) override;
    void PlayJumpSound() override;
    void PlayExitLadderSound() override;
    void PlayClimbSound() override;
    void PlayRollLandSound() override;
    void PlayDeathSound() override;
    // The jump force through the player's value modifiers, 1.1 times higher on
    // steroids.
    float jumpForce() const override;
    // A frozen hero keeps the cell it shows.
    void AnimateFrozen() override {}

    // ---- pocketed specials and steroids (pocketed_specials.cpp) ----
    // The pocket: specials from crates, the last one picked up used first.
    std::vector<PockettedSpecialAmmoType> pockettedSpecialAmmo;
    PockettedSpecialAmmoType usingPockettedSpecialType = PockettedSpecialAmmoType::Standard;
    bool performanceEnhanced = false;
    float performanceEnhancedTime = 0.0f;
    int performanceGrunCount = 0;
    float performanceEnhancedCounter = 0.0f;
    float exhaustedTime = 0.0f;
    // Sweat drops made so far under steroids (they are only seen).
    int sweatDrops = 0;
    void PickupPockettableAmmo(int type) override;
    bool MustUsePockettedSpecialAmmo() override { return !pockettedSpecialAmmo.empty(); }
    int SpecialAmmo() const override;
    void StartPockettedSpecial() override;
    void AnimatePockettedSpecial() override;
    void UsePockettedSpecial() override;
    PockettedSpecialAmmoType GetPockettedAmmoType() const;
    void ReducePockettedSpecialAmmo();
    void SetPlayerHUDAmmo();
    // Remote calls of the hero's owner, run on every peer.
    void ThrowAirstrikeGrenade();
    void ThrowMechDropGrenade();
    void ThrowAlienPheromoneGrenade();
    void TimeSlowSpecialRPC();
    void ReleaseRemoteControlCar();
    // The owner makes the car at the hero, gives it the hero's player and tosses it.
    void GetRemoteControlCar();
    double remoteCarLaunchTime = -10.0;
    // Steroids: the owner tells every peer; each runs the hero's own version.
    void UseSteroidsNetworked() override;
    void UseSteroidsNetworkedForDuration(float duration) override;
    // The steroids of a hero's pickup for every hero: each peer gives them to
    // the heroes it owns, and slows its own time.
    void ShareSteroidsRPC();
    virtual void UseSteroids();
    virtual void UseSteroidsForDuration(float duration);
    bool IsPerformanceEnhanced() const { return performanceEnhanced; }
    virtual void ApplyPerformanceEnhancedFlexing();
    virtual void PerformanceEnhancedGrunt();
    // The frame's steroid step: the time, the flexing, the sweat and the grunts.
    void RunPerformanceEnhanced();
    void CreateSweatDrop();
    float GetSpeed() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void SetActionstateToIdle() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- flex powers and the elbow slam (flex_powers.cpp) ----
    // The look that follows a flexing hero: none, golden light, invulnerable, air.
    enum class FlexEffect : int { None = 0, Golden = 1, Invulnerable = 2, Air = 3 };
    int flexAirJumpsLeft = 1;
    float flexInvulnerability = 0.0f;
    // The sheet has the air flex (row 13), elbow slam (14) and get-up (15) rows
    // from column 18; without them the air flex is an instant jump.
    bool hasNewAirFlexFrames = false;
    bool isAirFlexing = false, isElbowSlamming = false, gettingUpFromElbowSlam = false;
    bool frontSomersaulting = false;
    double lastAirFlexJumpTime = -10.0, lastTeleportFlexJumpTime = -10.0;
    int flexSpecialFrame = 0;
    FlexEffect flexEffect = FlexEffect::None;
    // Whether the hero's player holds the flex power (a hero of no slot holds none).
    bool HoldsFlexPower(PickupType power) const;
    void SetGestureAnimation(GestureElement::Gestures gesture) override;
    void AnimateGesture() override;
    void TriggerFlexEvent() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void BurstChest() override;
    void Jump(bool wallJump) override;
    void Land() override;
    void FrontSomersault() override;
    void IncreaseFrame() override;
    void AnimateActualJumpingFrames() override;
    void AnimateActualIdleFrames() override;
    void AnimateActualIdleDuckingFrames() override;
    void CheckWhetherShouldClearInput() override;
    using TestMarvadiAnim::IsOverLadder;
    bool IsOverLadder(float xOffset, float& ladderXPos) override;
    void DestroyRemoteProjectile() override;
    // Launching the teleport target: the owner spawns it on every peer and
    // steers it; a second flex (or the leash) brings the hero to it.
    virtual void StartTeleportFlexing();
    // The controller's input, then the teleport recall on a fresh flex press.
    void CheckInput() override;
    void TryCreateFlexEffect();
    void RemoveFlexEffect();
    void AirFlexJump();
    void StartElbowSlam();
    void StopElbowSlamming();
    void AnimateAirFlexing();
    void AnimateGettingUpFromElbowSlam();
    // The frame step's part for the flex: invulnerability, the slam's early
    // ends, the air-jump refresh and the effect's removal.
    void RunFlexPowers();

    // ---- perk effects (vek_perks.cpp) ----
    // The exhaustion clock and its counter are the steroids' too (above).
    float maxCardioDuration = 2.5f, cardioTime = 0.0f;
    bool jetPackActive = false, jetPackAvailable = true;
    float jetPackTime = 0.0f;  // the flame counter is shared with the jet-pack punch
    bool isFlatulent = false;
    int fartJumpsLeftCount = 0;
    float fartingTime = 0.0f, fartingCounter = 0.0f, fartDelay = 0.0f;
    bool willRevive = false;
    float reviveTime = 0.0f, cannotGibTime = 0.0f;
    engine::Ref<Drone> currentDrone;
    bool hasHadDrone = false;
    bool GetSprintValue() override;
    bool CanUseJetpack() override;
    void UseJetpack() override;
    void StartDashing() override;
    void AirJump() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void DelayedRevive(float delay) override;
    bool IsAlive() override;
    bool CanReduceLives() override;
    bool WillReviveAlready() override { return willRevive; }
    void AlertNearbyMooks() override;
    void ReachedCheckPoint() override;
    virtual void BecomeExhausted();
    virtual void CreateBlastOffFlames(float yPos);
    // A hook for the heroes whose farts do more; nothing here.
    virtual void Fart(int) {}
    virtual void SpawnDrone();
    void CreateJetpackFlames(engine::Vector3 direction);
    void CreateJetpackFlamesHorizontal(engine::Vector3 direction);
    void CreateJetpackFlamesDash(engine::Vector3& lastFlamePos);
    void HolyWaterRevive();
    // The owner's revival, to the others: runs only where the hero is still dead.
    void HolyWaterReviveRPC();
    void TrySpawnDrone();
    // The frame step's part for the perks: cardio, exhaustion, the jetpack's
    // thrust, the farts, the revival and the first drone.
    void RunPerks();
    // The fart level of the hero's player (0 without the perk).
    int FartLevel() const;
    void FartBlast();
};
