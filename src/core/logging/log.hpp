#pragma once
// The game's logging facade: a severity threshold and an ordered list of writers.
//
// The message entry points are compiled in only when the build defines
// ENABLE_LOGGING; game code calls them through the DG_LOG_* macros below, which
// vanish (arguments unevaluated) otherwise. The game's build leaves it undefined,
// so game code writes its own diagnostics straight to engine::Console. The facade
// is still configured at start-up (ConfigureStartupLogging) and its text builders
// work in every build.

#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/logging/text_form.hpp"

namespace DovrinGames::Logging {

enum class LogSeverity : int {
    Verbose = 1,
    Trace = 5,
    Info = 10,
    Warning = 20,
    Error = 50,
    Assert = 100,
    Critical = 10000,
};

class ILogWriter {
  public:
    virtual ~ILogWriter() = default;
    virtual void Write(LogSeverity severity, const std::string& message) = 0;
    virtual void WriteException(const std::exception& exception) = 0;
};

// Reformats each message through a composite format ("{0}" is the message) and
// passes it on; exceptions pass unchanged.
class LogWriterDecorator : public ILogWriter {
  public:
    LogWriterDecorator(std::shared_ptr<ILogWriter> writer, std::string formatString);
    void Write(LogSeverity severity, const std::string& message) override;
    void WriteException(const std::exception& exception) override;

  private:
    std::shared_ptr<ILogWriter> baseWriter_;
    std::string formatString_;
};

// Writes to the engine console.
class VantorLogWriter : public ILogWriter {
  public:
    void Write(LogSeverity severity, const std::string& message) override;
    void WriteException(const std::exception& exception) override;
};

class Log {
  public:
    static constexpr std::string_view NullString = "null";
    static constexpr std::string_view NameMissing = "???";
    static constexpr std::string_view CommaSpace = ", ";
    static constexpr std::string_view Colon = ": ";
    static constexpr std::string_view IndentString = "\t";
    static constexpr std::string_view EnableLogging = "ENABLE_LOGGING";

    static LogSeverity Verbosity();
    static void SetVerbosity(LogSeverity severity);
    static const std::vector<std::shared_ptr<ILogWriter>>& Writers();
    static void RegisterLogWriter(std::shared_ptr<ILogWriter> writer);
    static void DeregisterLogWriter(const std::shared_ptr<ILogWriter>& writer);

    static void Info(std::string_view message) { Emit(LogSeverity::Info, message); }
    static void Warning(std::string_view message) { Emit(LogSeverity::Warning, message); }
    static void Error(std::string_view message) { Emit(LogSeverity::Error, message); }
    template <class A0, class... A>
    static void Info(std::string_view message, const A0& a0, const A&... args) {
        EmitFormatted(LogSeverity::Info, message, a0, args...);
    }
    template <class A0, class... A>
    static void Warning(std::string_view message, const A0& a0, const A&... args) {
        EmitFormatted(LogSeverity::Warning, message, a0, args...);
    }
    template <class A0, class... A>
    static void Error(std::string_view message, const A0& a0, const A&... args) {
        EmitFormatted(LogSeverity::Error, message, a0, args...);
    }
    static void Exception(const std::exception& ex);

    // The items' texts joined by ", "; an absent item is "null".
    template <class Seq>
    static std::string ToString(const Seq& list);
    static std::string& Indent(std::string& builder, int indentLevel);
    template <class V>
    static std::string& AppendKeyValueLine(std::string& builder, std::string_view key,
                                           const V& value);
    // The exception, then each nested exception one level deeper.
    static std::string& AddExceptionDetailRecursively(std::string& builder,
                                                      const std::exception& exception,
                                                      int indentLevel);

    class Trace;

  private:
    friend class Trace;
    static bool Passes(LogSeverity threshold) {
        return static_cast<int>(Verbosity()) <= static_cast<int>(threshold);
    }
    static void Emit(LogSeverity severity, std::string_view message);
    template <class... A>
    static void EmitFormatted(LogSeverity severity, std::string_view message, const A&... args) {
        if (!Passes(severity)) return;
        // Copy: a writer may register or deregister writers while it runs.
        auto writers = Writers();
        if (writers.empty()) return;
        auto texts = ToTexts(args...);
        for (auto& w : writers) w->Write(severity, CompositeFormat(message, texts));
    }
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
concept Sequence = requires(const T& v) {
    v.begin();
    v.end();
};
template <class T>
concept Dictionary = Sequence<T> && requires {
    typename T::mapped_type;
};

// The text of one item of a sequence: its own text form, or "null".
template <class T>
std::string ItemText(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        if (item == nullptr) return std::string(Log::NullString);
        if constexpr (std::is_convertible_v<T, std::string_view>)
            return std::string(item);
        else
            return ToText(*item);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return std::string(Log::NullString);
    } else if constexpr (IsOptional<T>::value) {
        return item ? ItemText(*item) : std::string(Log::NullString);
    } else if constexpr (requires {
                             item.first;
                             item.second;
                         }) {
        return "[" + ItemText(item.first) + ", " + ItemText(item.second) + "]";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else {
        return ToText(item);
    }
}
}  // namespace detail

class Log::Trace {
  public:
    static void Write(std::string_view message) { Log::Emit(LogSeverity::Trace, message); }
    // Method entry and exit markers: they write nothing in any build.
    static void Method() {}
    template <class... A>
    static void Method(std::string_view, const A&...) {}
    static void MethodEnd() {}
    static void Caller() {}
    template <class M, class... A>
    static void Caller(const M&, const A&...) {}

