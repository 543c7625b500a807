#pragma once
// An engine set up as the app sets it up for a level (collision world and its
// map seam, the game's layers, the level scene and the jungle theme), levels
// drawn as character grids, and a second theme whose templates differ from the
// jungle's so tests can tell which theme a block came from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_layers.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/level_rules.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/level_sketch.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/theme_holder.hpp"
#include "map/world_map_collision.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"
#include "terrain/cage.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/jungle_theme.hpp"

namespace level_test {

// The engine's services and templates, as the app has them.
inline void SetUpLevelEngine(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    // The level's sound player needs a sound system; a silent one unless the test
    // brought its own.
    if (!e.FindService<engine::AudioSystem>())
        e.AddService(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    game_layers::Register();
    RegisterLevelScene(e);
    jungle_theme::Register(e);
}

// A level drawn top row first, in the legend of map/level_sketch.hpp.
inline std::shared_ptr<MapData> Draw(const std::vector<std::string>& rows,
                                     LevelTheme theme = LevelTheme::Jungle) {
    return LevelFromSketch(rows, theme);
}

// A city theme: the jungle's templates but its own ladder tops, ammo crate and
// a two-cell earth block.
inline void RegisterCityTheme(engine::Engine& e) {
    for (const char* top : {"City Ladder Top Middle", "City Ladder Top Left",
                            "City Ladder Top Right", "City Ladder Top Alone"})
        e.RegisterTemplate(top, [](engine::GameObject& go) {
            go.AddComponent<Block>().groundType = GroundType::Ladder;
        });
    e.RegisterTemplate("City Ammo Crate", [](engine::GameObject& go) {
        go.AddComponent<CrateBlock>().groundType = GroundType::AmmoCrate;
    });
    e.RegisterTemplate("City Big Earth", [](engine::GameObject& go) {
        auto& b = go.AddComponent<Block>();
        b.groundType = GroundType::Earth;
        b.size = 2;
    });
    e.RegisterTemplate("Theme City", [&e](engine::GameObject& go) {
        auto& t = go.AddComponent<ThemeHolder>();
        const ThemeHolder& jungle = *e.Template("Theme Jungle").GetComponent<ThemeHolder>();
        auto& base = static_cast<ThemeHolder&>(t);
        // Copy the jungle's names field by field where the city has none of its own.
        base.blockPrefabEarthTop = jungle.blockPrefabEarthTop;
        base.blockPrefabEarthMiddle = jungle.blockPrefabEarthMiddle;
        base.blockPrefabEarth = "City Big Earth";
        base.blockPrefabEarthBehind = jungle.blockPrefabEarthBehind;
        base.blockPrefabBrickTop = jungle.blockPrefabBrickTop;
        base.blockPrefabBrick = jungle.blockPrefabBrick;
        base.blockPrefabBrickMiddle = jungle.blockPrefabBrickMiddle;
        base.blockPrefabBrickBehind = jungle.blockPrefabBrickBehind;
        base.blockPrefabSteel = jungle.blockPrefabSteel;
        base.blockPrefabBarrels = jungle.blockPrefabBarrels;
        base.blockPrefabWood = {"Jungle Wood", "City Ammo Crate"};
        base.crateAmmo = "City Ammo Crate";
        base.blockPrefabCage = jungle.blockPrefabCage;
        base.blockPrefabCageEmpty = jungle.blockPrefabCageEmpty;
        base.ladderPrefabs = jungle.ladderPrefabs;
        base.ladderPrefabTopMiddle = "City Ladder Top Middle";
        base.ladderPrefabTopLeft = "City Ladder Top Left";
        base.ladderPrefabTopRight = "City Ladder Top Right";
        base.ladderPrefabTopAlone = "City Ladder Top Alone";
        base.mook = jungle.mook;
        base.mookDoorPrefabs = jungle.mookDoorPrefabs;
        base.crateDoodads = jungle.crateDoodads;
    });
}

class LevelFixture : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    LevelFixture() { SetUpLevelEngine(engine_); }

    // Loads the record into the level scene now.
    Map& Load(std::shared_ptr<MapData> record) {
        LevelSelectionController::LoadFromMapData(std::move(record));
        engine_.LoadScene(LevelSceneLayout::kName);
        Map* map = engine_.FindObjectOfType<Map>();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    static GroundType Kind(int c, int r) { return (*Map::State().groundTypes)(c, r); }
    static Block* Front(int c, int r) { return (*Map::State().blocks)(c, r).get(); }
    static Block* Back(int c, int r) { return Map::GetBackgroundBlock(c, r); }
    // The template a cell's block came from (its object's name without the
    // cell that set-up appends).
    static std::string NameAt(int c, int r) {
        Block* b = Front(c, r);
        if (!b) return "";
        std::string name = b->gameObject().name();
        const std::string cell = "_" + std::to_string(b->collumn) + "_" + std::to_string(b->row);
        if (name.size() > cell.size() && name.ends_with(cell))
            name.resize(name.size() - cell.size());
        return name;
    }
};

}  // namespace level_test
