// The traps a level places: ground spikes, barbed wire, and the mine-field sign
// with the mines it plants.

#include "objects/level_object_registry.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/spikes.hpp"
#include "objects/wall_spike.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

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
    });
});
