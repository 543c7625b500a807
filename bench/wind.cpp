// What the wind grid costs a step: 2,000 wind cells, a sandstorm's worth over a
// 50 x 40 stretch of open air, each stepping every step (as a storm's flow cells
// do) and spreading into its left neighbour, whose volume it then compares; the
// storm refreshes every cell's volume before each step. The reference in the
// same run steps 2,000 plain clocks held in one array: the floor of a step that
// does nothing but count. Before reporting, the wind case checks that all 2,000
// cells still run.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "support/check.hpp"
#include "wind/wind_controller.hpp"

namespace {

constexpr int kColumns = 50, kRows = 40;

void WindCells(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    Map::SetMapData(std::make_shared<MapData>(kColumns, kRows));
    Map::CreateGrids();
    WindController::Setup(kColumns, kRows);
    std::vector<WindObject*> cells;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            cells.push_back(WindController::AddWind(c, r, -300, 0, 10, true, 1, true));
    for (auto _ : state) {
        for (WindObject* w : cells) w->volume = 10;
        WindController::RunWinds(WindController::kMaxStep);
    }
    if (!bench::CheckAtLeast(state, static_cast<double>(WindController::WindList().size()),
                             kColumns * kRows, "wind cells running"))
        return;
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(WindCells);

void PlainClocksReference(benchmark::State& state) {
    std::vector<float> clocks(kColumns * kRows, 0.0f);
    for (auto _ : state) {
        for (float& c : clocks) {
            c += 1.0f;
            if (c >= 0.133f) c -= 0.133f;
        }
        benchmark::DoNotOptimize(clocks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(PlainClocksReference);

}  // namespace
