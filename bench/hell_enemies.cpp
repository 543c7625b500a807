// A frame of the pit with 200 more of the new creatures in it: undead
// soldiers, hell dogs, undead suicide soldiers, skinned mooks, devils, warlocks
// and boomers, and the roster's villagers, citizens and cows, in turn, made
// from their templates across the pit's floor, with their brains (no hero, so
// they stay calm). Before reporting it checks that at least 190 of them still
// stand with their brains on, every kind among them, and that some of every
// kind acted during the timed frames (moved or turned to another frame).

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

const char* const kKinds[] = {"Hell Undead Mook",
                              "Hell Dog",
                              "Hell Undead Suicide Mook",
                              "Hell Skinned Mook",
                              "Hell Satan",
                              "Hell Warlock",
                              "Hell Boomer",
                              "Jungle Villager Man",
                              "Jungle Citizen",
                              "Jungle Cow"};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// The pit as the game loads it.
void LoadPit(engine::Engine& e) {
    e.console().SetEcho(false);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(e);
    LevelSelectionController::LoadFromFile(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                           "content/levels/11_hell.bytes");
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
}

void BM_HellEnemiesFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadPit(e);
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
    struct Was {
        float x, y;
        int frame;
    };
    std::vector<Was> before;
    for (const auto& u : made)
        before.push_back(u ? Was{u->x, u->y, u->frame()} : Was{0.0f, 0.0f, 0});
    for (auto _ : state) e.Step();
    int standing = 0, acting = 0;
    int kinds[kKindCount] = {}, acted[kKindCount] = {};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const auto& u = made[i];
        if (!u || u->health <= 0 || !u->enemyAI || !u->enemyAI->enabled()) continue;
        ++standing;
        const bool moved =
            u->x != before[i].x || u->y != before[i].y || u->frame() != before[i].frame;
        acting += moved ? 1 : 0;
        const std::string name = u->gameObject().name();
        for (int k = 0; k < kKindCount; ++k)
            if (name.rfind(kKinds[k], 0) == 0) {
                ++kinds[k];
                acted[k] += moved ? 1 : 0;
            }
    }
    if (!bench::CheckAtLeast(state, standing, 190, "new creatures standing with their brains"))
        return;
    for (int k = 0; k < kKindCount; ++k) {
        if (!bench::CheckAtLeast(state, kinds[k], 1, kKinds[k])) return;
        if (!bench::CheckAtLeast(state, acted[k], 1, (std::string(kKinds[k]) + " acting").c_str()))
            return;
    }
    state.counters["enemies"] = standing;
    state.counters["acting"] = acting;
}
BENCHMARK(BM_HellEnemiesFrame)->Unit(benchmark::kMicrosecond);

// The reference, in the same run: a frame of the pit as it is loaded, with
// none of the 200.
void BM_HellEnemiesReference(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadPit(e);
    for (int i = 0; i < 30; ++i) e.Step();
    for (auto _ : state) e.Step();
    state.counters["enemies"] = 0;
}
BENCHMARK(BM_HellEnemiesReference)->Unit(benchmark::kMicrosecond);

}  // namespace
