// Drawing cost: 20,000 sprite quads a frame through the GL backend (in a hidden
// window; under Xvfb that is Mesa's software renderer) and through the recording
// backend, whose time is the engine's own cost per quad.
#include <benchmark/benchmark.h>

#include <memory>

#include "gl_bench.hpp"

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"

namespace {

constexpr int kQuads = 20000;

// A field of sprites over the view, sharing one sheet, with a few sorting orders.
void FillScene(engine::Engine& e, engine::Renderer& r) {
    engine::Engine::Scope scope(e);
    engine::Image img(128, 128, engine::Color32(200, 120, 40, 255));
    auto mat = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture);
    mat->SetMainTexture(&r.CreateTexture(img, "bench"));
    auto& cam = e.CreateObject("Camera").AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 0, -10});
    cam.SetOrthographicSize(270);
    for (int i = 0; i < kQuads; ++i) {
        auto& go = e.CreateObject("Quad");
        go.transform().SetPosition({static_cast<float>((i * 37) % 960 - 480),
                                    static_cast<float>((i * 53) % 540 - 270),
                                    static_cast<float>(i % 7)});
        auto& s = go.AddComponent<engine::SpriteSM>();
        s.Setup(16, 16, {static_cast<float>(16 * (i % 8)), 16.0f * (1 + (i / 8) % 8)}, {16, 16},
                mat);
        s.SetSortingOrder(i % 3);
    }
}

void PerQuad(benchmark::State& state) {
    state.counters["quads"] = kQuads;
    state.counters["time_per_quad"] = benchmark::Counter(
        kQuads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_NullBackend20kQuads(benchmark::State& state) {
    engine::Engine e;
    auto& r = e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(960, 540)));
    FillScene(e, r);
    for (auto _ : state) e.Step();
    PerQuad(state);
}
BENCHMARK(BM_NullBackend20kQuads)->Unit(benchmark::kMillisecond);

void BM_GlBackend20kQuads(benchmark::State& state) {
    engine::Engine e;
    auto backend = bench::HiddenGlBackend(state, e, 960, 540);
    if (!backend) return;
    auto& gl = *backend;
    auto& r = e.AddService(std::make_unique<engine::Renderer>(std::move(backend)));
    FillScene(e, r);
    for (auto _ : state) {
        e.Step();
        gl.Finish();  // the frame is drawn, not just queued
    }
    state.counters["draw_calls"] = gl.drawCalls();
    PerQuad(state);
}
BENCHMARK(BM_GlBackend20kQuads)->Unit(benchmark::kMillisecond);

}  // namespace
