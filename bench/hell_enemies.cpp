// A frame of the pit with 200 more of the new creatures in it, made from their
// templates across the pit's floor, with their brains (no hero, so they stay
// calm). Three crowds, each in a run of its own: the hell's kinds (undead
// soldiers, hell dogs, undead suicide soldiers, skinned mooks, devils,
// warlocks and boomers); the roster's villagers and citizens; and every new
// enemy kind at once, the hell's with the soul catcher and the field's new
// soldiers (armoured suits, scouts, mortar soldiers, generals). The villagers
// are on the heroes' side and stay in a run of their own: within one screen
// (off it, units sleep) the enemies would fight them. (The cows stay out: the
// hell's kinds hunt them, and a crowd of them crushes itself, each landing on
// the next.) Before the timed frames it checks that at least 190 of them stand
// with their brains on, every kind among them; after them, that some of every
// kind acted (moved, turned to another frame, went on in its brain's queue or,
// on the older brain, thought) and that at least 190 still stand.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/action_object.hpp"
#include "ai/enemy_ai.hpp"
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

const std::vector<std::string> kHellKinds = {
    "Hell Undead Mook", "Hell Dog",   "Hell Undead Suicide Mook", "Hell Skinned Mook", "Hell Satan",
    "Hell Warlock",     "Hell Boomer"};
const std::vector<std::string> kFieldKinds = {"Jungle Villager Man", "Jungle Citizen"};
// Every enemy kind new to the hell and the roster.
const std::vector<std::string> kMixedEnemyKinds = {
    "Hell Undead Mook",  "Hell Dog",           "Hell Undead Suicide Mook",
    "Hell Skinned Mook", "Hell Satan",         "Hell Warlock",
    "Hell Boomer",       "Hell Soul Catcher",  "Jungle Armoured Mook",
    "Jungle Scout Mook", "Jungle Mortar Mook", "Jungle Mook General"};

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

void RunCrowd(benchmark::State& state, const std::vector<std::string>& kKinds, bool clearPit) {
    const int kKindCount = static_cast<int>(kKinds.size());
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadPit(e);
    // The villagers are on the heroes' side: the pit's own devils and soldiers
    // go first, or the crowd would fight them.
    if (clearPit)
        for (TestMarvadiAnim* u : e.FindObjectsOfType<TestMarvadiAnim>())
            e.DestroyImmediate(u->gameObject());
    std::vector<engine::Ref<TestMarvadiAnim>> made;
    for (int i = 0; i < 200; ++i) {
        const std::string& kind = kKinds[i % kKindCount];
        if (!e.HasTemplate(kind)) {
            state.SkipWithError(("no template " + kind).c_str());
            return;
        }
        // Along the floor before the ledge (columns 4 to 27), three rows of air.
        const float x = 16.0f * 4 + static_cast<float>(i % 96) * 4.0f;
        const float y = 40.0f + 16.0f * static_cast<float>(i / 96);
        auto& go = e.Instantiate(e.Template(kind), {x, y, 0.0f}, engine::Quaternion::identity());
        if (auto* u = go.GetComponent<TestMarvadiAnim>()) made.emplace_back(u);
    }
    for (int i = 0; i < 30; ++i) e.Step();
    // What a creature shows of acting: where it is, its animation frame and
    // its brain's queue (its length, and the kind and time of its head), or,
    // for the older brain, its count of thinks and its time to the next.
    struct Was {
        float x = 0.0f, y = 0.0f;
        int frame = 0;
        std::size_t queue = 0;
        int head = -1;
        float headTime = 0.0f;
        bool operator==(const Was&) const = default;
    };
    auto now = [](const TestMarvadiAnim& u) {
        Was w{u.x, u.y, u.frame()};
        if (const PolymorphicAI* brain = u.enemyAI.get()) {
            w.queue = brain->actionQueue.size();
            if (!brain->actionQueue.empty()) {
                w.head = static_cast<int>(brain->actionQueue.front()->type);
                w.headTime = brain->actionQueue.front()->duration;
            }
        } else if (const EnemyAI* older = u.GetComponent<EnemyAI>()) {
            w.head = older->thinkCount;
            w.headTime = older->thinkCounter;
        }
        return w;
    };
    // Those standing with their brains on as the timed frames start, by kind.
    auto alive = [](const engine::Ref<TestMarvadiAnim>& u) {
        if (!u || u->health <= 0) return false;
        if (u->enemyAI) return u->enemyAI->enabled();
        const EnemyAI* older = u->GetComponent<EnemyAI>();
        return older != nullptr && older->enabled();
    };
    auto kindOf = [&](const TestMarvadiAnim& u) {
        const std::string name = u.gameObject().name();
        for (int k = 0; k < kKindCount; ++k)
            if (name.rfind(kKinds[k], 0) == 0) return k;
        return -1;
    };
    std::vector<Was> before;
    std::vector<int> kindAt;
    int standing = 0;
    std::vector<int> kinds(kKinds.size());
    for (const auto& u : made) {
        before.push_back(u ? now(*u) : Was{});
        kindAt.push_back(u ? kindOf(*u) : -1);
        if (!alive(u)) continue;
        ++standing;
        if (kindAt.back() >= 0) ++kinds[kindAt.back()];
    }
    if (!bench::CheckAtLeast(state, standing, 190, "new creatures standing with their brains"))
        return;
    for (int k = 0; k < kKindCount; ++k)
        if (!bench::CheckAtLeast(state, kinds[k], 1, kKinds[k].c_str())) return;
    for (auto _ : state) e.Step();
    // Every kind acted: some of it moved, turned to another frame or went on
    // in its queue; and the crowd still stands.
    int acting = 0, left = 0;
    std::vector<int> acted(kKinds.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const auto& u = made[i];
        const bool stands = alive(u);
        left += stands ? 1 : 0;
        const bool didSomething = !stands || !(now(*u) == before[i]);
        acting += didSomething ? 1 : 0;
        if (kindAt[i] >= 0) acted[kindAt[i]] += didSomething ? 1 : 0;
    }
    for (int k = 0; k < kKindCount; ++k)
        if (!bench::CheckAtLeast(state, acted[k], 1, (kKinds[k] + " acting").c_str())) return;
    if (!bench::CheckAtLeast(state, left, 190, "new creatures still standing")) return;
    state.counters["enemies"] = standing;
    state.counters["acting"] = acting;
    state.counters["left"] = left;
}
void BM_HellEnemiesFrame(benchmark::State& state) {
    RunCrowd(state, kHellKinds, false);
}
BENCHMARK(BM_HellEnemiesFrame)->Unit(benchmark::kMicrosecond);

void BM_FieldCreaturesFrame(benchmark::State& state) {
    RunCrowd(state, kFieldKinds, true);
}
BENCHMARK(BM_FieldCreaturesFrame)->Unit(benchmark::kMicrosecond);

// Every new enemy kind at once, in turn along the floor before the ledge.
void BM_MixedNewEnemiesFrame(benchmark::State& state) {
    RunCrowd(state, kMixedEnemyKinds, false);
}
BENCHMARK(BM_MixedNewEnemiesFrame)->Unit(benchmark::kMicrosecond);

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
