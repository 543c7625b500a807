// What the jungle's plants cost a frame: 300 tufts of grass pushed every frame
// (as units walking through them push them) and 50 trees shaken by a blast
// every half second, against the same level with no plants (the reference,
// from the same run). Before reporting, the case checks that every tuft leant
// and every tree bent. A second pair draws the frames and adds 20 blood streams
// squirting over the plants, against the same drawn level with neither plants
// nor streams; it also checks that every stream made droplets.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "effects/small/blood_stream.hpp"
#include "effects/small/small_effects_looks.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/doodad_info.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "objects/vegetation.hpp"
#include "support/check.hpp"
#include "terrain/jungle_theme.hpp"

namespace {

constexpr int kGrass = 300, kTrees = 50, kStreams = 20;

std::unique_ptr<engine::Engine> LevelEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::Engine::Scope scope(*e);
    e->AddService(std::make_unique<engine::CollisionWorld>());
    e->AddService(std::make_unique<WorldMapCollision>());
    e->AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    game_layers::Register();
    RegisterLevelScene(*e);
    jungle_theme::Register(*e);
    return e;
}

// Earth two rows deep, 360 columns; grass on columns 0 to 299, trees on every
// column from 300 on.
void Load(engine::Engine& e, bool plants) {
    auto record = std::make_shared<MapData>(kGrass + kTrees + 10, 16);
    auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < record->Width(); ++c)
        for (int r = 0; r < 2; ++r) fg(c, r) = TerrainType::Earth;
    if (plants) {
        for (int c = 0; c < kGrass; ++c)
            record->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(c, 2), DoodadType::TreeBushes, 0));
        for (int c = 0; c < kTrees; ++c)
            record->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(kGrass + c, 2), DoodadType::Tree, 1));
    }
    LevelSelectionController::LoadFromMapData(std::move(record));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
}

// One frame: every tuft pushed; every 30 frames a blast by each tree.
void Frame(engine::Engine& e, const std::vector<DoodadGrass*>& grass,
           const std::vector<TreeFoliage*>& trees, int& frame) {
    const float side = (frame / 20) % 2 ? 1.0f : -1.0f;
    for (DoodadGrass* g : grass) g->ApplyForce(g->x - 6.0f * side, g->y, 300.0f * side, 0.0f, 0.8f);
    if (frame % 30 == 0)
        for (TreeFoliage* t : trees) t->Shake(side * 0.5f, 0.0f, 80.0f, 60.0f, true);
    e.Step();
    ++frame;
}

void BM_FrameWithoutPlants(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e, false);
    for (auto _ : state) e->Step();
    if (!bench::Check(state, e->FindObjectsOfType<DoodadGrass>().empty(),
                      "no plants in the reference"))
        return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithoutPlants)->Unit(benchmark::kMicrosecond);

// The plants' frames, with `streams` squirting over them (none, or kStreams
// restarted every 60 frames, outside the timing).
void RunPlants(benchmark::State& state, engine::Engine* e,
               const std::vector<BloodStream*>& streams) {
    std::vector<DoodadGrass*> grass = e->FindObjectsOfType<DoodadGrass>();
    std::vector<TreeFoliage*> trees;
    for (auto* t : e->FindObjectsOfType<TreeFoliage>(true))
        if (t->bone) trees.push_back(t);
    std::vector<float> leant(grass.size(), 0.0f), bent(trees.size(), 0.0f);
    int frame = 0;
    const auto look = [&] {
        for (std::size_t i = 0; i < grass.size(); ++i)
            if (grass[i]->wobbleSprite)
                leant[i] = std::max(leant[i], std::abs(grass[i]->wobbleSprite->angle));
        for (std::size_t i = 0; i < trees.size(); ++i)
            bent[i] = std::max(bent[i], std::abs(trees[i]->angleOffset));
    };
    // Which streams made droplets, and how many they made in all.
    std::vector<bool> flowed(streams.size(), false);
    int droplets = 0;
    const auto count = [&] {
        for (std::size_t i = 0; i < streams.size(); ++i) {
            droplets += streams[i]->particlesMade;
            if (streams[i]->particlesMade > 0) flowed[i] = true;
        }
    };
    for (BloodStream* b : streams) b->Restart(1.5f, 80.0f, 4.0f);
    // The first second: the first blast reaches the trees and every tuft leans.
    for (int f = 0; f < 60; ++f) {
        Frame(*e, grass, trees, frame);
        look();
    }
    for (auto _ : state) {
        if (!streams.empty() && frame % 60 == 0) {
            state.PauseTiming();
            count();
            for (BloodStream* b : streams) b->Restart(1.5f, 80.0f, 4.0f);
            state.ResumeTiming();
        }
        Frame(*e, grass, trees, frame);
    }
    look();
    count();
    const auto moved = [](const std::vector<float>& v) {
        return static_cast<double>(
            std::count_if(v.begin(), v.end(), [](float a) { return a > 0.1f; }));
    };
    if (!bench::CheckAtLeast(state, static_cast<double>(grass.size()), kGrass, "grass placed") ||
        !bench::CheckAtLeast(state, static_cast<double>(trees.size()), kTrees, "trees placed") ||
        !bench::CheckAtLeast(state, moved(leant), kGrass, "grass that leant") ||
        !bench::CheckAtLeast(state, moved(bent), kTrees, "trees that bent"))
        return;
    if (!streams.empty()) {
        const auto flowing = static_cast<double>(std::count(flowed.begin(), flowed.end(), true));
        if (!bench::CheckAtLeast(state, flowing, kStreams, "streams that made droplets")) return;
        state.counters["streams"] = static_cast<double>(streams.size());
        state.counters["droplets"] = droplets;
    }
    state.counters["grass"] = static_cast<double>(grass.size());
    state.counters["trees"] = static_cast<double>(trees.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameWith300PushedGrass50ShakenTrees(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e, true);
    RunPlants(state, e.get(), {});
}
BENCHMARK(BM_FrameWith300PushedGrass50ShakenTrees)->Unit(benchmark::kMicrosecond);

// A null renderer, so the streams' lines and the level's effects (which dress
// every level scene) are drawn as in play.
void AddRenderer(engine::Engine& e) {
    e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(960, 540)));
}

void BM_FrameDrawnWithoutPlantsOrStreams(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    AddRenderer(*e);
    Load(*e, false);
    for (auto _ : state) e->Step();
    if (!bench::Check(state, e->FindObjectsOfType<BloodStream>().empty(),
                      "no streams in the reference"))
        return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameDrawnWithoutPlantsOrStreams)->Unit(benchmark::kMicrosecond);

void BM_FrameWith300PushedGrass50ShakenTrees20BloodStreams(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    AddRenderer(*e);
    Load(*e, true);
    // The streams squirt from above the grass, 15 columns apart.
    std::vector<BloodStream*> streams;
    for (int i = 0; i < kStreams; ++i)
        streams.push_back(&small_effects_looks::MakeBloodStream(
            *e, {16.0f * 15.0f * static_cast<float>(i) + 8.0f, 60.0f, 0.0f}));
    RunPlants(state, e.get(), streams);
}
BENCHMARK(BM_FrameWith300PushedGrass50ShakenTrees20BloodStreams)->Unit(benchmark::kMicrosecond);

}  // namespace
