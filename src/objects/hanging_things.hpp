#pragma once
// Things that hang: the spawner that hangs one of four bodies or skulls where
// the level puts it (the same one on every peer: the draw is from the level's
// shared random numbers), and the collider of a hanging piece that switches
// itself off with its parent's.

#include <string>

#include "engine/engine.hpp"

namespace engine {
class Collider;
}

class HangingDudeSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(HangingDudeSpawner, engine::Behaviour)

  public:
    // The four things it may hang; an empty one hangs nothing.
    std::string burntDude, burningDude, burningSkull, otherSkull;

    // Hangs its pick in its own place and goes.
    void Awake() override;
};

class HangingCollider : public engine::Behaviour {
    KAVOX_COMPONENT(HangingCollider, engine::Behaviour)

  public:
    engine::Ref<engine::Collider> parentCollider;

    void Start() override;
    void Update() override;
};
