// Per-frame cost of 200 characters running and jumping on a 256 x 64 level.
//
// The level: solid ground in rows 0..3, a rolling skyline of walls and ledges
// above it, a few overhangs to duck under and a high wall at each end. The characters are spread
// along it, each driven by its own scripted buttons (run one way, jump now and then, turn at
// walls), so every collision pass does real work. The second run adds the collision world the game
// has, so the probes also ask it for the level's objects that are not blocks (there are none here:
// it measures the asking).
//
// The blocks are solid as the level's are: each has its box collider, so the
// map and the probes feel it. Before its timed frames and after them, each
// case watches a second of frames and checks that every character is alive and
// inside the level and that nine in ten at the least stood on the ground,
// jumped, and ran more than a cell.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;
constexpr int kCharacters = 200;

// Runs one way, jumps every so often, and turns round when stopped by a wall.
class Wanderer : public UnitInputSource {
  public:
    Wanderer(TestMarvadiAnim* unit, std::uint32_t seed) : unit_(unit), r_(seed) {
        right_ = r_.Next(2) == 0;
    }
    UnitButtons GetInput() override {
        if (unit_->constrainedLeft) right_ = true;
        if (unit_->constrainedRight) right_ = false;
        UnitButtons b;
        b.right = right_;
        b.left = !right_;
        b.buttonJump = r_.Next(40) < 6;
        return b;
    }

  private:
    TestMarvadiAnim* unit_;
    engine::SeededStream r_;
    bool right_ = true;
};

struct Level {
    engine::Engine engine;
    std::vector<engine::Ref<TestMarvadiAnim>> units;  // empty once gone

    explicit Level(bool withWorld) {
        engine.AddService(std::make_unique<GridMapCollision>());
        if (withWorld) engine.AddService(std::make_unique<engine::CollisionWorld>());
        engine::Engine::Scope scope(engine);
        game_layers::Register();
        engine.CreateObject("map").AddComponent<Map>().hasBeenSetup = true;
        Map::SetMapData(std::make_shared<MapData>(kColumns, kRows));
        Map::CreateGrids();
        engine::SeededStream r(99);
        auto put = [&](int c, int row) {
            auto& go = engine.CreateObject("block");
            go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
            go.transform().SetPosition(Map::GetCenterPosition(c, row));
            go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
            auto& block = go.AddComponent<Block>();
            block.groundType = GroundType::Earth;
            block.collumn = c;
            block.row = row;
            (*Map::State().blocks)(c, row) = &block;
        };
        for (int c = 0; c < kColumns; ++c) {
            int top = 4 + (c % 16 < 3 ? static_cast<int>(r.Next(3)) : 0);
            if (c == 0 || c == kColumns - 1) top = 16;  // walls at the ends to turn at
            for (int row = 0; row < top; ++row) put(c, row);
            if (c % 23 > 18) put(c, top + 1);  // an overhang to duck under
        }
        for (int i = 0; i < kCharacters; ++i) {
            auto& go = engine.CreateObject("character");
            go.transform().SetPosition({16.0f + 20.0f * i, 16.0f * 8, 0.0f});
            auto& u = go.AddComponent<TestMarvadiAnim>();
            u.SetUpHero(i % 4, true);
            u.player = std::make_shared<Wanderer>(&u, 1000u + static_cast<std::uint32_t>(i));
            units.emplace_back(&u);
        }
        for (int i = 0; i < 30; ++i) engine.Step();  // land everyone
    }
};

// Alive, inside the level and above its floor of earth.
bool InLevel(TestMarvadiAnim& u) {
    return u.IsAlive() && u.x > 0.0f && u.x < 16.0f * kColumns && u.y > 16.0f * 3;
}

// What the characters do over a second of frames, stepped untimed.
struct Seen {
    int alive = 0;   // in the level at the end
    int stood = 0;   // on the ground in one frame or more
    int jumped = 0;  // in a jump in one frame or more
    int ran = 0;     // more than a cell, one way or both
};
Seen Watch(Level& level) {
    const std::size_t n = level.units.size();
    std::vector<char> stood(n), jumped(n);
    std::vector<float> lastX(n), run(n);
    for (std::size_t i = 0; i < n; ++i)
        if (level.units[i]) lastX[i] = level.units[i]->x;
    for (int f = 0; f < 60; ++f) {
        level.engine.Step();
        for (std::size_t i = 0; i < n; ++i) {
            TestMarvadiAnim* u = level.units[i].get();
            if (u == nullptr) continue;
            run[i] += std::abs(u->x - lastX[i]);
            lastX[i] = u->x;
            stood[i] |= u->IsOnGround();
            jumped[i] |= u->actionState() == ActionState::Jumping;
        }
    }
    Seen seen;
    for (std::size_t i = 0; i < level.units.size(); ++i) {
        if (!level.units[i] || !InLevel(*level.units[i])) continue;
        ++seen.alive;
        seen.stood += stood[i];
        seen.jumped += jumped[i];
        seen.ran += run[i] > 16.0f;
    }
    return seen;
}

// The characters all in the level, and nearly all of them standing, jumping and
// running in the second watched.
bool Busy(benchmark::State& state, const Seen& seen, const char* when) {
    const std::string w = std::string(" ") + when;
    return bench::CheckAtLeast(state, seen.alive, kCharacters,
                               ("characters in the level" + w).c_str()) &&
           bench::CheckAtLeast(state, seen.stood, 0.9 * kCharacters,
                               ("characters that stood" + w).c_str()) &&
           bench::CheckAtLeast(state, seen.jumped, 0.9 * kCharacters,
                               ("characters that jumped" + w).c_str()) &&
           bench::CheckAtLeast(state, seen.ran, 0.9 * kCharacters,
                               ("characters that ran" + w).c_str());
}

void BM_CharactersFrame(benchmark::State& state) {
    Level level(state.range(0) != 0);
    engine::Engine::Scope scope(level.engine);
    if (!Busy(state, Watch(level), "before the timed frames")) return;
    for (auto _ : state) level.engine.Step();
    const Seen seen = Watch(level);
    if (!Busy(state, seen, "after the timed frames")) return;
    state.counters["characters"] = seen.alive;
    state.counters["stood"] = seen.stood;
    state.counters["jumped"] = seen.jumped;
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CharactersFrame)->ArgName("world")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
