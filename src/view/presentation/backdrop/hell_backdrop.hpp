#pragma once
// Hell's sky in motion: ruined buildings that rise slowly through it and start
// again below when they pass its top, and the damned (`RainingDenizen`) who
// fall through it one at a time, each fall mirrored against the last, with a
// pause of 2 to 5 s between falls; each figure flails through three frames at
// 10 a second (`AnimateDenizen`).

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
}
class ParallaxFollow;

class HellBuildingAnimation : public engine::Behaviour {
    KAVOX_COMPONENT(HellBuildingAnimation, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::Transform>> buildingsObjects;
    std::vector<float> moveSpeeds;  // one per building
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f, zOffset = 0.0f;

    void Start() override;
    void Update() override;
};

class RainingDenizen : public engine::Behaviour {
    KAVOX_COMPONENT(RainingDenizen, engine::Behaviour)

  public:
    engine::Ref<engine::Transform> denizen1, denizen2;
    engine::Ref<engine::Transform> currentlyFalling;
    float fallspeedDefault = 400.0f;
    float fallspeed = 400.0f;
    engine::Ref<ParallaxFollow> parallax;
    float cooldown = 0.0f;

    void Start() override;
    void Update() override;

  private:
    void ChooseDenizen();
};

class AnimateDenizen : public engine::Behaviour {
    KAVOX_COMPONENT(AnimateDenizen, engine::Behaviour)

  public:
    int frame = 0;
    engine::Ref<engine::SpriteSM> sprite;
    engine::Vector2 xy;
    float timer = 0.0f;

    void Start() override;
    void Update() override;
};

namespace hell_backdrop {
// Adds the rising ruins to hell's sky (a child of the level camera, `width` ×
// `height` units) and the falling damned behind the fight, drawn from
// `sortingOrder` on.
void Dress(engine::GameObject& camera, engine::GameObject& sky, float width, float height,
           int sortingOrder);
}  // namespace hell_backdrop
