#pragma once
// What the drawing benchmarks share: a GL backend on a hidden window without
// vsync, so a frame costs what drawing it costs.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_backend.hpp"

namespace bench {

// A backend drawing into a hidden window of the given size, the window added to
// the engine as its service; none (and the benchmark skipped) without a display.
inline std::unique_ptr<engine::GlBackend> HiddenGlBackend(benchmark::State& state,
                                                          engine::Engine& e, int width,
                                                          int height) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display to open a GL context on");
        return nullptr;
    }
    engine::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    auto& window = e.AddService(std::make_unique<engine::Window>(ws));
    return std::make_unique<engine::GlBackend>(window);
}

}  // namespace bench
