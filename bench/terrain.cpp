// What destroying the ground costs: a chain of 64 barrels set off in one frame
// (each blast damages the ground around it and sets its neighbour off), and the
// collapse checks over a 256 x 64 level (every block's support test and the
// solidity of the cell below it). The engine has the collision world but no
// renderer; the level scene and the jungle's blocks are the game's own.
// Before reporting, the chain checks that every barrel went off, and the
// collapse checks that the level's blocks were all there to test.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "support/check.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain/jungle_theme.hpp"

namespace {

std::unique_ptr<engine::Engine> LevelEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::Engine::Scope scope(*e);
    e->AddService(std::make_unique<engine::CollisionWorld>());
    e->AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(*e);
    jungle_theme::Register(*e);
    return e;
}

void Load(engine::Engine& e, std::shared_ptr<MapData> record) {
    LevelSelectionController::LoadFromMapData(std::move(record));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();  // the blocks' first frames
}

// 64 barrels in a row on two rows of earth, under open sky.
std::shared_ptr<MapData> BarrelRow() {
    auto record = std::make_shared<MapData>(72, 8);
    record->propaneTankSpawnProbability = 0;  // oil barrels all: none takes off
    auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < 72; ++c) {
        fg(c, 0) = fg(c, 1) = TerrainType::Earth;
        if (c >= 4 && c < 68) fg(c, 2) = TerrainType::Barrel;
    }
    return record;
}

// Earth 48 rows deep over 16 of stone, across 256 columns, a barrel and a crate
// here and there.
std::shared_ptr<MapData> WideLevel() {
    auto record = std::make_shared<MapData>(256, 64);
    auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 64; ++r) {
            if (r < 16)
                fg(c, r) = TerrainType::Stone;
            else if (r < 60)
                fg(c, r) = TerrainType::Earth;
            else if (r == 60 && c % 9 == 0)
                fg(c, r) = TerrainType::Barrel;
            else if (r == 60 && c % 11 == 0)
                fg(c, r) = TerrainType::Wood;
        }
    return record;
}

void BM_ChainExplosionOf64Barrels(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    int exploded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*e, BarrelRow());
        Block* first = Map::GetBlock(4, 2);
        state.ResumeTiming();
        first->Damage(DamageObject(1, DamageType::Explosion, 0, 0, first->x, first->y, nullptr));
        state.PauseTiming();
        exploded = 0;
        for (int c = 4; c < 68; ++c)
            if (auto* b = dynamic_cast<BarrelBlock*>(Map::GetBlock(c, 2)))
                exploded += b->Exploded();
        state.ResumeTiming();
    }
    if (!bench::CheckAtLeast(state, exploded, 64, "barrels that went off")) return;
    state.counters["barrels"] = exploded;
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ChainExplosionOf64Barrels)->Unit(benchmark::kMillisecond);

void BM_CollapseChecksOn256x64(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e, WideLevel());
    const int w = Map::Width(), h = Map::Height();
    std::int64_t supported = 0, tested = 0;
    for (auto _ : state) {
        supported = tested = 0;
        for (int c = 0; c < w; ++c)
            for (int r = 0; r < h; ++r)
                if (Block* b = Map::GetBlock(c, r)) {
                    ++tested;
                    supported += b->IsSupported() || Map::IsBlockSolid(c, r - 1);
                }
        benchmark::DoNotOptimize(supported);
    }
    // Every cell of the 60 lower rows holds a block, and each stands on the one
    // below or on the level's floor.
    if (!bench::CheckAtLeast(state, tested, 256.0 * 60, "blocks tested") ||
        !bench::CheckAtLeast(state, supported, 256.0 * 60, "blocks supported"))
        return;
    state.counters["cells"] = static_cast<double>(w * h);
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_CollapseChecksOn256x64)->Unit(benchmark::kMicrosecond);

}  // namespace
