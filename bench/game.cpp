// A frame of the whole game: the app's own composition root (every service in
// the order the app adds them, the null renderer, headless), a generated
// 512 x 32 jungle level, four bots playing it and N enemies that stay awake
// wherever they are (0, 50, 200 and 800), one frame per iteration.
//
// The level is drawn by code in the sketch legend of the level tool: rolling
// earth over stone, ledges of bridge, barrels and crates, the spawn point at the
// left and the general at the right, the enemies spread evenly along the ground
// (at 800, two or so to a column). Each case loads it through the app as a
// level given on the command line, steps until the four heroes are in, wakes
// every enemy (it may no longer be switched off out of sight), lets them
// settle, then times a fixed number of frames.
//
// Before reporting, each case checks that the level scene is still playing,
// that the four bots play with a hero alive among them, and that three in four
// of the enemies at the least are alive, awake and thinking (the bots fight
// their way into them: at 800, about one in six falls within the timed frames),
// and that the last frame drew something (its items drawn are reported).
//
// After the cases, one line per count of enemies gives the time of a frame
// (the median when run with --benchmark_repetitions), the time added over the
// case without enemies from the same run, and that per enemy.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "engine/engine.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_sketch.hpp"
#include "map/map_data.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "support/check.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit.hpp"

namespace {

constexpr int kColumns = 512;
constexpr int kRows = 32;
constexpr int kBots = 4;
constexpr int kTimedFrames = 600;

// The height of the ground's top row at a column: rolling, a cell at a time.
int GroundTop(int c) {
    static const int kSteps[] = {5, 5, 6, 7, 7, 6, 5, 4, 4, 5};
    return kSteps[(c / 12) % 10];
}

std::shared_ptr<MapData> GeneratedLevel(int enemies) {
    std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(kRows - 1 - r)][c];
    };
    for (int c = 0; c < kColumns; ++c) {
        const int top = GroundTop(c);
        for (int r = 0; r <= top; ++r) at(c, r) = r < 2 ? 'S' : '#';
        if (c % 40 >= 10 && c % 40 < 18) at(c, top + 5) = '=';
        if (c > 8 && c < kColumns - 8) {
            if (c % 37 == 5) at(c, top + 1) = 'B';
            if (c % 29 == 3) at(c, top + 1) = 'W';
        }
    }
    at(3, GroundTop(3) + 1) = 'X';
    at(kColumns - 6, GroundTop(kColumns - 6) + 1) = 'E';
    auto record = LevelFromSketch(rows, LevelTheme::Jungle);
    // Oil barrels all: a propane tank taking off through 800 soldiers is
    // another scenario.
    record->propaneTankSpawnProbability = 0;
    // Spread from a screen past the spawn point to short of the general.
    const int first = 40, span = kColumns - 60 - first;
    std::map<int, int> inColumn;
    for (int i = 0; i < enemies; ++i) {
        const int c = first + i * span / enemies;
        // Over a barrel or a crate, and one over the other.
        const int r = GroundTop(c) + (at(c, GroundTop(c) + 1) == '.' ? 1 : 2) + inColumn[c]++;
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, r), DoodadType::Mook));
    }
    return record;
}

std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() /
           ("kavox-bench-game-" + std::to_string(getpid()));
}

// The level's enemies: the brains on units that are no heroes.
std::vector<PolymorphicAI*> Enemies(engine::Engine& e) {
    std::vector<PolymorphicAI*> out;
    for (PolymorphicAI* brain : e.FindObjectsOfType<PolymorphicAI>(true)) {
        Unit* u = brain->unit.get();
        if (u != nullptr && !u->IsHero()) out.push_back(brain);
    }
    return out;
}

int HeroesIn() {
    int heroes = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = Slots().players[p].get(); player && player->IsAliveAndSpawnedHero())
            ++heroes;
    return heroes;
}

