// Loading a level from its file to the placed grid: read, decode, build every
// block and doodad in the level scene, and step the level's first frame (which
// starts the blocks and frees the scene before it). The engine has the
// collision world and a renderer with the recording backend, so blocks carry
// their sprites as in the game.
//
// Each load is one line: the time of a load, the time and heap per block, the
// earth and stone cells a unit finds solid after it (`solid`), the pieces the
// blocks made (earth and brick make theirs around the first view and
// wait elsewhere until shown or touched), the blocks whose network ids the last
// load kept as one record each (the others take an entry for each id), and the
// process's peak resident memory so far (the cases run from small to large).
// The solid levels larger than a level file may hold (1024 x 1024) are handed
// to the level scene as a record in memory, made afresh for each load; 1024 x
// 256 runs that way too, beside its file, so the time per block compares like
// for like.
// The frame cases time one frame of a loaded level where nothing moves, and
// count the behaviours the engine's lists hold (those that are on and have
// something to do each frame).
//
// Where a block's bytes go: `allocs_per_block` counts the general heap's
// allocations of the measured load a block (the object pool takes its slabs a
// megabyte at a time), and on the solid levels `object_B` is what an earth
// block's own objects take of the pool (its scene object with the transform,
// its component and its box, each rounded up to the pool's step), the rest of
// `heap_per_block` being the engine's, the collision world's, the registry's
// and the map's records and lists.
//
// Before reporting, each case checks that the grid holds the blocks its level
// file has (a solid level one in every cell; the others at least one block for
// each column), that every earth and stone cell of the record is solid to
// `Map::IsBlockSolid` and, for the frames, that they stay.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/game_layers.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/engine.hpp"
#include "engine/object/object_pool.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "net/registry.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "terrain/dirt_block.hpp"

// Every allocation of the general heap, counted. (Kept out of line: the
// compiler would take a free inlined into a delete of what its new gave for a
// mismatch.)
namespace {
std::size_t g_allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The library's temporary buffers (a stable sort's) take the nothrow form and
// give it back through the sized delete above: it must come from the same heap.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

std::filesystem::path LargestShippedLevel() {
    std::filesystem::path best;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels"))
        if (e.path().extension() == ".bytes" && e.file_size() > size) {
            size = e.file_size();
            best = e.path();
        }
    return best;
}

std::filesystem::path Written(const MapData& record, const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("kavox_bench_" + name + ".bytes");
    LevelFile::Write(path, record);
    return path;
}

// Rolling ground of earth over stone with its backgrounds, ledges of bridge,
// ladders, barrels, crates and a mook every five columns.
std::filesystem::path RollingLevelFile() {
    MapData record(256, 64);
    auto& fg = *record.foregroundBlocks;
    auto& bg = *record.backgroundBlocks;
    for (int c = 0; c < 256; ++c) {
        const int ground = 8 + (c * 7) % 13;
        for (int r = 0; r < ground; ++r) {
            fg(c, r) = r < 4 ? TerrainType::Stone : TerrainType::Earth;
            bg(c, r) = TerrainType::BackgroundEarth;
        }
        if (c % 9 == 0) fg(c, ground) = TerrainType::Barrel;
        if (c % 11 == 0) fg(c, ground) = TerrainType::Wood;
        if (c % 16 < 5) fg(c, ground + 6) = TerrainType::Bridge;
        if (c % 16 == 7)
            for (int r = ground; r < ground + 6; ++r) fg(c, r) = TerrainType::Ladder;
        if (c % 5 == 0)
            record.DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(c, ground + 1), DoodadType::Mook));
    }
    return Written(record, "rolling_256x64");
}

// Earth in every cell.
std::filesystem::path SolidLevelFile(int columns, int rows) {
    MapData record(columns, rows);
    for (auto& t : record.foregroundBlocks->cells()) t = TerrainType::Earth;
    return Written(record, "solid_" + std::to_string(columns) + "x" + std::to_string(rows));
}

// Earth in every cell of a record held in memory, which may be larger than a
// level file holds (1024 x 256 cells).
struct SolidRecord {
    int columns, rows;
    std::shared_ptr<MapData> Make() const {
        auto record = std::make_shared<MapData>(columns, rows);
        for (auto& t : record->foregroundBlocks->cells()) t = TerrainType::Earth;
        return record;
    }
};

constexpr std::int32_t kRunSeed = 1;

struct LevelEngine {
    engine::Engine e;
    engine::Engine::Scope scope{e};

    explicit LevelEngine(bool drawing = true) {
        e.console().SetEcho(false);
        e.AddService(std::make_unique<engine::CollisionWorld>());
        e.AddService(std::make_unique<WorldMapCollision>());
        if (drawing)
            e.AddService(std::make_unique<engine::Renderer>(
                std::make_unique<engine::NullBackend>(960, 540)));
        game_layers::Register();
        RegisterLevelScene(e);
        e.RegisterScene("Empty", [](engine::Engine&) {});
    }

