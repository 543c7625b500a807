// The traffic of three copies of the game playing one level over 127.0.0.1
// (the scripted play of the network test, shorter): calls and bytes per second
// that each peer sends and receives. KAVOX_LAN_BENCH_SECONDS sets the seconds of
// the level (10 without it; the network test plays 60). Before reporting, the
// case checks that every copy ran to its end and that each sent calls and
// received the others'.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/check.hpp"

namespace {

std::filesystem::path GameBinary() {
    // bench/bench_lan_play -> src/app/kavox of the same build.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "src" /
           "app" / "kavox";
}

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_ThreePeersOverLoopback(benchmark::State& state) {
    const char* env = std::getenv("KAVOX_LAN_BENCH_SECONDS");
    const int seconds = env ? std::max(2, std::atoi(env)) : 10;
    const auto dir =
        std::filesystem::temp_directory_path() / ("kavox-lan-bench-" + std::to_string(getpid()));
    const int port = 47000 + getpid() % 2000 * 2;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        for (const char* who : {"h", "a", "b"}) {
            std::filesystem::create_directories(dir / who);
            std::ofstream(dir / who / "prefs.json")
                << "{\"lan.gamePort\": " << port << ", \"lan.clientPort\": " << port + 1
                << ", \"lan.discoveryTargets\": \"127.0.0.1\"}\n";
        }
        // Each copy is stopped a minute past its level's end, should a join fail
        // and a copy wait on for players that never come.
        const std::string k = "timeout -k 5 " + std::to_string(seconds + 60) + " " +
                              GameBinary().string(),
                          d = dir.string(), s = std::to_string(seconds);
        const std::string cmd =
            k + " --headless --host --players 3 --autoplay " + s + " --data-dir " + d + "/h > " +
            d + "/h.out 2>&1 & sleep 1; " + k + " --headless --lobby --autoplay " + s +
            " --data-dir " + d + "/a > " + d + "/a.out 2>&1 & " + k +
            " --headless --join 127.0.0.1:" + std::to_string(port) + " --autoplay " + s +
            " --data-dir " + d + "/b > " + d + "/b.out 2>&1 & wait";
        if (!bench::Check(state, std::system(cmd.c_str()) == 0, "a copy of the game failed")) break;
    }
    std::regex line(
        R"(traffic seconds ([0-9.]+) calls-sent (\d+) calls-received (\d+) bytes-sent (\d+) bytes-received (\d+))");
    for (const char* who : {"h", "a", "b"}) {
        const std::string out = Read(dir / (std::string(who) + ".out"));
        std::smatch m;
        const std::string p = std::string(who) == "h" ? "host" : (who[0] == 'a' ? "lobby" : "join");
        if (!bench::Check(state, std::regex_search(out, m, line), p + " printed no traffic") ||
            !bench::Check(state, std::stod(m[2]) > 0 && std::stod(m[3]) > 0,
                          p + " sent or received no calls"))
            break;
        const double t = std::stod(m[1]);
        state.counters[p + "_calls_sent_per_s"] = std::stod(m[2]) / t;
        state.counters[p + "_calls_received_per_s"] = std::stod(m[3]) / t;
        state.counters[p + "_bytes_sent_per_s"] = std::stod(m[4]) / t;
        state.counters[p + "_bytes_received_per_s"] = std::stod(m[5]) / t;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ThreePeersOverLoopback)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
