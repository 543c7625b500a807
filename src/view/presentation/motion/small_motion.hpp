#pragma once
// Small behaviours that decoration and props carry to move, turn, fade or hide
// themselves. Each peer runs its own: nothing here is saved or sent. Whether a
// point is on screen is asked of the level's camera; without one nothing
// counts as on screen (a decoration with no camera to see it does not act as
// if seen).

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
}

namespace small_motion {
// On screen, widened by `buffer` on each side; false without a camera.
bool OnScreen(engine::Vector3 p, float xBuffer, float yBuffer);
}  // namespace small_motion

// Flickers the alpha of its sprite: smooth fades toward a bright or a dim
// target, or hard blinks between `maxAlpha` and `minAlpha`.
class AlphaFlicker : public engine::Behaviour {
    KAVOX_COMPONENT(AlphaFlicker, engine::Behaviour)

  public:
    float counter = 0.0f;
    float flickerRate = 0.1f;
    float maxAlpha = 0.5f, minAlpha = 0.05f;
    int count = 0;
    engine::Ref<engine::SpriteSM> sprite;
    bool newFlicker = true;
    float to = 1.0f, from = 0.0f;
    float flickerSpeed = 12.0f;
    float variance = 0.25f;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply(float alpha);
};

// Hops its object 3 units up for a tenth of pi seconds, then rests until the
// cycle of six tenths of pi ends.
class Bob : public engine::Behaviour {
    KAVOX_COMPONENT(Bob, engine::Behaviour)

  public:
    float theta = 0.0f, offset = 0.0f;
    void Update() override;
};

// Rolls with its horizontal motion: 4 degrees a unit, times `rotationM`.
class Wheel : public engine::Behaviour {
    KAVOX_COMPONENT(Wheel, engine::Behaviour)

  public:
    float rotationM = 1.0f;
    float prevX = 0.0f;
    void OnEnable() override;
    void Update() override;
};

// Turns to face the nearest player's hero while it is on screen and near.
class LookAtPLayerFlipX : public engine::Behaviour {
    KAVOX_COMPONENT(LookAtPLayerFlipX, engine::Behaviour)

  public:
    float xRange = 80.0f, yRange = 32.0f;
    float checkCounter = 0.0f;
    void OnEnable() override;
    void Update() override;
};

// Hides its child objects while a player's hero is near.
class HideChildrenWhenVekNearby : public engine::Behaviour {
    KAVOX_COMPONENT(HideChildrenWhenVekNearby, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::GameObject>> children;
    float counter = 0.0f;
    bool isFaded = false;  // the visibility last given to the children (true: shown)
    float xRange = 128.0f, yRange = 64.0f;
    float xOffset = 16.0f, yOffset = 16.0f;
    void Update() override;
};
