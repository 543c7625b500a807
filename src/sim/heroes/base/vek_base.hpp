#pragma once
// The base of every playable hero, on the character controller: the static list
// of heroes in the scene, the property sync that an owned hero starts once it
// first moves, and the hooks the hero families override. The controller already
// runs, jumps, fires, throws the special and dies.

#include <vector>

#include "terrain/crate_block.hpp"
#include "units/character_controller.hpp"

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
    // controller's choice); the melee itself is the hero's.
    void StartMelee() override;
    void AnimateMelee() override;
    void CancelMelee() override;
    virtual void ResetMeleeValues();
    // The step every melee animation starts with: frame time, the held first
    // frame, the follow-up's rewind.
    void AnimateMeleeCommon();
    virtual bool CanStartNewMelee() { return !doingMelee || frame() > 3; }
    void RunMelee() override;
    virtual bool CanStartNewPunch() { return !doingMelee || frame() > 4; }
    virtual void StartPunch();
    virtual void AnimatePunch();
    virtual void RunPunchMovement();
    virtual void PerformPunchAttack(bool shouldTryHitTerrain, bool playMissSound);
    virtual void StartKnifeMelee();
    virtual void AnimateKnifeMelee();
    virtual void PerformKnifeMeleeAttack(bool shouldTryHitTerrain, bool playMissSound);
    virtual bool TryMeleeTerrain(int offset, int meleeDamage);
    // Custom melees of the families; the base plays the knife.
    virtual void StartCustomMelee() { StartKnifeMelee(); }
    virtual void AnimateCustomMelee() { AnimateKnifeMelee(); }
    virtual void PerformOverriddenMelee() {}
    // Opens or breaks the door in front, up to `range` away at waist height.
    void KickDoors(float range);

    bool bypassNewVoicesOnThisVek = false;
    bool splitkick = false, hasJumpedForKick = false;

    // Every hero between its wake and its destroy step, dead or alive, in the
    // order they woke (each peer's engine keeps its own).
    static std::vector<engine::Ref<TestMarvadiAnim>>& veks();

    // Subclasses may keep the owner from starting the property sync.
    virtual bool MustSync() { return true; }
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
};
