// Three copies of the game on 127.0.0.1 play one level together over real
// sockets: one hosts, one finds it through the lobby's broadcast discovery, one
// asks the host's address; they play a scripted level (each copy's keyboard
// player, a hero of the game's roster, on a fixed key script) and every second
// each prints a hash of each hero's state. The host leaves after 60 s of the level, the lowest
// remaining peer takes over and the level goes on. A fourth copy with a wrong password is refused
// with a message on both sides.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/net/local_network.hpp"
#include "test_support.hpp"

extern char** environ;

namespace {

const std::string kGame = KAVOX_BINARY_DIR "/src/app/kavox";

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One copy of the game. A copy still running when its record goes (a failed
// assertion, an exception) is killed, so no copy outlives the test.
struct Process {
    pid_t pid = -1;
    std::filesystem::path out, err;

    Process() = default;
    Process(Process&& o) noexcept : pid(std::exchange(o.pid, -1)), out(o.out), err(o.err) {}
    Process& operator=(Process&&) = delete;
    ~Process() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

// Starts a copy with this room password in its environment (none when empty).
Process Start(const std::vector<std::string>& args, const std::filesystem::path& dir,
              const std::string& name, const std::string& password = "") {
    Process p;
    p.out = dir / (name + ".out");
    p.err = dir / (name + ".err");
    std::vector<std::string> argv{kGame};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("KAVOX_ROOM_PASSWORD=", 0) != 0) env.emplace_back(*e);
    if (!password.empty()) env.push_back("KAVOX_ROOM_PASSWORD=" + password);
    std::vector<char*> cenv;
    for (auto& v : env) cenv.push_back(v.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&p.pid, kGame.c_str(), &files, nullptr, cargs.data(), cenv.data()) != 0) {
        ADD_FAILURE() << "could not start " << kGame;
        p.pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return p;
}

using Clock = std::chrono::steady_clock;

// The copy's exit status, or -1 when it had not ended by `until` (it is killed
// then, and the test fails on that status rather than waiting on).
int Wait(Process& p, Clock::time_point until) {
    if (p.pid <= 0) return -1;
    int status = 0;
    while (Clock::now() < until) {
        if (waitpid(p.pid, &status, WNOHANG) == p.pid) {
            p.pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(p.pid, SIGKILL);
    waitpid(p.pid, &status, 0);
    p.pid = -1;
    return -1;
}

// A game port and the client port after it, both free now.
std::uint16_t FreePorts() {
    auto net = engine::net::CreateEnetNetwork();
    for (int tries = 0; tries < 200; ++tries) {
        const auto port = static_cast<std::uint16_t>(42000 + (getpid() * 7 + tries * 13) % 20000);
        try {
            engine::net::PeerConfig c;
            c.applicationId = "probe";
            c.port = port;
            auto a = net->StartPeer(c);
            c.port = static_cast<std::uint16_t>(port + 1);
            auto b = net->StartPeer(c);
            return port;
        } catch (const engine::net::NetworkError&) {
        }
    }
    return 0;
}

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
    const std::uint16_t port = FreePorts();
    ASSERT_NE(port, 0);
    for (const char* who : {"host", "lobby", "address", "intruder"}) {
        std::filesystem::create_directories(tmp / who);
        std::ofstream(tmp / who / "prefs.json")
            << "{\"lan.gamePort\": " << port << ", \"lan.clientPort\": " << port + 1
            << ", \"lan.discoveryTargets\": \"127.0.0.1\", \"playerName\": \"" << who << "\"}\n";
    }
    auto dataDir = [&](const char* who) { return (tmp / who).string(); };
    const std::string address = "127.0.0.1:" + std::to_string(port);
    Process host = Start({"--headless", "--host", "--players", "3", "--autoplay", "60",
                          "--data-dir", dataDir("host")},
                         tmp.path(), "host", "Secret");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Process intruder = Start({"--headless", "--join", address, "--data-dir", dataDir("intruder")},
                             tmp.path(), "intruder", "nope");
    Process lobby = Start(
        {"--headless", "--verbose", "--lobby", "--autoplay", "75", "--data-dir", dataDir("lobby")},
        tmp.path(), "lobby", "secret");
    Process direct = Start({"--headless", "--verbose", "--join", address, "--autoplay", "75",
                            "--data-dir", dataDir("address")},
                           tmp.path(), "address", "SECRET");

    // Every copy has ended well before this, however slow the machine: the
    // level runs 75 s of real time.
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    EXPECT_EQ(Wait(intruder, Clock::now() + std::chrono::seconds(60)), 1)
        << "the refused copy did not end by itself";
    EXPECT_NE(Read(intruder.err).find("could not join: Wrong password"), std::string::npos)
        << Read(intruder.err);
    EXPECT_EQ(Wait(host, deadline), 0) << Read(host.err);
    EXPECT_EQ(Wait(lobby, deadline), 0) << Read(lobby.err);
    EXPECT_EQ(Wait(direct, deadline), 0) << Read(direct.err);
    EXPECT_NE(Read(host.err).find("refused a joiner: Wrong password"), std::string::npos);
    // No copy writes a password it was given or sent, in any letter case.
    for (const Process* p : {&host, &intruder, &lobby, &direct})
        for (const auto& file : {p->out, p->err}) {
            std::string text = Read(file);
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(text.find("secret"), std::string::npos) << file;
            EXPECT_EQ(text.find("nope"), std::string::npos) << file;
        }

    const auto h = Hashes(Read(host.out)), a = Hashes(Read(lobby.out)),
               b = Hashes(Read(direct.out));
    std::set<int> peers;
    for (auto& [key, hash] : h) peers.insert(key.second);
    ASSERT_EQ(peers.size(), 3u) << Read(host.out);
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
    // after the lowest remaining peer took over. The first second is left out: a
    // joiner's hero may still be arriving then, and on a loaded machine its first
    // state can come after the host's second 1 has passed.
    const int hostPeer = *peers.begin();
    for (int second = 2; second <= 58; ++second)
        for (int p : peers) {
            EXPECT_TRUE(h.count({second, p})) << "host, second " << second << " peer " << p;
            EXPECT_TRUE(a.count({second, p})) << "lobby, second " << second << " peer " << p;
            EXPECT_TRUE(b.count({second, p})) << "address, second " << second << " peer " << p;
        }
    for (int second = 62; second <= 75; ++second)
        for (int p : peers) {
            if (p == hostPeer) continue;
            EXPECT_TRUE(a.count({second, p}) && b.count({second, p}))
                << "second " << second << " peer " << p;
            EXPECT_FALSE(a.count({second, hostPeer}));
        }
    // The takeover is a development message: the two copies run with --verbose.
    std::set<int> joiners(std::next(peers.begin()), peers.end());
    const std::string takeover = "the host left; peer " + std::to_string(*joiners.begin());
    EXPECT_NE(Read(lobby.err).find(takeover), std::string::npos) << Read(lobby.err);
    EXPECT_NE(Read(direct.err).find(takeover), std::string::npos) << Read(direct.err);

    // What the copies printed, second by second.
    for (int second = 1; second <= 75; ++second) {
        std::string row = "second " + std::to_string(second) + ":";
        for (int p : peers)
            if (auto it = a.find({second, p}); it != a.end())
                row += " peer " + std::to_string(p) + " " + it->second.hash;
        std::printf("%s\n", row.c_str());
    }
}
