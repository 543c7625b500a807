// Enemy brains and routes.
//
// Path queries on a 256 x 64 level: six floors of ground stacked eight rows
// apart, each broken by one-cell gaps and joined to the next by ladders; every query
// crosses from one end of the level to the other, from a random floor to a
// random floor (the same pairs every run). A query must stay inside a frame's
// search budget (10 to 15 ms for a unit).
//
// Path queries on the largest shipped level, loaded into the level scene as the
// game loads it and searched on its live blocks: between standing places of its
// left and right quarters (the same pairs every run).
//
// Thinking enemies: 200 rifle soldiers with their brains on a 256-column level,
// a hero among them, one frame of everything per iteration.
//
// Before reporting, the path cases check that nearly all routes crossed the
// level (and on the shipped level reached their goal),
// and the soldiers' case that they all still stand on the ground, thinking.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/grid_path_finder.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/path_agent.hpp"
#include "core/game_layers.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/layers.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;

class FloorsGrid : public PathGrid {
  public:
    FloorsGrid() : solid_(kColumns * kRows, false), ladder_(kColumns * kRows, false) {
        engine::SeededStream r(7);
        for (int f = 0; f < 6; ++f) {
            const int row = 1 + 8 * f;
            for (int c = 0; c < kColumns; ++c)
                if (!(c % 29 == 27 && f > 0)) Set(solid_, c, row);  // gaps on the upper floors
            // Ladders up to the next floor.
            for (int k = 0; k < 4; ++k) {
                const int c = static_cast<int>(r.Next(kColumns));
                for (int rr = row; rr <= row + 8 && f < 5; ++rr) {
                    Clear(solid_, c, rr);
                    Set(ladder_, c, rr);
                }
            }
        }
        for (int c = 0; c < kColumns; ++c) Set(solid_, c, 0);
    }
    int Width() const override { return kColumns; }
    int Height() const override { return kRows; }
    bool Solid(int c, int r) const override {
        return c < 0 || r < 0 || c >= kColumns || r >= kRows || solid_[r * kColumns + c];
    }
    bool Ladder(int c, int r) const override {
        return c >= 0 && r >= 0 && c < kColumns && r < kRows && ladder_[r * kColumns + c];
    }

  private:
    static void Set(std::vector<bool>& v, int c, int r) { v[r * kColumns + c] = true; }
    static void Clear(std::vector<bool>& v, int c, int r) { v[r * kColumns + c] = false; }
    std::vector<bool> solid_, ladder_;
};

// One route per iteration, through the queries in turn; "reached" is the share
// of routes that end at their goal, "crossed" the share that end within a
// screen's width (30 columns) of its column, the goal's floor or not.
void RunQueries(benchmark::State& state, const PathGrid& grid,
                const std::vector<std::pair<GridPoint, GridPoint>>& queries, double leastReached) {
    const PathAgentCapabilities caps;
    std::size_t i = 0, reached = 0, crossed = 0, total = 0;
    for (auto _ : state) {
        const auto& q = queries[i++ % queries.size()];
        NavPath p = GridPathFinder::FindPath(grid, q.first, q.second, caps);
        reached += p.reachesTarget ? 1 : 0;
        crossed +=
            !p.nodes.empty() && std::abs(p.nodes.back().cell.collumn - q.second.collumn) <= 30;
        ++total;
        benchmark::DoNotOptimize(p.nodes.data());
    }
    const double reachedShare = static_cast<double>(reached) / static_cast<double>(total);
    const double crossedShare = static_cast<double>(crossed) / static_cast<double>(total);
    if (!bench::CheckAtLeast(state, crossedShare, 0.9, "share of routes that crossed the level") ||
        !bench::CheckAtLeast(state, reachedShare, leastReached,
                             "share of routes that reached their goal"))
        return;
    state.counters["reached"] = reachedShare;
    state.counters["crossed"] = crossedShare;
}

void BM_PathQuery256x64(benchmark::State& state) {
    const FloorsGrid grid;
    engine::SeededStream r(11);
    std::vector<std::pair<GridPoint, GridPoint>> queries;
    for (int i = 0; i < 64; ++i)
        queries.push_back({GridPoint(2, 2 + 8 * static_cast<int>(r.Next(6))),
                           GridPoint(kColumns - 3, 2 + 8 * static_cast<int>(r.Next(6)))});
    // Some goals are out of a soldier's reach from some starts (about one query
    // in four): the route to the nearest place is the answer then.
    RunQueries(state, grid, queries, 0.0);
}
BENCHMARK(BM_PathQuery256x64)->Unit(benchmark::kMicrosecond);

