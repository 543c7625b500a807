// Two copies of the game, each its own process, meet on 127.0.0.1 through the
// menus a player uses: one walks the main menu to HOST A GAME, sets the room's
// limit to 2 on the host set-up and hosts; the other walks to JOIN A LOCAL
// GAME and picks the room in the lobby's list. Both then play the level on the
// scripted keys of --autoplay and print what they saw of each hero every second.
// In the level each can open the chat line with Return, type and send a line,
// and the other shows it in its chat log, as a bubble over the sender, and
// a typing ellipsis while the line is open.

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

// Everything a copy showed of the chat, in order: its log lines ("chat: "),
// the bubbles ("chat bubble: ") and the typing ellipses ("chat typing: ").
std::vector<std::string> ChatShown(const std::string& err) {
    std::vector<std::string> shown;
    std::regex line(R"(chat(?: bubble| typing)?: [^\n]*)");
    for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator();
         ++it)
        shown.push_back((*it)[0]);
    return shown;
}

// Where `what` first shows in `shown`, or -1.
long At(const std::vector<std::string>& shown, const std::string& what) {
    const auto it = std::find(shown.begin(), shown.end(), what);
    return it == shown.end() ? -1 : static_cast<long>(it - shown.begin());
}

// The typing ellipsis of `slot` ("P1" ...) showed before `line` came and was
// gone at the end.
void TypingShownBeforeAndGoneAfter(const std::vector<std::string>& shown, const std::string& slot,
                                   const std::string& line) {
    const long on = At(shown, "chat typing: " + slot + " shown");
    EXPECT_GE(on, 0) << slot;
    EXPECT_LT(on, At(shown, "chat: " + line)) << slot;
    long last = -1;
    for (long i = 0; i < static_cast<long>(shown.size()); ++i)
        if (shown[i].rfind("chat typing: " + slot + " ", 0) == 0) last = i;
    ASSERT_GE(last, 0) << slot;
    EXPECT_EQ(shown[last], "chat typing: " + slot + " hidden");
}

