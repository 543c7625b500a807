#pragma once
// The explosion chaser's look: a wide red glow about it whose alpha pulses
// with the chaser's phase (red 0.7, alpha 0.2 + 0.1 × sin(16 × phase)).

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}
class ExplosionChaser;

class ChaserGlow : public engine::Behaviour {
    KAVOX_COMPONENT(ChaserGlow, engine::Behaviour)

  public:
    engine::Ref<ExplosionChaser> chaser;
    engine::Ref<engine::SpriteSM> sprite;

    // After the chaser's own update, so the glow shows this frame's phase.
    void LateUpdate() override;
};
