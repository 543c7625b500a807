// The crash log: a file in the data folder with every console message and the
// game's own lines, time-stamped, that a killed process leaves readable; the
// newest 300 lines wait for the frame's end; a heartbeat every two seconds of
// the game's clock until the start-up stops it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

#include "data_folder_fixture.hpp"
#include "persistence/crash_log.hpp"

namespace {

class CrashLogTest : public DataFolderTest {
  protected:
    std::string File() const { return Read(tmp.path() / "crash_log.txt"); }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(CrashLogTest, BootWritesItsPathAndTheConsoleReachesTheFileStamped) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::ConsoleCapture quiet;
    CrashLog::Boot();
    ASSERT_EQ(CrashLog::Path(), tmp.path() / "crash_log.txt");
    EXPECT_NE(File().find("[Kavox] crash log: " + (tmp.path() / "crash_log.txt").string()),
              std::string::npos);
    // A warning is written at once; a plain message with the frame's end.
    engine::Console::LogWarning("the sound card is missing");
    EXPECT_NE(File().find("[warning] the sound card is missing"), std::string::npos);
    engine::Console::Log("a plain line");
    EXPECT_EQ(File().find("a plain line"), std::string::npos);
    e.Step();
    const std::string text = File();
    EXPECT_NE(text.find("a plain line"), std::string::npos);
    // Every line: "HH:mm:ss.fff", two spaces, the message.
    const std::regex line(R"(\d\d:\d\d:\d\d\.\d\d\d  .*)");
    std::istringstream lines(text);
    int seen = 0;
    for (std::string l; std::getline(lines, l); ++seen) EXPECT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_GE(seen, 3);
    // A second boot keeps the file it has.
    CrashLog::Boot();
    EXPECT_NE(File().find("a plain line"), std::string::npos);
}

TEST_F(CrashLogTest, AtMostTheNewest300LinesWaitForTheFile) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::ConsoleCapture quiet;
    CrashLog::Boot();
    for (int i = 0; i < 300; ++i) CrashLog::Append("line " + std::to_string(i) + ";");
    CrashLog::StopHeartbeat();  // the 301st line, and everything is written
    const std::string text = File();
    EXPECT_EQ(text.find("line 0;"), std::string::npos);
    EXPECT_NE(text.find("line 1;"), std::string::npos);
    EXPECT_NE(text.find("line 299;"), std::string::npos);
    EXPECT_EQ(Count(text, "startup: heartbeat stopped, game is running"), 1);
}

TEST_F(CrashLogTest, TheHeartbeatBeatsEveryTwoSecondsOfGameTimeUntilStoppedOnce) {
    engine::Engine e;  // 1/60 s a frame
    engine::Engine::Scope scope(e);
    engine::ConsoleCapture quiet;
    CrashLog::Boot();
    e.StepFrames(60 * 4 + 30);  // 4.5 s
    EXPECT_EQ(Count(File(), "startup: heartbeat "), 2);
    CrashLog::StopHeartbeat();
    CrashLog::StopHeartbeat();
    e.StepFrames(60 * 5);
    const std::string text = File();
    EXPECT_EQ(Count(text, "startup: heartbeat stopped, game is running"), 1);
    EXPECT_EQ(Count(text, "startup: heartbeat "), 3);  // the two beats and the stop
}

TEST_F(CrashLogTest, AnExceptionIsWrittenWithItsContextTypeAndMessageAtOnce) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::ConsoleCapture quiet;
    CrashLog::Boot();
    CrashLog::AppendException("StartAssetLoad", std::out_of_range("no bundle \"menus\""));
    EXPECT_NE(File().find("!!! EXCEPTION (StartAssetLoad): std::out_of_range: no bundle \"menus\""),
              std::string::npos);
}

// A process killed outright leaves every line written up to its last error.
TEST_F(CrashLogTest, AKilledProcessLeavesTheLinesBeforeItsErrorReadable) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Engine e;
        engine::Engine::Scope scope(e);
        engine::Console::Current().SetEcho(false);
        CrashLog::Boot();
        CrashLog::Append("loading the jungle");
        engine::Console::LogError("the jungle's map is broken");
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string text = File();
    EXPECT_NE(text.find("  loading the jungle\n"), std::string::npos);
    EXPECT_NE(text.find("  [error] the jungle's map is broken\n"), std::string::npos);
}

TEST(CrashLogWithoutAFolder, StaysSilentAndTheGameGoesOn) {
    FileIO::SetDataRoot(std::nullopt);
    engine::Engine e;
    engine::Engine::Scope scope(e);
    CrashLog::Boot();
    CrashLog::Append("nowhere to go");
    CrashLog::StopHeartbeat();
    e.Step();
    EXPECT_EQ(CrashLog::Path(), std::nullopt);
}

}  // namespace
