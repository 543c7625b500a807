#pragma once
// Sivane, the sword heroine of the exploding heart: the sword's slash and its
// directional attacks (a slower forward lunge), a wider guard while she
// attacks, and her special, the palm strike. She lunges for a few frames; the
// first enemy she touches takes a crushing blow and, 0.7 s later, bursts from
// the inside (the heart, see exploding_heart_count_down.hpp). A strike that
// finds nobody costs nothing but leaves her slowed for 1.5 s. Her melee is a
// knife that throws when a thrown knife is hers, and cuts with the hero
// base's knife until then.

#include "heroes/roster/rukhan.hpp"

class Sivane : public Rukhan {
    KAVOX_COMPONENT(Sivane, Rukhan)

  public:
    int punchHoldFrames = 0;
    bool hasHitSpecial = true;
    float specialDelay = 0.0f;
    float lastPressedFireTime = -10.0f;
    bool knifeThrown = false;

    void Awake() override;
    void Update() override;
    bool IsBusyAttacking();
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void StartFiring() override;
    void AnimateAttackForwards() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void AnimateActualNewRunningFrames() override;
    void CreateFaderTrailInstance() override;
    // Her own sheet and voice, and none of Rukhan's hugger guard or the
    // strikes his attacks make on landing and at the ceiling.
    void SetGunPosition(float xOffset, float yOffset) override;
    void AnimateZipline() override;
    using Rukhan::PlayAttackSound;
    void PlayAttackSound() override;
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override;
    void Land() override;
    void HitCeiling(const GridProbe::Hit& ceilingHit) override;

    // ---- the palm strike ----
    void PressSpecial() override;
    void AnimateSpecial() override;
    void RunMovement() override;
    void UseSpecial() override;

    // ---- the knife melee ----
    void StartCustomMelee() override;
    void AnimateCustomMelee() override;
    void ThrowKnife();
};
