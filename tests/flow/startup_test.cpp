// The start-up scene: the crash log starts, the machine's report reaches the
// log in three lines, the warning panel hides, and the intro is asked for on
// the first frame (the file layer's preload is done), with the heartbeat
// stopped.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "map/level_selection.hpp"
#include "persistence/file_io.hpp"
#include "scenes/startup.hpp"
#include "test_support.hpp"

namespace {

struct StartupRun {
    testing_support::TempFolder tmp;
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::InputSystem& input = e.AddService(std::make_unique<engine::InputSystem>());
    engine::GameObject* warning = nullptr;

    StartupRun() { FileIO::SetDataRoot(tmp.path()); }
    ~StartupRun() { FileIO::SetDataRoot(std::nullopt); }

    void Start(bool withIntro = true) {
        if (withIntro)
            e.RegisterScene(LevelSelectionController::IntroScene, [](engine::Engine&) {});
        e.RegisterScene("Warned Startup", [this](engine::Engine& en) {
            warning = &en.CreateObject("Warning");
            auto& s = en.CreateObject("Startup").AddComponent<Startup>();
            s.warning = warning;
        });
        e.LoadScene("Warned Startup");
    }
    std::string CrashFile() const {
        std::ifstream in(tmp.path() / "crash_log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(Startup, ReportsTheMachineStartsTheCrashLogAndLeavesForTheIntroOnTheFirstFrame) {
    StartupRun run;
    run.input.script().ConnectPad(3, "Left Pad");
    run.input.script().ConnectPad(4, "Right Pad");
    engine::ConsoleCapture log;
    run.Start();
    run.e.Step();  // the scene is built and its first frame runs
    run.e.Step();
    EXPECT_EQ(run.e.ActiveScene().name, LevelSelectionController::IntroScene);

    const auto texts = log.Texts(engine::LogChannel::Log);
    auto line = [&](const std::string& prefix) {
        for (const auto& t : texts)
            if (t.rfind(prefix, 0) == 0) return t;
        return std::string();
    };
    // Platform, model, system, graphics, screen and memory, split by " | ".
    const std::string device = line("[Kavox] Linux | ");
    ASSERT_FALSE(device.empty());
    int bars = 0;
    for (auto at = device.find(" | "); at != std::string::npos; at = device.find(" | ", at + 1))
        ++bars;
    EXPECT_EQ(bars, 5) << device;
    EXPECT_NE(device.find(" | none | 0x0 | RAM "), std::string::npos) << device;
    EXPECT_EQ(device.substr(device.size() - 3), " MB");
    EXPECT_EQ(line("[Kavox] persistentDataPath: "),
              "[Kavox] persistentDataPath: " + run.tmp.path().string());
    EXPECT_EQ(line("[Kavox] joysticks"), "[Kavox] joysticks (2): Left Pad | Right Pad");

    const std::string crash = run.CrashFile();
    for (const char* l : {"startup: StartAssetLoad begin", "startup: no ResourceManager",
                          "startup: heartbeat stopped, game is running"})
        EXPECT_NE(crash.find(l), std::string::npos) << l;
    EXPECT_LT(crash.find("startup: StartAssetLoad begin"),
              crash.find("startup: heartbeat stopped"));
}

TEST(Startup, WithoutPadsTheJoysticksLineEndsAtItsColon) {
    StartupRun run;
    EXPECT_EQ(Startup::JoysticksLine(run.e), "[Kavox] joysticks (0): ");
}

// (Without an intro to leave for, the scene and its panel stay.)
TEST(Startup, TheWarningPanelIsHidden) {
    StartupRun run;
    engine::ConsoleCapture quiet;
    run.Start(false);
    run.e.Step();
    ASSERT_NE(run.warning, nullptr);
    EXPECT_FALSE(run.warning->activeSelf());
}

}  // namespace
