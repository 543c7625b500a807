/*
 * Registers the templates that build alien earth, alien flesh and alien egg blocks, plus the mouth
 * object of a tube. RegisterBlock picks the block class by ground kind and hands BlockTemplate a
 * small function that fills in the settings of a block; its return value tells the caller whether
 * the kind was taken. RegisterObjects stands apart from it and takes no kind.
 */
#include "terrain/alien_ground_kinds.hpp"

#include "objects/alien_egg.hpp"
#include "objects/alien_transport.hpp"
#include "projectiles/slime_shots.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "terrain/mouth_block.hpp"
#include "terrain/theme_templates.hpp"

namespace alien_ground {

using G = GroundType;
using theme_templates::BlockTemplate;

bool RegisterBlock(engine::Engine& e, const std::string& name, GroundType kind, const char* cell,
                   const char* layer, bool persist) {
    // Earth and flesh show the cell the caller names on the `ground` sheet; the eggs ignore `cell`
    // and show their own `egg` picture.
    const theme_templates::Look ground{"ground", cell};
    switch (kind) {
        case G::AlienEarth:
            BlockTemplate<AlienEarthBlock>(e, name, kind, ground, layer, persist,
                                           [](AlienEarthBlock& b) {
                                               b.Settings().IsAlien = true;
                                               b.Settings().soundHolder = "AlienEarth";
                                           });
            return true;
        case G::AlienFlesh:
            BlockTemplate<AlienFleshBlock>(e, name, kind, ground, layer, persist,
                                           [](AlienFleshBlock& b) {
                                               b.Settings().IsAlien = true;
                                               b.Settings().soundHolder = "AlienFlesh";
                                           });
            return true;
        case G::AlienEgg:
        case G::AlienEggExplosive: {
            const theme_templates::Look egg{AlienEggExplosive::kSheet, "egg"};
            // One setup serves both eggs: an AlienEggBlock is passed in as an AlienEggExplosive,
            // so a change here reaches both kinds.
            auto dress = [](AlienEggExplosive& b) {
                b.Settings().IsAlien = true;
                b.Settings().soundHolder = "AlienEgg";
                b.collapseHealthPoint = 0;
                b.isOily = false;
                b.gameObject().AddComponent<AlienEggListener>();
                b.slimeDropPrefab = slime_shots::kSlimeDrip;
            };
            if (kind == G::AlienEgg)
                BlockTemplate<AlienEggBlock>(e, name, kind, egg, layer, persist,
                                             [dress](AlienEggBlock& b) { dress(b); });
            else
                BlockTemplate<AlienEggExplosive>(e, name, kind, egg, layer, persist, dress);
            return true;
        }
        // Nothing was registered under `name`, so the caller can still register it another way.
        default:
            return false;
    }
}

void RegisterObjects(engine::Engine& e) {
    // A repeated call ends here, so the mouth is registered once per engine.
    if (e.HasTemplate(AssMouthBlock::kMouthTemplate)) return;
    e.RegisterTemplate(AssMouthBlock::kMouthTemplate, [](engine::GameObject& go) {
        theme_templates::AddSprite(go, {AssMouthOrifice::kSheet, "mouth"});
        go.AddComponent<AssMouthOrifice>();
    });
}

}  // namespace alien_ground
