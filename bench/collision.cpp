// Cost of the collision queries on a level-sized grid of blocks.
//
// The level: 256 x 64 cells of 16 units. Rows 0..15 are solid ground, the rows
// above hold blocks at random (about one cell in four), as a destructible level
// does; about 8,000 block colliders in all.
//
// And the cost of a level's worth of still blocks to the world: registering
// them, their first frame (in which they come to rest), an idle frame after,
// and the heap the world holds for each.
//
// Before reporting, each case checks that its queries found what the level
// holds (rays and casts that hit, overlaps that find) and that the world holds
// every collider the case made.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "support/check.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;

struct Level {
    engine::Engine engine;
    engine::CollisionWorld* world = nullptr;
    std::vector<engine::Transform*> movers;
    std::size_t blocks = 0;

    Level() {
        world = &engine.AddService(std::make_unique<engine::CollisionWorld>());
        engine::Engine::Scope scope(engine);
        engine::SeededStream r(1234);
        for (int c = 0; c < kColumns; ++c)
            for (int row = 0; row < kRows; ++row) {
                bool solid = row < 16 || r.Next(100) < 25;
                if (!solid) continue;
                auto& go = engine.CreateObject("block");
                go.SetLayer(8);
                go.transform().SetPosition({16.0f * c, 16.0f * row, 0});
                go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
                ++blocks;
            }
        engine.Step();
    }

    // Whether the world holds every block and mover.
    bool Whole(benchmark::State& state) const {
        return bench::Check(state, world->colliderCount() == blocks + movers.size(),
                            "the world holds " + std::to_string(world->colliderCount()) +
                                " colliders, wanted " + std::to_string(blocks + movers.size()));
    }

    void AddMovers(int count) {
        engine::Engine::Scope scope(engine);
        engine::SeededStream r(99);
        for (int i = 0; i < count; ++i) {
            auto& go = engine.CreateObject("unit");
            go.SetLayer(9);
            go.transform().SetPosition(
                {static_cast<float>(r.Next(kColumns * 16)), 16.0f * 16 + r.Next(48 * 16), 0});
            go.AddComponent<engine::SphereCollider>().SetRadius(4);
            movers.push_back(&go.transform());
        }
        // Two frames of movement put them all in the moving set.
        for (int f = 0; f < 2; ++f) {
            Move(f);
            engine.Step();
        }
    }

    void Move(int frame) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            engine::Vector3 p = movers[i]->position();
            float dx = ((i + frame) % 2 == 0) ? 1.5f : -1.5f;
            movers[i]->SetPosition({p.x + dx, p.y, 0});
        }
    }
};

void BM_Raycast(benchmark::State& state) {
    Level level;
    engine::Engine::Scope scope(level.engine);
    const float maxDistance =
        state.range(0) == 0 ? engine::Physics::kInfinity : static_cast<float>(state.range(0));
    engine::SeededStream r(7);
    std::vector<std::pair<engine::Vector3, engine::Vector3>> rays;
    for (int i = 0; i < 10000; ++i) {
        engine::Vector3 o{static_cast<float>(r.Next(kColumns * 16)), 16.0f * 16 + r.Next(48 * 16),
                          0};
        engine::Vector3 d{static_cast<float>(r.NextDouble() * 2 - 1),
                          static_cast<float>(r.NextDouble() * 2 - 1), 0};
        rays.emplace_back(o, d);
    }
    const std::int32_t mask = 1 << 8;
    int hits = 0;
    for (auto _ : state) {
        for (auto& [o, d] : rays) {
            engine::RaycastHit hit;
            hits += level.world->Raycast(o, d, hit, maxDistance, mask);
        }
    }
    benchmark::DoNotOptimize(hits);
    // A quarter of the cells above the ground hold a block: most rays meet one.
    if (!level.Whole(state) ||
        !bench::CheckAtLeast(state, hits, 0.3 * state.iterations() * rays.size(), "rays that hit"))
        return;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.size()));
    state.counters["colliders"] = level.world->colliderCount();
}
// 10,000 rays per iteration: unbounded first-hit rays, and rays of at most 128 units.
BENCHMARK(BM_Raycast)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_RaycastAll(benchmark::State& state) {
    Level level;
    engine::Engine::Scope scope(level.engine);
    engine::SeededStream r(8);
    std::size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            engine::Vector3 o{static_cast<float>(r.Next(kColumns * 16)),
                              16.0f * 16 + r.Next(48 * 16), 0};
            found += level.world->RaycastAll(o, {0, -1, 0}, 128, 1 << 8).size();
        }
    }
    benchmark::DoNotOptimize(found);
    if (!level.Whole(state) || !bench::CheckAtLeast(state, found, state.iterations() * 10000.0,
                                                    "blocks found by the rays"))
        return;
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMillisecond);

