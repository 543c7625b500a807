#pragma once
// A lens flare that sweeps to and fro along its local x about where it first
// ran, `speed` units a second, turning once it is `distance` from there: it is
// clearest at its start (at most 0.3 opaque) and gone at the turns.

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

class LightFlare : public engine::Behaviour {
    KAVOX_COMPONENT(LightFlare, engine::Behaviour)

  public:
    int Direction = 1;
    float speed = 150.0f;
    float distance = 256.0f;
    float startX = 0.0f;
    // The flare's own sprite (its colour is its material's tint).
    engine::Ref<engine::SpriteSM> sprite;

    // The alpha at `d` units from the start: 1.5 × min((1 − d / distance)², 0.2).
    float AlphaAt(float d) const;

    void Start() override;
    void Update() override;
};
