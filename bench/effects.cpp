// Cost of the effects: 100 explosions set off in one frame (each with its fire,
// smoke, debris, ground wave, ring and sound) and that frame run; and 5,000 live
// particles moved and drawn each frame through the recording backend and the GL
// backend (a hidden window; under Xvfb that is Mesa's software renderer).
// Before reporting, the explosions check that each round set particles off,
// and the particle cases that all 5,000 sparks are alive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "gl_bench.hpp"

#include "effects/content/effects_art.hpp"
#include "effects/content/effects_level.hpp"
#include "effects/effects_controller.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "support/check.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kParticles = 5000;

// A 60 x 20 level of empty cells with the level's effects, seen by a camera over
// its middle; the renderer given.
void MakeLevel(engine::Engine& e, std::unique_ptr<engine::RenderBackend> backend) {
    e.AddService(std::make_unique<engine::Renderer>(std::move(backend)));
    e.AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    e.AddService(std::make_unique<GridMapCollision>());
    engine::Engine::Scope scope(e);
    Map::SetMapData(std::make_shared<MapData>(60, 20));
    Map::CreateGrids();
    auto& cam = e.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>().SetOrthographicSize(90);
    cam.transform().SetPosition({480, 150, -10});
    effects_content::AddToLevel(e, &cam);
    e.Step();
}

void BM_HundredExplosionsInOneFrame(benchmark::State& state) {
    engine::Engine e;
    MakeLevel(e, std::make_unique<engine::NullBackend>(960, 540));
    engine::Engine::Scope scope(e);
    std::size_t systems = 1u << 30;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            EffectsController::CreateExplosion(200.0f + 6.0f * i, 60.0f + (i % 5) * 20.0f, 8, 8, 64,
                                               1, 60, 0.2f, 0.3f);
        e.Step();
        state.PauseTiming();
        systems = std::min(systems, e.FindObjectsOfType<engine::ParticleSystem>().size());
        // Every pooled effect back and the plain copies gone before the next round.
        Effects::EffectsControllerPool::Instance()->ReturnAllPooledObjects();
        for (auto* s : e.FindObjectsOfType<engine::ParticleSystem>())
            if (s->destroyWhenDone) e.Destroy(s->gameObject());
        e.Step();
        state.ResumeTiming();
    }
    // The fire, smoke and debris of each explosion at the least.
    if (!bench::CheckAtLeast(state, static_cast<double>(systems), 100, "particle systems running"))
        return;
    state.counters["explosions"] = 100;
}
BENCHMARK(BM_HundredExplosionsInOneFrame)->Unit(benchmark::kMillisecond);

// 5,000 sparks that live for the whole run, spread over the view.
engine::ParticleEmitter& FillParticles(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    auto& em = e.CreateObject("Bench sparks").AddComponent<engine::ParticleEmitter>();
    EffectsArt::Get().Dress(em, "particles8", "spark", true);
    em.force = {0, -2, 0};
    em.damping = 0.98f;
    engine::SeededStream r(11);
    for (int i = 0; i < kParticles; ++i)
        em.Emit({330.0f + r.Next(300), 70.0f + r.Next(160), 0},
                {static_cast<float>(r.Next(-20, 20)), static_cast<float>(r.Next(-20, 20)), 0},
                2.0f + r.Next(3), 1.0e6f, engine::Color::white());
    return em;
}

void PerParticle(benchmark::State& state, const engine::ParticleEmitter& em) {
    if (!bench::CheckAtLeast(state, static_cast<double>(em.particleCount()), kParticles,
                             "sparks alive"))
        return;
    state.counters["particles"] = em.particleCount();
    state.counters["time_per_particle"] = benchmark::Counter(
        kParticles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FiveThousandParticlesNullBackend(benchmark::State& state) {
    engine::Engine e;
    MakeLevel(e, std::make_unique<engine::NullBackend>(960, 540));
    engine::ParticleEmitter& em = FillParticles(e);
    for (auto _ : state) e.Step();
    PerParticle(state, em);
}
BENCHMARK(BM_FiveThousandParticlesNullBackend)->Unit(benchmark::kMillisecond);

void BM_FiveThousandParticlesGlBackend(benchmark::State& state) {
    engine::Engine e;
    auto backend = bench::HiddenGlBackend(state, e, 960, 540);
    if (!backend) return;
    auto& gl = *backend;
    MakeLevel(e, std::move(backend));
    engine::ParticleEmitter& em = FillParticles(e);
    for (auto _ : state) {
        e.Step();
        gl.Finish();  // the frame is drawn, not just queued
    }
    state.counters["draw_calls"] = gl.drawCalls();
    PerParticle(state, em);
}
BENCHMARK(BM_FiveThousandParticlesGlBackend)->Unit(benchmark::kMillisecond);

}  // namespace