void BM_SphereOverlapAmongMovers(benchmark::State& state) {
    Level level;
    level.AddMovers(500);
    // With argument 0 the movers stop first and leave the moving set: the same
    // queries then pay nothing for keeping up with them.
    if (state.range(0) == 0) level.engine.StepFrames(engine::CollisionWorld::kRestFrames + 1);
    engine::Engine::Scope scope(level.engine);
    engine::SeededStream r(11);
    std::size_t found = 0;
    int frame = 0;
    for (auto _ : state) {
        // The movers move, then 1,000 overlaps of radius 24 against units and ground.
        if (state.range(0) != 0) level.Move(frame++);
        for (int i = 0; i < 1000; ++i) {
            const engine::Vector3& p =
                level.movers[static_cast<std::size_t>(i) % level.movers.size()]->position();
            found += level.world->OverlapSphere({p.x + 6, p.y, 0}, 24, (1 << 8) | (1 << 9)).size();
        }
    }
    benchmark::DoNotOptimize(found);
    // Each circle holds the mover it is beside, at the least.
    if (!level.Whole(state) ||
        !bench::CheckAtLeast(state, found, state.iterations() * 1000.0, "colliders overlapped"))
        return;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SphereOverlapAmongMovers)->Arg(500)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GroundBoxCast(benchmark::State& state) {
    Level level;
    engine::Engine::Scope scope(level.engine);
    engine::SeededStream r(12);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            float x = static_cast<float>(r.Next(kColumns * 16));
            float y = 16.0f * 16 + r.Next(48 * 16);
            engine::RaycastHit hit;
            hits += level.world->BoxCast({x, y + 12, 0}, {4, 4, 1}, {0, -1, 0}, hit, 32, 1 << 8);
        }
    }
    benchmark::DoNotOptimize(hits);
    if (!level.Whole(state) ||
        !bench::CheckAtLeast(state, hits, 0.1 * state.iterations() * 1000, "box casts that hit"))
        return;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GroundBoxCast)->Unit(benchmark::kMillisecond);

// The units' ground search for one-way platforms: the same box casts down on
// a layer that only a few regions hold (a bridge of 8 cells in every 40
// columns, over the blocks' rows), as the units ask it wherever they stand.
void BM_BoxCastOnASparseLayer(benchmark::State& state) {
    Level level;
    engine::Engine::Scope scope(level.engine);
    constexpr int kPlatformRow = 20, kPlatformLayer = 11;
    for (int c = 0; c < kColumns; ++c) {
        if (c % 40 < 10 || c % 40 >= 18) continue;
        auto& go = level.engine.CreateObject("platform");
        go.SetLayer(kPlatformLayer);
        go.transform().SetPosition({16.0f * c, 16.0f * kPlatformRow, 0});
        go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
        ++level.blocks;
    }
    level.engine.Step();
    engine::SeededStream r(13);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float x = static_cast<float>(r.Next(kColumns * 16));
            const float y = 16.0f * (kPlatformRow + 1) + r.Next(64);
            engine::RaycastHit hit;
            hits += level.world->BoxCast({x, y + 12, 0}, {4, 4, 1}, {0, -1, 0}, hit, 32,
                                         1 << kPlatformLayer);
        }
    }
    benchmark::DoNotOptimize(hits);
    // A fifth of the columns hold a platform, and a quarter of the casts start
    // within reach of its top: about one in twenty hits.
    if (!level.Whole(state) ||
        !bench::CheckAtLeast(state, hits, 0.03 * state.iterations() * 1000, "box casts that hit"))
        return;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BoxCastOnASparseLayer)->Unit(benchmark::kMillisecond);

void BM_FrameSync(benchmark::State& state) {
    // The start-of-frame pass over every collider, with 500 of them moving.
    Level level;
    level.AddMovers(500);
    engine::Engine::Scope scope(level.engine);
    int frame = 0;
    for (auto _ : state) {
        level.Move(frame++);
        level.world->SyncTransforms();
    }
    if (!level.Whole(state)) return;
    state.counters["colliders"] = level.world->colliderCount();
}
BENCHMARK(BM_FrameSync)->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Solid blocks in every cell of columns x rows. The objects are made inactive
// and untimed; the timed part turns them on (each box registers), steps the
// first frame (the new boxes come to rest) and takes them all away again.
void BM_StillBlocks(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    const auto count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    double worldBytes = 0, idleFrameUs = 0;
    std::size_t held = 0, left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        auto& world = e->AddService(std::make_unique<engine::CollisionWorld>());
        engine::Engine::Scope scope(*e);
        std::vector<engine::GameObject*> blocks;
        blocks.reserve(count);
        for (int c = 0; c < columns; ++c)
            for (int row = 0; row < rows; ++row) {
                auto& go = e->CreateObject("block");
                go.SetActive(false);
                go.SetLayer(8);
                go.transform().SetPosition({16.0f * c, 16.0f * row, 0});
                go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
                blocks.push_back(&go);
            }
        e->Step();
        const std::size_t before = HeapInUse();
        state.ResumeTiming();

        for (auto* go : blocks) go->SetActive(true);
        e->Step();

        state.PauseTiming();
        worldBytes = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) /
                     static_cast<double>(count);
        const auto t0 = std::chrono::steady_clock::now();
        e->Step();
        idleFrameUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        held = world.colliderCount();
        state.ResumeTiming();

        for (auto* go : blocks) e->DestroyImmediate(*go);
        state.PauseTiming();
        left = world.colliderCount();
        e.reset();
        state.ResumeTiming();
    }
    if (!bench::Check(state, held == count && left == 0,
                      "the world held " + std::to_string(held) + " boxes and kept " +
                          std::to_string(left) + ", wanted " + std::to_string(count) + " and none"))
        return;
    state.counters["colliders"] = static_cast<double>(count);
    state.counters["time_per_block"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["world_bytes_per_block"] = worldBytes;
    state.counters["idle_frame_us"] = idleFrameUs;
}
BENCHMARK(BM_StillBlocks)
    ->ArgNames({"columns", "rows"})
    ->Args({256, 64})
    ->Args({256, 256})
    ->Args({1024, 256})
    ->Unit(benchmark::kMillisecond);

}  // namespace
