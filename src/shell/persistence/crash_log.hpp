#pragma once
// The crash log: a plain text file in the game's data folder that a crash leaves
// readable. Every message of the engine console and every line the game appends
// go to it, each stamped with the local time; the lines wait in a short list
// (the newest 300) and are written out and flushed at the end of every frame,
// at once for warnings, errors and exceptions. While the game starts, a
// heartbeat line every two seconds of the game's clock shows how far it got.
//
// The log lives with the engine it was booted on; without a data folder, or
// when the file cannot be written, it stays silent and the game goes on.

#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

class CrashLog final : public engine::EngineService {
  public:
    static constexpr const char* kFileName = "crash_log.txt";
    static constexpr std::size_t kMaxPendingLines = 300;
    static constexpr double kHeartbeatSeconds = 2.0;

    // Creates the file (anew) in the data folder, hooks the engine console,
    // arms the heartbeat and writes the file's path. A second boot on the same
    // engine does nothing.
    static void Boot();
    // Adds "HH:mm:ss.fff", two spaces and the message; nothing before a boot or
    // once the file failed.
    static void Append(std::string_view message);
    // "!!! EXCEPTION (<context>): <type>: <message>", then everything is written.
    static void AppendException(std::string_view context, const std::exception& error);
    // Stops the heartbeat (once) with a line saying the game is running.
    static void StopHeartbeat();
    // The booted log's file, when there is one.
    static std::optional<std::filesystem::path> Path();

    explicit CrashLog(engine::Engine& engine) : engine_(engine) {}
    ~CrashLog() override;
    std::string_view ServiceName() const override { return "CrashLog"; }
    void OnBeginFrame() override;
    void OnEndFrame() override { Flush(); }
    void OnShutdown() override;

  private:
    static CrashLog* Booted();
    void Open(const std::filesystem::path& path);
    void Add(std::string_view message);
    void Flush();
    void Unhook();

    engine::Engine& engine_;
    std::mutex mutex_;
    std::deque<std::string> pending_;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    bool failed_ = false;
    bool heartbeat_ = false;
    double nextBeat_ = 0.0;
    std::optional<engine::ConsoleLog::WriterId> hook_;
};
