// A frame of the pit with 200 more of the hell's creatures in it: undead
// soldiers, hell dogs, undead suicide soldiers, skinned mooks, devils, warlocks
// and boomers in turn, made from their templates across the pit's floor, with their brains
// (no hero, so they stay calm). Before reporting it checks that at least 190
// of them still stand with their brains on, every kind among them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/world_map_collision.hpp"
#include "support/check.hpp"
#include "units/character_controller.hpp"

namespace {

const char* const kKinds[] = {"Hell Undead Mook",  "Hell Dog",   "Hell Undead Suicide Mook",
                              "Hell Skinned Mook", "Hell Satan", "Hell Warlock",
                              "Hell Boomer"};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

void BM_HellEnemiesFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    e.console().SetEcho(false);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(e);
    LevelSelectionController::LoadFromFile(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                           "content/levels/11_hell.bytes");
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    std::vector<engine::Ref<TestMarvadiAnim>> made;
    for (int i = 0; i < 200; ++i) {
        const char* kind = kKinds[i % kKindCount];
        if (!e.HasTemplate(kind)) {
            state.SkipWithError((std::string("no template ") + kind).c_str());
            return;
        }
        // Along the floor before the ledge (columns 4 to 27), three rows of air.
        const float x = 16.0f * 4 + static_cast<float>(i % 96) * 4.0f;
        const float y = 40.0f + 16.0f * static_cast<float>(i / 96);
        auto& go = e.Instantiate(e.Template(kind), {x, y, 0.0f}, engine::Quaternion::identity());
        if (auto* u = go.GetComponent<TestMarvadiAnim>()) made.emplace_back(u);
    }
    for (int i = 0; i < 30; ++i) e.Step();
    for (auto _ : state) e.Step();
    int standing = 0;
    int kinds[kKindCount] = {};
    for (const auto& u : made) {
        if (!u || u->health <= 0 || !u->enemyAI || !u->enemyAI->enabled()) continue;
        ++standing;
        const std::string name = u->gameObject().name();
        for (int k = 0; k < kKindCount; ++k) kinds[k] += name.rfind(kKinds[k], 0) == 0 ? 1 : 0;
    }
    if (!bench::CheckAtLeast(state, standing, 190, "hell creatures standing with their brains"))
        return;
    for (int k = 0; k < kKindCount; ++k)
        if (!bench::CheckAtLeast(state, kinds[k], 1, kKinds[k])) return;
    state.counters["enemies"] = standing;
}
BENCHMARK(BM_HellEnemiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
