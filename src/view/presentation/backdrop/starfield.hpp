#pragma once
// Stars in a night sky. A twinkling star stays hidden for 2 to 3.3 s, then
// grows, brightens and fades again over two thirds of a second, turning as it
// does.

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

class StarTwinkle : public engine::Behaviour {
    KAVOX_COMPONENT(StarTwinkle, engine::Behaviour)

  public:
    float counter = 0.0f;
    engine::Ref<engine::SpriteSM> sprite;
    float baseScale = 1.0f;

    void Start() override;
    void Update() override;
};

namespace starfield {
// Scatters twinkling stars over the top of a night sky that stays with the
// camera; they show only at night.
void Dress(engine::GameObject& sky, float width, float height, int sortingOrder);
}  // namespace starfield
