// The largest backdrop a frame: the rift (hell's recipe lays the most pieces,
// its two cycling rows up to 800 each) loaded into the level scene as the game
// loads it and drawn through the recording backend, the camera panning along
// the level so every layer moves each frame. The reference, from the same run,
// is the same level and camera with the backdrop switched off.
//
// Before reporting, each case checks that the backdrop was laid (hundreds of
// pieces) and, with it on, that its layers moved with the camera.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/world_map_collision.hpp"
#include "presentation/backdrop/parallax_generator.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "support/check.hpp"

namespace {

void BM_LargestBackdropFrame(benchmark::State& state) {
    const bool backdrop = state.range(0) != 0;
    engine::Engine e;
    engine::Engine::Scope scope{e};
    e.console().SetEcho(false);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(960, 540)));
    game_layers::Register();
    RegisterLevelScene(e);
    LevelSelectionController::LoadFromFile(KAVOX_SOURCE_DIR "/content/levels/07_the_rift.bytes");
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    auto* generator = e.FindObjectOfType<ParallaxGenerator>();
    if (!bench::Check(state, generator != nullptr, "the level has no generated backdrop")) return;
    const std::size_t pieces = generator->Pieces().size();
    if (!bench::CheckAtLeast(state, static_cast<double>(pieces), 300, "backdrop pieces")) return;
    engine::GameObject* first = generator->Pieces().front().get();
    const float firstX0 = first->transform().position().x;
    if (!backdrop) generator->gameObject().SetActive(false);
    SortOfFollow::SetControlledByTriggerAction(true);
    float x = 240.0f;
    for (auto _ : state) {
        x = x > 600.0f ? 240.0f : x + 2.0f;
        SortOfFollow::S().followPos = {x, 120, -10};
        e.Step();
    }
    if (backdrop)
        bench::Check(state, first->transform().position().x != firstX0,
                     "the backdrop did not follow the camera");
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_LargestBackdropFrame)
    ->ArgName("backdrop")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
