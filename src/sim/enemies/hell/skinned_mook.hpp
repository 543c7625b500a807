#pragma once
// The skinned mook: the flayed soldier of the hell levels. In other levels he
// is only a corpse. In hell he lives: he shambles at the heroes and, meeting
// one face to face, jumps onto his back and rides there, bobbing as the hero
// runs, until he is hurt (then he dies), the hero dies (he drops off with the
// hero's speed) or he is thrown. He has no gun.
//
// The ride is the hero's peer's to decide: the peer that controls the hero
// sends `JumpOnBack` to everyone, and a call naming a hero its sender does not
// own is refused; every peer then links the rider and the hero alike.

#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook.hpp"

class SkinnedMook : public Mook {
    KAVOX_COMPONENT(SkinnedMook, Mook)

  public:
    SkinnedMook() = default;

    float onBackMurmurTime = 0.0f;
    bool onBackOfOnGround = false;
    bool hanging = false;
    float bloodDelay = 0.0f;
    int testOffset = 1;
    // Times this copy's start step ran (once: the soldier's start twice over
    // would register and seed him twice).
    int startsRun = 0;

    // Every peer: he rides `hero` (the hero's peer sends it).
    void JumpOnBack(TestMarvadiAnim* hero);
    // The remote form: refused unless the sender controls the hero.
    void JumpOnBackFromPeer(engine::Object* hero);
    void RunJumpOnBack();
    // Off the hero's back, if on it.
    void GetOffBack();
    TestMarvadiAnim* Ridden() const;

    void Start() override;
    void Update() override;
    void UseFire() override {}
    void DamageSelfOnMookCollision() override {}
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void ThrowMook(bool thrownByVelkis, int throwingPlayerNum) override;
    void AnimateRunning() override;
};

// His brain: he shambles one cell at a time at the hero he is after and never
// forgets him once alerted.
class SkinlessMookAI : public MookTrooperAI {
    KAVOX_COMPONENT(SkinlessMookAI, MookTrooperAI)

  public:
    void DoAlertedThink() override;
    void ForgetPlayer() override;
    void TryForgetPlayer(int deadPayerNum) override;
    void HearSound(float alertX, float alertY) override;
};
