#pragma once
// Shenvar, the martial artist of the sword heroes: a quicker plain strike,
// forward lunges at 200 on top of his own speed, a shout on every directional
// attack, a freeze of time (0.025 s) on every hit and a pause in mid-air after
// it, and air dashes on the melee button. His special is a flurry of up to
// fifteen homing strikes that fly through terrain in real time while the world
// crawls; each hit launches the next, the first miss ends it.
//
// He runs on every peer from his owner's input; the damage policy says which
// peer applies a hit.

#include "engine/object/ref.hpp"
#include "heroes/roster/rukhan.hpp"

class Shenvar : public Rukhan {
    KAVOX_COMPONENT(Shenvar, Rukhan)

  public:
    float postAttackHitPauseTime = 0.0f;
    bool hasHitThisAttack = false;
    float faderTrailDelay = 0.0f;
    int specialHitsLeft = 0;
    float lastShenvarSoundTime = 0.0f;
    int attackSpriteRow = 0;
    bool ignoreTimescale = false;
    engine::Ref<Unit> specialTargetUnit;
    // The strikes the flurry may make, and how far around its search point it
    // looks for the next enemy.
    static constexpr int kFlurryStrikes = 15;
    static constexpr float kFlurrySearch = 64.0f;

    void Awake() override;
    void Update() override;
    // During the flurry the hero's frame time is real time (until a strike's
    // first hit), then the mean of real and world time. It is picked again as
    // the frame's input is read, before anything moves by it.
    void PickFlurryFrameTime();
    void CheckInput() override;

    int SlashStartFrame() const override { return 11; }
    float GunStepTime() const override { return 0.015f; }
    void StartFiring() override;
    void RunFiring() override;
    void AnimateAttackUpwards() override;
    void AnimateAttackDownwards() override;
    void AnimateAttackForwards() override;
    void StopRukhanAttack() override;
    bool CanAddXSpeed() override;
    void ApplyFallingGravity() override;
    void Jump(bool wallJump) override;
    void Land() override;
    void HitCeiling(const GridProbe::Hit& ceilingHit) override;
    bool ConstrainToFloor(float& yIT_) override;
    bool ConstrainToCeiling(float& yIT_) override;
    bool ConstrainToWalls(float& yIT_, float& xIT_) override;
    void FireFlashAvatar() override;
    // His own sheet, voice and movement: none of Rukhan's gun offset, attack
    // sound, hugger guard or dash.
    void SetGunPosition(float xOffset, float yOffset) override;
    using Rukhan::PlayAttackSound;
    void PlayAttackSound() override;
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override;
    void RunMovement() override;
    // His after-images are brief and faint and drift back as they fade.
    void CreateFaderTrailInstance() override;

    // The hit freeze: a fortieth of a second outside the flurry, two seconds
    // easing back from 0.01 in it.
    void TimeBump();
    // His shout, at most once in 0.3 s outside the flurry.
    void MakeShenvarSound();

    // ---- the flurry ----
    void PressSpecial() override;
    void UseSpecial() override;
    void AnimateSpecial() override;

    // ---- air dashes on the melee button ----
    void PressHighFiveMelee(bool forceHighFive) override;
    void AirDashRight() override;
    void AirDashLeft() override;
    void AirDashUp() override;
    void AirDashDown() override;
    void PlayAidDashSound() override;
    void AnimateAirdash() override;

  private:
    // What a strike that hit a unit does, by the attack that made it.
    void OnStrikeHit();
    // At the continuation frame: the next strike after a hit, else the end.
    void ContinueFlurry();
};
