// A shipped level loaded as the game loads it: its effects controller is there,
// and the sound player opens the theme's music on the fighting layer, settles on
// the calm one and fades the theme's ambient bed in.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "effects/effects_controller.hpp"
#include "effects/sound/sound.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "map/level_file.hpp"
#include "persistence/player_options.hpp"
#include "test_support.hpp"

namespace {

TEST(LevelSound, AShippedLevelPlaysItsThemesMusicAndAmbience) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    PlayerOptions::Instance().musicVolume = 1.0f;
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
        KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    level_test::SetUpLevelEngine(e);
    const auto levels = testing_support::ShippedLevels();
    ASSERT_FALSE(levels.empty());
    LevelSelectionController::LoadFromMapData(LevelFile::Read(levels.front()));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(10);

    ASSERT_NE(EffectsController::instance(), nullptr);
    Sound* sound = Sound::GetInstance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->highIntensityMusic->clip());
    EXPECT_EQ(sound->highIntensityMusic->clip()->name(), "music_original_high");
    EXPECT_TRUE(sound->highIntensityMusic->isPlaying());
    e.StepFrames(60 * 8);  // past the loud opening: the calm layer
    ASSERT_TRUE(sound->lowIntensityMusic->clip());
    EXPECT_EQ(sound->lowIntensityMusic->clip()->name(), "music_original_low");
    EXPECT_TRUE(sound->lowIntensityMusic->isPlaying());
    EXPECT_FALSE(sound->highIntensityMusic->isPlaying());
    ASSERT_TRUE(sound->ambientBackground->clip());
    EXPECT_EQ(sound->ambientBackground->clip()->name(), "ambience_jungle");
    EXPECT_NEAR(sound->ambientBackground->volume(), sound->ambienceVolume, 0.01f);
}

}  // namespace
