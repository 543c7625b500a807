// Per-frame cost of the heroes' special bullets on a 256 x 64 level of ground
// with a column of blocks every 32 cells: 50 guided bullets each finding its
// way over the columns to a soldier beyond one, and 500 piercing bullets
// passing through rows of soldiers, each kind fired again as soon as its
// bullets end. The reference, in the same run, is 500 plain bullets on the same
// field.
//
// Before reporting each case checks its scenario happened: the guided
// bullets in flight, their paths found and soldiers reached; the piercing and
// plain bullets fired (500 a frame, topped up as they end) and the units they
// hit.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/flying_path_agent.hpp"
#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "projectiles/bullets/guided_bullet.hpp"
#include "projectiles/bullets/penetrating_bullets.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "support/check.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/grid_map_collision.hpp"

namespace {

constexpr int kColumns = 256;
constexpr int kRows = 64;
constexpr int kFloorRows = 4;
constexpr float kFeet = kFloorRows * 16.0f - 8.0f;
// Enough that no soldier dies in a run (the hits stop above 999999).
constexpr int kSoldierHealth = 500000;

struct Field {
    engine::Engine engine;
    engine::SeededStream r{23};
    std::vector<TestMarvadiAnim*> soldiers;

    Field() {
        engine.AddService(std::make_unique<GridMapCollision>());
        engine::Engine::Scope scope(engine);
        game_layers::Register();
        engine.CreateObject("map").AddComponent<Map>().hasBeenSetup = true;
        Map::SetMapData(std::make_shared<MapData>(kColumns, kRows));
        Map::CreateGrids();
        Map::State().units.Create();
        for (int c = 0; c < kColumns; ++c)
            for (int row = 0; row < kFloorRows + (c % 32 == 16 ? 4 : 0); ++row) {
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
        projectile_templates::Register(engine);
        Kind<Projectile>("Bench Plain", [](engine::GameObject&) {});
        Kind<BulletCoravel>("Bench Piercing", [](engine::GameObject&) {});
        Kind<BulletGuidedZentaro>(
            "Bench Guided", [](engine::GameObject& go) { go.AddComponent<FlyingPathAgent>(); });
        // A soldier every 24 units, beyond the columns' feet; they never die.
        for (float x = 40.0f; x < kColumns * 16.0f - 40.0f; x += 24.0f) {
            auto& go = engine.CreateObject("soldier");
            go.transform().SetPosition({x, kFeet, 0.0f});
            auto& u = go.AddComponent<TestMarvadiAnim>();
            u.SetPlayerNum(-1);
            u.SetXY(x, kFeet);
            soldiers.push_back(&u);
        }
        for (int i = 0; i < 10; ++i) engine.Step();
        for (auto* s : soldiers) {
            s->health = kSoldierHealth;
            s->SetInvulnerable(false);
            s->SetInvulnerableTime(0.0f);
        }
    }
    template <class P>
    void Kind(const char* name, void (*more)(engine::GameObject&)) {
        engine.RegisterTemplate(name, [more](engine::GameObject& go) {
            auto& p = go.AddComponent<P>();
            p.damage = 1;
            p.life = 1.5f;
            p.projectileSize = 6.0f;
            more(go);
        });
    }
    Projectile* Fire(const char* kind) {
        const float x = 24.0f + static_cast<float>(r.Next(kColumns * 16 - 48));
        const float dir = r.Next(2) == 0 ? -1.0f : 1.0f;
        return ProjectileController::SpawnProjectileLocally(engine.Template(kind), nullptr, x,
                                                            kFeet + 8.0f, 400.0f * dir, 0.0f, 0,
                                                            0.0f, static_cast<int>(r.Next(9999)));
    }
    long long HitsTaken() const {
        long long taken = 0;
        for (auto* s : soldiers) taken += kSoldierHealth - s->health;
        return taken;
    }
};

// Keeps `count` bullets of `kind` in flight, each made ready by `ready`; `after`
// looks at the field after each frame.
template <class Ready, class After>
void RunFrames(benchmark::State& state, Field& field, const char* kind, std::size_t count,
               Ready&& ready, After&& after, int& fired,
               std::vector<engine::Ref<Projectile>>& live) {
    const auto frame = [&] {
        while (live.size() < count) {
            Projectile* p = field.Fire(kind);
            ready(*p);
            live.emplace_back(p);
            ++fired;
        }
        field.engine.Step();
        std::erase_if(live, [](const engine::Ref<Projectile>& p) { return !p; });
        after();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
}

void Report(benchmark::State& state, std::size_t count, int fired) {
    state.counters["bullets"] = static_cast<double>(count);
    state.counters["fired"] = fired;
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GuidedBulletsFrame(benchmark::State& state) {
    Field field;
    engine::Engine::Scope scope(field.engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    int fired = 0;
    long long routed = 0;
    std::vector<engine::Ref<Projectile>> live;
    RunFrames(
        state, field, "Bench Guided", count,
        [&](Projectile& p) {
            // Any soldier of the field: most are beyond a column or more.
            const auto i = static_cast<std::size_t>(
                field.r.Next(static_cast<std::int32_t>(field.soldiers.size())));
            static_cast<BulletGuidedZentaro&>(p).targetUnits.emplace_back(field.soldiers[i]);
        },
        [&] {
            for (auto& p : live) {
                auto* b = static_cast<BulletGuidedZentaro*>(p.get());
                if (b->pathAgent && b->pathAgent->CurrentPath()) ++routed;
            }
        },
        fired, live);
    if (!bench::CheckAtLeast(state, static_cast<double>(live.size()),
                             0.9 * static_cast<double>(count), "guided bullets in flight") ||
        !bench::CheckAtLeast(state, static_cast<double>(routed), 1,
                             "guided bullets on a found path") ||
        !bench::CheckAtLeast(state, static_cast<double>(field.HitsTaken()), 1, "soldiers reached"))
        return;
    Report(state, count, fired);
}
BENCHMARK(BM_GuidedBulletsFrame)->ArgName("bullets")->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PiercingBulletsFrame(benchmark::State& state) {
    Field field;
    engine::Engine::Scope scope(field.engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    int fired = 0;
    std::vector<engine::Ref<Projectile>> live;
    RunFrames(
        state, field, "Bench Piercing", count, [](Projectile&) {}, [] {}, fired, live);
    if (!bench::CheckAtLeast(state, fired, static_cast<double>(count), "piercing bullets fired") ||
        !bench::CheckAtLeast(state, static_cast<double>(field.HitsTaken()),
                             static_cast<double>(count), "units passed"))
        return;
    Report(state, count, fired);
}
BENCHMARK(BM_PiercingBulletsFrame)->ArgName("bullets")->Arg(500)->Unit(benchmark::kMicrosecond);

// The reference: plain bullets, one step a frame, ending on the first unit.
void BM_PlainBulletsFrame(benchmark::State& state) {
    Field field;
    engine::Engine::Scope scope(field.engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    int fired = 0;
    std::vector<engine::Ref<Projectile>> live;
    RunFrames(
        state, field, "Bench Plain", count, [](Projectile&) {}, [] {}, fired, live);
    if (!bench::CheckAtLeast(state, fired, static_cast<double>(count), "plain bullets fired") ||
        !bench::CheckAtLeast(state, static_cast<double>(field.HitsTaken()),
                             static_cast<double>(count), "units hit"))
        return;
    Report(state, count, fired);
}
BENCHMARK(BM_PlainBulletsFrame)->ArgName("bullets")->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
