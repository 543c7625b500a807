#pragma once
// The mosquito: a flying alien on the soldier's body. On the ground it walks
// like any soldier; once its brain grows suspicious or alerted it takes off and
// hovers between air cells, and alerted it climbs above its target, draws an
// aiming line and dives along a fixed 45-degree line toward the target's side.
// The dive ends in an acid burst on ground, ceiling, a faced wall or a unit of
// another side; a dead mosquito bursts where it lands, 0.4 s after its death.
//
// Forced flights (a trigger dropping it in from the top of the screen, a hive
// launching it) come as calls from the mosquito's owner; every peer then flies
// the same timers. The scream beside it rises while its death counter runs.

#include <memory>
#include <vector>

#include "enemies/mook.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AlienMosquitoAI;

class AlienMosquito : public Mook {
    KAVOX_COMPONENT(AlienMosquito, Mook)

  public:
    AlienMosquito();

    float deathCounter = 0.0f;
    bool flying = false, wasFlying = false, diving = false;
    engine::Vector3 divingTarget{};
    float divingLineDistance = 0.0f;
    // The aiming line: from `diveOrigin` to `diveLineEnd` while shown; the
    // cross where it met the ground.
    bool diveLineShown = false, diveCrossShown = false;
    engine::Vector3 diveLineEnd{}, diveCrossPosition{};
    float diveLineAlpha = 0.0f;
    float diveLineM = 0.0f, diveDelayDuration = 0.66f, diveLineGrowSpeed = 1.4f;
    float diveDelay = 0.66f;
    bool runningDiveLine = false;
    float diveLineFadeTime = 0.6f, diveTimeEstimate = 0.0f;
    float diveSpeed = 120.0f, diveSpeedIncrease = 120.0f, diveRiseDelay = 0.4f;
    bool exploded = false;
    float explodeRange = 40.0f, vekHarmRangeM = 0.666f;
    engine::Vector3 diveDiff{}, diveDirection{}, diveOrigin{};
    float flyingSpeed = 60.0f;
    float forcedFlyingTime = 0.0f, forcedFlyingDownwardsTime = 0.0f, forcedFlyingLeftTime = 0.0f,
          forcedFlyingRightTime = 0.0f, forcedFlyingInDirectionTime = 0.0f;
    engine::Vector3 forcedFlyingVelocity{};
    int wingFrame = 0, diveFrame = 0;
    float impaledTime = 0.0f;
    // Bursts this copy made (one at most).
    int bursts = 0;

    bool IsDiving() const { return health >= 1 && diving; }
    void StopDiving();
    void StopFlying();
    void StartFlying();

    // ---- forced flights: the owner's calls, run on every peer ----
    virtual void FlyInstant(float time);
    virtual void FlyDownwards(float time);
    virtual void FlyLeft(float time);
    virtual void FlyRight(float time);
    virtual void FlyInDirection(float time, engine::Vector3 velocity);
    // The owner sends a forced flight to every peer (itself included).
    void SendFlyInstant(float time);
    void SendFlyDownwards(float time);
    void SendFlyLeft(float time);
    void SendFlyRight(float time);
    void SendFlyInDirection(float time, engine::Vector3 velocity);

    // ---- the dive ----
    virtual void CalculateDiveMovement();
    virtual void RunDiving();
    virtual bool CanHitEnemyInDive();
    virtual bool ShowDivingFrames();
    virtual void AnimateDiving();
    virtual void ForceStartDiving();
    // Toward the side of `target`; a negative delay takes `diveDelayDuration`.
    virtual void StartDiving(engine::Vector3 target, int targetEnemyNum, float forcedDiveDelay);
    // The burst, once.
    virtual void MakeEffects();

    // ---- the controller ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void GetEnemyMovement() override;
    bool CanDisableOffGround() override { return flying && !diving; }
    void ApplyFallingGravity() override;
    void CalculateMovement() override;
    void RunAirFriction() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    using Mook::Death;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void Stop() override;
    void BackSomersault(bool forceTumble) override;
    bool UsingJetpack() const override { return flying || wasFlying; }
    bool UseNormalGroundCheck() override;
    bool IsOverLadder(float&) override { return false; }
    bool IsOverLadder(float, float&) override { return false; }
    void ChangeFrame() override;
    void AnimateActualJumpingFrames() override;
    void AnimateActualIdleFrames() override;
    void AnimateActualDeath() override;
    void AnimateFallingDeath() override;

  protected:
    AlienMosquitoAI* Brain() const;
    void RunDiveVariables();
    void RunDiveCross();
    void AddSpeedUp();
    void AddSpeedDown();
    void Burst();
    bool startedInAir_ = false;
};

// The mosquito's scream: it starts when the death counter nears its end and
// rises in volume and pitch until the burst.
class AlienMosquitoScream : public engine::Behaviour {
    KAVOX_COMPONENT(AlienMosquitoScream, engine::Behaviour)

  public:
    engine::Ref<AlienMosquito> mosquito;
    engine::Ref<engine::AudioSource> deathScreamAudio;
    std::vector<std::shared_ptr<engine::AudioClip>> screamClips;
    float pitchShiftAmount = 1.0f;
    bool loop = false;

    void Awake() override;
    void Update() override;
};
