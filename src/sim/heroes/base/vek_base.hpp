#pragma once
// The base of every playable hero, on the character controller: the static list
// of heroes in the scene, the property sync that an owned hero starts once it
// first moves, and the hooks the hero families override. The controller already
// runs, jumps, fires, throws the special and dies.

#include <vector>

#include "units/character_controller.hpp"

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

    // Subclasses may keep the owner from starting the property sync.
    virtual bool MustSync() { return true; }
    // Whether the hero's gun shoots when fire is let go (held, it only aims or
    // cooks), so that whoever holds the button must let go to shoot again.
    virtual bool FiresOnRelease() const { return false; }
    bool CanFreeze() override { return true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
