#pragma once
// The sun sprite sinks out of the sky at night and rises again by day, at 400
// units a second; an instant move leaves it one unit short, which the next
// frame closes.

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

class SunController : public engine::Behaviour {
    KAVOX_COMPONENT(SunController, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sunSprite;
    float yOffset = 0.0f;
    float targetYOffset = 0.0f;
    float sunSpeed = 400.0f;

    static SunController* Instance();
    static void Appear(bool instant);
    static void GoAway(bool instant);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

// The duel's sun, which sinks 2 units a second in its own axes for as long as
// the duel lasts; outside the duel it takes its object away when it first runs.
class VekdownSun : public engine::Behaviour {
    KAVOX_COMPONENT(VekdownSun, engine::Behaviour)

  public:
    engine::Ref<engine::Transform> sun;

    void Start() override;
    void Update() override;
};
