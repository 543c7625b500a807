/*
 * Slides the panel of an enemy door and holds back the soldiers while it opens. Update moves the
 * panel and adjusts the release clock first, then lets MookDoor::Update count that clock. Collapse
 * throws the panel away before the base class marks the door destroyed.
 */
#include "objects/mook_door_sliding.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "terrain/block_effects.hpp"

KAVOX_REGISTER(MookDoorSliding) {}

void MookDoorSliding::Start() {
    MookDoor::Start();
    if (engine::GameObject* panel = door.get()) doorClosedX = panel->transform().localPosition().x;
}

float MookDoorSliding::DoorX() const {
    const engine::GameObject* panel = door.get();
    return panel ? panel->transform().localPosition().x : doorClosedX;
}

void MookDoorSliding::Update() {
    engine::GameObject* panel = door.get();
    if (panel && !Map::State().isEditing && !isDestroyed) {
        // The same clamp as in MookDoor::Update, so the t taken off spawningCounter below cancels
        // the t that the base class adds. At the default speed the panel needs 18 / 50 = 0.36
        // seconds to open.
        const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
        float px = DoorX();
        // An alarmed door keeps its panel open for the soldiers it still sends.
        const bool full = mookCount >= maxMookCount && alarmedMookCount < 1;
        if (!spawning || full) {
            doorCloseDelay -= t;
            if (doorCloseDelay < 0.0f) px += doorSpeed * t;
        } else if (px > doorClosedX - maxDoorOffset) {
            px -= doorSpeed * t;
            doorCloseDelay = 1.0f;
            // Nobody comes out before the panel is open.
            spawningCounter -= t;
        }
        px = std::clamp(px, doorClosedX - maxDoorOffset, doorClosedX);
        engine::Vector3 p = panel->transform().localPosition();
        panel->transform().SetLocalPosition({px, p.y, p.z});
    }
    MookDoor::Update();
}

void MookDoorSliding::Collapse() {
    if (isDestroyed) return;
    if (engine::GameObject* panel = door.get()) {
        const engine::Vector3 p = panel->transform().position();
        BlockEffects::Particles(BlockEffect::Kind::MetalParticles, p.x, p.y, 12, 8.0f, 20.0f, 20.0f,
                                20.0f);
        panel->engine().Destroy(*panel);
        // With no panel, Update skips the sliding and DoorX answers doorClosedX.
        door = nullptr;
    }
    MookDoor::Collapse();
}
