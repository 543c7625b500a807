#pragma once
// The skinned mook: the flayed soldier of the hell levels. In other levels he
// is only a corpse. In hell he lives: he shambles at the heroes and, meeting
// one face to face, jumps onto his back and rides there, bobbing as the hero
// runs, until he is hurt (then he dies), the hero dies (he drops off with the
// hero's speed) or he is thrown. He has no gun. Placed with open air under
// him he is strung up on a rope from the block above and twitches there; one
// flagged `hanging` swings from a rope of his own, doing nothing else. Running,
// he smears blood on the blocks he crosses, and a head shot may leave him
// running headless a moment before he drops.
//
// The ride is the hero's peer's to decide: the peer that controls the hero
// tells the others by `JumpOnBack`, and a call naming a hero its sender does
// not own is refused; every peer, the hero's own too, then links the rider and
// the hero on one frame, the decision delay after the hero's peer decided.

#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook.hpp"

class SkinnedMook : public Mook {
    KAVOX_COMPONENT(SkinnedMook, Mook)

  public:
    SkinnedMook() = default;

    // The template of one who swings alive from a rope of his own.
    static constexpr const char* kHangingTemplate = "Hell Hanging Skinned Mook";

    float onBackMurmurTime = 0.0f;
    bool onBackOfOnGround = false;
    bool hanging = false;
    float bloodDelay = 0.0f;
    int testOffset = 1;
    // His body once the head is off.
    std::shared_ptr<engine::Material> decapitatedMaterial;
    // The scream being played, if any.
    engine::Ref<engine::AudioSource> screamSource;
    // Twitch loops of the rope animations, 0..5.
    int loopCount = 0;
    // The pauses between his twitches on a rope: a stream of his looks, seeded
    // like his own from the level's seed and his network id, so that every
    // peer shows him twitching alike and the draws leave his own stream (his
    // beheading's) alone.
    engine::SeededStream twitchRandom{0};
    // Times this copy's start step ran (once: the soldier's start twice over
    // would register and seed him twice).
    int startsRun = 0;

    // Every peer: he rides `hero` (the hero's peer decides it).
    void JumpOnBack(TestMarvadiAnim* hero);
    // The remote form "JumpOnBack": he rides `hero` at the moment `at` on the
    // clock of his owner (a second ahead at most); refused unless the sender
    // controls the hero, with a moment that is not a number, or while another
    // ride waits on him.
    void JumpOnBackFromPeer(engine::Object* hero, double at);
    void RunJumpOnBack();
    // Off the hero's back, if on it.
    void GetOffBack();
    TestMarvadiAnim* Ridden() const;
    // Off any rope and off any hero's back.
    void StopAllHangingStuff();
    void AnimateHangingFromRope();

    void Start() override;
    void Update() override;
    void UseFire() override {}
    void DamageSelfOnMookCollision() override {}
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void Panic(bool forgetPlayer) override;
    void Panic(float time, bool forgetPlayer) override;
    void Panic(int direction, float time, bool forgetPlayer) override;
    void RunMovement() override;
    void FallDamage(float landingYI) override;
    void ReduceDeathTimer(int playerNum, float newTime) override;
    void ThrowMook(bool thrownByVelkis, int throwingPlayerNum) override;
    void PlaySpecialSound(float volume) override;
    void PlaySpecialAttackSound(float volume) override;
    void PlayGreetingSound() override;
    void PlayConfusedSound() override;
    BloodColor GetFootPoofColor() override { return BloodColor::Red; }
    void AnimateIdle() override;
    void AnimateDeath() override;
    void AnimateJumping() override;
    void AnimateRunning() override;
    void AnimateStrungUpFrames() override;

  private:
    // A ride the hero's peer decided waits for its moment here.
    bool rideWaits_ = false;
    void RunBloodTrail();
    void DieAsScenery();
    void StopScream();
};

// His brain: he shambles one cell at a time at the hero he is after and never
// forgets him once alerted.
class SkinlessMookAI : public MookTrooperAI {
    KAVOX_COMPONENT(SkinlessMookAI, MookTrooperAI)

  public:
    void DoAlertedThink() override;
    void DoIdleThink() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void Blind() override;
    void ForgetPlayer() override;
    void TryForgetPlayer(int deadPayerNum) override;
    void HearSound(float alertX, float alertY) override;
};
