// Cost of the object model: making and destroying objects, copying them from a
// template, finding components, and one frame's dispatch over many active
// behaviours. The copy case also prints the size of the engine's objects.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

namespace {

class Ticker : public engine::Behaviour {
    KAVOX_COMPONENT(Ticker, engine::Behaviour)

  public:
    int n = 0;
    void Update() override { ++n; }
};

// The parts of a block-like object: a few plain components and a behaviour.
class Box : public engine::Component {
    KAVOX_COMPONENT(Box, engine::Component)

  public:
    float size[3] = {16, 16, 16};
};
class Picture : public engine::Component {
    KAVOX_COMPONENT(Picture, engine::Component)

  public:
    int frame = 0;
};
class Sleeper : public engine::Behaviour {
    KAVOX_COMPONENT(Sleeper, engine::Behaviour)

  public:
    int health = 3;
    void Update() override {}
};

}  // namespace

KAVOX_REGISTER(Ticker) {}
KAVOX_REGISTER(Box) {}
KAVOX_REGISTER(Picture) {}
KAVOX_REGISTER(Sleeper) {}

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

// Copies of a disabled template of four components (transform, box, picture
// and a behaviour), as a level places its blocks, then the scene freed.
static void BM_InstantiateAndFree10kBlocks(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope s(e);
    e.RegisterTemplate("Block", [](engine::GameObject& go) {
        go.AddComponent<Box>();
        go.AddComponent<Picture>();
        go.AddComponent<Sleeper>().SetEnabled(false);
    });
    e.RegisterScene("Level", [](engine::Engine& en) {
        engine::GameObject& t = en.Template("Block");
        for (int i = 0; i < 10000; ++i)
            en.Instantiate(t, {static_cast<float>(i % 100), static_cast<float>(i / 100), 0}, {});
    });
    e.RegisterScene("Empty", [](engine::Engine&) {});
    for (auto _ : state) {
        e.LoadScene("Level");
        e.LoadScene("Empty");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["sizeof_GameObject"] = sizeof(engine::GameObject);
    state.counters["sizeof_Transform"] = sizeof(engine::Transform);
    state.counters["sizeof_Component"] = sizeof(engine::Component);
    state.counters["sizeof_Behaviour"] = sizeof(engine::Behaviour);
}
BENCHMARK(BM_InstantiateAndFree10kBlocks)->Unit(benchmark::kMillisecond);

// The last of four components, asked for by type, on objects of the template.
static void BM_GetComponent(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope s(e);
    engine::GameObject& go = e.CreateObject("block");
    go.AddComponent<Box>();
    go.AddComponent<Picture>();
    go.AddComponent<Ticker>();
    for (auto _ : state) benchmark::DoNotOptimize(go.GetComponent<Ticker>());
}
BENCHMARK(BM_GetComponent);

// A type that no object has, looked for among 10,000 objects of four components.
static void BM_FindObjectOfTypeMissing10k(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope s(e);
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject& go = e.CreateObject("block");
        go.AddComponent<Box>();
        go.AddComponent<Picture>();
        go.AddComponent<Sleeper>();
    }
    for (auto _ : state) benchmark::DoNotOptimize(e.FindObjectOfType<Ticker>());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FindObjectOfTypeMissing10k)->Unit(benchmark::kMicrosecond);
