#pragma once
// Small components that scenes place on their objects: pins for position and
// rotation (and particles' depth), children scaled with a canvas element, a
// random child switched on, an object switched on after a delay, and
// empty markers.

#include <vector>

#include "engine/engine.hpp"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

// Pins the object at the world position it had when it started; whatever moves
// it during the frame is undone after the updates and again after the late ones.
class LockAwakePosition : public engine::Behaviour {
    KAVOX_COMPONENT(LockAwakePosition, engine::Behaviour)

  public:
    engine::Vector3 AwakePos;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

// Pins the object while a scene is edited; the running game never edits scenes,
// so in play it only remembers the position it had when enabled.
class LockPosition : public engine::Behaviour {
    KAVOX_COMPONENT(LockPosition, engine::Behaviour)

  public:
    engine::Vector3 pos;
    void OnEnable() override;
};

// Keeps the object unrotated in world space after every frame's updates.
class LockRotation : public engine::Behaviour {
    KAVOX_COMPONENT(LockRotation, engine::Behaviour)

  public:
    void LateUpdate() override;
};

// Each frame every living particle of the object's particle system keeps its
// world x and y and takes the emitter's world z. Without a particle system it
// logs an error each frame.
class LockParticleZ : public engine::Behaviour {
    KAVOX_COMPONENT(LockParticleZ, engine::Behaviour)

  public:
    void Update() override;
};

// Scales every direct child of a canvas element by how much wider the element
// is than when it started (a zero starting width is a content error).
class ScaleWithRect : public engine::Behaviour {
    KAVOX_COMPONENT(ScaleWithRect, engine::Behaviour)

  public:
    engine::Ref<engine::ui::RectTransform> myTransform;
    // Named by the scene, never read.
    engine::Ref<engine::ui::RectTransform> transformToScale;
    float initSize = 0.0f;
    void Start() override;
    void Update() override;
};

// Switches on one candidate, drawn from the engine-wide random value, and the
// others off, once per wake.
class EnableRandomChildObject : public engine::Behaviour {
    KAVOX_COMPONENT(EnableRandomChildObject, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::GameObject>> childObects;
    void Awake() override;
};

// Switches its target off when it wakes and on once `delay` seconds have passed.
class EnableScript : public engine::Behaviour {
    KAVOX_COMPONENT(EnableScript, engine::Behaviour)

  public:
    float delay = 0.0f;
    engine::Ref<engine::GameObject> gameObjectToActive;
    void Awake() override;
    void Update() override;
};

// Markers that scenes carry; no code looks them up.
class SceneObject : public engine::Behaviour {
    KAVOX_COMPONENT(SceneObject, engine::Behaviour)

  public:
    void Setup() {}
};
class DataCube : public engine::Behaviour {
    KAVOX_COMPONENT(DataCube, engine::Behaviour)
};
class Dood : public engine::Behaviour {
    KAVOX_COMPONENT(Dood, engine::Behaviour)
};
class Platformer : public engine::Behaviour {
    KAVOX_COMPONENT(Platformer, engine::Behaviour)
};

class Info {
  public:
    static constexpr bool IsDevBuild() { return false; }
};
