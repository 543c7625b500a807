#pragma once
// Stars of night skies and of the title screen's star field. A `Starfield`
// scatters fifty stars from four templates; `StarFieldCamera` glides in toward
// them; each star animates itself: `StarfieldStar` (a pale blue star dark half
// of each 2π-second cycle), `StarTwinkle` (hidden 2 to 3.3 s, then grows,
// brightens, fades and turns over two thirds of a second) and `StarGrow` (after
// its delay it swells, shimmers through the colours and fades, and starts
// again). Every draw comes from the effects' own stream: stars are looks.

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class ParticleSet;
class SpriteSM;
}  // namespace engine

class Starfield : public engine::Behaviour {
    KAVOX_COMPONENT(Starfield, engine::Behaviour)

  public:
    static constexpr int kStars = 50;
    engine::Ref<engine::GameObject> star1, star2, star3, star4;

    void Start() override;
};

// Glides the object from `startPoint` toward `targetPoint`, a small share of
// the way each frame. The engine's cameras are orthographic, so a camera on the
// object shows less of the star plane (`starPlaneZ`) the nearer it comes:
// `viewPerDistance` of the distance above and below its middle.
class StarFieldCamera : public engine::Behaviour {
    KAVOX_COMPONENT(StarFieldCamera, engine::Behaviour)

  public:
    engine::Vector3 targetPoint{0.0f, 0.0f, -70.0f};
    engine::Vector3 startPoint{0.0f, 0.0f, -200.0f};
    float starPlaneZ = 80.0f;
    float viewPerDistance = 0.6f;

    // Back to the start point (the glide begins again).
    void Restart();
    void Start() override;
    void Update() override;

  private:
    void Frame();
};

class StarfieldStar : public engine::Behaviour {
    KAVOX_COMPONENT(StarfieldStar, engine::Behaviour)

  public:
    float counter = 0.0f;
    engine::Ref<engine::SpriteSM> sprite;

    void Start() override;
    void Update() override;
};

class StarGrow : public engine::Behaviour {
    KAVOX_COMPONENT(StarGrow, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float alpha = 3.0f;
    float delay = 0.0f;
    float z = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
};

class StarTwinkle : public engine::Behaviour {
    KAVOX_COMPONENT(StarTwinkle, engine::Behaviour)

  public:
    float counter = 0.0f;
    engine::Ref<engine::SpriteSM> sprite;
    float baseScale = 1.0f;

    void Start() override;
    void Update() override;
};

// Streaking stars that settle: the particles' streaks (their velocity scale)
// stay 0.22 of their speed long for the first second, then shorten to 0.1 over
// the next two.
class StarFieldShow : public engine::Behaviour {
    KAVOX_COMPONENT(StarFieldShow, engine::Behaviour)

  public:
    float starFieldM = -0.5f;
    float minLength = 0.1f;
    float maxLength = 0.22f;
    engine::Ref<engine::ParticleSet> pR;

    void Start() override;
    void Update() override;
};

namespace starfield {
// Scatters twinkling stars over the top of a night sky that stays with the
// camera; they show only at night.
void Dress(engine::GameObject& sky, float width, float height, int sortingOrder);
// The four star templates of the title screen's field, on `layer` (registered
// on first use): a pale blue star, a twinkling one, a small pale one and a
// growing one.
void RegisterStarTemplates(engine::Engine& e, int layer);
}  // namespace starfield