    template <class Seq>
    static void List(const Seq& list, std::string_view name) {
        if (!Log::Passes(LogSeverity::Trace)) return;
        Write(FormatKeyValue(Label(name), RecursiveToString(list)));
    }
    template <class Map>
    static void Dictionary(const Map& dictionary, std::string_view name) {
        List(dictionary, name);
    }
    static void ExceptionDetail(const std::exception& exception) {
        if (!Log::Passes(LogSeverity::Trace)) return;
        std::string text;
        Write(Log::AddExceptionDetailRecursively(text, exception, 0));
    }

    static std::string Wrap(std::string_view str, std::string_view bracketsFormatString) {
        return CompositeFormat(bracketsFormatString, {std::string(str)});
    }
    static std::string FormatKeyValue(std::string_view key, std::string_view value) {
        return std::string(key) + " = " + std::string(value);
    }
    template <class K, class V>
    static std::string KeyValueToString(const K& key, const V& value) {
        return FormatKeyValue(RecursiveToString(key), RecursiveToString(value));
    }
    // One value: "null", a text as itself, a dictionary between braces, another
    // sequence between square brackets, anything else its own text form.
    template <class T>
    static std::string RecursiveToString(const T& obj) {
        using D = std::decay_t<T>;
        if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::nullptr_t> ||
                      detail::IsOptional<D>::value) {
            return detail::ItemText(obj);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(obj));
        } else if constexpr (detail::Dictionary<D>) {
            return Wrap(Log::ToString(obj), "{{{0}}}");
        } else if constexpr (detail::Sequence<D>) {
            return Wrap(Log::ToString(obj), "[{0}]");
        } else {
            try {
                return ToText(obj);
            } catch (const std::exception& e) {
                return ExceptionIn(e, "ToString()");
            }
        }
    }
    static std::string ExceptionIn(const std::exception& exception,
                                   std::string_view exceptionSourceName) {
        return CompositeFormat("Exception {0} raised by {1}",
                               {exception.what(), std::string(exceptionSourceName)});
    }

  private:
    static std::string_view Label(std::string_view name) {
        return name.empty() ? Log::NameMissing : name;
    }
};

template <class Seq>
std::string Log::ToString(const Seq& list) {
    std::string out;
    bool first = true;
    for (const auto& item : list) {
        if (!first) out += CommaSpace;
        first = false;
        out += detail::ItemText(item);
    }
    return out;
}

template <class V>
std::string& Log::AppendKeyValueLine(std::string& builder, std::string_view key, const V& value) {
    builder += Trace::KeyValueToString(key, value);
    builder += '\n';
    return builder;
}

// The start-up configuration of the facade: verbosity Verbose and one console
// writer decorated "### {0}".
void ConfigureStartupLogging();

}  // namespace DovrinGames::Logging

namespace Corvane {

// The framework's thin facade: straight to the engine console, no threshold.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& ex);
    template <class A0, class... A>
    static void Info(std::string_view message, const A0& a0, const A&... args) {
        Info(std::string_view(Format(message, a0, args...)));
    }
    template <class A0, class... A>
    static void Warning(std::string_view message, const A0& a0, const A&... args) {
        Warning(std::string_view(Format(message, a0, args...)));
    }
    template <class A0, class... A>
    static void Error(std::string_view message, const A0& a0, const A&... args) {
        Error(std::string_view(Format(message, a0, args...)));
    }

  private:
    template <class... A>
    static std::string Format(std::string_view message, const A&... args) {
        return DovrinGames::Logging::CompositeFormat(message,
                                                     DovrinGames::Logging::ToTexts(args...));
    }
};

}  // namespace Corvane

// Call sites of the conditional entry points. Without ENABLE_LOGGING they compile
// to nothing and their arguments are never evaluated.
#ifdef ENABLE_LOGGING
#define DG_LOG_INFO(...) ::DovrinGames::Logging::Log::Info(__VA_ARGS__)
#define DG_LOG_WARNING(...) ::DovrinGames::Logging::Log::Warning(__VA_ARGS__)
#define DG_LOG_ERROR(...) ::DovrinGames::Logging::Log::Error(__VA_ARGS__)
#define DG_LOG_EXCEPTION(ex) ::DovrinGames::Logging::Log::Exception(ex)
#define DG_LOG_TRACE(...) ::DovrinGames::Logging::Log::Trace::Write(__VA_ARGS__)
#define CORVANE_LOG_INFO(...) ::Corvane::Log::Info(__VA_ARGS__)
#define CORVANE_LOG_WARNING(...) ::Corvane::Log::Warning(__VA_ARGS__)
#define CORVANE_LOG_ERROR(...) ::Corvane::Log::Error(__VA_ARGS__)
#define CORVANE_LOG_EXCEPTION(ex) ::Corvane::Log::Exception(ex)
#else
#define DG_LOG_INFO(...) ((void)0)
#define DG_LOG_WARNING(...) ((void)0)
#define DG_LOG_ERROR(...) ((void)0)
#define DG_LOG_EXCEPTION(ex) ((void)0)
#define DG_LOG_TRACE(...) ((void)0)
#define CORVANE_LOG_INFO(...) ((void)0)
#define CORVANE_LOG_WARNING(...) ((void)0)
#define CORVANE_LOG_ERROR(...) ((void)0)
#define CORVANE_LOG_EXCEPTION(ex) ((void)0)
#endif
