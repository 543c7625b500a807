#pragma once
// Drops or droplets let fall into an emitter at a rate: the water and slime
// drips under ceilings. The caller places it and sets its rate, force and colour.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class ParticleEmitter;
}

class ParticleSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(ParticleSpawner, engine::Behaviour)

  public:
    ParticleSpawner() = default;
    // Where the drops go; without one, the level's water drips (or slime, with `slime`).
    engine::Ref<engine::ParticleEmitter> emitter;
    bool slime = false;
    float rate = 1.0f;  // particles a second
    float force = 0.0f;
    engine::Color color = engine::Color::white();

    void Update() override;

  private:
    float debt_ = 0.0f;
};
