// The headless app boots the framework before its first scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.hpp"
#include "core/boot/initializer.hpp"
#include "core/easing/easer_data.hpp"
#include "core/systems/game_systems.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "test_support.hpp"

TEST(AppBoot, BootsThroughTheMainResourceAndSaysSo) {
    testing_support::TempFolder dir;
    app::Options options;
    options.headless = true;
    options.renderer = "null";
    options.dataDir = dir.path().string();
    options.verbose = true;  // the development messages, among them the boot's
    testing::internal::CaptureStderr();
    app::GameApp game(options);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("Initializer initialized"), std::string::npos) << console;

    engine::Engine::Scope scope(game.engine());
    EXPECT_TRUE(Corvane::Initializer::Initialized());
    ASSERT_NE(DovrinGames::Systems::GameSystems::Instance(), nullptr);
    auto* resources = DovrinGames::Systems::GameSystems::ResourceManager();
    ASSERT_NE(resources, nullptr);
    // The easing curves come from the built-in resources.
    EXPECT_NE(EaserCore::EaserDataManager::GetCurve(EaserEase::InSine), nullptr);
    for (int i = 0; i < 30 && !resources->AllPersistentAssetsLoaded(); ++i) game.engine().Step();
    EXPECT_TRUE(resources->AllPersistentAssetsLoaded());
}

// The saved master volume reaches the sound at start, though the options are
// read before the sound exists.
TEST(AppBoot, TheSavedMasterVolumeIsAppliedAtStart) {
    testing_support::TempFolder dir;
    std::filesystem::create_directories(dir.path() / "Saves");
    {
        std::ofstream out(dir.path() / "Saves" / "Options.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlayerOptions>"
               "<masterVolume>0.25</masterVolume>"
               "<hasDefaultedMasterVolume>true</hasDefaultedMasterVolume></PlayerOptions>";
    }
    app::Options options;
    options.headless = true;
    options.renderer = "null";
    options.dataDir = dir.path().string();
    app::GameApp game(options);
    engine::Engine::Scope scope(game.engine());
    auto* audio = game.engine().FindService<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->volume(), 0.25f);
}
