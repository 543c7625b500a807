// Per-frame cost of 500 live shots on a 256 x 64 level with 40 soldiers, of 200
// live grenades, and of 2,000 pieces of debris (pooled, time-sliced by the
// shrapnel manager as the level has it). Shots that end (a wall, a soldier, their life) are fired
// again at once from the same place, so the count stays at 500 every frame and
// each one runs its full set of tests (walls, barriers, return zones, units,
// grenades, fragile objects, other shots).
//
// Before reporting, each case checks that its shots, grenades or pieces were in
// flight at the end, and the shots case that the 40 soldiers still stand in
// the level to be hit.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "effects/effect_factory.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/shrapnel.hpp"
#include "projectiles/shrapnel_manager.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;

struct Range {
    engine::Engine engine;
    engine::SeededStream r{7};
    std::vector<TestMarvadiAnim*> soldiers;

    Range() {
        engine.AddService(std::make_unique<GridMapCollision>());
        engine::Engine::Scope scope(engine);
        game_layers::Register();
        engine.CreateObject("map").AddComponent<Map>().hasBeenSetup = true;
        Map::SetMapData(std::make_shared<MapData>(kColumns, kRows));
        Map::CreateGrids();
        for (int c = 0; c < kColumns; ++c)
            for (int row = 0; row < 4 + (c % 32 == 31 ? 3 : 0); ++row) {
                auto& go = engine.CreateObject("block");
                go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
                go.transform().SetPosition(Map::GetCenterPosition(c, row));
                go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
                auto& block = go.AddComponent<Block>();
                block.groundType = GroundType::Earth;
                block.collumn = c;
                block.row = row;
                (*Map::State().blocks)(c, row) = &block;
            }
        for (int i = 0; i < 40; ++i) {
            auto& go = engine.CreateObject("soldier");
            go.transform().SetPosition({40.0f + 100.0f * i, 56.0f, 0.0f});
            auto& u = go.AddComponent<TestMarvadiAnim>();
            u.SetPlayerNum(-1);
            u.health = 1 << 30;
            soldiers.push_back(&u);
        }
        // The level's controller, as the level scene has it.
        engine.CreateObject("controller").AddComponent<ProjectileController>();
        engine.RegisterTemplate("shot", [](engine::GameObject& go) {
            auto& p = go.AddComponent<Projectile>();
            p.life = 1.0f;
            p.damage = 0;
        });
        engine.RegisterTemplate("grenade",
                                [](engine::GameObject& go) { go.AddComponent<Grenade>(); });
        engine.RegisterTemplate("debris", [](engine::GameObject& go) {
            auto& s = go.AddComponent<Shrapnel>();
            s.RandomizeSeed = true;
        });
        engine.CreateObject("shrapnel manager").AddComponent<Effects::ShrapnelManager>();
        // A camera that sees the whole level, as the level's follows its heroes.
        auto& cam = engine.CreateObject("Main Camera");
        cam.transform().SetPosition({kColumns * 8.0f, kRows * 8.0f, -10.0f});
        cam.AddComponent<engine::Camera>().SetOrthographicSize(kColumns * 8.0f * 9.0f / 16.0f);
        cam.AddComponent<SortOfFollow>();
        for (int i = 0; i < 10; ++i) engine.Step();
    }
    void Fire() {
        const float x = 16.0f + static_cast<float>(r.Next(kColumns * 16 - 32));
        const float y = 72.0f + static_cast<float>(r.Next(64));
        const float xI = r.Next(2) == 0 ? 400.0f : -400.0f;
        ProjectileController::SpawnProjectileLocally(engine.Template("shot"), nullptr, x, y, xI,
                                                     static_cast<float>(r.Next(40)) - 20.0f, 0);
    }
    Grenade* Throw() {
        const float x = 16.0f + static_cast<float>(r.Next(kColumns * 16 - 32));
        Grenade* g = ProjectileController::SpawnGrenadeLocally(
            engine.Template("grenade"), nullptr, x, 120.0f, 0.001f, 0.011f,
            static_cast<float>(r.Next(300)) - 150.0f, 150.0f, 0, static_cast<int>(r.Next(9999)));
        g->damage = 0;
        g->range = 0.0f;
        return g;
    }
    Shrapnel* Scatter() {
        const float x = 16.0f + static_cast<float>(r.Next(kColumns * 16 - 32));
        auto* piece = EffectFactory::InstantiateEffect(
            engine.Template("debris").GetComponent<Shrapnel>(), {x, 100.0f, 0.0f});
        piece->Launch(x, 100.0f, static_cast<float>(r.Next(200)) - 100.0f,
                      static_cast<float>(r.Next(200)));
        return piece;
    }
};

// The count kept alive and the time of a frame.
void Report(benchmark::State& state, const char* what, std::size_t count) {
    state.counters[what] = static_cast<double>(count);
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShotsFrame(benchmark::State& state) {
    Range range;
    engine::Engine::Scope scope(range.engine);
    const std::size_t shots = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        while (Map::State().projectiles.Count() < shots) range.Fire();
        range.engine.Step();
    }
    int standing = 0;
    for (TestMarvadiAnim* u : range.soldiers) standing += u->IsAlive() && u->y > 16.0f * 3;
    // The shots of the last frame, less those that ended in it.
    if (!bench::CheckAtLeast(state, static_cast<double>(Map::State().projectiles.Count()),
                             0.9 * static_cast<double>(shots), "shots in flight") ||
        !bench::CheckAtLeast(state, standing, 40, "soldiers standing"))
        return;
    Report(state, "shots", shots);
}
BENCHMARK(BM_ShotsFrame)->ArgName("shots")->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_GrenadesFrame(benchmark::State& state) {
    Range range;
    engine::Engine::Scope scope(range.engine);
    const std::size_t grenades = static_cast<std::size_t>(state.range(0));
    // A grenade joins the map's list at its first frame: the live ones are kept here.
    std::vector<engine::Ref<Grenade>> live;
    for (auto _ : state) {
        std::erase_if(live, [](const engine::Ref<Grenade>& g) { return !g; });
        while (live.size() < grenades) live.emplace_back(range.Throw());
        range.engine.Step();
    }
    std::erase_if(live, [](const engine::Ref<Grenade>& g) { return !g; });
    if (!bench::CheckAtLeast(state, static_cast<double>(live.size()),
                             0.9 * static_cast<double>(grenades), "grenades in flight"))
        return;
    Report(state, "grenades", grenades);
}
BENCHMARK(BM_GrenadesFrame)->ArgName("grenades")->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ShrapnelFrame(benchmark::State& state) {
    Range range;
    engine::Engine::Scope scope(range.engine);
    const auto pieces = static_cast<std::size_t>(state.range(0));
    std::vector<engine::Ref<Shrapnel>> live;
    // The pieces are made before the clock starts; the pool then recycles them.
    while (live.size() < pieces) live.emplace_back(range.Scatter());
    range.engine.Step();
    for (auto _ : state) {
        std::erase_if(live, [](const engine::Ref<Shrapnel>& s) { return !s || s->isDead; });
        while (live.size() < pieces) live.emplace_back(range.Scatter());
        range.engine.Step();
    }
    std::erase_if(live, [](const engine::Ref<Shrapnel>& s) { return !s || s->isDead; });
    if (!bench::CheckAtLeast(state, static_cast<double>(live.size()),
                             0.9 * static_cast<double>(pieces), "pieces of debris flying"))
        return;
    Report(state, "pieces", pieces);
}
BENCHMARK(BM_ShrapnelFrame)->ArgName("pieces")->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
