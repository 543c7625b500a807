// Cost of the object model: making and destroying objects, copying them from a
// template, finding components, and one frame's dispatch over many active
// behaviours. The copy case also prints the size of the engine's objects.
// Before reporting, each case checks its work: the objects made and gone, the
// behaviours stepped, the copies made, the component found (and the missing
// type not found).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/engine.hpp"
#include "support/check.hpp"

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
    std::size_t made = 100000, left = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) e.CreateObject("o").AddComponent<Ticker>();
        const auto all = e.AllObjects();
        made = std::min(made, all.size());
        for (auto* go : all) e.Destroy(*go);
        e.Step();
        left = std::max(left, e.AllObjects().size());
    }
    if (!bench::CheckAtLeast(state, static_cast<double>(made), 100000, "objects made") ||
        !bench::Check(state, left == 0, "destroyed objects stayed"))
        return;
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_CreateAndDestroy100k)->Unit(benchmark::kMillisecond);

static void BM_FrameOf10kBehaviours(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope s(e);
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 10000; ++i) tickers.push_back(&e.CreateObject("o").AddComponent<Ticker>());
    e.Step();  // start them
    for (auto _ : state) e.Step();
    int least = tickers.front()->n;
    for (Ticker* t : tickers) least = std::min(least, t->n);
    if (!bench::CheckAtLeast(state, least, static_cast<double>(state.iterations()),
                             "frames every behaviour stepped"))
        return;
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
    std::size_t least = 10000;
    for (auto _ : state) {
        e.LoadScene("Level");
        least = std::min(least, e.FindObjectsOfType<Sleeper>().size());
        e.LoadScene("Empty");
    }
    // The copies and the template (it is kept out of the scene).
    if (!bench::CheckAtLeast(state, static_cast<double>(least), 10000, "copies made")) return;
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
    Ticker* found = nullptr;
    for (auto _ : state) {
        found = go.GetComponent<Ticker>();
        benchmark::DoNotOptimize(found);
    }
    bench::Check(state, found != nullptr, "the component was not found");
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
    Ticker* found = nullptr;
    for (auto _ : state) {
        found = e.FindObjectOfType<Ticker>();
        benchmark::DoNotOptimize(found);
    }
    if (!bench::Check(state, found == nullptr && e.AllObjects().size() == 10000,
                      "the 10,000 objects are not there, or the missing type was found"))
        return;
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FindObjectOfTypeMissing10k)->Unit(benchmark::kMicrosecond);
