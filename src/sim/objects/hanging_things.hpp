#pragma once
// Things that hang: the spawner that hangs one of four bodies or skulls where
// the level puts it (the same one on every peer: the draw is from the level's
// shared random numbers), the collider of a hanging piece that switches
// itself off with its parent's, and the washing pegged on a line, which
// follows the line's sag as heroes ride it.

#include <string>

#include "engine/engine.hpp"

class ZipLine;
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

class WashingLineHangingItem : public engine::Behaviour {
    KAVOX_COMPONENT(WashingLineHangingItem, engine::Behaviour)

  public:
    engine::Ref<ZipLine> zipLine;
    // The line's height where the item last hung.
    float lastHeight = -1.0e9f;

    // The line that hung the item.
    void SetZipLine(ZipLine* line);
    // Once everything has moved, and only near the view: hangs on at the line's
    // height, its top sheared along the line's slope.
    void LateUpdate() override;
};
