// What spilt oil costs a frame: 2,000 blobs, 200 of them burning, on a level of
// earth and steel, against the same level with no oil (the reference, from the
// same run). The burning blobs lie on a steel deck apart from the rest, and burn
// without end, so that every frame has the same work. Before reporting, the case
// checks that the blobs were all there and that 200 of them burnt. And a tube of
// 64 cells going off cell by cell, checked to have gone off whole.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_layers.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "objects/oil_particle.hpp"
#include "support/check.hpp"
#include "terrain/jungle_theme.hpp"
#include "terrain/mouth_block.hpp"

namespace {

using World::Doodads::DoodadOilParticle;

constexpr int kBlobs = 2000, kBurning = 200;

std::unique_ptr<engine::Engine> LevelEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::Engine::Scope scope(*e);
    e->AddService(std::make_unique<engine::CollisionWorld>());
    e->AddService(std::make_unique<WorldMapCollision>());
    // The level's sound player needs a sound system: a silent one.
    e->AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    game_layers::Register();
    RegisterLevelScene(*e);
    jungle_theme::Register(*e);
    return e;
}

// A steel deck (columns 0 to 39) and, past a gap of air, earth (columns 48 to
// 127), both two rows deep.
void Load(engine::Engine& e) {
    auto record = std::make_shared<MapData>(128, 16);
    auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < 128; ++c)
        for (int r = 0; r < 2; ++r) {
            if (c < 40) fg(c, r) = TerrainType::Steel;
            if (c >= 48) fg(c, r) = TerrainType::Earth;
        }
    LevelSelectionController::LoadFromMapData(std::move(record));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
}

// The blobs, dropped onto the deck and the earth and given time to settle.
void Spill(engine::Engine& e) {
    for (int i = 0; i < kBurning; ++i)
        DoodadOilParticle::Spawn({2.0f + 3.0f * static_cast<float>(i), 30.0f}, 5.0f, {0, 0}, false);
    for (int i = 0; i < kBlobs - kBurning; ++i)
        DoodadOilParticle::Spawn({760.0f + 0.7f * static_cast<float>(i), 30.0f}, 5.0f, {0, 0},
                                 false);
    for (int f = 0; f < 60; ++f) e.Step();
    int lit = 0;
    for (DoodadOilParticle* b : DoodadOilParticle::All())
        if (b->x < 640.0f && lit < kBurning) {
            b->_burnHealth = 1 << 30;  // burns without end
            b->SetAlight();
            ++lit;
        }
}

void BM_FrameWithoutOil(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e);
    for (auto _ : state) e->Step();
    if (!bench::Check(state, DoodadOilParticle::All().empty(), "no oil in the reference")) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithoutOil)->Unit(benchmark::kMicrosecond);

void BM_FrameWith2000OilBlobs200Burning(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e);
    Spill(*e);
    for (auto _ : state) e->Step();
    int blobs = 0, burning = 0, stuck = 0;
    for (DoodadOilParticle* b : DoodadOilParticle::All()) {
        ++blobs;
        burning += b->_onFire;
        stuck += b->StuckBlock() != nullptr;
    }
    if (!bench::CheckAtLeast(state, blobs, kBlobs, "oil blobs alive") ||
        !bench::CheckAtLeast(state, burning, kBurning, "oil blobs burning") ||
        !bench::CheckAtLeast(state, stuck, kBlobs, "oil blobs stuck to a block"))
        return;
    state.counters["blobs"] = blobs;
    state.counters["burning"] = burning;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith2000OilBlobs200Burning)->Unit(benchmark::kMicrosecond);

// A tube of 64 cells on steel, set off at one end and stepped until it is gone
// (about 13 s of game time: a cell every 0.2 s).
void BM_TubeOf64CellsGoingOff(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    int gone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto record = std::make_shared<MapData>(72, 6);
        auto& fg = *record->foregroundBlocks;
        for (int c = 0; c < 72; ++c) fg(c, 0) = TerrainType::Steel;
        for (int c = 4; c < 68; ++c) fg(c, 1) = TerrainType::AssMouth;
        LevelSelectionController::LoadFromMapData(std::move(record));
        e->LoadScene(LevelSceneLayout::kName);
        e->Step();
        Block* first = Map::GetBlock(4, 1);
        state.ResumeTiming();
        first->Damage(DamageObject(20, DamageType::Explosion, 0, 0, first->x, first->y, nullptr));
        // Stepped in batches until the last cell is gone (at most a minute of frames).
        gone = 0;
        for (int batch = 0; batch < 120 && gone < 64; ++batch) {
            for (int f = 0; f < 30; ++f) {
                // The whole tube stays awake, as it would around a unit there.
                Map::ExtendDisableToUnitPosition(16.0f * 4, 16.0f, 32.0f);
                Map::ExtendDisableToUnitPosition(16.0f * 67, 16.0f, 32.0f);
                e->Step();
            }
            gone = 0;
            for (int c = 4; c < 68; ++c) {
                Block* b = Map::GetBlock(c, 1);
                gone += !b || b->destroyed;
            }
        }
    }
    if (!bench::CheckAtLeast(state, gone, 64, "tube cells gone off")) return;
    state.counters["cells"] = gone;
}
BENCHMARK(BM_TubeOf64CellsGoingOff)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
