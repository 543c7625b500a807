// Per-frame cost of 200 characters running and jumping on a 256 x 64 level.
//
// The level: solid ground in rows 0..3, a rolling skyline of walls and ledges
// above it and a few overhangs to duck under. The characters are spread along
// it, each driven by its own scripted buttons (run one way, jump now and then,
// turn at walls), so every collision pass does real work. The second run adds
// the collision world the game has, so the probes also ask it for the level's
// objects that are not blocks (there are none here: it measures the asking).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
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
    std::vector<TestMarvadiAnim*> units;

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
            auto& block = go.AddComponent<Block>();
            block.groundType = GroundType::Earth;
            block.collumn = c;
            block.row = row;
            (*Map::State().blocks)(c, row) = &block;
        };
        for (int c = 0; c < kColumns; ++c) {
            int top = 4 + (c % 16 < 3 ? static_cast<int>(r.Next(3)) : 0);
            for (int row = 0; row < top; ++row) put(c, row);
            if (c % 23 > 18) put(c, top + 1);  // an overhang to duck under
        }
        for (int i = 0; i < kCharacters; ++i) {
            auto& go = engine.CreateObject("character");
            go.transform().SetPosition({16.0f + 20.0f * i, 16.0f * 8, 0.0f});
            auto& u = go.AddComponent<TestMarvadiAnim>();
            u.SetUpHero(i % 4, true);
            u.player = std::make_shared<Wanderer>(&u, 1000u + static_cast<std::uint32_t>(i));
            units.push_back(&u);
        }
        for (int i = 0; i < 30; ++i) engine.Step();  // land everyone
    }
};

void BM_CharactersFrame(benchmark::State& state) {
    Level level(state.range(0) != 0);
    for (auto _ : state) level.engine.Step();
    state.counters["characters"] = kCharacters;
    int moving = 0, airborne = 0;
    for (TestMarvadiAnim* u : level.units) {
        if (std::abs(u->xI) > 1.0f) ++moving;
        if (u->actionState() == ActionState::Jumping) ++airborne;
    }
    state.counters["moving"] = moving;
    state.counters["jumping"] = airborne;
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CharactersFrame)->ArgName("world")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
