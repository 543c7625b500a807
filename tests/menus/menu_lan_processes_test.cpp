// Two copies of the game, each its own process, meet on 127.0.0.1 through the
// menus a player uses: one walks the main menu to HOST A GAME, sets the room's
// limit to 2 on the host set-up and hosts; the other walks to JOIN A LOCAL
// GAME and picks the room in the lobby's list. Both then play the level on the
// scripted keys of --autoplay and print what they saw of each hero every second.
// In the level each can open the chat line with Return, type and send a line,
// and the other shows it in its chat log.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "game_process.hpp"
#include "test_support.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace testing_support;

// (second, owner peer) -> (time stamp, hash), as one copy printed them.
std::map<std::pair<int, int>, std::pair<std::string, std::string>> Seen(const std::string& out) {
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> seen;
    std::regex line(R"(world second (\d+) peer (\d+) at (\S+) hash ([0-9a-f]+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it)
        seen[{std::stoi((*it)[1]), std::stoi((*it)[2])}] = {(*it)[3], (*it)[4]};
    return seen;
}

// The host set-up's limit starts at 4: the room only fills (and the level only
// starts) once the keys have lowered it to 2.
constexpr const char* kHostKeys = R"(# the title, then the main menu's HOST A GAME
scene MainMenu
wait 4
item HOST A GAME
press Return
wait 1
item PLAYERS
press Return
press LeftArrow 3
press Return
item HOST
press Return
)";

constexpr const char* kJoinerKeys = R"(scene MainMenu
wait 4
item JOIN A LOCAL GAME
press Return
scene Lobby
)";

// Each copy's data folder, set to meet the other on `port`, and its key file.
void PrepareCopies(const TempFolder& tmp, std::uint16_t port, const std::string& hostKeys,
                   const std::string& joinerKeys) {
    for (const char* who : {"host", "joiner"}) {
        std::filesystem::create_directories(tmp / who);
        std::ofstream(tmp / who / "prefs.json")
            << "{\"lan.gamePort\": " << port << ", \"lan.clientPort\": " << port + 1
            << ", \"lan.discoveryTargets\": \"127.0.0.1\", \"playerName\": \"" << who << "\"}\n";
        std::ofstream(tmp / who / "keys.txt")
            << (std::string(who) == "host" ? hostKeys : joinerKeys);
    }
}

TEST(MenuLanProcesses, OneCopyHostsFromTheMainMenuAnotherJoinsFromTheLobbyAndBothPlay) {
    TempFolder tmp;
    const std::uint16_t port = FreeGamePorts(30000);
    ASSERT_NE(port, 0);
    PrepareCopies(tmp, port, kHostKeys, kJoinerKeys);
    auto args = [&](const char* who) {
        return std::vector<std::string>{
            "--headless", "--autoplay",        "20", "--keys", (tmp / who / "keys.txt").string(),
            "--data-dir", (tmp / who).string()};
    };
    GameProcess host = StartGame(args("host"), tmp.path(), "host");
    GameProcess joiner = StartGame(args("joiner"), tmp.path(), "joiner");

    const auto deadline = Clock::now() + std::chrono::seconds(150);
    EXPECT_EQ(WaitForGame(host, deadline), 0) << ReadFile(host.err);
    EXPECT_EQ(WaitForGame(joiner, deadline), 0) << ReadFile(joiner.err);
    const std::string hostOut = ReadFile(host.out), joinerOut = ReadFile(joiner.out);
    EXPECT_NE(hostOut.find("kavox: hosting \""), std::string::npos) << hostOut;
    EXPECT_NE(hostOut.find("on UDP port " + std::to_string(port)), std::string::npos);

    // Both copies saw both heroes through the level and agree on each state
    // both took for a second.
    const auto h = Seen(hostOut), j = Seen(joinerOut);
    std::set<int> peers;
    for (auto& [key, seen] : h) peers.insert(key.second);
    ASSERT_EQ(peers.size(), 2u) << hostOut;
    std::size_t compared = 0;
    for (int second = 2; second <= 18; ++second)
        for (int p : peers) {
            auto a = h.find({second, p}), b = j.find({second, p});
            EXPECT_TRUE(a != h.end()) << "host, second " << second << " peer " << p;
            EXPECT_TRUE(b != j.end()) << "joiner, second " << second << " peer " << p;
            if (a == h.end() || b == j.end() || a->second.first != b->second.first) continue;
            EXPECT_EQ(a->second.second, b->second.second) << "second " << second << " peer " << p;
            ++compared;
        }
    EXPECT_GT(compared, 2u * 17u * 3u / 4u);
}

// The chat lines a copy's log showed (its --verbose messages), in order.
std::vector<std::string> ChatLines(const std::string& err) {
    std::vector<std::string> lines;
    std::regex line(R"(chat: (.*))");
    for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator();
         ++it)
        lines.push_back((*it)[1]);
    return lines;
}

