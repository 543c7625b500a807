// Drawing cost: 20,000 sprite quads a frame through the GL backend (in a hidden
// window; under Xvfb that is Mesa's software renderer) and through the recording
// backend, whose time is the engine's own cost per quad. Each case prints the
// main thread's time a frame and the frames a second by the clock; the level
// case spreads the sprites over sixteen screens, as a level's blocks are, and
// draws the one the camera sees. Before reporting, each case checks that the
// frame drew the quads in view: all of them on one screen, about one in
// sixteen over sixteen screens.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "gl_bench.hpp"

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "support/check.hpp"

namespace {

constexpr int kQuads = 20000;

// A field of sprites over the view (or over `screens` by `screens` views),
// sharing one sheet, with a few sorting orders.
void FillScene(engine::Engine& e, engine::Renderer& r, int screens = 1) {
    engine::Engine::Scope scope(e);
    engine::Image img(128, 128, engine::Color32(200, 120, 40, 255));
    auto mat = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture);
    mat->SetMainTexture(&r.CreateTexture(img, "bench"));
    auto& cam = e.CreateObject("Camera").AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 0, -10});
    cam.SetOrthographicSize(270);
    for (int i = 0; i < kQuads; ++i) {
        auto& go = e.CreateObject("Quad");
        go.transform().SetPosition({static_cast<float>((i * 37) % (960 * screens) - 480),
                                    static_cast<float>((i * 53) % (540 * screens) - 270),
                                    static_cast<float>(i % 7)});
        auto& s = go.AddComponent<engine::SpriteSM>();
        s.Setup(16, 16, {static_cast<float>(16 * (i % 8)), 16.0f * (1 + (i / 8) % 8)}, {16, 16},
                mat);
        s.SetSortingOrder(i % 3);
    }
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Steps frames while the benchmark runs, `after` finishing each one.
template <class After>
void Frames(benchmark::State& state, engine::Engine& e, After after) {
    const double cpu0 = ThreadSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        e.Step();
        after();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["quads"] = kQuads;
    state.counters["time_per_quad"] = benchmark::Counter(
        kQuads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["main_thread_ms"] = (ThreadSeconds() - cpu0) * 1e3 / frames;
    state.counters["fps"] = frames / wall;
}

// Whether the last frame drew the quads the view holds.
bool DrewTheView(benchmark::State& state, std::size_t drawn, int screens) {
    const double least = screens == 1 ? kQuads : 0.5 * kQuads / (screens * screens);
    return bench::CheckAtLeast(state, static_cast<double>(drawn), least, "quads drawn");
}

void BM_NullBackend20kQuads(benchmark::State& state) {
    engine::Engine e;
    auto& r = e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(960, 540)));
    FillScene(e, r, static_cast<int>(state.range(0)));
    Frames(state, e, [] {});
    if (!DrewTheView(state, r.stats().items, static_cast<int>(state.range(0)))) return;
    state.counters["drawn"] = static_cast<double>(r.stats().items);
}
BENCHMARK(BM_NullBackend20kQuads)
    ->ArgName("screens")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

void BM_GlBackend20kQuads(benchmark::State& state) {
    engine::Engine e;
    auto backend = bench::HiddenGlBackend(state, e, 960, 540);
    if (!backend) return;
    auto& gl = *backend;
    auto& r = e.AddService(std::make_unique<engine::Renderer>(std::move(backend)));
    FillScene(e, r, static_cast<int>(state.range(0)));
    Frames(state, e, [&] { gl.Finish(); });  // the frame is drawn, not just queued
    if (!DrewTheView(state, r.stats().items, static_cast<int>(state.range(0)))) return;
    state.counters["draw_calls"] = gl.drawCalls();
    state.counters["drawn"] = static_cast<double>(r.stats().items);
}
BENCHMARK(BM_GlBackend20kQuads)->ArgName("screens")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
