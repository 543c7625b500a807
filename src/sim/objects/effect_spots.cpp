// Spots in a level where an effect lives: a blood waterfall, a fire, a strip of
// embers, a tombstone and the heat shimmering off hot ground. They decide
// nothing, so the world makes only the placed object; what is shown dresses it
// (the fall, the flames, the sparks, the stone, the heat) under the spot's name.
// Their templates are named in the shared level objects' effects list, in the
// order the levels refer to them.

#include "engine/engine.hpp"
#include "feedback/template_dressing.hpp"
#include "objects/level_object_registry.hpp"

namespace {

void Spot(engine::Engine& e, const std::string& name, const char* look) {
    e.RegisterTemplate(name,
                       [look](engine::GameObject& go) { template_dressing::Dress(look, go); });
}

}  // namespace

KAVOX_LEVEL_OBJECT("Effect Blood Waterfall", [](engine::Engine& e, const std::string& name) {
    Spot(e, name, "Blood Waterfall");
});
KAVOX_LEVEL_OBJECT("Effect Fire", [](engine::Engine& e, const std::string& name) {
    Spot(e, name, "Fire Spawner");
});
KAVOX_LEVEL_OBJECT("Effect Embers", [](engine::Engine& e, const std::string& name) {
    Spot(e, name, "Ember Spawner");
});
KAVOX_LEVEL_OBJECT("Effect Tombstone",
                   [](engine::Engine& e, const std::string& name) { Spot(e, name, "Tombstone"); });
KAVOX_LEVEL_OBJECT("Effect Heat Wave", [](engine::Engine& e, const std::string& name) {
    Spot(e, name, "Heat Wave Spawner");
});
