// The traps a level places: ground spikes, barbed wire, and the mine-field sign
// with the mines it plants.

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/proctol_spike.hpp"
#include "objects/rolling_boulder.hpp"
#include "objects/saw_blade.hpp"
#include "objects/spikes.hpp"
#include "objects/wall_spike.hpp"
#include "terrain/crushing_wall.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

// Stands its sprite's feet on the ground under the object's cell.
void OnGround(engine::GameObject& go) {
    if (auto* sprite = go.GetComponent<engine::SpriteSM>()) sprite->SetOffset({0.0f, -8.0f, 0.0f});
}

void SpikesTemplate(engine::Engine& e, const std::string& name, bool barbedWire) {
    theme_templates::ObjectTemplate<Spikes>(
        e, name, {"traps", barbedWire ? "barbed_wire" : "spikes"}, nullptr,
        [barbedWire](Spikes& s) { s.barbedWire = barbedWire; });
}

}  // namespace

KAVOX_LEVEL_OBJECT("Jungle Spikes", [](engine::Engine& e, const std::string& name) {
    SpikesTemplate(e, name, false);
});
KAVOX_LEVEL_OBJECT("Jungle Barbed Wire", [](engine::Engine& e, const std::string& name) {
    SpikesTemplate(e, name, true);
});
// Mounted on the block beside it when the level starts, not on the ground ray.
KAVOX_LEVEL_OBJECT("Jungle Wall Spike", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<WallSpike>(e, name, {"traps", "wall_spike"}, nullptr,
                                               [](WallSpike& s) { s.attatchToTerrain = false; });
});
// The sign plants its mines from the "Mine" template, registered beside it.
KAVOX_LEVEL_OBJECT("Jungle Mine Field Sign", [](engine::Engine& e, const std::string& name) {
    if (!e.HasTemplate("Mine"))
        e.RegisterTemplate("Mine", [](engine::GameObject& go) {
            go.AddComponent<Mine>();
            theme_templates::AddSprite(go, {"traps", "mine"});
        });
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& sign = go.AddComponent<MineFieldSign>();
        sign.numberOfMines = 3;
        theme_templates::AddSprite(go, {"traps", "mine_sign"}, true);
        OnGround(go);
    });
});

namespace {

// A boulder three cells across that waits for a hit, then rolls left (or right).
void BoulderTemplate(engine::Engine& e, const std::string& name, int direction) {
    e.RegisterTemplate(name, [direction](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
        auto& b = go.AddComponent<RollingBoulder>();
        b.launchDirection = direction;
        b.SetUpThreeCellsAcross();
        b.soundHolder = "Earth";
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({40.0f, 40.0f, 16.0f});
        box.SetCenter({0.0f, 12.0f, 0.0f});
        theme_templates::AddSprite(go, {"boulder", "boulder", engine::Color::white(), 48}, true);
        OnGround(go);
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("Jungle Rolling Boulder", [](engine::Engine& e, const std::string& name) {
    BoulderTemplate(e, name, -1);
});
KAVOX_LEVEL_OBJECT("Jungle Rolling Boulder Right",
                   [](engine::Engine& e, const std::string& name) { BoulderTemplate(e, name, 1); });

// A wall of two by two cells that slides along the open lane beside it.
KAVOX_LEVEL_OBJECT("Jungle Crushing Wall", [](engine::Engine& e, const std::string& name) {
    theme_templates::BlockTemplate<CrushingWall>(
        e, name, GroundType::BigBlock, {"traps", "crushing_wall", engine::Color::white(), 16, 2},
        "LargeObjects", false, [](CrushingWall& wall) {
            wall.health = 60;
            // One box over the four cells, up and right of the wall's own cell.
            if (auto* box = wall.gameObject().GetComponent<engine::BoxCollider>()) {
                box->SetSize({32.0f, 32.0f, 16.0f});
                box->SetCenter({8.0f, 8.0f, 0.0f});
            }
            // The picture covers the wall's square, up and right of its cell.
            if (auto* sprite = wall.gameObject().GetComponent<engine::SpriteSM>())
                sprite->SetOffset({8.0f, 8.0f, 0.0f});
        });
});

// A saw blade spinning on its axle, high enough to be jumped under.
KAVOX_LEVEL_OBJECT("Jungle Saw Blade", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& saw = go.AddComponent<SawBlade>();
        saw.health = 3;
        saw.width = 28.0f;
        saw.height = 28.0f;
        saw.attatchToTerrain = false;
        go.AddComponent<engine::SphereCollider>().SetRadius(14.0f);
        // What homing weapons aim at until the saw breaks.
        go.AddComponent<TargetableObject>();
        theme_templates::AddSprite(go, {"saw", "saw", engine::Color::white(), 32}, true);
        if (auto* sprite = go.GetComponent<engine::SpriteSM>())
            sprite->SetOffset({0.0f, -16.0f, 0.0f});
    });
});

// A spike in a sheath in the floor: it springs out when a unit crosses its line.
KAVOX_LEVEL_OBJECT("Jungle Spring Spike", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<ProctolSpike>(e, name, {"traps", "spring_spike"}, nullptr,
                                                  [](ProctolSpike& s) {
                                                      s.attatchToTerrain = false;
                                                      s.sheathDepth = 16.0f;
                                                  });
});
