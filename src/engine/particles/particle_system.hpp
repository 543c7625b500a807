#pragma once
// The particle system: a timed emitter that plays by itself. Once playing it
// waits its start delay, then for `duration` seconds emits at a rate and in
// bursts from a circle around its object, each particle with a lifetime, speed,
// size, rotation and colour drawn from its ranges; particles fall by `gravity`,
// slow by `damping` and change size and colour over their life. A system that is
// not looping stops emitting at the end of its duration, and with
// `destroyWhenDone` its object goes once it and every system below it have no
// particles left.
//
// Emit(count) and Emit(params) add particles at once, the latter with some
// values given instead of drawn.

#include <optional>
#include <vector>

#include "engine/particles/particle_set.hpp"

namespace engine {

struct ParticleBurst {
    float time = 0.0f;
    int minCount = 1;
    int maxCount = 1;
};

struct ParticleEmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color> startColor;
};

class ParticleSystem : public ParticleSet {
    KAVOX_COMPONENT(ParticleSystem, ParticleSet)

  public:
    ParticleSystem() = default;

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float minStartLifetime = 1.0f, maxStartLifetime = 1.0f;
    float startLifetimeMultiplier = 1.0f;
    float minStartSpeed = 0.0f, maxStartSpeed = 0.0f;
    float minStartSize = 1.0f, maxStartSize = 1.0f;
    float minStartRotation = 0.0f, maxStartRotation = 0.0f;  // degrees
    float minAngularVelocity = 0.0f, maxAngularVelocity = 0.0f;
    Color startColorA = Color::white(), startColorB = Color::white();
    Vector3 gravity;
    float damping = 1.0f;  // share of the speed kept each second
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    // Particles start within this radius and fly out from the centre over this arc
    // (degrees, starting at `shapeAngle`, counter-clockwise from +x).
    float shapeRadius = 0.0f;
    float shapeArc = 360.0f;
    float shapeAngle = 0.0f;
    bool destroyWhenDone = false;

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear() { ClearParticles(); }
    bool isPlaying() const { return playing_; }
    // Playing, or particles still out; with children, any system below as well.
    bool IsAlive(bool withChildren = true) const;
    // Seconds since the delay ran out.
    float time() const { return time_; }

    void Emit(int count);
    void Emit(const ParticleEmitParams& params, int count = 1);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Spawn(const ParticleEmitParams* params);
    bool playing_ = false;
    float delayElapsed_ = 0.0f;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    std::vector<bool> burstDone_;
};

}  // namespace engine
