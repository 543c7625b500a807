#pragma once
// Heat haze over hell: bands of hot air that rise from the bottom of the view,
// waver sideways and shimmer, drawn over the picture. The game has no pass
// that bends the finished picture, so the haze is laid over it as faint,
// additive, wavering bands. Like every post effect it is left out while the
// post-effects level is below 1 (`PostFXCheck`).

#include <vector>

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

// Removes its object for the scene when the post-effects level is below
// `requiredLevel`.
class PostFXCheck : public engine::Behaviour {
    KAVOX_COMPONENT(PostFXCheck, engine::Behaviour)

  public:
    int requiredLevel = 1;
    void Start() override;
};

class HeatHaze : public engine::Behaviour {
    KAVOX_COMPONENT(HeatHaze, engine::Behaviour)

  public:
    struct Band {
        engine::Ref<engine::SpriteSM> sprite;
        float phase = 0.0f;   // of its sideways waver, radians
        float height = 0.0f;  // 0 at the bottom of the view .. 1 at its top
    };
    std::vector<Band> bands;
    float riseSpeed = 0.08f;  // view heights a second
    float waver = 6.0f;       // units each side
    float waverSpeed = 2.3f;  // radians a second
    float maxAlpha = 0.3f;
    float viewWidth = 700.0f, viewHeight = 400.0f;

    void Update() override;
    // The strength of a band at `height`: nothing at the bottom edge and above
    // the lower half, strongest a quarter of the way up.
    static float Strength(float height);
};

namespace heat_haze {
// Puts the haze on a level's camera.
void Dress(engine::GameObject& camera);
}  // namespace heat_haze