// In the level the host sends a line from the keyboard, then the joiner one
// from the keyboard and one from a pad's text wheel. On the keyboard each opens
// the line with Return, types (Shift for the capitals and the "!") and sends
// with Return. The pad plugged into the joiner's copy joins its level as a
// player of its own, in the next free slot (2), as it presses fire (X): it
// presses four times half a second apart, as on a frame on which the bot of
// the joiner's first player also fires from the keyboard the input reader
// gives the keyboard's press (it asks the keyboard first) and not the pad's; once
// the joiner's copy has the pad's player in that slot, however long the host
// takes to answer, its Back opens the wheel, the stick up and right with A
// picks H, the stick right with X picks I, and the right stick sends. Both logs
// show the three lines, each headed by its sender in its slot's colour (0 blue
// (0, 0.5, 1), 1 red (1, 0, 0), 2 orange (1, 0.45, 0)), the text in capitals;
// each line also floats as a bubble over its sender's slot. While a player's line is open the
// other copy shows that slot's typing ellipsis, and takes it away once the line
// is sent; a copy never shows one for its own slots. The host holds its line
// open three seconds, so a copy that runs behind still has a frame with the
// mark on. (The pictures of the mark and the bubble are the chat screenshot
// test's: a drawing joiner falls too far behind on a loaded machine.)
TEST(MenuLanProcesses, KeyboardAndWheelLinesFromBothCopiesShowOnBothInTheSendersColour) {
    TempFolder tmp;
    const std::uint16_t port = FreeGamePorts(36000);
    ASSERT_NE(port, 0);
    // The host types once its countdown has ended: the round begins only when
    // every hero is in, so the joiner's copy is in the level to see the mark.
    const std::string chatKeys =
        "scene Level\nseen GO!\nwait 2\npress Return\ntype Hello from host, 1!\nwait 3\n"
        "press Return\n";
    // The joiner waits for the host's ellipsis and then for its bubble.
    const std::string joinerChat =
        "scene Level\nseen chat typing: P1 shown\n"
        "seen chat bubble: P1: HELLO FROM HOST, 1!\n"
        "wait 1\npress Return\ntype joiner here\npress Return\nwait 1\n"
        "pad Button X\nwait 0.5\npad Button X\nwait 0.5\npad Button X\nwait 0.5\npad Button X\n"
        "seen Player 3 plays in its slot.\n"
        "pad Back\nstick 1 -1\npad Button A\nstick 1 0\npad Button X\nstick 0 0\n"
        "pad Right Stick Button\n";
    PrepareCopies(tmp, port, std::string(kHostKeys) + chatKeys,
                  std::string(kJoinerKeys) + joinerChat);
    auto args = [&](const char* who) {
        // Both copies play long enough for the joiner's waits and its lines
        // on a loaded machine (the waits are real time, the
        // play is game time).
        std::vector<std::string> a{"--headless", "--verbose",
                                   "--autoplay", "30",
                                   "--keys",     (tmp / who / "keys.txt").string(),
                                   "--data-dir", (tmp / who).string()};
        return a;
    };
    GameProcess host = StartGame(args("host"), tmp.path(), "host");
    GameProcess joiner = StartGame(args("joiner"), tmp.path(), "joiner");
    const auto deadline = Clock::now() + std::chrono::seconds(300);
    EXPECT_EQ(WaitForGame(host, deadline), 0) << ReadFile(host.err);
    EXPECT_EQ(WaitForGame(joiner, deadline), 0) << ReadFile(joiner.err);

    const std::string hostErr = ReadFile(host.err), joinerErr = ReadFile(joiner.err);
    const auto onHost = ChatLines(hostErr), onJoiner = ChatLines(joinerErr);
    ASSERT_GE(onHost.size(), 3u) << hostErr << "\n--- the joiner:\n" << joinerErr;
    const std::string hostLine = "#0080FFFF HOST: HELLO FROM HOST, 1!";
    const std::string joinerLine = "#FF0000FF JOINER: JOINER HERE";
    const std::string wheelLine = "#FF7300FF P3: HI";
    EXPECT_EQ(onHost[0], hostLine);
    // The joiner's first player carries the joiner's own name; the pad's
    // player, its second, the third slot's "P3".
    EXPECT_EQ(onHost[1], joinerLine);
    EXPECT_EQ(onHost[2], wheelLine);
    // The sender sees its own line through the same call as the others.
    ASSERT_GE(onJoiner.size(), 3u) << joinerErr;
    EXPECT_EQ(std::vector<std::string>(onJoiner.begin(), onJoiner.begin() + 3),
              std::vector<std::string>(onHost.begin(), onHost.begin() + 3));
    // Whichever copy quits first, the other then reads the session's own
    // lines: the host that the joiner's connection closed; the joiner that it
    // hosts now and that the connection closed.
    for (std::size_t i = 3; i < onHost.size(); ++i)
        EXPECT_EQ(onHost[i], "#666666FF : [DISCONNECTED]");
    for (std::size_t i = 3; i < onJoiner.size(); ++i)
        EXPECT_TRUE(onJoiner[i] == "#666666FF JOINER: IS HOSTING" ||
                    onJoiner[i] == "#666666FF : [DISCONNECTED]")
            << onJoiner[i];

    const auto hostShown = ChatShown(hostErr), joinerShown = ChatShown(joinerErr);
    for (const auto* shown : {&hostShown, &joinerShown}) {
        EXPECT_GE(At(*shown, "chat bubble: P1: HELLO FROM HOST, 1!"), 0);
        EXPECT_GE(At(*shown, "chat bubble: P2: JOINER HERE"), 0);
        EXPECT_GE(At(*shown, "chat bubble: P3: HI"), 0);
    }
    TypingShownBeforeAndGoneAfter(joinerShown, "P1", hostLine);
    TypingShownBeforeAndGoneAfter(hostShown, "P2", joinerLine);
    TypingShownBeforeAndGoneAfter(hostShown, "P3", wheelLine);
    EXPECT_EQ(At(hostShown, "chat typing: P1 shown"), -1);
    EXPECT_EQ(At(joinerShown, "chat typing: P2 shown"), -1);
    EXPECT_EQ(At(joinerShown, "chat typing: P3 shown"), -1);
}

// A step that cannot be met ends the copy with a message, and an unreadable
// step is refused before the game starts.
TEST(MenuLanProcesses, AKeyFileWithAnItemNoMenuHasOrABadLineStopsTheCopy) {
    TempFolder tmp;
    // Steps that cannot be met: the copy says why and exits with 3. Headless,
    // the copy draws nothing a picture could hold.
    const std::pair<const char*, const char*> unmet[] = {
        {"scene MainMenu\nwait 4\nitem NO SUCH ITEM\n",
         "no open menu has the item \"NO SUCH ITEM\""},
        {"scene MainMenu\nshot menu.png\n", "cannot write the picture \"menu.png\""},
    };
    int m = 0;
    for (const auto& [keys, error] : unmet) {
        const std::string name = "unmet" + std::to_string(++m);
        std::ofstream(tmp / (name + ".txt")) << keys;
        GameProcess copy = StartGame({"--headless", "--keys", (tmp / (name + ".txt")).string(),
                                      "--data-dir", tmp.path().string()},
                                     tmp.path(), name);
        EXPECT_EQ(WaitForGame(copy, Clock::now() + std::chrono::seconds(90)), 3) << keys;
        EXPECT_NE(ReadFile(copy.err).find(error), std::string::npos) << ReadFile(copy.err);
    }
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
