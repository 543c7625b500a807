#pragma once
// The lost soul: a burning flying skull on the mosquito's flight. It hovers
// trailing flames, and its dive homes: it turns toward its target's current
// place ten times a second, wobbling, faster and faster, and bites what it
// touches before it bursts. A return zone of another side catches it, holds it
// a moment and throws it back, blinded and belonging to nobody. On the ground
// it dies 0.4 s after it comes to rest there idle or dead.
//
// A target that dies or hides while the soul homes on it leaves the soul
// flying on to where it last saw it.

#include <memory>
#include <vector>

#include "enemies/aliens/alien_mosquito.hpp"

class ProjectileReturnZone;

class HellLostSoul : public AlienMosquito {
    KAVOX_COMPONENT(HellLostSoul, AlienMosquito)

  public:
    HellLostSoul();

    float fireAnimDelay = 0.0f;
    int seenEnemyNum = -1;
    float seekCounter = 0.0f, targetAngle = 0.0f, currentAngle = 0.0f;
    float seekTurningSpeedM = 4.0f, seekSpeedCurrent = 0.0f;
    float sinCounter = 0.0f, sinWobbleRadian = 1.0f, sinM = 0.0f, sinWobbleSpeed = 1.0f;
    engine::Vector2 lastDivingFire{};
    float onGroundTime = 0.0f;
    float diveSpeedMax = 400.0f, diveSpeedStart = 100.0f;
    bool dontDamageHeros = false;
    bool reversing = false;
    engine::Ref<ProjectileReturnZone> returnZone;
    float heldDelay = 0.0f, reverseXI = 0.0f, reverseYI = 0.0f, unHoldDelay = 0.0f;
    // Flames this copy emitted (the trail's count, for the looks' checks).
    int flamesMade = 0;

    float GetDiveSpeedM() const {
        return (diveSpeed - diveSpeedStart) / (diveSpeedMax - diveSpeedStart);
    }
    void SetFriendlyExplosion() { dontDamageHeros = true; }

    void Start() override;
    void Update() override;
    void GetEnemyMovement() override;
    using Mook::Panic;
    void Panic(int direction, float time, bool forgetPlayer) override;
    void ForceStartDiving() override;
    void StartDiving(engine::Vector3 target, int targetEnemyNum, float forcedDiveDelay) override;
    void FlyInDirection(float time, engine::Vector3 velocity) override;
    void CalculateDiveMovement() override;
    bool CanHitEnemyInDive() override;
    void AnimateDiving() override;
    bool ShowDivingFrames() override;
    void Blind() override;
    void Blind(float time) override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void MakeEffects() override;
    using Mook::PlaySpecialSound;
    void PlaySpecialSound(float volume) override;

  protected:
    // Turns toward the target's place now (the tracked player's, while known).
    void ReAim();
    void InitialCalculation();
    void RunFireTrail();
};

// The scream beside a lost soul: it sounds while the skull dives, higher and
// louder the faster it goes.
class LostSoulScream : public engine::Behaviour {
    KAVOX_COMPONENT(LostSoulScream, engine::Behaviour)

  public:
    engine::Ref<HellLostSoul> lostSoul;
    engine::Ref<engine::AudioSource> deathScreamAudio;
    std::vector<std::shared_ptr<engine::AudioClip>> screamClips;
    float startingPitch = 0.5f, pitchShiftAmount = 1.0f;
    float startingVolume = 0.1f, volumeIncrease = 0.1f;
    bool loop = true;

    void Awake() override;
    void Update() override;
};
