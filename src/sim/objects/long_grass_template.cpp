// Long grass growing on a block: it hides who crouches in it and rustles
// under whoever walks through it. And a sack hanging from the block above.

#include "objects/doodad.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/hanging_doodad.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_LEVEL_OBJECT("Jungle Long Grass", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<Doodad>(e, name, {"long_grass", "long_grass"}, nullptr,
                                            [](Doodad& d) { d.isJiggly = true; });
});

KAVOX_LEVEL_OBJECT("Jungle Hanging Sack", [](engine::Engine& e, const std::string& name) {
    theme_templates::BlockTemplate<DoodadHanging>(e, name, GroundType::WoodenBlock,
                                                  {"hanging_sack", "sack"}, "Ground", false,
                                                  [](DoodadHanging& b) {
                                                      b.health = 2;
                                                      b.flamable = true;
                                                      b.Settings().soundHolder = "Sandbag";
                                                  });
});
