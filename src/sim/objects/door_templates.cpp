// The city's doors, hatches, lifts, sliding enemy doors and teleport doors,
// drawn from the doors sheet.

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "objects/door_doodad.hpp"
#include "objects/elevator.hpp"
#include "objects/floor_grating.hpp"
#include "objects/hatch_doodad.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/mook_door_sliding.hpp"
#include "objects/teleport_door.hpp"
#include "terrain/theme_templates.hpp"

namespace {

// A sprite of the doors sheet: `w` x `h` pixels from the lower-left pixel
// (`llx`, `lly`), as large in the world, raised by `rise`.
engine::SpriteSM& SheetSprite(engine::GameObject& go, float llx, float lly, float w, float h,
                              float rise) {
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.Setup(w, h, {llx, lly}, {w, h}, theme_templates::SheetMaterial(go.engine(), "doors"));
    sprite.SetOffset({0.0f, rise, 0.0f});
    return sprite;
}

void DoorTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& door = go.AddComponent<DoorDoodad>();
        door.health = 6;
        door.willExplode = false;
        door.createWoodParticlesOnDeath = true;
        door.createGlassFragmentsOnDeath = false;
        door.soundHolder = "Wood";
        door.width = 8.0f;
        door.height = 32.0f;
        door.offsetY = 8.0f;
        door.attachToTopAsWell = true;
        SheetSprite(go, 0.0f, 32.0f, 16.0f, 32.0f, 8.0f);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({8.0f, 32.0f, 16.0f});
        box.SetCenter({0.0f, 8.0f, 0.0f});
    });
}

void HatchTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& hatch = go.AddComponent<HatchDoodad>();
        hatch.health = 4;
        hatch.willExplode = false;
        hatch.createmetalParticlesOnDeath = true;
        hatch.createGlassFragmentsOnDeath = false;
        hatch.canFall = false;
        hatch.width = 32.0f;
        hatch.height = 6.0f;
        SheetSprite(go, 32.0f, 32.0f, 32.0f, 16.0f, 0.0f);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({32.0f, 6.0f, 16.0f});
        // What units stand on while it is shut.
        auto& floor = go.CreateChild("Hatch Floor");
        floor.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        floor.AddComponent<engine::BoxCollider>().SetSize({32.0f, 6.0f, 16.0f});
        hatch.platformColliders = &floor;
    });
}

template <class E>
void LiftTemplate(engine::Engine& e, const std::string& name, bool giant) {
    e.RegisterTemplate(name, [giant](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        auto& lift = go.AddComponent<E>();
        lift.elevatorMoving = "lift_hum";
        lift.width = giant ? 64.0f : 48.0f;
        lift.height = 16.0f;
        if (giant)
            SheetSprite(go, 0.0f, 64.0f, 64.0f, 16.0f, 0.0f);
        else
            SheetSprite(go, 0.0f, 48.0f, 48.0f, 16.0f, 0.0f);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({giant ? 64.0f : 40.0f, 8.0f, 16.0f});
        box.SetCenter({0.0f, 4.0f, 0.0f});
        if (giant) return;
        // The wire, from the platform's rail up to the ceiling.
        auto& wire = go.CreateChild("Lift Wire");
        wire.transform().SetLocalPosition({0.0f, 8.0f, 0.5f});
        auto& sprite = SheetSprite(wire, 48.0f, 48.0f, 16.0f, 16.0f, 0.0f);
        sprite.SetAnchor(engine::SpriteAnchor::LowerCenter);
        lift.elevatorWires = &sprite;
    });
}

// An enemy door of the city: a steel frame whose panel slides aside to let its
// soldiers out.
void SlidingDoorTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& door = go.AddComponent<MookDoorSliding>();
        door.width = 16.0f;
        door.height = 32.0f;
        SheetSprite(go, 0.0f, 96.0f, 16.0f, 32.0f, 8.0f);
        auto& panel = go.CreateChild("Door Panel");
        panel.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
        SheetSprite(panel, 16.0f, 96.0f, 16.0f, 32.0f, 8.0f);
        door.door = &panel;
    });
}

// A door heroes walk into: the entrance costs money; the exit brings them back.
void TeleportDoorTemplate(engine::Engine& e, const std::string& name, bool entrance) {
    e.RegisterTemplate(name, [entrance](engine::GameObject& go) {
        auto& door = go.AddComponent<TeleportDoor>();
        door.entranceDoor = entrance;
        door.hasCost = entrance;
        door.cost = entrance ? 5 : 0;
        // The way back may be taken in the thick of a fight.
        door.canShowAroundEnemies = !entrance;
        door.width = 16.0f;
        door.height = 32.0f;
        SheetSprite(go, entrance ? 32.0f : 48.0f, 96.0f, 16.0f, 32.0f, 8.0f);
        // The sign over it, dressed by what is shown.
        template_dressing::Dress(kTeleportDoorBubble, go, &door);
        if (!door.hasCost) return;
        // Chains across the paid door, unwinding frame by frame as it opens.
        auto& chains = go.CreateChild("Door Chains");
        chains.transform().SetLocalPosition({0.0f, 0.0f, -0.2f});
        auto& sprite = chains.AddComponent<engine::SpriteSM>();
        sprite.Setup(16.0f, 32.0f, {0.0f, 32.0f}, {16.0f, 32.0f},
                     theme_templates::SheetMaterial(go.engine(), "door_chains"));
        sprite.SetOffset({0.0f, 8.0f, 0.0f});
        door.chainsAnim = &sprite;
    });
}

// A steel grille over a vent, stood on like a bridge; it turns to face its vent.
void GratingTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        auto& grating = go.AddComponent<DoodadFloorGrating>();
        grating.health = 10;
        grating.willExplode = false;
        grating.createmetalParticlesOnDeath = true;
        grating.createGlassFragmentsOnDeath = false;
        grating.autoRotate = true;
        grating.width = 16.0f;
        grating.height = 4.0f;
        SheetSprite(go, 0.0f, 112.0f, 16.0f, 16.0f, 0.0f);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({16.0f, 4.0f, 16.0f});
        box.SetCenter({0.0f, 6.0f, 0.0f});
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("City Floor Grating", GratingTemplate);
KAVOX_LEVEL_OBJECT("City Sliding Mook Door", SlidingDoorTemplate);
KAVOX_LEVEL_OBJECT("City Teleport Entrance Door", [](engine::Engine& e, const std::string& name) {
    TeleportDoorTemplate(e, name, true);
});
KAVOX_LEVEL_OBJECT("City Teleport Exit Door", [](engine::Engine& e, const std::string& name) {
    TeleportDoorTemplate(e, name, false);
});
KAVOX_LEVEL_OBJECT("City Door", DoorTemplate);
KAVOX_LEVEL_OBJECT("City Hatch", HatchTemplate);
KAVOX_LEVEL_OBJECT("City Elevator", [](engine::Engine& e, const std::string& name) {
    LiftTemplate<Elevator>(e, name, false);
});
KAVOX_LEVEL_OBJECT("City Giant Elevator", [](engine::Engine& e, const std::string& name) {
    LiftTemplate<GiantElevator>(e, name, true);
});
