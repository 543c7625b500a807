// What a fluid step costs: a 256 x 64 water layer with a floor, walls every 32
// columns and a spring over each basin, stepped at 0.1 s as the fluid's thread
// steps it, picture included. The reference in the same run steps the same
// layer with every cell asleep and empty (the passes over the rows alone).
// A third case runs the water case's steps on the fluid's thread, handed over
// and taken back one by one as the main thread does at its step frames (the
// water case is its reference). Before reporting, the water cases check that
// water stands in the basins.

#include <benchmark/benchmark.h>

#include <memory>

#include "fluid/fluid_simulator.hpp"
#include "fluid/fluid_thread.hpp"
#include "support/check.hpp"

namespace {

constexpr int kWidth = 256, kHeight = 64;

void Basins(FluidSimulator& s) {
    for (int x = 0; x < kWidth; ++x) s.GetCell(x, 0)->isSolid = true;
    for (int x = 0; x < kWidth; x += 32)
        for (int y = 1; y < 20; ++y) s.GetCell(x, y)->isSolid = true;
}

std::unique_ptr<FluidSimulator> Layer() {
    auto s = std::make_unique<FluidSimulator>(FluidSimulator::FluidType::Water, 0, 0.1f, 1.0f, 8.0f,
                                              kWidth, kHeight);
    Basins(*s);
    return s;
}

void FluidStep(benchmark::State& state) {
    auto layer = Layer();
    FluidSimulator& s = *layer;
    for (int x = 16; x < kWidth; x += 32) s.GetCell(x, 40)->HasSource = true;
    for (int i = 0; i < 100; ++i) s.Update(0.1f);  // the basins fill first
    for (auto _ : state) {
        s.Update(0.1f);
        s.UpdateDrawInfo();
    }
    int standing = 0;
    for (int x = 1; x < kWidth; ++x) standing += s.GetCell(x, 1)->Pressure > 0.0f;
    if (!bench::CheckAtLeast(state, standing, kWidth / 2, "cells of standing water on the floor"))
        return;
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(FluidStep);

void SleepingLayerReference(benchmark::State& state) {
    auto layer = Layer();
    FluidSimulator& s = *layer;
    s.Update(0.1f);  // every empty cell falls asleep
    for (auto _ : state) {
        s.Update(0.1f);
        s.UpdateDrawInfo();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(SleepingLayerReference);

void FluidStepOnItsThread(benchmark::State& state) {
    FluidThread job;
    job.Setup(kWidth, kHeight);
    job.Queue([](FluidSimulator& s) {
        Basins(s);
        for (int x = 16; x < kWidth; x += 32) s.GetCell(x, 40)->HasSource = true;
    });
    for (int i = 0; i < 100; ++i) job.Step();  // the basins fill first
    job.TakeBack();
    const int before = job.Steps();
    for (auto _ : state) {
        job.Step();
        job.TakeBack();
    }
    if (!bench::CheckAtLeast(state, job.Steps() - before, static_cast<int>(state.iterations()),
                             "steps taken back from the thread"))
        return;
    int standing = 0;
    job.Inspect([&](const FluidSimulator& s) {
        for (int x = 1; x < kWidth; ++x) standing += s.GetCell(x, 1)->Pressure > 0.0f;
    });
    if (!bench::CheckAtLeast(state, standing, kWidth / 2, "cells of standing water on the floor"))
        return;
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(FluidStepOnItsThread)->UseRealTime();  // the work is on the other thread

}  // namespace
