#pragma once
// The backdrop's layers. Each layer follows a target (the camera) by a fraction
// of the target's movement: far layers seem to move slowly, near ones quickly.
// A global drift shared by every layer moves them all sideways (clouds in the
// wind). Every peer draws its own backdrop; nothing here is sent.

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

// The global drift of all layers, in world units (per second for the speed).
class ParallaxController : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxController, engine::Behaviour)

  public:
    float setParallaxXSpeed = 0.0f;

    static float ParallaxXSpeed();
    static float ParallaxXOffset();
    // The drift back to 0 and the speed to the given one (a level wakes with 0).
    static void ResetParallaxGlobalValues(float setParallaxSpeed);

    void Awake() override;
    void Start() override;
    void Update() override;
};

class ParallaxFollow : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxFollow, engine::Behaviour)

  public:
    engine::Vector3 startPos;
    engine::Vector3 originalPos;
    engine::Ref<engine::Transform> followTransform;
    float parallaxXM = 0.5f;
    float parallaxYM = 0.5f;
    bool setup = false;
    float invParallaxXM = 2.0f;
    engine::Vector2 prevFollowTransformPos{1e30f, 1e30f};
    float prevOffset = 0.0f;

    // Binds the layer to a target: it stands at its placed position whenever the
    // target is there, and elsewhere is displaced by its factor times the
    // target's distance from it.
    void SetFollow(engine::Transform* target);

    void Start() override;
    void LateUpdate() override;
    // The layer's place for a target at `p` (the late step's move, without the
    // check that anything changed).
    void MoveTo(engine::Vector2 p);
};