    void Load(const std::filesystem::path& file) {
        LevelSelectionController::LoadFromFile(file);
        LoadChosen();
    }
    // A record made in memory, afresh for each load as a file read would be.
    void Load(const SolidRecord& record) {
        LevelSelectionController::LoadFromMapData(record.Make());
        LoadChosen();
    }

  private:
    void LoadChosen() {
        // Every load of a case is of the same level: offline, a level takes
        // its seed from the load before, fresh from the system unless the
        // run's seeds are fixed, and the seed picks which barrels stand as
        // two-cell propane tanks.
        RunSeeds::Fix(kRunSeed);
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
};

std::size_t Blocks() {
    std::size_t blocks = 0;
    for (auto* grid : {&Map::State().blocks, &Map::State().backGroundBlocks})
        if (*grid)
            for (auto& b : (*grid)->cells()) blocks += static_cast<bool>(b);
    return blocks;
}

// The pieces the blocks have made (earth and brick make theirs when first
// shown or touched).
std::size_t Pieces() {
    std::size_t pieces = 0;
    for (auto* grid : {&Map::State().blocks, &Map::State().backGroundBlocks})
        if (*grid)
            for (auto& b : (*grid)->cells())
                if (b) pieces += b->transform().children().size();
    return pieces;
}

// What an earth block's own objects take of the object pool: its scene object
// (with the transform inside), its component and its box, each rounded up to
// the pool's step; 0 when the block at (0, 0) is not made of just these.
std::size_t EarthObjectBytes() {
    const Block* b = Map::GetBlock(0, 0);
    if (!b) return 0;
    const auto& components = b->gameObject().components();
    auto pooled = [](std::size_t size) {
        constexpr std::size_t step = engine::ObjectPool::kStep;
        return (size + step - 1) / step * step;
    };
    std::size_t bytes = pooled(sizeof(engine::GameObject));
    if (components.size() != 3) return 0;
    for (const auto& c : components) {
        if (c->IsTransform()) continue;
        if (&c->GetType() == &DirtBlock::StaticType())
            bytes += pooled(sizeof(DirtBlock));
        else if (&c->GetType() == &engine::BoxCollider::StaticType())
            bytes += pooled(sizeof(engine::BoxCollider));
        else
            return 0;
    }
    return bytes;
}

// The heap in use, less the object pool's room that holds no object.
std::size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd - engine::ObjectPool::Shared().IdleBytes();
}

double PeakResidentMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The cells of the level's record that hold earth or stone in front, and of
// those the ones a unit finds solid (`Map::IsBlockSolid`): the blocks the
// load made must stand there, whole, and not merely exist.
struct SolidCells {
    std::size_t wanted = 0, solid = 0;
};
SolidCells CountSolidCells() {
    SolidCells n;
    const MapData* record = Map::GetMapData();
    if (!record || !record->foregroundBlocks) return n;
    const auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < std::min(fg.GetLength0(), Map::Width()); ++c)
        for (int r = 0; r < std::min(fg.GetLength1(), Map::Height()); ++r)
            if (fg(c, r) == TerrainType::Earth || fg(c, r) == TerrainType::Stone) {
                ++n.wanted;
                n.solid += Map::IsBlockSolid(c, r);
            }
    return n;
}

// Whether the loaded grid holds the blocks wanted: `exact` of them, or when that
// is 0 one for each column at least; and whether every earth and stone cell of
// the record is solid, with at least one such cell for each column.
bool HoldsBlocks(benchmark::State& state, std::size_t blocks, std::size_t exact) {
    const std::size_t least = exact ? exact : static_cast<std::size_t>(Map::Width());
    if (!bench::Check(state, Map::Width() > 0 && blocks >= least && (!exact || blocks == exact),
                      "the level holds " + std::to_string(blocks) + " blocks, wanted " +
                          (exact ? "" : "at least ") + std::to_string(least)))
        return false;
    const SolidCells cells = CountSolidCells();
    return bench::Check(
        state,
        cells.wanted >= static_cast<std::size_t>(Map::Width()) && cells.solid == cells.wanted &&
            (!exact || cells.wanted == exact),
        std::to_string(cells.solid) + " of the record's " + std::to_string(cells.wanted) +
            " earth and stone cells are solid, wanted all and at least one a column");
}

// One timed load, on its own so that a profile can tell the timed loads from
// the set-up's.
template <class Level>
[[gnu::noinline]] void TimedLoad(LevelEngine& level, const Level& source) {
    level.Load(source);
}

