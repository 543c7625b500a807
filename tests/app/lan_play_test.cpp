// Three copies of the game on 127.0.0.1 play together over real
// sockets: one hosts, one finds it through the lobby's broadcast discovery, one
// asks the host's address; they play the campaign on script (each copy's
// player, a hero of the game's roster, played by that copy's own bot) and every
// second each prints a hash of each hero's state. The host leaves after 60 s of the level, the
// lowest remaining peer takes over and the level goes on. A fourth copy with a wrong password is
// refused with a message on both sides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game_process.hpp"
#include "test_support.hpp"

namespace {

using testing_support::GameProcess;
using testing_support::ReadFile;
using testing_support::StartGame;
using testing_support::WaitForGame;
using Clock = std::chrono::steady_clock;

// (second, owner peer) -> hash, as one copy printed them.
// The state a copy took for a hero's second: its time stamp and its hash.
struct Seen {
    std::string stamp, hash;
};

std::map<std::pair<int, int>, Seen> Hashes(const std::string& out) {
    std::map<std::pair<int, int>, Seen> h;
    std::regex line(R"(world second (\d+) peer (\d+) at (\S+) hash ([0-9a-f]+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it)
        h[{std::stoi((*it)[1]), std::stoi((*it)[2])}] = Seen{(*it)[3], (*it)[4]};
    return h;
}

}  // namespace

TEST(LanPlay, ThreeCopiesPlayALevelTogetherAndAgreeEverySecond) {
    testing_support::TempFolder tmp;
    const std::uint16_t port = testing_support::FreeGamePorts(42000, 20000);
    ASSERT_NE(port, 0);
    for (const char* who : {"host", "lobby", "address", "intruder"}) {
        std::filesystem::create_directories(tmp / who);
        std::ofstream(tmp / who / "prefs.json")
            << "{\"lan.gamePort\": " << port << ", \"lan.clientPort\": " << port + 1
            << ", \"lan.discoveryTargets\": \"127.0.0.1\", \"playerName\": \"" << who << "\"}\n";
    }
    auto dataDir = [&](const char* who) { return (tmp / who).string(); };
    const std::string address = "127.0.0.1:" + std::to_string(port);
    GameProcess host = StartGame({"--headless", "--host", "--players", "3", "--autoplay", "60",
                                  "--data-dir", dataDir("host")},
                                 tmp.path(), "host", "Secret");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    GameProcess intruder =
        StartGame({"--headless", "--join", address, "--data-dir", dataDir("intruder")}, tmp.path(),
                  "intruder", "nope");
    GameProcess lobby = StartGame(
        {"--headless", "--verbose", "--lobby", "--autoplay", "75", "--data-dir", dataDir("lobby")},
        tmp.path(), "lobby", "secret");
    GameProcess direct = StartGame({"--headless", "--verbose", "--join", address, "--autoplay",
                                    "75", "--data-dir", dataDir("address")},
                                   tmp.path(), "address", "SECRET");

    // Every copy has ended well before this, however slow the machine: the
    // level runs 75 s of real time.
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    EXPECT_EQ(WaitForGame(intruder, Clock::now() + std::chrono::seconds(60)), 1)
        << "the refused copy did not end by itself";
    EXPECT_NE(ReadFile(intruder.err).find("could not join: Wrong password"), std::string::npos)
        << ReadFile(intruder.err);
    EXPECT_EQ(WaitForGame(host, deadline), 0) << ReadFile(host.err);
    EXPECT_EQ(WaitForGame(lobby, deadline), 0) << ReadFile(lobby.err);
    EXPECT_EQ(WaitForGame(direct, deadline), 0) << ReadFile(direct.err);
    EXPECT_NE(ReadFile(host.err).find("refused a joiner: Wrong password"), std::string::npos);
    // The host runs without --verbose: it says nothing below a warning, hosting,
    // taking joiners and leaving included.
    {
        std::istringstream err(ReadFile(host.err));
        for (std::string line; std::getline(err, line);)
            EXPECT_TRUE(line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0)
                << "the host's console: " << line;
    }
    // No copy writes a password it was given or sent, in any letter case.
    for (const GameProcess* p : {&host, &intruder, &lobby, &direct})
        for (const auto& file : {p->out, p->err}) {
            std::string text = ReadFile(file);
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(text.find("secret"), std::string::npos) << file;
            EXPECT_EQ(text.find("nope"), std::string::npos) << file;
        }

    const auto h = Hashes(ReadFile(host.out)), a = Hashes(ReadFile(lobby.out)),
               b = Hashes(ReadFile(direct.out));
    std::set<int> peers;
    for (auto& [key, hash] : h) peers.insert(key.second);
    ASSERT_EQ(peers.size(), 3u) << ReadFile(host.out);
    // Every copy agrees on every hero's state for every second both saw. A copy
    // that missed the first state of a second (they travel unreliably) took a
    // later one: those few are not compared.
    std::size_t compared = 0, missed = 0;
    for (const auto* other : {&a, &b})
        for (auto& [key, seen] : *other) {
            for (const auto* third : {&h, &a, &b}) {
                auto it = third->find(key);
                if (it == third->end()) continue;
                if (it->second.stamp != seen.stamp) {
                    ++missed;
                    continue;
                }
                EXPECT_EQ(it->second.hash, seen.hash)
                    << "second " << key.first << " peer " << key.second;
                ++compared;
            }
        }
    EXPECT_GT(compared, 3u * 60u * 2u);
    EXPECT_LT(missed, compared / 20) << "too many seconds told from different states";
    // The host's heroes were seen for its 60 seconds; the other two go on to 75
    // after the lowest remaining peer took over. Each hero is looked for from the
    // second the host first saw it: a joiner's hero may still be arriving in the
    // first seconds, later on a loaded machine, but by the fifth it is there.
    const int hostPeer = *peers.begin();
    std::map<int, int> arrived;
    for (auto& [key, hash] : h)
        if (!arrived.count(key.second) || key.first < arrived[key.second])
            arrived[key.second] = key.first;
    for (int p : peers) EXPECT_LE(arrived[p], 5) << "peer " << p << " came late";
    // A joining copy prints from the second it has joined, which on a loaded
    // machine may be a few seconds in; by the fifth it has.
    const auto firstSecond = [](const decltype(h)& copy) {
        int first = 1 << 30;
        for (auto& [key, seen] : copy) first = std::min(first, key.first);
        return first;
    };
    const int lobbyFrom = firstSecond(a), addressFrom = firstSecond(b);
    EXPECT_LE(lobbyFrom, 5) << "the lobby's copy joined late";
    EXPECT_LE(addressFrom, 5) << "the address's copy joined late";
    // A copy stalled longer than a second (a loaded machine) keeps that time on
    // its clock, so its heroes' states step over that second and no copy has
    // one to print for it; a few such seconds are its owner's, not a copy's miss.
    int steppedOver = 0;
    const auto noneHas = [&](std::initializer_list<const decltype(h)*> copies, int second, int p) {
        for (const auto* c : copies)
            if (c->count({second, p})) return false;
        return true;
    };
    for (int second = 2; second <= 58; ++second)
        for (int p : peers) {
            if (second < arrived[p]) continue;
            if (noneHas({&h, &a, &b}, second, p)) {
                ++steppedOver;
                continue;
            }
            EXPECT_TRUE(h.count({second, p})) << "host, second " << second << " peer " << p;
            EXPECT_TRUE(second < lobbyFrom || a.count({second, p}))
                << "lobby, second " << second << " peer " << p;
            EXPECT_TRUE(second < addressFrom || b.count({second, p}))
                << "address, second " << second << " peer " << p;
        }
    for (int second = 62; second <= 75; ++second)
        for (int p : peers) {
            if (p == hostPeer) continue;
            if (noneHas({&a, &b}, second, p)) {
                ++steppedOver;
                continue;
            }
            EXPECT_TRUE(a.count({second, p}) && b.count({second, p}))
                << "second " << second << " peer " << p;
            EXPECT_FALSE(a.count({second, hostPeer}));
        }
    EXPECT_LE(steppedOver, 3) << "seconds no copy had a state for";
    // The takeover is a development message: the two copies run with --verbose.
    std::set<int> joiners(std::next(peers.begin()), peers.end());
    const std::string takeover = "the host left; peer " + std::to_string(*joiners.begin());
    EXPECT_NE(ReadFile(lobby.err).find(takeover), std::string::npos) << ReadFile(lobby.err);
    EXPECT_NE(ReadFile(direct.err).find(takeover), std::string::npos) << ReadFile(direct.err);

    // What the copies printed, second by second.
    for (int second = 1; second <= 75; ++second) {
        std::string row = "second " + std::to_string(second) + ":";
        for (int p : peers)
            if (auto it = a.find({second, p}); it != a.end())
                row += " peer " + std::to_string(p) + " " + it->second.hash;
        std::printf("%s\n", row.c_str());
    }
}
