// Loading a level from its file to the placed grid: read, decode, and build
// every block and doodad in the level scene. The largest shipped level and a
// generated 256 x 64 one; the engine has the collision world but no renderer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"

namespace {

std::filesystem::path LargestShippedLevel() {
    std::filesystem::path best;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels"))
        if (e.path().extension() == ".bytes" && e.file_size() > size) {
            size = e.file_size();
            best = e.path();
        }
    return best;
}

// Rolling ground of earth over stone with its backgrounds, ledges of bridge,
// ladders, barrels, crates and a mook every five columns.
std::filesystem::path GeneratedLevelFile() {
    MapData record(256, 64);
    auto& fg = *record.foregroundBlocks;
    auto& bg = *record.backgroundBlocks;
    for (int c = 0; c < 256; ++c) {
        const int ground = 8 + (c * 7) % 13;
        for (int r = 0; r < ground; ++r) {
            fg(c, r) = r < 4 ? TerrainType::Stone : TerrainType::Earth;
            bg(c, r) = TerrainType::BackgroundEarth;
        }
        if (c % 9 == 0) fg(c, ground) = TerrainType::Barrel;
        if (c % 11 == 0) fg(c, ground) = TerrainType::Wood;
        if (c % 16 < 5) fg(c, ground + 6) = TerrainType::Bridge;
        if (c % 16 == 7)
            for (int r = ground; r < ground + 6; ++r) fg(c, r) = TerrainType::Ladder;
        if (c % 5 == 0)
            record.DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(c, ground + 1), DoodadType::Mook));
    }
    auto path = std::filesystem::temp_directory_path() / "kavox_bench_256x64.bytes";
    LevelFile::Write(path, record);
    return path;
}

void LoadFromFile(benchmark::State& state, const std::filesystem::path& file) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    e.console().SetEcho(false);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(e);
    std::size_t blocks = 0;
    for (auto _ : state) {
        LevelSelectionController::LoadFromFile(file);
        e.LoadScene(LevelSceneLayout::kName);
        blocks = 0;
        for (auto& b : Map::State().blocks->cells()) blocks += static_cast<bool>(b);
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["cells"] = static_cast<double>(Map::Width() * Map::Height());
}

void BM_LoadLargestShippedLevel(benchmark::State& state) {
    LoadFromFile(state, LargestShippedLevel());
}
BENCHMARK(BM_LoadLargestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_LoadGenerated256x64Level(benchmark::State& state) {
    static const std::filesystem::path file = GeneratedLevelFile();
    LoadFromFile(state, file);
}
BENCHMARK(BM_LoadGenerated256x64Level)->Unit(benchmark::kMillisecond);

}  // namespace
