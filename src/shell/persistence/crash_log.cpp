/*
 * Queues stamped lines in memory and writes them to one text file in batches. Boot registers the
 * log as a service of the running engine, opens the file and hooks the console; the other static
 * calls find that service again through Booted and do nothing without it. Add only queues and
 * Flush only writes, each taking the mutex itself, so neither may be called with it held. Once
 * failed_ is set, both return without doing anything.
 */
#include "persistence/crash_log.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "core/logging/type_names.hpp"
#include "persistence/file_io.hpp"

namespace {

// "HH:mm:ss.fff" of the local time: the stamp is for the person reading the
// file, and nothing in the game reads it back.
std::string LocalTimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1,234,567 ms since the epoch gives 567.
    // The finished text has 12 characters, so 16 bytes hold it with its terminator.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

CrashLog::~CrashLog() {
    // The console's writer holds a reference to this object, so it must go before the file is
    // closed and the members die.
    Unhook();
    if (file_) std::fclose(file_);
}

CrashLog* CrashLog::Booted() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindService<CrashLog>() : nullptr;
}

void CrashLog::Boot() {
    engine::Engine& e = engine::Engine::Current();
    if (e.FindService<CrashLog>()) return;
    CrashLog& log = e.AddService(std::make_unique<CrashLog>(e));
    const auto& root = FileIO::DataRoot();
    if (!root) {
        // The service stays registered although it failed, so a later Boot on this engine returns
        // early instead of trying again.
        log.failed_ = true;
        return;
    }
    log.Open(*root / kFileName);
    if (log.failed_) return;
    log.hook_ = e.console().AddWriter([&log](const engine::ConsoleMessage& m) {
        if (m.channel == engine::LogChannel::Log) {
            log.Add(m.text);
            return;
        }
        log.Add("[" + std::string(engine::ChannelName(m.channel)) + "] " + m.text);
        log.Flush();
    });
    log.heartbeat_ = true;
    log.nextBeat_ = e.time().unscaledTime + kHeartbeatSeconds;
    // The writer is already in place, so this line lands in the file too; ordinary messages only
    // queue, hence the flush.
    engine::Console::Log("[Kavox] crash log: " + log.path_.string());
    log.Flush();
}

void CrashLog::Open(const std::filesystem::path& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    failed_ = file_ == nullptr;
}

void CrashLog::Append(std::string_view message) {
    if (CrashLog* log = Booted()) log->Add(message);
}

void CrashLog::AppendException(std::string_view context, const std::exception& error) {
    CrashLog* log = Booted();
    if (!log) return;
    log->Add("!!! EXCEPTION (" + std::string(context) + "): " + type_names::Readable(error) + ": " +
             error.what());
    log->Flush();
}

void CrashLog::StopHeartbeat() {
    CrashLog* log = Booted();
    if (!log || !log->heartbeat_) return;
    log->heartbeat_ = false;
    log->Add("startup: heartbeat stopped, game is running");
    log->Flush();
}

std::optional<std::filesystem::path> CrashLog::Path() {
    CrashLog* log = Booted();
    if (!log || log->failed_) return std::nullopt;
    return log->path_;
}

// A long frame yields one line, not one per missed beat: with nextBeat_ at 2.0 and the clock at
// 7.1, the loop moves nextBeat_ on to 8.0 and a single "7.1 s" line is written.
void CrashLog::OnBeginFrame() {
    if (!heartbeat_) return;
    const double now = engine_.time().unscaledTime;
    if (now < nextBeat_) return;
    while (nextBeat_ <= now) nextBeat_ += kHeartbeatSeconds;
    char text[64];
    std::snprintf(text, sizeof text, "startup: heartbeat %.1f s", now);
    Add(text);
    Flush();
}

void CrashLog::OnShutdown() {
    Unhook();
    Flush();
}

void CrashLog::Add(std::string_view message) {
    std::lock_guard lock(mutex_);
    if (failed_) return;
    try {
        pending_.push_back(LocalTimeStamp() + "  " + std::string(message));
        while (pending_.size() > kMaxPendingLines) pending_.pop_front();
    } catch (...) {
        // The log must never be what takes the game down.
    }
}

void CrashLog::Flush() {
    std::lock_guard lock(mutex_);
    if (failed_ || !file_ || pending_.empty()) return;
    for (const std::string& line : pending_) {
        if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
            failed_ = true;
            break;
        }
    }
    // Cleared after a failed write as well: lines that did not get out are dropped, and Add takes
    // no more.
    pending_.clear();
    if (std::fflush(file_) != 0) failed_ = true;
}

void CrashLog::Unhook() {
    if (!hook_) return;
    engine_.console().RemoveWriter(*hook_);
    hook_.reset();
}
