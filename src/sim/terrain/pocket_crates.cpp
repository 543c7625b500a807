/*
 * One table drives both steps: Register makes a crate template from each row, and Name writes the
 * same row's name into the shared level objects. A name therefore has a single source, and a new
 * crate needs just one more row.
 */
#include "terrain/pocket_crates.hpp"

#include "map/theme_holder.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/theme_templates.hpp"

namespace pocket_crates {

namespace {

using A = PockettedSpecialAmmoType;

struct PocketCrate {
    const char* name;
    A type;
    // A pointer to a member of the holder, so each row can fill a different field without a
    // switch.
    TemplateName SharedLevelObjectsHolder::*slot;
    engine::Color tint;
};

// The tints are the crate's own for each content (crate_block.hpp).
const PocketCrate kCrates[] = {
    {"Shared Airstrike Crate",
     A::Airstrike,
     &SharedLevelObjectsHolder::crateAirstrike,
     {1, 0.5f, 0.3f, 1}},
    {"Shared Time Slow Crate",
     A::Timeslow,
     &SharedLevelObjectsHolder::crateTimeCop,
     {0.4f, 1, 1, 1}},
    {"Shared Remote Car Crate",
     A::RemoteControlCar,
     &SharedLevelObjectsHolder::crateRCCar,
     {1, 1, 0.4f, 1}},
    {"Shared Mech Drop Crate",
     A::MechDrop,
     &SharedLevelObjectsHolder::crateMechDrop,
     {0.6f, 0.6f, 1, 1}},
    {"Shared Alien Pheromones Crate",
     A::AlienPheromones,
     &SharedLevelObjectsHolder::crateAlienPheromonesDrop,
     {0.6f, 1, 0.4f, 1}},
};

}  // namespace

void Register(engine::Engine& e) {
    for (const PocketCrate& c : kCrates)
        theme_templates::BlockTemplate<CrateBlock>(e, c.name, GroundType::AmmoCrate,
                                                   {"terrain", "crate", c.tint}, "Ground", false,
                                                   [type = c.type](CrateBlock& b) {
                                                       // The lambda holds its own copy of the type, so it
                                                       // does not depend on the loop's row.
                                                       b.containsPresent = true;
                                                       b.ammoType = type;
                                                   });
}

void Name(SharedLevelObjectsHolder& shared) {
    // Reads as shared.*(c.slot): the first row puts "Shared Airstrike Crate" into crateAirstrike.
    for (const PocketCrate& c : kCrates) shared.*c.slot = c.name;
}

}  // namespace pocket_crates
