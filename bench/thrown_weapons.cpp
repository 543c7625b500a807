// Per-frame cost of a hundred thrown weapons and twenty heavy beams at once on
// a 256 x 64 level: fifty chakrams ricocheting between the floor and a ceiling
// and homing back to their throwers, fifty boomerangs flying out, hovering and
// coming back, and twenty beams burning down onto the floor. What is caught or
// ends is thrown or fired again at once. The same level with none of them is
// measured in the same run as the reference.
//
// Before reporting it checks that the weapons were there (a hundred in the air,
// twenty beams) and busy (ricochets, boomerang turns and beam ticks counted).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_layers.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "projectiles/boomerang.hpp"
#include "projectiles/chakram.hpp"
#include "projectiles/laser_beam.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/thrown_weapon_post.hpp"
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
    std::vector<ThrownWeaponPost*> throwers;
    int thrown = 0, fired = 0;

    void Block(int c, int row) {
        auto& go = engine.CreateObject("block");
        go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        go.transform().SetPosition(Map::GetCenterPosition(c, row));
        go.AddComponent<engine::BoxCollider>().SetSize({16, 16, 16});
        auto& block = go.AddComponent<::Block>();
        block.groundType = GroundType::Earth;
        block.collumn = c;
        block.row = row;
        block.health = kHealth;
        (*Map::State().blocks)(c, row) = &block;
    }
    Field() {
        engine.AddService(std::make_unique<GridMapCollision>());
        // The boomerangs' whirring loops play on a silent sound system.
        engine.AddService(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        engine::Engine::Scope scope(engine);
        game_layers::Register();
        engine.CreateObject("map").AddComponent<Map>().hasBeenSetup = true;
        Map::SetMapData(std::make_shared<MapData>(kColumns, kRows));
        Map::CreateGrids();
        // A floor and, twelve rows up, a ceiling the chakrams ricochet off.
        for (int c = 0; c < kColumns; ++c) {
            for (int row = 0; row < 4; ++row) Block(c, row);
            Block(c, 16);
        }
        engine.CreateObject("controller").AddComponent<ProjectileController>();
        projectile_templates::Register(engine);
        for (int i = 0; i < 10; ++i) {
            auto& post = engine.CreateObject("thrower").AddComponent<ThrownWeaponPost>();
            post.transform().SetPosition({256.0f + 360.0f * static_cast<float>(i), 72.0f, 0.0f});
            throwers.push_back(&post);
        }
        for (int i = 0; i < 10; ++i) engine.Step();
    }
    Projectile* Throw(bool ring) {
        ++thrown;
        ThrownWeaponPost* by = throwers[static_cast<std::size_t>(r.Next(10))];
        const engine::Vector3 p = by->transform().position();
        const float f = r.Next(2) == 0 ? 1.0f : -1.0f;
        if (ring)
            return ProjectileController::SpawnProjectileLocally(
                engine.Template(chakram::kTemplate), by, p.x + 6.5f * f, p.y + 6.5f, 0.7f * f,
                0.7f * (r.Next(2) == 0 ? 1.0f : -1.0f), 0);
        return ProjectileController::SpawnProjectileLocally(engine.Template(boomerang::kTemplate),
                                                            by, p.x + 6.0f * f, p.y + 15.0f,
                                                            200.0f * f, 0.0f, 0);
    }
    LaserBeam* Fire() {
        ++fired;
        const float x = 64.0f + static_cast<float>(r.Next(kColumns * 16 - 128));
        LaserBeam* beam = ProjectileController::SpawnLaserBeamLocally(
            engine.Template(laser_beam::kTemplate), nullptr, x, 240.0f, 0.0f,
            -1.5707964f + 0.01f * (static_cast<float>(r.Next(100)) - 50.0f),
            1.0f + 0.02f * static_cast<float>(r.Next(50)), 0.0f, -15);
        beam->beamStartupDelayDelay = 0.1f;
        return beam;
    }
};

void BM_ThrownWeaponsFrame(benchmark::State& state) {
    Field field;
    engine::Engine::Scope scope(field.engine);
    const auto weapons = static_cast<std::size_t>(state.range(0));
    const std::size_t beams = weapons > 0 ? 20 : 0;
    std::vector<engine::Ref<Projectile>> live;
    std::vector<engine::Ref<LaserBeam>> burning;
    long ricochets = 0, turns = 0, ticks = 0;
    const auto frame = [&] {
        while (live.size() < weapons) live.emplace_back(field.Throw(live.size() % 2 == 0));
        while (burning.size() < beams) burning.emplace_back(field.Fire());
        field.engine.Step();
        for (const auto& p : live) {
            if (auto* c = dynamic_cast<Chakram*>(p.get())) ricochets += c->bounceCount > 0 ? 1 : 0;
            if (auto* b = dynamic_cast<Boomerang*>(p.get())) turns += b->hasReachedApex ? 1 : 0;
        }
        for (const auto& b : burning)
            if (b) ticks += b->damageCount > 0 ? 1 : 0;
        // A boomerang that fell and lies still is picked up and thrown again.
        std::erase_if(live, [](const engine::Ref<Projectile>& p) {
            auto* b = dynamic_cast<Boomerang*>(p.get());
            if (b && b->dropping && b->yI == 0.0f) engine::Destroy(b->gameObject());
            return !p || !p->gameObject().activeSelf() || (b && b->dropping && b->yI == 0.0f);
        });
        std::erase_if(burning,
                      [](const engine::Ref<LaserBeam>& b) { return !b || b->dissapating; });
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    if (weapons > 0 &&
        (!bench::CheckAtLeast(state, static_cast<double>(live.size()),
                              static_cast<double>(weapons) - 10.0, "weapons in the air") ||
         !bench::CheckAtLeast(state, static_cast<double>(burning.size()), 18.0, "beams alive") ||
         !bench::CheckAtLeast(state, static_cast<double>(ricochets), 1.0, "chakram ricochets") ||
         !bench::CheckAtLeast(state, static_cast<double>(ticks), 1.0, "burning beam frames")))
        return;
    state.counters["weapons"] = static_cast<double>(weapons);
    state.counters["beams"] = static_cast<double>(beams);
    state.counters["thrown"] = static_cast<double>(field.thrown);
    state.counters["fired"] = static_cast<double>(field.fired);
    state.counters["turns"] = static_cast<double>(turns);
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A hundred thrown weapons with twenty beams, and the same level with none.
BENCHMARK(BM_ThrownWeaponsFrame)
    ->ArgName("weapons")
    ->Arg(100)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
