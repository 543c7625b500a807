#pragma once
// Copies of the game started as their own processes, for tests that play
// over real sockets on 127.0.0.1: each copy's standard output and error go
// to files, a copy still running when its record goes is killed, and the
// ports a copy hosts on are picked free.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/local_network.hpp"

extern char** environ;

namespace testing_support {

inline const std::string kGameBinary = KAVOX_BINARY_DIR "/src/app/kavox";

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameProcess {
    pid_t pid = -1;
    std::filesystem::path out, err;

    GameProcess() = default;
    GameProcess(GameProcess&& o) noexcept : pid(std::exchange(o.pid, -1)), out(o.out), err(o.err) {}
    GameProcess& operator=(GameProcess&&) = delete;
    ~GameProcess() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

// Starts a copy with this room password in its environment (none when
// empty); its output goes to `dir`/`name`.out and .err.
inline GameProcess StartGame(const std::vector<std::string>& args, const std::filesystem::path& dir,
                             const std::string& name, const std::string& password = "") {
    GameProcess p;
    p.out = dir / (name + ".out");
    p.err = dir / (name + ".err");
    std::vector<std::string> argv{kGameBinary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // No room password from the test's own environment.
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
    if (posix_spawn(&p.pid, kGameBinary.c_str(), &files, nullptr, cargs.data(), cenv.data()) != 0) {
        ADD_FAILURE() << "could not start " << kGameBinary;
        p.pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return p;
}

// The copy's exit status, or -1 when it had not ended by `until` (it is
// killed then).
inline int WaitForGame(GameProcess& p, std::chrono::steady_clock::time_point until) {
    if (p.pid <= 0) return -1;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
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

// A game port and the client port after it, both free now, from `span` ports
// past `base` (each test its own base, so tests running at once seldom meet);
// 0 when none was found.
inline std::uint16_t FreeGamePorts(int base, int span = 15000) {
    auto net = engine::net::CreateEnetNetwork();
    for (int tries = 0; tries < 200; ++tries) {
        const auto port = static_cast<std::uint16_t>(base + (getpid() * 5 + tries * 19) % span);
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

}  // namespace testing_support
