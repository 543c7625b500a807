// The aliens' costs. A frame of a cave with 200 aliens in it, made from their
// templates with their brains (no hero, so they stay calm; a view over the
// whole cave keeps every brain awake): half of them
// climbers and face-huggers hanging from the cave's ceiling, the other half
// xenomorphs, brutes, melters and mosquitoes on the floor and in the air. Before
// the timed frames it checks that at least 190 stand with their brains on, every
// kind among them, and that at least 90 cling to the ceiling; after them, that
// at least 190 still stand and 90 still cling. The reference is a frame of the
// same cave with none of them.
//
// And a 32 x 32 mass of alien flesh growing back: every other cell of every
// other row (256, each with four live neighbours) is destroyed, then 360 frames
// run; it checks that all 256 of those cells stood again. The reference
// is the same frames of the untouched mass.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "support/check.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "terrain/jungle_theme.hpp"
#include "units/character_controller.hpp"

namespace {

const std::vector<std::string> kClingers = {"Alien Climber", "Alien Face Hugger"};
const std::vector<std::string> kWalkers = {"Alien Xenomorph", "Alien Brute", "Alien Melter",
                                           "Alien Mosquito"};

std::unique_ptr<engine::Engine> LevelEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::Engine::Scope scope(*e);
    e->console().SetEcho(false);
    e->AddService(std::make_unique<engine::CollisionWorld>());
    e->AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(*e);
    jungle_theme::Register(*e);
    return e;
}

void Load(engine::Engine& e, std::shared_ptr<MapData> record) {
    LevelSelectionController::LoadFromMapData(std::move(record));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();  // the blocks' first frames
}

// A cave 112 columns long: alien earth two rows deep for the floor, eight rows
// of air, and two rows of alien earth for the ceiling.
constexpr int kCaveWidth = 112, kCeilingRow = 20;
std::shared_ptr<MapData> Cave() {
    auto record = std::make_shared<MapData>(kCaveWidth, kCeilingRow + 4);
    auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < kCaveWidth; ++c)
        for (int r : {0, 1, kCeilingRow, kCeilingRow + 1}) fg(c, r) = TerrainType::AlienEarth;
    return record;
}

bool Alive(const engine::Ref<TestMarvadiAnim>& u) {
    return u && u->health > 0 && u->enemyAI && u->enemyAI->enabled();
}
bool Clinging(const engine::Ref<TestMarvadiAnim>& u) {
    return Alive(u) && u->wallAttachDirection != DirectionEnum::None;
}

void BM_TwoHundredAliensFrame(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e, Cave());
    // A view over the whole cave, so that every brain is awake.
    CameraFeedback everywhere;
    CameraFeedback::Install(&everywhere);
    std::vector<engine::Ref<TestMarvadiAnim>> made;
    std::vector<std::string> kindOf;
    for (int i = 0; i < 200; ++i) {
        const bool clings = i % 2 == 0;
        const auto& kinds = clings ? kClingers : kWalkers;
        const std::string& kind = kinds[(i / 2) % kinds.size()];
        if (!e->HasTemplate(kind)) {
            state.SkipWithError(("no template " + kind).c_str());
            return;
        }
        // Along the cave from column 4, a hundred under the ceiling and a
        // hundred on the floor (the mosquitoes start there and take off).
        const float x = 16.0f * 4 + static_cast<float>(i / 2) * 16.0f;
        const float y = clings ? 16.0f * (kCeilingRow - 1) : 16.0f * 2;
        auto& go = e->Instantiate(e->Template(kind), {x, y, 0.0f}, engine::Quaternion::identity());
        if (auto* u = go.GetComponent<TestMarvadiAnim>()) {
            made.emplace_back(u);
            kindOf.push_back(kind);
        }
    }
    // The mosquito is a soldier-based enemy and plays for the soldiers' side
    // by its own rules, so with every brain awake and seeing the whole cave
    // it and the other aliens would fight each other to death. The case
    // measures thinking aliens, so they all play for the aliens' side.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (kindOf[i] == "Alien Mosquito") made[i]->SetPlayerNum(-2);
    for (int i = 0; i < 60; ++i) e->Step();
    auto count = [&](bool (*test)(const engine::Ref<TestMarvadiAnim>&)) {
        int n = 0;
        for (const auto& u : made) n += test(u) ? 1 : 0;
        return n;
    };
    const int standing = count(Alive), clinging = count(Clinging);
    if (!bench::CheckAtLeast(state, standing, 190, "aliens standing with their brains") ||
        !bench::CheckAtLeast(state, clinging, 90, "aliens clinging to the ceiling"))
        return;
    for (const auto* kinds : {&kClingers, &kWalkers})
        for (const std::string& kind : *kinds) {
            int n = 0;
            for (std::size_t i = 0; i < made.size(); ++i) n += kindOf[i] == kind && Alive(made[i]);
            if (!bench::CheckAtLeast(state, n, 1, kind.c_str())) return;
        }
    for (auto _ : state) e->Step();
    const int left = count(Alive), stillClinging = count(Clinging);
    if (!bench::CheckAtLeast(state, left, 190, "aliens still standing") ||
        !bench::CheckAtLeast(state, stillClinging, 90, "aliens still clinging"))
        return;
    state.counters["aliens"] = left;
    state.counters["clinging"] = stillClinging;
}
BENCHMARK(BM_TwoHundredAliensFrame)->Unit(benchmark::kMicrosecond);

