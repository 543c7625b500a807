// Per-frame cost of 100 of the grenades that burn, gas, flash or split, kept in
// flight on a 256 x 64 level under a camera that sees all of it: molotovs (each
// shattering into four flames), cluster grenades (each throwing three small
// grenades), tear gas, flash bangs and martini glasses, thrown again as soon as
// they end, so that about a hundred are in the air every frame and they keep
// bursting, burning the ground and throwing their pieces.
//
// Before reporting it checks that a hundred were in flight at the end and that
// molotovs and clusters went off (flames and small grenades were thrown).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/grenades/cluster_grenade.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/shrapnel_manager.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;

struct Field {
    engine::Engine engine;
    engine::SeededStream r{11};
    int thrown = 0;

    Field() {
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
                block.health = 100000;  // the ground stays for the whole run
                (*Map::State().blocks)(c, row) = &block;
            }
        engine.CreateObject("controller").AddComponent<ProjectileController>();
        engine.CreateObject("shrapnel manager").AddComponent<Effects::ShrapnelManager>();
        projectile_templates::Register(engine);
        auto& cam = engine.CreateObject("Main Camera");
        cam.transform().SetPosition({kColumns * 8.0f, kRows * 8.0f, -10.0f});
        cam.AddComponent<engine::Camera>().SetOrthographicSize(kColumns * 8.0f * 9.0f / 16.0f);
        cam.AddComponent<SortOfFollow>();
        for (int i = 0; i < 10; ++i) engine.Step();
    }
    Grenade* Throw() {
        static constexpr const char* kKinds[] = {
            projectile_templates::kMolotov, projectile_templates::kClusterGrenade,
            projectile_templates::kTearGasGrenade, projectile_templates::kFlashBang,
            projectile_templates::kMartiniGlass};
        const char* kind = kKinds[thrown++ % 5];
        const float x = 16.0f + static_cast<float>(r.Next(kColumns * 16 - 32));
        Grenade* g = ProjectileController::SpawnGrenadeLocally(
            engine.Template(kind), nullptr, x, 120.0f + static_cast<float>(r.Next(200)), 0.0f, 0.0f,
            static_cast<float>(r.Next(300)) - 150.0f, 100.0f, 0, static_cast<int>(r.Next(9999)));
        g->life = 0.4f + 0.01f * static_cast<float>(r.Next(60));  // a short fuse
        return g;
    }
};

void BM_NewGrenadesFrame(benchmark::State& state) {
    Field field;
    engine::Engine::Scope scope(field.engine);
    const auto grenades = static_cast<std::size_t>(state.range(0));
    struct Live {
        engine::Ref<Grenade> grenade;
        int kind;
    };
    std::vector<Live> live;
    std::vector<int> ended(5, 0);
    const auto frame = [&] {
        while (live.size() < grenades) {
            const int kind = field.thrown % 5;
            live.push_back({field.Throw(), kind});
        }
        field.engine.Step();
        // Those that burst this frame are gone (or going) by its end.
        std::erase_if(live, [&](const Live& l) {
            if (l.grenade && !l.grenade->isDead) return false;
            ++ended[l.kind];
            return true;
        });
    };
    // A second and a half before the clock starts, so the first fuses have run
    // out and the field is as full of fire and pieces as it stays.
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
    if (!bench::CheckAtLeast(state, static_cast<double>(live.size()),
                             0.9 * static_cast<double>(grenades), "grenades in flight") ||
        !bench::CheckAtLeast(state, ended[0], 1, "molotovs shattered") ||
        !bench::CheckAtLeast(state, ended[1], 1, "clusters burst") ||
        !bench::CheckAtLeast(state, ended[2] + ended[3], 1, "gas and flash grenades burst"))
        return;
    state.counters["ended"] =
        static_cast<double>(ended[0] + ended[1] + ended[2] + ended[3] + ended[4]);
    state.counters["grenades"] = static_cast<double>(grenades);
    state.counters["thrown"] = static_cast<double>(field.thrown);
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NewGrenadesFrame)->ArgName("grenades")->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
