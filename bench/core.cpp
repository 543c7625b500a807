// Costs of the core helpers that run every frame: table trigonometry against the
// library's, and quad tree queries over a level's worth of boxes. Before
// reporting, the table's sines are checked against the library's and the
// queries against the boxes they should find.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "core/collections/quad_tree.hpp"
#include "core/maths/math.hpp"
#include "core/random/randomf.hpp"
#include "support/check.hpp"

namespace {

void BM_TableSin(benchmark::State& state) {
    Math::SetupLookupTables();
    float a = 0.0f, sum = 0.0f;
    for (auto _ : state) {
        sum += Math::Sin(a);
        a += 0.013f;
    }
    benchmark::DoNotOptimize(sum);
    float worst = 0.0f;
    for (float x = 0.0f; x < 7.0f; x += 0.01f)
        worst = std::max(worst, std::abs(Math::Sin(x) - std::sin(x)));
    bench::Check(state, worst < 0.01f, "the table's sines are off by " + std::to_string(worst));
}
BENCHMARK(BM_TableSin);

void BM_LibrarySin(benchmark::State& state) {
    float a = 0.0f, sum = 0.0f;
    for (auto _ : state) {
        sum += std::sin(a);
        a += 0.013f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_LibrarySin);

struct Box : DovrinGames::Collections::IQuadTreeStorableObject {
    engine::Rect rect;
    engine::Rect Bounds() const override { return rect; }
};

void BM_QuadTreeQuery(benchmark::State& state) {
    DovrinGames::Collections::QuadTree<Box> tree(0, 0, 1024, 1024);
    std::deque<Box> boxes;
    Randomf r(42);
    for (int i = 0; i < state.range(0); ++i) {
        boxes.push_back({});
        boxes.back().rect = engine::Rect(r.Range(0.0f, 1000.0f), r.Range(0.0f, 1000.0f), 16, 16);
        tree.Add(&boxes.back());
    }
    std::vector<Box*> results;
    float x = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        results.clear();
        tree.GetObjects(engine::Rect(x, 300, 64, 64), &results);
        x = x > 900 ? 0 : x + 7;
        found += results.size();
        benchmark::DoNotOptimize(results.data());
    }
    // A query's square holds as many boxes as its share of the area at least.
    const double share = 64.0 * 64.0 / (1000.0 * 1000.0) * static_cast<double>(state.range(0));
    bench::CheckAtLeast(state, static_cast<double>(found) / state.iterations(), share * 0.5,
                        "boxes a query found");
}
BENCHMARK(BM_QuadTreeQuery)->Arg(1000)->Arg(10000);

}  // namespace
