/*
 * Sends messages to standard error and to registered writers. The static Console functions find
 * the running engine's log, or the process log when there is none, and pass the text to Write. A
 * ConsoleCapture registers itself as a writer for as long as it lives and gathers the messages for
 * later queries.
 */
#include "engine/console/console.hpp"

#include <atomic>
#include <cstdio>

#include "engine/engine.hpp"

namespace engine {

std::string_view ChannelName(LogChannel c) {
    switch (c) {
        case LogChannel::Log:
            return "log";
        case LogChannel::Warning:
            return "warning";
        case LogChannel::Error:
            return "error";
        case LogChannel::Exception:
            return "exception";
    }
    // Reached only by a value outside the enumerators.
    return "log";
}

namespace {
// The process has one standard error, so whether it shows plain messages is
// one setting for every console in the process.
std::atomic<bool> showPlain{true};
}  // namespace

ConsoleLog::ConsoleLog() = default;

void ConsoleLog::SetShowPlain(bool show) {
    showPlain = show;
}
bool ConsoleLog::ShowsPlain() {
    return showPlain;
}

void ConsoleLog::Write(LogChannel channel, std::string text) {
    ConsoleMessage m{channel, std::move(text)};
    std::vector<Writer> writers;
    {
        std::lock_guard lock(mutex_);
        // Works on copies so that writers run after the lock is released. A writer can then log,
        // or add and remove writers, without deadlocking on mutex_. A writer removed meanwhile by
        // another thread may still get this one message.
        for (auto& [id, w] : writers_) writers.push_back(w);
        // Echo off silences every channel here; showPlain affects only plain messages. Printing
        // under the lock keeps this log's lines in order.
        if (echo_ && (channel != LogChannel::Log || showPlain)) {
            if (channel == LogChannel::Log)
                std::fprintf(stderr, "%s\n", m.text.c_str());
            else
                std::fprintf(stderr, "[%s] %s\n", std::string(ChannelName(channel)).c_str(),
                             m.text.c_str());
        }
    }
    for (auto& w : writers) w(m);
}

ConsoleLog::WriterId ConsoleLog::AddWriter(Writer w) {
    std::lock_guard lock(mutex_);
    writers_.emplace_back(nextId_, std::move(w));
    // Ids count up and are not reused, so removing an old id cannot hit a newer writer.
    return nextId_++;
}

void ConsoleLog::RemoveWriter(WriterId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(writers_, [id](auto& p) { return p.first == id; });
}

ConsoleLog& ConsoleLog::Process() {
    // Built on first use, so it can already be called during static initialization.
    static ConsoleLog log;
    return log;
}

ConsoleLog& Console::Current() {
    // Looked up for each message, so output follows the engine that is current at that moment.
    Engine* e = Engine::CurrentOrNull();
    return e ? e->console() : ConsoleLog::Process();
}

void Console::Log(std::string_view m) {
    Current().Write(LogChannel::Log, std::string(m));
}
void Console::LogWarning(std::string_view m) {
    Current().Write(LogChannel::Warning, std::string(m));
}
void Console::LogError(std::string_view m) {
    Current().Write(LogChannel::Error, std::string(m));
}
void Console::LogException(const std::exception& e) {
    Current().Write(LogChannel::Exception, e.what());
}
void Console::LogException(std::string_view m) {
    Current().Write(LogChannel::Exception, std::string(m));
}

ConsoleCapture::ConsoleCapture(ConsoleLog& log, bool silence)
    : log_(log), messages_(std::make_shared<std::vector<ConsoleMessage>>()), restoreEcho_(false) {
    // The writer shares ownership of the list, so a copy of it still running in Write has a valid
    // target even after the capture is gone. The log itself is held by reference and has to
    // outlive the capture.
    auto sink = messages_;
    id_ = log_.AddWriter([sink](const ConsoleMessage& m) { sink->push_back(m); });
    if (silence) {
        log_.SetEcho(false);
        restoreEcho_ = true;
    }
}

ConsoleCapture::~ConsoleCapture() {
    log_.RemoveWriter(id_);
    if (restoreEcho_) log_.SetEcho(true);
}

std::vector<std::string> ConsoleCapture::Texts(LogChannel channel) const {
    std::vector<std::string> out;
    for (auto& m : *messages_)
        if (m.channel == channel) out.push_back(m.text);
    return out;
}

bool ConsoleCapture::Contains(std::string_view fragment) const {
    // An empty fragment matches any message, so it asks whether anything was captured at all.
    for (auto& m : *messages_)
        if (m.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
