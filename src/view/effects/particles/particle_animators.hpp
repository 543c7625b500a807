#pragma once
// What sprayed particles do once out: components on the emitters that read the
// particles each frame, move them and give them back. The collision animator
// moves every particle itself (drag, gravity, quicksand, jitter, splits),
// collides it with the terrain by rays, bounces it, stains what it hits and
// splashes, fades and shrinks it and trails blood or dust behind it; many
// particles are advanced in turns. A follow animator shows a followed emitter's
// particles again a little behind and smaller; a vapour-trail animator keeps
// releasing slowed copies of them; the wind drives a shared gusting force.

#include <array>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "units/unit_enums.hpp"

class ParticleAnimatorCustom : public engine::Behaviour {
    KAVOX_COMPONENT(ParticleAnimatorCustom, engine::Behaviour)

  public:
    ParticleAnimatorCustom() = default;
    std::vector<engine::Particle> particles;
    bool hasParticles = false;

    // The last array this animator made or read (read from the emitter once when none).
    std::vector<engine::Particle>& GetParticles();
};

class ParticleCollisionAnimator : public ParticleAnimatorCustom {
    KAVOX_COMPONENT(ParticleCollisionAnimator, ParticleAnimatorCustom)

  public:
    ParticleCollisionAnimator() = default;
    std::vector<int> _particleTimesliceThresholds{480};
    engine::Ref<engine::ParticleEmitter> emitter;
    int particleCount = 0;
    int groundLayer = 0;
    bool createSplashParticles = true;
    bool createSplashParticlesAndDie = false;
    bool DestroyParticlesOutsideOfFluid = false;
    bool collidesWithGround = true;
    bool leavesDecals = true;
    float minEnergyDecal = 0.4f;
    float collisionEnergyLoss = 0.1f;
    float collisionSpeedM = 0.35f;
    float gravity = 20.0f;
    int decalEffectSize = 4;
    float growSizeM = -0.5f;
    float dampeningM = 2.0f;
    bool randomMotion = false;
    float randomMotionM = 1.0f;
    bool splits = false;
    bool linearFade = false;
    bool fadeColor = false;
    bool fadeSize = false;
    bool trailBlood = false;
    bool trailDust = false;
    float lastBloodTrailTime = 0.0f;
    float bloodTrailFrequency = 0.0316f;
    bool bledTrail = false;
    bool resetParticleAngleOnCollision = false;
    float particleEnergyLossM = 1.0f;
    int _timesliceCounter = 0;
    float _avgSpeed = 0.0f;
    BloodColor color = BloodColor::Red;
    bool cheapCollision = false;

    void Start() override;
    void Update() override;

  private:
    void ParticleStep(engine::Particle& p, float dt, float f);
};

class ParticleFollowAnimator : public ParticleAnimatorCustom {
    KAVOX_COMPONENT(ParticleFollowAnimator, ParticleAnimatorCustom)

  public:
    ParticleFollowAnimator() = default;
    float followDist = 2.0f;
    float followSizeM = 0.5f;
    engine::Ref<engine::ParticleEmitter> followingParticles;
    engine::Ref<engine::ParticleEmitter> emitter;
    engine::Ref<ParticleAnimatorCustom> followingParticlesAnimator;

    void Start() override;
    void LateUpdate() override;
};

class ParticleVapourTrailFollowAnimator : public engine::Behaviour {
    KAVOX_COMPONENT(ParticleVapourTrailFollowAnimator, engine::Behaviour)

  public:
    ParticleVapourTrailFollowAnimator() = default;
    float particleVapourCounter = 0.0f;
    float followDist = 2.0f;
    float size = 1.0f;
    engine::Ref<engine::ParticleEmitter> followingParticles;
    engine::Ref<engine::ParticleEmitter> emitter;
    std::vector<engine::Particle> particles;
    engine::Ref<ParticleAnimatorCustom> emitterAnimator;

    void Start() override;
    void LateUpdate() override;

  private:
    void Release(const std::vector<engine::Particle>& from, float speedM);
};

class ParticlesWind : public engine::Behaviour {
    KAVOX_COMPONENT(ParticlesWind, engine::Behaviour)

  public:
    ParticlesWind() = default;
    float windCounter = 0.0f;
    engine::Vector3 particlesForce{0, 1, 0};
    engine::Ref<engine::ParticleEmitter> pA;
    bool controller = false;
    // The gusts' own draws, a stream of the level's looks: the shared effects
    // draws (which blood and debris take too) stay as they were.
    engine::SeededStream gusts{0};

    static engine::Vector3& currentParticlesForce();
    static bool& hasController();

    void Awake() override;
    void Start() override;
    void Update() override;
};
