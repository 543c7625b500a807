#pragma once
// The particle emitter: particles are put in one at a time by code (or a few a
// second while `emit` is on) with their own position, speed, size, energy and
// colour, and the emitter moves them, ages them and draws them. Its size and
// energy ranges are there for the callers that draw a particle's values.
//
// A component that moves the particles itself (reading them, changing them and
// giving them back every frame) switches `simulates` off; the emitter then only
// drops the particles whose energy ran out.

#include <vector>

#include "engine/particles/particle_set.hpp"

namespace engine {

class ParticleEmitter : public ParticleSet {
    KAVOX_COMPONENT(ParticleEmitter, ParticleSet)

  public:
    ParticleEmitter() = default;

    // Ranges for callers and for the emitter's own emission.
    float minSize = 1.0f, maxSize = 1.0f;
    float minEnergy = 1.0f, maxEnergy = 1.0f;
    // Continuous emission: `emit` on, between minEmission and maxEmission particles
    // a second, in a box of `ellipsoid` half-sizes around the object, with
    // `worldVelocity` plus up to `rndVelocity` on each axis.
    bool emit = false;
    float minEmission = 0.0f, maxEmission = 0.0f;
    Vector3 ellipsoid;
    Vector3 worldVelocity;
    Vector3 rndVelocity;
    // Motion: acceleration, the share of the speed kept each second, and the
    // relative change of size each second.
    Vector3 force;
    float damping = 1.0f;
    float sizeGrow = 0.0f;
    bool simulates = true;

    // One particle as given; false when the emitter is full.
    bool Emit(Vector3 position, Vector3 velocity, float size, float energy, Color color);
    bool Emit(Vector3 position, Vector3 velocity, float size, float energy, Color color,
              float rotation, float angularVelocity);
    // `count` particles of the emitter's own ranges and box.
    void Emit(int count);

  protected:
    void Update() override;

  private:
    void EmitOwn();
    float emissionDebt_ = 0.0f;
};

}  // namespace engine
