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

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