// The shipped level with the most cells.
std::filesystem::path LargestShippedLevel() {
    std::filesystem::path best;
    long cells = 0;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels")) {
        if (e.path().extension() != ".bytes") continue;
        auto record = LevelFile::Read(e.path());
        const long n = static_cast<long>(record->Width()) * record->Height();
        if (n > cells) {
            cells = n;
            best = e.path();
        }
    }
    return best;
}

void BM_PathQueryLargestShippedLevel(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    e.console().SetEcho(false);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(e);
    LevelSelectionController::LoadFromFile(LargestShippedLevel());
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    const MapPathGrid grid;
    const PathAgentCapabilities caps;
    std::vector<GridPoint> left, right;
    for (int c = 0; c < grid.Width(); ++c)
        for (int r = 0; r < grid.Height(); ++r)
            if (GridPathFinder::CanStand(grid, c, r, caps)) {
                if (4 * c < grid.Width()) left.push_back(GridPoint(c, r));
                if (4 * c >= 3 * grid.Width()) right.push_back(GridPoint(c, r));
            }
    if (left.empty() || right.empty()) {
        state.SkipWithError("the level has nowhere to stand");
        return;
    }
    engine::SeededStream r(13);
    std::vector<std::pair<GridPoint, GridPoint>> queries;
    for (int i = 0; i < 64; ++i)
        queries.push_back({left[r.Next(static_cast<std::int32_t>(left.size()))],
                           right[r.Next(static_cast<std::int32_t>(right.size()))]});
    RunQueries(state, grid, queries, 0.9);
    state.counters["columns"] = grid.Width();
    state.counters["rows"] = grid.Height();
}
BENCHMARK(BM_PathQueryLargestShippedLevel)->Unit(benchmark::kMicrosecond);

struct SoldiersLevel {
    engine::Engine engine;
    std::vector<engine::Ref<PolymorphicAI>> brains;

    SoldiersLevel() {
        engine.AddService(std::make_unique<GridMapCollision>());
        engine::Engine::Scope scope(engine);
        game_layers::Register();
        Map::SetMapData(std::make_shared<MapData>(kColumns, 16));
        Map::CreateGrids();
        Map::State().units.Create();
        for (int c = 0; c < kColumns; ++c) {
            auto& go = engine.CreateObject("block");
            go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
            go.transform().SetPosition(Map::GetCenterPosition(c, 0));
            go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
            auto& block = go.AddComponent<Block>();
            block.groundType = GroundType::Earth;
            block.collumn = c;
            block.row = 0;
            (*Map::State().blocks)(c, 0) = &block;
        }
        for (int i = 0; i < 200; ++i) {
            auto& go = engine.CreateObject("soldier");
            const float x = 24.0f + 20.0f * static_cast<float>(i);
            go.transform().SetPosition({x, 8.0f, 0.0f});
            go.transform().SetLocalScale({i % 2 == 0 ? 1.0f : -1.0f, 1.0f, 1.0f});
            auto& s = go.AddComponent<MookTrooper>();
            s.SetXY(x, 8.0f);
            go.AddComponent<PathAgent>();
            brains.push_back(engine::Ref<PolymorphicAI>(&go.AddComponent<MookTrooperAI>()));
        }
        auto& hero = engine.CreateObject("hero").AddComponent<TestMarvadiAnim>();
        hero.SetXY(16.0f * 128, 8.0f);
        hero.SetUpHero(0, true);
        // Seated as player 0's hero, as the players' code seats a spawned hero.
        auto& seat = engine.CreateObject("player");
        seat.SetActive(false);
        auto& player = seat.AddComponent<Player>();
        player.playerNum = 0;
        player.AssignCharacter(&hero);
        Slots().players[0] = engine::Ref<Player>(&player);
        for (int i = 0; i < 30; ++i) engine.Step();
    }
};

void BM_ThinkingEnemiesFrame(benchmark::State& state) {
    SoldiersLevel level;
    for (auto _ : state) level.engine.Step();
    engine::Engine::Scope scope(level.engine);
    int alerted = 0, standing = 0;
    for (const auto& b : level.brains) {
        if (!b || !b->enabled() || !b->gameObject().activeInHierarchy()) continue;
        auto* soldier = b->GetComponent<MookTrooper>();
        if (!soldier || !soldier->IsAlive() || soldier->y < 4.0f) continue;  // on row 0
        ++standing;
        alerted += b->IsAlerted() ? 1 : 0;
    }
    if (!bench::CheckAtLeast(state, standing, 200, "soldiers standing with their brains on"))
        return;
    state.counters["enemies"] = standing;
    state.counters["alerted"] = alerted;
}
BENCHMARK(BM_ThinkingEnemiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
