// "The rift" loaded as the game loads it: its blood waterfall pours down to the
// ground, its two fires stand on the ground, its embers drift and its
// tombstone stands.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "effects/small/blood_waterfall.hpp"
#include "effects/small/small_effects.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "map/level_file.hpp"
#include "test_support.hpp"

namespace {

TEST(RiftEffects, TheRiftHasItsWaterfallFiresEmbersAndTombstone) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    RunSeeds::Fix(59);
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
        KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    level_test::SetUpLevelEngine(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/07_the_rift.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(10);

    auto* fall = e.FindObjectOfType<BloodWaterfallSource>();
    ASSERT_NE(fall, nullptr);
    // From the ledge's underside (the source at row 9, y 144) down to the
    // ground's top: pieces at 104, 88, 72, 56 and 40.
    ASSERT_EQ(fall->waterFallPieces.size(), 5u);
    EXPECT_FLOAT_EQ(fall->waterFallPieces.front()->transform().position().y, 104.0f);
    EXPECT_FLOAT_EQ(fall->waterFallPieces.back()->transform().position().y, 40.0f);
    const auto fires = e.FindObjectsOfType<FireSpawner>();
    ASSERT_EQ(fires.size(), 2u);
    for (FireSpawner* f : fires) EXPECT_FLOAT_EQ(f->transform().position().y, 40.0f);
    EXPECT_EQ(e.FindObjectsOfType<EmberSpawner>().size(), 1u);
    EXPECT_NE(e.Find("Tombstone"), nullptr);
}

}  // namespace
