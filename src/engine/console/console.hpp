#pragma once
// The engine console: plain, warning, error and exception channels. Messages go to
// the console of the engine that is running, or to the process console when none
// is. Writers receive every message; tests attach a ConsoleCapture.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel { Log, Warning, Error, Exception };

std::string_view ChannelName(LogChannel c);

struct ConsoleMessage {
    LogChannel channel;
    std::string text;
};

class ConsoleLog {
  public:
    using Writer = std::function<void(const ConsoleMessage&)>;
    using WriterId = std::size_t;

    ConsoleLog();
    void Write(LogChannel channel, std::string text);
    WriterId AddWriter(Writer w);
    void RemoveWriter(WriterId id);
    // Whether messages are also printed to standard error (on by default).
    void SetEcho(bool echo) { echo_ = echo; }
    // Whether plain messages (the development ones, below a warning) are printed
    // to standard error too; warnings and errors always are. Writers get every
    // message either way. The game's console hides them unless --verbose.
    static void SetShowPlain(bool show);
    static bool ShowsPlain();
    // The console used when no engine is running.
    static ConsoleLog& Process();

  private:
    std::mutex mutex_;
    std::vector<std::pair<WriterId, Writer>> writers_;
    WriterId nextId_ = 1;
    bool echo_ = true;
};

class Console {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void LogException(std::string_view message);
    static ConsoleLog& Current();
};

// Collects the messages written to a console while it lives.
class ConsoleCapture {
  public:
    explicit ConsoleCapture(ConsoleLog& log = Console::Current(), bool silence = true);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<ConsoleMessage>& messages() const { return *messages_; }
    std::vector<std::string> Texts(LogChannel channel) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { messages_->clear(); }

  private:
    ConsoleLog& log_;
    ConsoleLog::WriterId id_;
    std::shared_ptr<std::vector<ConsoleMessage>> messages_;
    bool restoreEcho_;
};

}  // namespace engine