// The reference, in the same run: a frame of the same cave, empty.
void BM_TwoHundredAliensReference(benchmark::State& state) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    Load(*e, Cave());
    for (int i = 0; i < 60; ++i) e->Step();
    for (auto _ : state) e->Step();
    state.counters["aliens"] = 0;
}
BENCHMARK(BM_TwoHundredAliensReference)->Unit(benchmark::kMicrosecond);

// The flesh mass: columns 4 to 35, rows 2 to 33, on two rows of stone.
constexpr int kMass = 32, kLeft = 4, kBottom = 2, kFrames = 360;
std::shared_ptr<MapData> FleshMass() {
    auto record = std::make_shared<MapData>(kMass + 8, kMass + 16);
    auto& fg = *record->foregroundBlocks;
    for (int c = 0; c < kMass + 8; ++c) fg(c, 0) = fg(c, 1) = TerrainType::Stone;
    for (int c = kLeft; c < kLeft + kMass; ++c)
        for (int r = kBottom; r < kBottom + kMass; ++r) fg(c, r) = TerrainType::AlienFlesh;
    return record;
}

template <class F>
void EachChequer(F f) {
    for (int c = kLeft; c < kLeft + kMass; c += 2)
        for (int r = kBottom; r < kBottom + kMass; r += 2) f(c, r);
}

int DestroyedInMass() {
    int n = 0;
    for (int c = kLeft; c < kLeft + kMass; ++c)
        for (int r = kBottom; r < kBottom + kMass; ++r) {
            Block* b = Map::GetBlock(c, r);
            n += b == nullptr || b->destroyed;
        }
    return n;
}

void RunFlesh(benchmark::State& state, bool destroy) {
    auto e = LevelEngine();
    engine::Engine::Scope scope(*e);
    CameraFeedback everywhere;
    int destroyed = 0, peak = 0, grewBack = 0, flesh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*e, FleshMass());
        // A view over the whole mass, so that no cell of it sleeps: the level's
        // own camera, put in by the load, keeps only the rows near the bottom
        // awake, and a sleeping cell neither collapses nor grows back.
        CameraFeedback::Install(&everywhere);
        for (int i = 0; i < 10; ++i) e->Step();
        flesh = kMass * kMass - DestroyedInMass();
        destroyed = 0;
        if (destroy)
            EachChequer([&](int c, int r) {
                if (Block* b = Map::GetBlock(c, r)) {
                    b->CollapseForced();
                    destroyed += b->destroyed;
                }
            });
        state.ResumeTiming();
        for (int i = 0; i < 2; ++i) e->Step();
        state.PauseTiming();
        peak = DestroyedInMass();
        state.ResumeTiming();
        for (int i = 2; i < kFrames; ++i) e->Step();
        state.PauseTiming();
        grewBack = 0;
        EachChequer([&](int c, int r) {
            Block* b = Map::GetBlock(c, r);
            grewBack += b != nullptr && !b->destroyed;
        });
        state.ResumeTiming();
    }
    if (!bench::CheckAtLeast(state, flesh, kMass * kMass, "flesh cells in the mass")) return;
    if (destroy && (!bench::CheckAtLeast(state, destroyed, 256, "flesh cells destroyed") ||
                    !bench::CheckAtLeast(state, grewBack, 256, "flesh cells that grew back")))
        return;
    state.counters["destroyed"] = peak;
    state.counters["grew_back"] = grewBack;
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_FleshMass32RegrowingFrames(benchmark::State& state) {
    RunFlesh(state, true);
}
BENCHMARK(BM_FleshMass32RegrowingFrames)->Unit(benchmark::kMillisecond);

// The reference, in the same run: the same frames of the mass left whole.
void BM_FleshMass32Reference(benchmark::State& state) {
    RunFlesh(state, false);
}
BENCHMARK(BM_FleshMass32Reference)->Unit(benchmark::kMillisecond);

}  // namespace
