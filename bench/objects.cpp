// Cost of the object model: making and destroying objects, and one frame's
// dispatch over many active behaviours.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

namespace {

class Ticker : public engine::Behaviour {
    KAVOX_COMPONENT(Ticker, engine::Behaviour)

  public:
    int n = 0;
    void Update() override { ++n; }
};

}  // namespace

KAVOX_REGISTER(Ticker) {}

static void BM_CreateAndDestroy100k(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope s(e);
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) e.CreateObject("o").AddComponent<Ticker>();
        for (auto* go : e.AllObjects()) e.Destroy(*go);
        e.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_CreateAndDestroy100k)->Unit(benchmark::kMillisecond);

static void BM_FrameOf10kBehaviours(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope s(e);
    for (int i = 0; i < 10000; ++i) e.CreateObject("o").AddComponent<Ticker>();
    e.Step();  // start them
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * 10000);  // items/s: components stepped per second
}
BENCHMARK(BM_FrameOf10kBehaviours)->Unit(benchmark::kMicrosecond);