// In the level the host sends a line from the keyboard, then the joiner one
// from the keyboard and one from a pad's text wheel. On the keyboard each opens
// the line with Return, types (Shift for the capitals and the "!") and sends
// with Return. The pad plugged into the joiner's copy joins its level as a
// player of its own, in the next free slot (2); its Back opens the wheel, the
// stick up and right with A picks H, the stick right with X picks I, and the
// right stick sends. Both logs show the three lines, each headed by its sender
// in its slot's colour (0 blue (0, 0.5, 1), 1 red (1, 0, 0), 2 orange
// (1, 0.45, 0)), the text in capitals.
TEST(MenuLanProcesses, KeyboardAndWheelLinesFromBothCopiesShowOnBothInTheSendersColour) {
    TempFolder tmp;
    const std::uint16_t port = FreeGamePorts(36000);
    ASSERT_NE(port, 0);
    const std::string chatKeys =
        "scene Level\nwait 3\npress Return\ntype Hello from host, 1!\npress Return\n";
    const std::string joinerChat =
        "scene Level\nwait 7\npress Return\ntype joiner here\npress Return\nwait 1\n"
        "pad Back\nstick 1 -1\npad Button A\nstick 1 0\npad Button X\nstick 0 0\n"
        "pad Right Stick Button\n";
    PrepareCopies(tmp, port, std::string(kHostKeys) + chatKeys,
                  std::string(kJoinerKeys) + joinerChat);
    auto args = [&](const char* who) {
        return std::vector<std::string>{"--headless", "--verbose",
                                        "--autoplay", "14",
                                        "--keys",     (tmp / who / "keys.txt").string(),
                                        "--data-dir", (tmp / who).string()};
    };
    GameProcess host = StartGame(args("host"), tmp.path(), "host");
    GameProcess joiner = StartGame(args("joiner"), tmp.path(), "joiner");
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    EXPECT_EQ(WaitForGame(host, deadline), 0) << ReadFile(host.err);
    EXPECT_EQ(WaitForGame(joiner, deadline), 0) << ReadFile(joiner.err);

    const auto onHost = ChatLines(ReadFile(host.err)), onJoiner = ChatLines(ReadFile(joiner.err));
    ASSERT_EQ(onHost.size(), 3u) << ReadFile(host.err);
    EXPECT_EQ(onHost[0], "#0080FFFF HOST: HELLO FROM HOST, 1!");
    // The joiner's first player carries the joiner's own name; the pad's
    // player, its second, the third slot's "P3".
    EXPECT_EQ(onHost[1], "#FF0000FF JOINER: JOINER HERE");
    EXPECT_EQ(onHost[2], "#FF7300FF P3: HI");
    // The sender sees its own line through the same call as the others.
    EXPECT_EQ(onJoiner, onHost);
}

// A step that cannot be met ends the copy with a message, and an unreadable
// step is refused before the game starts.
TEST(MenuLanProcesses, AKeyFileWithAnItemNoMenuHasOrABadLineStopsTheCopy) {
    TempFolder tmp;
    std::ofstream(tmp / "missing.txt") << "scene MainMenu\nwait 4\nitem NO SUCH ITEM\n";
    GameProcess missing = StartGame(
        {"--headless", "--keys", (tmp / "missing.txt").string(), "--data-dir", tmp.path().string()},
        tmp.path(), "missing");
    EXPECT_EQ(WaitForGame(missing, Clock::now() + std::chrono::seconds(90)), 3);
    EXPECT_NE(ReadFile(missing.err).find("no open menu has the item \"NO SUCH ITEM\""),
              std::string::npos)
        << ReadFile(missing.err);
    // Lines that are not steps: the copy names the line and exits with 2.
    const std::pair<const char*, const char*> unreadable[] = {
        {"scene MainMenu\npress NoSuchKey\n", "line 2: no key \"NoSuchKey\""},
        {"scene MainMenu\n\ntype a`b\n", "line 3: no key types \"`\""},
        {"pad NoSuchButton\n", "line 1: no pad button \"NoSuchButton\""},
        {"stick 0 1.5\n", "line 1: stick X Y, each -1 to 1"},
    };
    int n = 0;
    for (const auto& [keys, error] : unreadable) {
        const std::string name = "bad" + std::to_string(++n);
        std::ofstream(tmp / (name + ".txt")) << keys;
        GameProcess bad = StartGame({"--headless", "--keys", (tmp / (name + ".txt")).string(),
                                     "--data-dir", tmp.path().string()},
                                    tmp.path(), name);
        EXPECT_EQ(WaitForGame(bad, Clock::now() + std::chrono::seconds(60)), 2) << keys;
        EXPECT_NE(ReadFile(bad.err).find(error), std::string::npos) << ReadFile(bad.err);
    }
}

}  // namespace
