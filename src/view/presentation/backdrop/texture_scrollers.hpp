#pragma once
// Backdrop pictures that move inside their quads rather than the quads moving:
// a texture window that follows the camera by a fraction and repeats with a
// period (`ParallaxUVs`), materials whose texture offsets drift (`ScrollUvs`),
// quads whose window slides along a direction (`ScrollSprite`) or sideways at a
// speed (`ScrollingSprite`); and a scripted vertical pan of three transforms at
// three rates (`Panning`, `PanningStuff`). Every peer draws its own backdrop;
// nothing here is sent.

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Material;
class SpriteSM;
}  // namespace engine

// The window's lower-left pixel x: its start plus a repeat, into 0 ..
// `maxUVDist`, of the factor times where the layer and the camera stand.
class ParallaxUVs : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxUVs, engine::Behaviour)

  public:
    float parallaxM = 0.8f;
    float maxUVDist = 32.0f;
    float spriteStartLeft = 0.0f;
    engine::Ref<engine::SpriteSM> sprite;

    void Start() override;
    void Update() override;
    // The window's left for a camera standing at `cameraX`.
    float LeftFor(float cameraX) const;
};

// Each material's texture offset moves by its direction times the speed every
// second. The first instance with materials notes the offsets they started
// from, and every instance puts them back when the game quits (the materials
// are shared, so their drift must not outlive the run).
class ScrollUvs : public engine::Behaviour {
    KAVOX_COMPONENT(ScrollUvs, engine::Behaviour)

  public:
    std::vector<engine::Vector2> directions;
    std::vector<std::shared_ptr<engine::Material>> materials;
    float speed = 10.0f;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    // Whether the starting offsets have been noted (by any instance).
    static bool InitialUVsRecorded();
};

// The window slides along `direction`, ten pixels a second.
class ScrollSprite : public engine::Behaviour {
    KAVOX_COMPONENT(ScrollSprite, engine::Behaviour)

  public:
    engine::Vector2 direction{0.0f, 1.0f};
    engine::Ref<engine::SpriteSM> sprite;

    void Start() override;
    void Update() override;
};

// The window slides across at `scrollXSpeed` pixels a second.
class ScrollingSprite : public engine::Behaviour {
    KAVOX_COMPONENT(ScrollingSprite, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sprite;
    float scrollXSpeed = 256.0f;

    void Start() override;
    void Update() override;
};

// Once started, pans its three transforms up by what is left of the amount:
// fast while much is left, easing down as it runs out (never quite stopping).
class Panning : public engine::Behaviour {
    KAVOX_COMPONENT(Panning, engine::Behaviour)

  public:
    engine::Ref<engine::Transform> panSlowly, panVerySlowly, panFullSpeed;
    float panVerticalAmount = 0.0f;
    bool panning = false;
    float yI = 0.0f;

    // Starts the pan of this class's instance, if there is one.
    static void PanVertical(float amount);
    static Panning* Instance();

    void Start() override;
    void Update() override;
    // The speed the pan eases toward with `amount` left.
    static float TargetSpeed(float amount);

  protected:
    void Pan();
};

// The same pan under a second name, with an instance of its own.
class PanningStuff : public Panning {
    KAVOX_COMPONENT(PanningStuff, Panning)

  public:
    static void PanVertical(float amount);
    static PanningStuff* Instance();

    void Start() override;
};
