// Feeds arbitrary bytes to the level file reader and plays what loads: the
// record goes through the level scene's whole load (terrain, doodads, theme,
// transports) and two frames, as the game does with a player's level file.
// Nothing may crash, hang or grow without bound.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/game_layers.hpp"
#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "fuzz_support.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "terrain/jungle_theme.hpp"

namespace {

// One engine set up as the app sets it up for a level, kept for the whole run.
struct Game {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    Game() {
        engine::Console::Current().SetEcho(false);  // a damaged level warns per cell
        engine.AddService(std::make_unique<engine::CollisionWorld>());
        engine.AddService(std::make_unique<WorldMapCollision>());
        game_layers::Register();
        RegisterLevelScene(engine);
        jungle_theme::Register(engine);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game();
    std::unique_ptr<MapData> record;
    try {
        record = LevelFile::Decode(fuzz::Text(data, size), "fuzz.bytes");
    } catch (const LevelFileError&) {
        return 0;
    }
    LevelSelectionController::LoadFromMapData(std::move(record));
    game->engine.LoadScene(LevelSceneLayout::kName);
    game->engine.StepFrames(2);
    return 0;
}