// One timed frame, on its own so that a profile can tell the timed frames from
// the set-up's.
[[gnu::noinline]] void TimedFrame(engine::Engine& e) {
    e.Step();
}

void BM_GameFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const std::filesystem::path dir = Folder();
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path level = dir / ("level_" + std::to_string(enemies) + ".bytes");
    LevelFile::Write(level, *GeneratedLevel(enemies));

    app::Options options;
    options.headless = true;
    options.renderer = "null";
    options.dataDir = (dir / "data").string();
    options.level = level.string();
    options.bots = kBots;
    options.seed = 51;  // the same run each time
    auto game = std::make_unique<app::GameApp>(options);
    engine::Engine& e = game->engine();
    engine::Engine::Scope scope(e);
    e.console().SetEcho(false);
    for (int f = 0; f < 3000 && HeroesIn() < kBots; ++f) e.Step();
    if (!bench::CheckAtLeast(state, HeroesIn(), kBots, "heroes in the level")) return;
    // Every enemy awake, wherever it is.
    int woken = 0;
    for (PolymorphicAI* brain : Enemies(e))
        if (auto* d = brain->GetComponent<DisableWhenOffCamera>()) {
            d->canDisable = false;
            d->Enable();
            ++woken;
        }
    if (!bench::CheckAtLeast(state, woken, enemies, "enemies woken")) return;
    e.StepFrames(30);

    for (auto _ : state) TimedFrame(e);

    int awake = 0;
    for (PolymorphicAI* brain : Enemies(e)) {
        Unit* u = brain->unit.get();
        awake += brain->enabled() && u->enabled() && u->IsAlive() &&
                 brain->gameObject().activeInHierarchy();
    }
    int playing = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) playing += Slots().playersPlaying[p];
    if (!bench::Check(state, e.ActiveScene().name == LevelSceneLayout::kName,
                      "the level is no longer playing (" + e.ActiveScene().name + ")") ||
        !bench::CheckAtLeast(state, playing, kBots, "bots playing") ||
        !bench::CheckAtLeast(state, HeroesIn(), 1, "heroes alive") ||
        !bench::CheckAtLeast(state, awake, 0.75 * enemies, "enemies alive and thinking"))
        return;
    // The frame is drawn (the null renderer records no draws, but counts them).
    const engine::RenderStats& drawn = e.Service<engine::Renderer>().stats();
    if (!bench::CheckAtLeast(state, static_cast<double>(drawn.itemsDrawn), 1, "items drawn"))
        return;
    state.counters["items_drawn"] = static_cast<double>(drawn.itemsDrawn);
    state.counters["enemies_awake"] = awake;
    state.counters["heroes"] = HeroesIn();
    state.counters["objects"] = static_cast<double>(e.AllObjects().size());
    game.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrame)
    ->ArgName("enemies")
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

// Shows the usual table and keeps each count's time of a frame: the median
// when there are repetitions, else the one run.
class Collector : public benchmark::ConsoleReporter {
  public:
    Collector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const int enemies =
                std::stoi(run.run_name.args.substr(run.run_name.args.find(':') + 1));
            auto& [seconds, isMedian] = frames[enemies];
            if (isMedian && !median) continue;
            seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            isMedian = median;
        }
    }

    std::map<int, std::pair<double, bool>> frames;
};

void PrintSummary(const Collector& c) {
    auto none = c.frames.find(0);
    for (const auto& [enemies, frame] : c.frames) {
        std::printf("game frame, %d bots, %d awake enemies: %.3f ms", kBots, enemies,
                    frame.first * 1e3);
        if (none != c.frames.end() && enemies > 0)
            std::printf(", %.3f ms over %.3f ms without enemies, %.2f us an enemy",
                        (frame.first - none->second.first) * 1e3, none->second.first * 1e3,
                        (frame.first - none->second.first) * 1e6 / enemies);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintSummary(collector);
    benchmark::Shutdown();
    return bench::AnyCheckFailed() ? 1 : 0;
}
