// What a shipped level is drawn from, shared by the files of the level
// generator: each level is rows of characters in the legend of
// map/level_sketch.hpp, its extra objects by cell, and a function that adds its
// triggers. A level drawn in a file of its own declares its function at the end
// of this header and is listed at the end of Levels() in levelgen.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/doodad_info.hpp"
#include "map/map_data.hpp"
#include "triggers/actions/level_event_action_info.hpp"

namespace levelgen {

struct LevelDrawing {
    const char* file;
    const char* description;
    LevelTheme theme;
    std::vector<std::string> rows;  // top row first
    // Its barrels hold acid instead of oil.
    bool acidBarrels = false;
    // Level objects the legend has no letter for, by cell (column, row from
    // the bottom).
    struct Extra {
        int c, r;
        DoodadType type;
        int variation = 0;
    };
    std::vector<Extra> extras = {};
    // Adds the level's triggers (and any other setting of the record).
    std::function<void(MapData&)> triggers = nullptr;
    // Scenery drawn as plain pictures, placed after everything else (it takes
    // no cell from the plants and animals drawn by the ground).
    std::vector<Extra> scenery = {};
};

inline std::shared_ptr<TriggerInfo> Trigger(const char* name, TriggerType type, int c0, int r0,
                                            int c1, int r1) {
    auto t = std::make_shared<TriggerInfo>();
    t->name = name;
    t->type = type;
    t->bottomLeft->collumn = c0;
    t->bottomLeft->row = r0;
    t->upperRight->collumn = c1;
    t->upperRight->row = r1;
    return t;
}

inline std::shared_ptr<LevelEventActionInfo> Event(LevelEventActionType type, float timeOffset) {
    auto e = std::make_shared<LevelEventActionInfo>();
    e->levelActionType = type;
    e->timeOffset = timeOffset;
    return e;
}

// Levels drawn in files of their own (each adds its line below).
LevelDrawing TheHive();  // hive_level.cpp
// The swarm, and the hell pit's lost souls (swarm_level.cpp).
LevelDrawing TheSwarm();
void AddLostSouls(MapData& record);
LevelDrawing AlienGround();        // alien_ground_level.cpp
void WindBunker(MapData& record);  // wind_levels.cpp
void WindValley(MapData& record);  // wind_levels.cpp
LevelDrawing MotorPool();          // motor_pool_level.cpp
// The versus arenas and the race course (level_arenas.cpp).
LevelDrawing ArenaPit();
LevelDrawing ArenaTowers();
LevelDrawing CourseRun();
LevelDrawing TheSandstorm();  // level_sandstorm.cpp
LevelDrawing TheNest();       // level_nest.cpp
LevelDrawing Convoy();        // level_convoy.cpp
LevelDrawing AirRaid();       // level_air_raid.cpp
LevelDrawing TheBlimp();      // level_blimp.cpp
LevelDrawing TheBigGuns();    // level_big_guns.cpp
LevelDrawing TheLair();       // level_lair.cpp
LevelDrawing TheRide();       // level_ride.cpp
LevelDrawing TheMechs();      // level_mechs.cpp
LevelDrawing TheCloneVats();  // level_clone_vats.cpp
LevelDrawing TheGoliath();    // level_goliath.cpp
LevelDrawing TheVault();      // level_vault.cpp
LevelDrawing GullShore();     // level_gull_shore.cpp

// The cave of the hanging eggs (level_dripping_roof.cpp).
LevelDrawing TheDrippingRoof();
LevelDrawing TheChopper();  // level_chopper.cpp

LevelDrawing TheArmouredColumn();  // level_armoured_column.cpp

// Every vehicle kind in one column (level_motor_column.cpp).
LevelDrawing TheMotorColumn();

// The village of traps and bridges (level_trap_village.cpp).
LevelDrawing TheTrapVillage();
LevelDrawing TheBreach();  // level_breach.cpp

// Every alien kind in one cave, a brain box among them (level_alien_stretch.cpp).
LevelDrawing TheAlienStretch();

// Plants and gulls about a barrel (level_palm_grove.cpp).
LevelDrawing ThePalmGrove();

// A sandstorm that throws debris (level_dust_storm.cpp).
LevelDrawing TheDustStorm();

// A forest that starts at night under a storm (level_night_woods.cpp).
LevelDrawing TheNightWoods();

// Adds the scenery drawn as plain pictures that the level's theme carries
// (level_scenery.cpp).
void AddScenery(LevelDrawing& level);

}  // namespace levelgen
