// Cost of the blood streams: 20 streams squirting at once over a floor, each
// frame run with them, beside the reference of the same level's frame with
// none, from the same run. Before reporting, the streams check that they flowed
// (droplets made, in flight and landed on the floor).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "effects/content/effects_level.hpp"
#include "effects/small/blood_stream.hpp"
#include "effects/small/small_effects_looks.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kStreams = 20;

// A 60 x 20 level with the level's effects and a floor of earth in row 3.
void MakeLevel(engine::Engine& e) {
    e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(960, 540)));
    e.AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    e.AddService(std::make_unique<GridMapCollision>());
    engine::Engine::Scope scope(e);
    Map::SetMapData(std::make_shared<MapData>(60, 20));
    Map::CreateGrids();
    game_layers::Register();
    for (int c = 0; c < 60; ++c) {
        auto& go = e.CreateObject("floor");
        go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        go.transform().SetPosition(Map::GetCenterPosition(c, 3));
        auto& block = go.AddComponent<Block>();
        block.collumn = c;
        block.row = 3;
        block.health = 5;
        (*Map::State().blocks)(c, 3) = &block;
        (*Map::GetMapData()->foregroundBlocks)(c, 3) = TerrainType::Earth;
    }
    auto& cam = e.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>().SetOrthographicSize(90);
    cam.transform().SetPosition({480, 150, -10});
    effects_content::AddToLevel(e, &cam);
    e.Step();
}

void BM_ReferenceFrameWithoutStreams(benchmark::State& state) {
    engine::Engine e;
    MakeLevel(e);
    engine::Engine::Scope scope(e);
    for (auto _ : state) e.Step(1.0f / 30.0f);
    state.counters["streams"] = 0;
}
BENCHMARK(BM_ReferenceFrameWithoutStreams)->Unit(benchmark::kMicrosecond);

void BM_TwentyBloodStreams(benchmark::State& state) {
    engine::Engine e;
    MakeLevel(e);
    engine::Engine::Scope scope(e);
    std::vector<BloodStream*> streams;
    for (int i = 0; i < kStreams; ++i)
        streams.push_back(&small_effects_looks::MakeBloodStream(
            e, {200.0f + 30.0f * static_cast<float>(i), 120.0f, 0.0f}));
    e.Step(1.0f / 30.0f);
    int made = 0, inFlight = 0, landed = 0;
    int frame = 0;
    for (auto _ : state) {
        // Each stream spurts 1.5 s; restarted every 60 frames so they keep flowing.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            for (BloodStream* s : streams) {
                made += s->particlesMade;
                s->Restart(1.5f, 80.0f, 4.0f);
            }
            state.ResumeTiming();
        }
        e.Step(1.0f / 30.0f);
        if (frame % 60 == 30) {
            state.PauseTiming();
            for (BloodStream* s : streams) {
                for (const BloodParticle& p : s->particles) {
                    inFlight += p.alive ? 1 : 0;
                    landed += p.alive ? 0 : 1;
                }
            }
            state.ResumeTiming();
        }
    }
    for (BloodStream* s : streams) made += s->particlesMade;
    if (!bench::CheckAtLeast(state, made, kStreams, "droplets made")) return;
    if (frame >= 30) {
        if (!bench::CheckAtLeast(state, inFlight, kStreams, "droplets in flight")) return;
        if (!bench::CheckAtLeast(state, landed, kStreams, "droplets on the floor")) return;
    }
    state.counters["streams"] = kStreams;
    state.counters["droplets_made"] = made;
}
BENCHMARK(BM_TwentyBloodStreams)->Unit(benchmark::kMicrosecond);

}  // namespace
