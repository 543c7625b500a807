// Copies of the game on 127.0.0.1 over real sockets: a host and a joiner
// play the campaign on script, and a third copy joins once the level runs.
// It never sees the join screen, so its scripted play drops in as a player
// would, with fire: within a few seconds of its join the host's slot table
// has its player playing. Before, the late copy only watched (its slot stayed
// empty on every copy for the whole run).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "game_process.hpp"
#include "test_support.hpp"

namespace {

using testing_support::GameProcess;
using testing_support::ReadFile;
using testing_support::StartGame;
using testing_support::WaitForGame;
using Clock = std::chrono::steady_clock;

// The first second of a copy's first level whose slot table has slot
// `slot` playing (its hash parts), or 0.
int FirstSecondPlaying(std::string out, int slot) {
    if (const auto next = out.find("world level ", out.find("world level ") + 1);
        next != std::string::npos)
        out.resize(next);
    std::regex line(R"(world second (\d+) hash |    slot (\d+) peer \d+ playing 1 )");
    int second = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        if ((*it)[1].matched)
            second = std::stoi((*it)[1]);
        else if (std::stoi((*it)[2]) == slot)
            return second;
    }
    return 0;
}

int LastSecond(const std::string& out) {
    int last = 0;
    std::regex line(R"(world second (\d+) hash )");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it)
        last = std::stoi((*it)[1]);
    return last;
}

}  // namespace

TEST(LanLateDropIn, ACopyThatJoinsTheRunningLevelDropsInAsAPlayer) {
    testing_support::TempFolder tmp;
    const std::uint16_t port = testing_support::FreeGamePorts(43000, 20000);
    ASSERT_NE(port, 0);
    for (const char* who : {"host", "first", "late"}) {
        std::filesystem::create_directories(tmp / who);
        std::ofstream(tmp / who / "prefs.json")
            << "{\"lan.gamePort\": " << port << ", \"lan.clientPort\": 0"
            << ", \"lan.discoveryTargets\": \"127.0.0.1\", \"playerName\": \"" << who << "\"}\n";
    }
    auto dataDir = [&](const char* who) { return (tmp / who).string(); };
    const std::string address = "127.0.0.1:" + std::to_string(port);
    GameProcess host = StartGame({"--headless", "--host", "--players", "3", "--autoplay", "35",
                                  "--hash-parts", "--data-dir", dataDir("host")},
                                 tmp.path(), "host");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    GameProcess first = StartGame({"--headless", "--join", address, "--autoplay", "35",
                                   "--hash-log", "--data-dir", dataDir("first")},
                                  tmp.path(), "first");
    // The room of two plays once it has not grown for 15 s; the third copy
    // joins at the host's second 8 of the running level.
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    while (LastSecond(ReadFile(host.out)) < 8 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int joinedAt = LastSecond(ReadFile(host.out));
    ASSERT_GE(joinedAt, 8) << ReadFile(host.err);
    GameProcess late = StartGame({"--headless", "--join", address, "--autoplay", "20", "--hash-log",
                                  "--data-dir", dataDir("late")},
                                 tmp.path(), "late");
    EXPECT_EQ(WaitForGame(host, deadline), 0) << ReadFile(host.err);
    EXPECT_EQ(WaitForGame(first, deadline), 0) << ReadFile(first.err);
    EXPECT_EQ(WaitForGame(late, deadline), 0) << ReadFile(late.err);

    // The two that started together play slots 0 and 1 from the start; the
    // late copy's player takes slot 2 after its join, within a few seconds.
    const int playing = FirstSecondPlaying(ReadFile(host.out), 2);
    EXPECT_GT(playing, joinedAt) << "the late copy never played\n"
                                 << ReadFile(host.out).substr(0, 3000);
    EXPECT_LE(playing, joinedAt + 6) << "the late copy dropped in late";
}
