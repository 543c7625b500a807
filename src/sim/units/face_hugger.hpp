#pragma once
// The small alien that crouches, leaps at a face and clings there. It is a
// climber, so it also waits on ceilings and crawls along walls. Its host dies
// 2 s after it takes hold unless it flexes; a hugger that lays eggs stays on the
// corpse until the alien inside bursts out. Killed before it is done, it lets
// go and the host recovers. Let go, it dies (or, when it does not die after
// laying, leaps off).

#include "enemies/aliens/alien_climber.hpp"

class AlienFaceHugger : public AlienClimber {
    KAVOX_COMPONENT(AlienFaceHugger, AlienClimber)

  public:
    engine::Vector2 targetOffset{};
    bool connectedToFace = false;
    float alienHandYSpeedDrag = 8.0f;
    float ignoreLargeObjectLayerTime = 0.0f;
    engine::Ref<TestMarvadiAnim> inseminatedUnit;
    float originalZoffset = 0.0f;
    int lastFlyingFrame = -1;
    bool chargingSpecial = false;
    float specialHitDelay = 0.0f;
    // The host carries eggs after the hold (a chest burst follows).
    bool layEggsInsideVeks = true;
    bool dieAfterInsemination = true;
    float attackJumpXSpeed = 320.0f, attackJumpYSpeed = 140.0f;
    float chargeUpHoldFrameDuration = 0.25f;
    bool started = false;
    bool insemenationCompleted = false;
    // The clinging animation's frame (-1 while free).
    int faceHuggingFrame = -1;
    // Contacts this copy found (every peer counts its own).
    int facesCaught = 0;

    // Thrown in the leap pose (by an egg, a spawner or a hero).
    void Launch(float xI_, float yI_);
    // Every peer, from the hugger's owner: it has caught a face.
    void ConnectToFaceRPC();
    // Lets go of its host: it dies, or leaps off.
    void DisconnectFaceHugger();
    void SetFaceHuggingFrame(int frame);
    void SetFaceHuggingDeathFrame(int frame);

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void CreateGibEffects(DamageType damageType, float xI_, float yI_) override;
    void Start() override;
    void Update() override;
    void PlaySpecialSound(float volume) override;
    void PlayGreetingSound() override;
    void PlayConfusedSound() override;
    void UseSpecial() override;
    void AnimateSpecial() override;
    void AnimateActualJumpingFrames() override;
    void AnimateImpaled() override;
    void PlayJumpSound() override;
    void Jump(bool wallJump) override;
    void RunFiring() override;
    void ApplyFallingGravity() override;
    void Land() override;
    void CheckInput() override;
    void GetEnemyMovement() override;
    void PressSpecial() override;
    void FallDamage(float yI_) override;
    void SetBackFlyingFrame(float xF, float yF) override;
    void AnimateWallClimbTransition() override;

  private:
    // The contact test: a face within the box takes the hugger.
    void TryFace(float xRange, float yRange);
    bool connectSent_ = false;
};
