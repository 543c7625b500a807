/*
 * Implements two logging facades. The first checks a severity against a process-wide threshold,
 * then hands the message to each registered writer in order; a writer may wrap another to reformat
 * text, and the console writer ends the chain. It also renders nested exceptions as indented text.
 * The second passes straight to the engine console and shares none of that state.
 */
#include "core/logging/log.hpp"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "core/framework_errors.hpp"
#include "core/logging/type_names.hpp"
#include "engine/console/console.hpp"

namespace DovrinGames::Logging {

namespace {

struct LogState {
    LogSeverity verbosity = LogSeverity::Info;
    std::vector<std::shared_ptr<ILogWriter>> writers;
};

// The facade's configuration is the process's, like the console it writes to.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

LogWriterDecorator::LogWriterDecorator(std::shared_ptr<ILogWriter> writer, std::string formatString)
    : baseWriter_(std::move(writer)), formatString_(std::move(formatString)) {}

// The message goes in as an argument, not as the format: with "### {0}", "ready" becomes "###
// ready".
void LogWriterDecorator::Write(LogSeverity severity, const std::string& message) {
    baseWriter_->Write(severity, CompositeFormat(formatString_, {message}));
}

void LogWriterDecorator::WriteException(const std::exception& exception) {
    baseWriter_->WriteException(exception);
}

// Several severities share a console level, so Verbose, Trace and Info look alike there; Critical
// shares Error's level and is told apart by its prefix.
void VantorLogWriter::Write(LogSeverity severity, const std::string& message) {
    switch (severity) {
        case LogSeverity::Verbose:
        case LogSeverity::Trace:
        case LogSeverity::Info:
            engine::Console::Log(message);
            return;
        case LogSeverity::Warning:
            engine::Console::LogWarning(message);
            return;
        case LogSeverity::Error:
        case LogSeverity::Assert:
            engine::Console::LogError(message);
            return;
        case LogSeverity::Critical:
            engine::Console::LogError("CRITICAL: " + message);
            return;
    }
    // The switch has no default, so a number cast to LogSeverity that matches no enumerator, such
    // as 7, ends up here.
    auto value = std::to_string(static_cast<int>(severity));
    throw Corvane::ArgumentOutOfRangeError(
        "severity", value,
        "The argument was out of the range of valid values. (Parameter "
        "'severity')\nActual value was " +
            value + ".");
}

void VantorLogWriter::WriteException(const std::exception& exception) {
    engine::Console::LogException(exception);
}

LogSeverity Log::Verbosity() {
    return State().verbosity;
}
void Log::SetVerbosity(LogSeverity severity) {
    State().verbosity = severity;
}
const std::vector<std::shared_ptr<ILogWriter>>& Log::Writers() {
    return State().writers;
}

void Log::RegisterLogWriter(std::shared_ptr<ILogWriter> writer) {
    State().writers.push_back(std::move(writer));
}

// Matches by pointer identity and removes one entry: a writer registered twice stays registered
// once, and an unknown one is ignored.
void Log::DeregisterLogWriter(const std::shared_ptr<ILogWriter>& writer) {
    auto& w = State().writers;
    auto it = std::find(w.begin(), w.end(), writer);
    if (it != w.end()) w.erase(it);
}

void Log::Emit(LogSeverity severity, std::string_view message) {
    // With verbosity Info (10), Warning (20) passes and Trace (5) is dropped.
    if (!Passes(severity)) return;
    // Iterates over a copy, so a writer that changes the registered list during its Write does not
    // invalidate the loop, and each writer stays alive until it ends.
    auto writers = Writers();
    std::string text(message);
    for (auto& w : writers) w->Write(severity, text);
}

// Exceptions count as Error, so a verbosity of Assert or Critical silences them.
void Log::Exception(const std::exception& ex) {
    if (!Passes(LogSeverity::Error)) return;
    auto writers = Writers();
    for (auto& w : writers) w->WriteException(ex);
}

std::string& Log::Indent(std::string& builder, int indentLevel) {
    for (int i = 0; i < indentLevel; ++i) builder += IndentString;
    return builder;
}

// Appends to builder, keeping what it already holds. An outer error with one nested error at level
// 0 gives three lines: the outer type and text, then "with inner exception:" and the inner type
// and text, both indented by one tab.
std::string& Log::AddExceptionDetailRecursively(std::string& builder,
                                                const std::exception& exception, int indentLevel) {
    const std::exception* current = &exception;
    std::exception_ptr keep;  // keeps each nested exception alive while it is printed
    while (true) {
        Indent(builder, indentLevel);
        builder += type_names::Dotted(typeid(*current));
        builder += Colon;
        builder += current->what();
        builder += '\n';
        // std::nested_exception is not derived from std::exception, so only a dynamic cast can
        // find it beside the current type. Its pointer is null when it was created with no
        // exception being handled.
        const auto* nested = dynamic_cast<const std::nested_exception*>(current);
        if (!nested || !nested->nested_ptr()) return builder;
        keep = nested->nested_ptr();
        try {
            std::rethrow_exception(keep);
        } catch (const std::exception& inner) {
            ++indentLevel;
            Indent(builder, indentLevel);
            builder += "with inner exception:\n";
            current = &inner;
            continue;
        } catch (...) {
            // A nested value that is not a std::exception has no text to print, so the chain ends
            // here.
            return builder;
        }
    }
}

// Meant to run once: each further call registers another console writer, and every message that
// passes would be printed again.
void ConfigureStartupLogging() {
    Log::SetVerbosity(LogSeverity::Verbose);
    Log::RegisterLogWriter(
        std::make_shared<LogWriterDecorator>(std::make_shared<VantorLogWriter>(), "### {0}"));
}

}  // namespace DovrinGames::Logging

namespace Corvane {

// No writer is involved, so the text arrives without the "### " prefix.
void Log::Info(std::string_view message) {
    engine::Console::Log(message);
}
void Log::Warning(std::string_view message) {
    engine::Console::LogWarning(message);
}
void Log::Error(std::string_view message) {
    engine::Console::LogError(message);
}
void Log::Exception(const std::exception& ex) {
    engine::Console::LogException(ex);
}

}  // namespace Corvane
