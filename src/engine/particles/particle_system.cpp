/*
 * Runs a timed emission and the motion of the particles it puts out. Play resets the clocks; each
 * Update then waits out the delay, spawns by rate and by bursts, and ends or restarts the round at
 * its duration. After that the same Update ages and moves the live particles, whether or not the
 * system still plays, and drops the spent ones. Spawn is the one place where a particle gets its
 * values, for timed and direct emission alike.
 */
#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"

namespace engine {

KAVOX_REGISTER(ParticleSystem) {
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Property("startDelay", &ParticleSystem::startDelay);
}

namespace {
constexpr float kDegToRad = 0.017453292f;
float Between(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void ParticleSystem::Awake() {
    // The base seeds the stream that Spawn draws from, so it goes first.
    ParticleSet::Awake();
    if (playOnAwake) Play();
}

// Starts over from the delay, also when already playing; particles still out are left alone.
void ParticleSystem::Play() {
    playing_ = true;
    delayElapsed_ = 0.0f;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
    burstDone_.assign(bursts.size(), false);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (s != this && (s->playing_ || !s->particles_.empty())) return true;
    return false;
}

// A given value replaces its draw, so it also shifts the stream for the draws after it. The
// lifetime multiplier applies to drawn lifetimes only.
void ParticleSystem::Spawn(const ParticleEmitParams* params) {
    Particle p;
    const float angle = (shapeAngle + Random01() * shapeArc) * kDegToRad;
    const Vector3 dir{std::cos(angle), std::sin(angle), 0.0f};
    const Vector3 origin = transform().position();
    // Position and speed share one direction, which makes particles fly straight out from the
    // centre.
    p.position =
        params && params->position ? *params->position : origin + dir * (shapeRadius * Random01());
    p.velocity = params && params->velocity
                     ? *params->velocity
                     : dir * Between(minStartSpeed, maxStartSpeed, Random01());
    p.size = params && params->startSize ? *params->startSize
                                         : Between(minStartSize, maxStartSize, Random01());
    const float life =
        params && params->startLifetime
            ? *params->startLifetime
            : Between(minStartLifetime, maxStartLifetime, Random01()) * startLifetimeMultiplier;
    p.energy = p.startEnergy = life;
    p.rotation = Between(minStartRotation, maxStartRotation, Random01());
    p.angularVelocity = Between(minAngularVelocity, maxAngularVelocity, Random01());
    p.color = params && params->startColor ? *params->startColor
                                           : Color::Lerp(startColorA, startColorB, Random01());
    if (randomFrame) p.frame = RandomFrame();
    // A full set or a lifetime of 0 or less drops the particle silently.
    Add(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(nullptr);
}

void ParticleSystem::Emit(const ParticleEmitParams& params, int count) {
    for (int i = 0; i < count; ++i) Spawn(&params);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (playing_) {
        // The update that completes the delay does not emit yet; emission begins with the next
        // one.
        if (delayElapsed_ < startDelay) {
            delayElapsed_ += dt;
        } else {
            time_ += dt;
            if (rateOverTime > 0.0f) {
                // The fraction carries over: 24 a second at a dt of 0.0625 owes 1.5, so one spawns
                // now and, with 0.5 kept, two the next time.
                emissionDebt_ += rateOverTime * dt;
                while (emissionDebt_ >= 1.0f) {
                    emissionDebt_ -= 1.0f;
                    Spawn(nullptr);
                }
            }
            for (std::size_t i = 0; i < bursts.size(); ++i) {
                if (burstDone_[i] || bursts[i].time > time_) continue;
                burstDone_[i] = true;
                const int spread = std::max(0, bursts[i].maxCount - bursts[i].minCount);
                // Counts of 3 to 5 give a spread of 2 and 3 plus 0 to 2. The draw can round up to
                // 1.0 as a float, which would give 6, hence the cap on the next line.
                const int n = bursts[i].minCount +
                              static_cast<int>(Random01() * static_cast<float>(spread + 1));
                Emit(std::min(n, bursts[i].minCount + spread));
            }
            // Checked after the bursts, so one timed exactly at the duration still fires. A loop
            // restarts at 0 and drops the overshoot.
            if (time_ >= duration) {
                if (looping) {
                    time_ = 0.0f;
                    burstDone_.assign(bursts.size(), false);
                } else {
                    playing_ = false;
                }
            }
        }
    }
    if (dt > 0.0f) {
        // Raising to the power dt makes the slowdown independent of the frame rate: damping 0.25
        // over half a second keeps 0.5.
        const float keep = damping >= 1.0f ? 1.0f : std::pow(std::max(damping, 0.0f), dt);
        for (Particle& p : particles_) {
            p.energy -= dt;
            p.position += p.velocity * dt;
            p.velocity += gravity * dt;
            if (keep != 1.0f) p.velocity *= keep;
            p.rotation += p.angularVelocity * dt;
        }
    }
    RemoveDead();
    // Comes after RemoveDead, so particles that ran out in this update no longer hold the object.
    if (destroyWhenDone && !IsAlive(true)) Engine::Current().Destroy(gameObject());
}

}  // namespace engine
