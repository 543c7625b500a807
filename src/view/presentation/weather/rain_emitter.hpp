#pragma once
// One layer of rain: drops fall from a strip above the view at a rate between
// the minimum and maximum emission while it emits. The weather controller says
// which layers emit and how strongly.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class ParticleSystem;
}

class RainEmitter : public engine::Behaviour {
    KAVOX_COMPONENT(RainEmitter, engine::Behaviour)

  public:
    bool emit = false;
    float minEmission = 0.0f, maxEmission = 0.0f;  // drops a second
    engine::Vector3 worldVelocity{0, -420, 0};
    engine::Vector3 force{0, 0, 0};         // the drops' animator's constant push
    float width = 700.0f;                   // of the strip the drops start on
    engine::Ref<engine::Transform> follow;  // the strip keeps above it

    // Slants the rain: the drops start at `velocity` and are pushed by `push`
    // (the system's constant pull) from then on.
    void Slant(engine::Vector3 push, engine::Vector3 velocity);

    // Drops started since the level began (what a headless run can count).
    int Emitted() const { return emitted_; }
    void Update() override;

  private:
    float due_ = 0.0f;
    int emitted_ = 0;
};