// `source` is a level file or a record held in memory.
template <class Level>
void LoadLevel(benchmark::State& state, const Level& source, bool drawing = true,
               std::size_t exactBlocks = 0) {
    LevelEngine level(drawing);
    // The heap a loaded level holds, over an empty scene with the grids and
    // network ids of the level before gone too. A small level loads first to
    // make the art and templates, which stay; pools that keep what they freed
    // keep only that small level's share.
    static const std::filesystem::path small = SolidLevelFile(4, 4);
    level.Load(small);
    level.e.LoadScene("Empty");
    level.e.Step();
    Map::State() = MapState{};
    Registry::Reset();
    const std::size_t before = HeapInUse();
    const std::size_t allocationsBefore = g_allocations;
    level.Load(source);
    const std::size_t allocations = g_allocations - allocationsBefore;
    const std::size_t blocks = Blocks();
    const std::size_t pieces = Pieces();
    const double held = static_cast<double>(HeapInUse()) - static_cast<double>(before);
    const std::size_t objectBytes = exactBlocks ? EarthObjectBytes() : 0;
    level.Load(source);  // as every timed load, over the level before
    for (auto _ : state) TimedLoad(level, source);
    const std::size_t records = Registry::Records();
    if (!HoldsBlocks(state, Blocks(), exactBlocks)) return;
    const std::size_t solid = CountSolidCells().solid;
    // The level goes as the game leaves it for a menu, before the engine itself
    // goes: tearing an engine down with a level in it is not part of a load, and
    // the next case's peak would count it.
    level.e.LoadScene("Empty");
    level.e.Step();
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["solid"] = static_cast<double>(solid);
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["records"] = static_cast<double>(records);
    state.counters["time_per_block"] = benchmark::Counter(
        static_cast<double>(blocks),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_per_block"] = held / static_cast<double>(blocks);
    state.counters["allocs_per_block"] =
        static_cast<double>(allocations) / static_cast<double>(blocks);
    if (objectBytes) state.counters["object_B"] = static_cast<double>(objectBytes);
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

// Without drawing, what is left of a frame is what the idle level costs.
void FrameOf(benchmark::State& state, const std::filesystem::path& file, bool drawing,
             std::size_t exactBlocks = 0) {
    LevelEngine level(drawing);
    level.Load(file);
    level.e.StepFrames(60);  // past the frames in which new colliders settle
    for (auto _ : state) level.e.Step();
    if (!HoldsBlocks(state, Blocks(), exactBlocks)) return;
    state.counters["blocks"] = static_cast<double>(Blocks());
    // What the frame walks: the behaviours the engine's lists hold.
    state.counters["listed"] = static_cast<double>(level.e.ListedBehaviours());
}

void BM_LoadLargestShippedLevel(benchmark::State& state) {
    LoadLevel(state, LargestShippedLevel());
}
BENCHMARK(BM_LoadLargestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_LoadRolling256x64Level(benchmark::State& state) {
    static const std::filesystem::path file = RollingLevelFile();
    LoadLevel(state, file);
}
BENCHMARK(BM_LoadRolling256x64Level)->Unit(benchmark::kMillisecond);

// With and without drawing: the renderer adds a sprite to every block and
// keeps what it draws of a frame. The peak memory is the largest so far, so the
// cases run from small to large.
void BM_LoadSolidLevel(benchmark::State& state) {
    const auto file =
        SolidLevelFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LoadLevel(state, file, state.range(2) != 0,
              static_cast<std::size_t>(state.range(0) * state.range(1)));
}
BENCHMARK(BM_LoadSolidLevel)
    ->ArgNames({"columns", "rows", "drawing"})
    ->Args({256, 64, 0})
    ->Args({256, 64, 1})
    ->Args({256, 256, 0})
    ->Args({256, 256, 1})
    ->Args({1024, 256, 0})
    ->Args({1024, 256, 1})
    ->Unit(benchmark::kMillisecond);

// Levels larger than a level file may hold, handed to the level scene as a
// record in memory; 1024 x 256 runs both ways, so the file's share of a load
// shows.
void BM_LoadSolidLevelInMemory(benchmark::State& state) {
    const SolidRecord record{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    LoadLevel(state, record, false,
              static_cast<std::size_t>(record.columns) * static_cast<std::size_t>(record.rows));
}
BENCHMARK(BM_LoadSolidLevelInMemory)
    ->ArgNames({"columns", "rows"})
    ->Args({1024, 256})
    ->Args({1024, 1024})
    ->Unit(benchmark::kMillisecond);

void BM_FrameOfLargestShippedLevel(benchmark::State& state) {
    FrameOf(state, LargestShippedLevel(), state.range(0) != 0);
}
BENCHMARK(BM_FrameOfLargestShippedLevel)
    ->ArgName("drawing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameOfSolidLevel(benchmark::State& state) {
    FrameOf(state,
            SolidLevelFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
            state.range(2) != 0, static_cast<std::size_t>(state.range(0) * state.range(1)));
}
BENCHMARK(BM_FrameOfSolidLevel)
    ->ArgNames({"columns", "rows", "drawing"})
    ->Args({256, 64, 0})
    ->Args({256, 256, 0})
    ->Args({256, 64, 1})
    ->Args({256, 256, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
