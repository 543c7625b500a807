#pragma once
// The melter: a small climbing alien that kills by bursting. It rolls itself
// into a ball, rolls at its enemy and bursts in a spray of acid that eats the
// ground and dissolves the units near it. Killed, it does not simply fall: it
// bursts a moment later where it lies (0.4 s; 1.4 s when a hero threw it). Its
// owner decides the burst and tells the other peers where; in network play the
// owner and every copy burst at the same moment, a short wait after the owner
// decided.

#include <memory>
#include <vector>

#include "enemies/aliens/alien_climber.hpp"
#include "net/ids.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AlienMelterAI;

class AlienMelter : public AlienClimber {
    KAVOX_COMPONENT(AlienMelter, AlienClimber)

  public:
    // The player number of a burst that spares the heroes (or a gibbed one).
    static constexpr int kFriendlyBurst = 10;

    bool exploded = false;
    float explodeRange = 40.0f;
    int rollingFrame = 0;
    float deathCounter = 0.0f;
    int rollingFrameSoundFrequency = 5;
    float rollingVolume = 0.07f;
    float vekHarmRangeM = 0.666f;
    bool dontDamageHeros = false;
    bool rollingIntoBall = false;
    bool started = false;

    // The owner decides the burst, once only, and tells the other peers; it
    // bursts when the moment it set has come (at once offline).
    virtual void MakeEffects();
    // The other peers' side: the owner's burst at its place and side, at the
    // moment the owner bursts. Taken only from the melter's owner.
    void MakeEffectsRPC(float x_, float y_, int burstPlayerNum);
    // A burst decided but not yet come.
    bool BurstPending() const { return burstPending_; }

    bool CanClimb() const override {
        return !usingSpecial4 && health >= 1 && climbStunTime <= 0.0f;
    }
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void BackSomersault(bool forceTumble) override;
    void SetFriendlyExplosion() override;
    void Start() override;
    void Update() override;
    void UseFire() override;
    void StartFiring() override;
    void RunFiring() override;
    void Land() override;
    void Jump(bool wallJump) override;
    void GetEnemyMovement() override;
    void FallDamage(float yI_) override;
    void ThrowMook(bool thrownByVelkis, int throwingPlayerNum) override;
    void AnimateIdle() override;
    void AnimateRunning() override;
    void AnimateActualJumpingFrames() override;
    void AnimateActualDeath() override;
    MookType GetMookType() override { return MookType::Dog; }

  private:
    AlienMelterAI* MelterBrain() const;
    // The owner bursts; the others wait for its word.
    void BurstIfMine();
    // Bursts once the decided moment has come.
    void BurstWhenDue();
    // The burst itself, on every peer alike.
    void Burst();
    bool Rolling() const { return usingSpecial4 || deathCounter > 0.0f; }
    bool DrawRollingBall();
    float rollUpTime_ = 0.0f;
    bool burstPending_ = false;
    double burstAt_ = 0.0;
    PID burstClock_;
    float burstX_ = 0.0f, burstY_ = 0.0f;
    int burstPlayer_ = 0;
};

// The melter's death scream, a sound on the same object: it starts when less
// than one playing of the clip is left before the burst (the brain's fuse or
// the death counter, whichever is shorter), swells, and its pitch rises so
// that it ends with the burst. Only a look: each peer times its own.
class AlienMelterScream : public engine::Behaviour {
    KAVOX_COMPONENT(AlienMelterScream, engine::Behaviour)

  public:
    engine::Ref<AlienMelter> melter;
    engine::Ref<AlienMelterAI> melterAI;
    engine::Ref<engine::AudioSource> deathScreamAudio;
    std::vector<std::shared_ptr<engine::AudioClip>> screamClips;
    float pitchShiftAmount = 1.0f;

    void Awake() override;
    void Update() override;
};
