// Per-frame cost of 20 heavy beams burning at once on a 256 x 64 level: each
// beam stands on the ground from above at its own slant, sweeping slowly or
// still, crushing the blocks its end rests on; a beam that ends is fired again
// at once, so twenty burn in every frame. The same level with no beam is
// measured in the same run as the reference.
//
// Before reporting it checks that the beams were firing (twenty alive, damage
// ticks run) and that they hit the ground (block health was crushed away).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "projectiles/laser_beam.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;
constexpr int kHealth = 100000;  // the ground stays for the whole run

struct Field {
    engine::Engine engine;
    engine::SeededStream r{54};
    int fired = 0;
    std::vector<Block*> blocks;

    Field() {
        engine.AddService(std::make_unique<GridMapCollision>());
        engine::Engine::Scope scope(engine);
        game_layers::Register();
        engine.CreateObject("map").AddComponent<Map>().hasBeenSetup = true;
        Map::SetMapData(std::make_shared<MapData>(kColumns, kRows));
        Map::CreateGrids();
        for (int c = 0; c < kColumns; ++c)
            for (int row = 0; row < 4; ++row) {
                auto& go = engine.CreateObject("block");
                go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
                go.transform().SetPosition(Map::GetCenterPosition(c, row));
                go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
                auto& block = go.AddComponent<Block>();
                block.groundType = GroundType::Earth;
                block.collumn = c;
                block.row = row;
                block.health = kHealth;
                (*Map::State().blocks)(c, row) = &block;
                blocks.push_back(&block);
            }
        engine.CreateObject("controller").AddComponent<ProjectileController>();
        projectile_templates::Register(engine);
        for (int i = 0; i < 10; ++i) engine.Step();
    }
    LaserBeam* Fire() {
        ++fired;
        const float x = 64.0f + static_cast<float>(r.Next(kColumns * 16 - 128));
        const float angle = -1.5707964f + 0.01f * (static_cast<float>(r.Next(100)) - 50.0f);
        const float sweep =
            r.Next(2) == 0 ? 0.0f : 0.02f * (static_cast<float>(r.Next(20)) - 10.0f);
        LaserBeam* beam = ProjectileController::SpawnLaserBeamLocally(
            engine.Template(laser_beam::kTemplate), nullptr, x, 400.0f, 0.0f, angle,
            1.0f + 0.02f * static_cast<float>(r.Next(50)), sweep, -15);
        beam->beamStartupDelayDelay = 0.1f;  // a short charge: they burn most of their time
        return beam;
    }
    long Crushed() const {
        long lost = 0;
        for (const Block* b : blocks) lost += kHealth - b->health;
        return lost;
    }
};

void BM_LaserBeamsFrame(benchmark::State& state) {
    Field field;
    engine::Engine::Scope scope(field.engine);
    const auto beams = static_cast<std::size_t>(state.range(0));
    std::vector<engine::Ref<LaserBeam>> live;
    long ticks = 0;
    const auto frame = [&] {
        while (live.size() < beams) live.emplace_back(field.Fire());
        field.engine.Step();
        for (const auto& b : live)
            if (b) ticks += b->damageCount > 0 ? 1 : 0;
        std::erase_if(live, [](const engine::Ref<LaserBeam>& b) { return !b || b->dissapating; });
    };
    // Past the first charges, so every beam is burning when the clock starts.
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    if (beams > 0 &&
        (!bench::CheckAtLeast(state, static_cast<double>(live.size()),
                              static_cast<double>(beams) - 2.0, "beams alive") ||
         !bench::CheckAtLeast(state, static_cast<double>(ticks), 1.0, "burning beam frames") ||
         !bench::CheckAtLeast(state, static_cast<double>(field.Crushed()), 15.0,
                              "block health crushed")))
        return;
    state.counters["beams"] = static_cast<double>(beams);
    state.counters["fired"] = static_cast<double>(field.fired);
    state.counters["crushed"] = static_cast<double>(field.Crushed());
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Twenty beams, and the same level with none as the reference.
BENCHMARK(BM_LaserBeamsFrame)->ArgName("beams")->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
