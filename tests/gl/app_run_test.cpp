// The game's run as a player starts it: bad values stop it with code 2 before it
// touches anything, a run of N frames covers the same game time everywhere, and
// Escape leaves a windowed game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/window.hpp"
#include "test_support.hpp"

using testing_support::RunApp;

TEST(AppRun, BadValuesStopTheGameWithCodeTwo) {
    testing_support::TempFolder tmp;
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // first run is given a path to it.
    std::ofstream(tmp / "file.txt") << "not a folder";
    // One frame with the null renderer: a bad value that slipped through would end the run quickly
    // and show up as a wrong exit code, with no display needed.
    const std::string quick = "--headless --renderer null --frames 1 ";
    const std::string at = tmp.path().string();
    struct Case {
        std::string flags;
        std::string says;
    } cases[] = {
        {quick + "--data-dir '" + at + "/file.txt'", "is a file, not a folder"},
        {quick + "--data-dir '" + at + "/none/x/y'", "'" + at + "/none/x' that would hold 'y'"},
        {quick + "--scene Nope", "there is no scene \"Nope\""},
        {quick + "--renderer vulkan", "--renderer needs"},
        {"--frames 0", "at least 1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.flags);
        const auto run = RunApp(tmp, k.flags);
        EXPECT_EQ(run.code, 2) << run.output;
        // Code 2 is shared by all the cases, so the message is what tells that the intended check
        // refused the value.
        EXPECT_NE(run.output.find(k.says), std::string::npos) << run.output;
        // A finished run sums up as "120 frames, 2.00 s of game time"; finding no such text means
        // the frame loop was not reached.
        EXPECT_EQ(run.output.find(" frames, "), std::string::npos) << "never ran";
    }
    // The second case asks for none/x/y with two parents absent; creating folders recursively
    // would have left "none" behind.
    EXPECT_FALSE(std::filesystem::exists(tmp / "none")) << "no tree of folders grows";

    // A new folder in a folder that exists is made.
    const auto fresh = RunApp(tmp, quick + "--data-dir '" + at + "/fresh/'");
    EXPECT_EQ(fresh.code, 0) << fresh.output;
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "fresh"));
}

// 120 frames are two seconds of game time whichever way the game runs.
TEST(AppRun, FramesStepTheFixedFrameTimeInEveryRun) {
    const bool display = engine::DisplayAvailable();
    testing_support::TempFolder tmp;
    const std::string shot = "--screenshot '" + (tmp / "shot.png").string() + "'";
    const std::string runs[] = {"--headless --renderer null", "--renderer gl",
                                "--headless --renderer gl " + shot, "--renderer gl " + shot};
    for (const std::string& flags : runs) {
        SCOPED_TRACE(flags);
        // Without a display only the null renderer's run is checked; even the headless gl runs are
        // passed over.
        if (!display && flags.find("gl") != std::string::npos) continue;
        const auto run = RunApp(tmp, flags + " --frames 120");
        EXPECT_EQ(run.code, 0) << run.output;
        // 120 frames at 1/60 s each give 2.00 s, however long the run took by the clock.
        EXPECT_NE(run.output.find("120 frames, 2.00 s of game time"), std::string::npos)
            << run.output;
    }
}

TEST(AppRun, EscapeLeavesAWindowedGame) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    app::Options options;
    options.renderer = "gl";
    options.dataDir = tmp.path().string();
    // An upper bound: if Escape did nothing, the run would still end, and the summary would read
    // 600 frames.
    options.frames = 600;
    app::GameApp game(options);
    ASSERT_EQ(game.rendererName(), "gl");
    // The key is scripted before Run, which returns only when the game is over.
    game.engine().Service<engine::InputSystem>().script().PressKey(engine::KeyCode::Escape, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(game.Run(), 0);
    const std::string summary = testing::internal::GetCapturedStdout();
    // The "kavox: " prefix pins the whole number, so 11 or 601 frames would not match.
    EXPECT_NE(summary.find("kavox: 1 frames,"), std::string::npos) << summary;
}
