/*
 * Checks the logging facade, its console writer, the text helpers and the rate meter. The facade
 * keeps its writers and verbosity in process-wide state, so tests that change them run in a
 * fixture that empties the facade first and restores it afterwards. A message passes the verbosity
 * threshold, is formatted, and then goes to each registered writer; the tests read it from a
 * recording writer or from a console capture. The rate meter runs on game time, so its tests step
 * an engine instead of waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "core/logging/log.hpp"
#include "core/logging/rate_meter.hpp"
#include "engine/engine.hpp"

using namespace DovrinGames::Logging;

namespace {

// Keeps messages in order with their severity and only counts exceptions, so a test can tell the
// two paths apart.
struct RecordingWriter : ILogWriter {
    std::vector<std::pair<LogSeverity, std::string>> lines;
    int exceptions = 0;
    void Write(LogSeverity s, const std::string& m) override { lines.emplace_back(s, m); }
    void WriteException(const std::exception&) override { ++exceptions; }
};

// Leaves the facade as it found it.
class LogFacade : public ::testing::Test {
  protected:
    void SetUp() override {
        // A copy of the list, so that deregistering in the loop below does not change what is
        // being walked. Tests then start with no writers and the Info threshold.
        saved_ = Log::Writers();
        for (auto& w : saved_) Log::DeregisterLogWriter(w);
        savedVerbosity_ = Log::Verbosity();
        Log::SetVerbosity(LogSeverity::Info);
    }
    // Removes writers from the front until none are left, since one that was registered twice has
    // to be removed twice. The saved writers go back only after that, in their old order.
    void TearDown() override {
        while (!Log::Writers().empty()) Log::DeregisterLogWriter(Log::Writers().front());
        for (auto& w : saved_) Log::RegisterLogWriter(w);
        Log::SetVerbosity(savedVerbosity_);
    }
    std::vector<std::shared_ptr<ILogWriter>> saved_;
    LogSeverity savedVerbosity_{};
};

}  // namespace

TEST_F(LogFacade, ThresholdDecidesWhatReachesTheWriters) {
    auto w = std::make_shared<RecordingWriter>();
    Log::RegisterLogWriter(w);
    std::runtime_error ex("boom");
    struct Case {
        LogSeverity verbosity;
        int expectedLines;
        int expectedExceptions;
    };
    // At Info the info, warning and error lines pass and the trace does not, which makes 3; at
    // Warning two are left. Critical silences errors and the exception as well.
    for (Case c : {Case{LogSeverity::Info, 3, 1}, Case{LogSeverity::Warning, 2, 1},
                   Case{LogSeverity::Critical, 0, 0}}) {
        w->lines.clear();
        w->exceptions = 0;
        Log::SetVerbosity(c.verbosity);
        Log::Info("i");
        Log::Trace::Write("t");
        Log::Warning("w");
        Log::Error("e {0}", 1);
        Log::Exception(ex);
        EXPECT_EQ(static_cast<int>(w->lines.size()), c.expectedLines)
            << static_cast<int>(c.verbosity);
        EXPECT_EQ(w->exceptions, c.expectedExceptions);
    }
    Log::SetVerbosity(LogSeverity::Info);
    w->lines.clear();
    // The placeholders are filled in before the writer sees the text, and the severity arrives
    // separately rather than inside it.
    Log::Error("e {0} {1}", 1, "x");
    ASSERT_EQ(w->lines.size(), 1u);
    EXPECT_EQ(w->lines[0], std::make_pair(LogSeverity::Error, std::string("e 1 x")));
}

TEST_F(LogFacade, MalformedFormatRaisesOnlyWithAWriter) {
    // With no writer the text is never formatted, so the broken placeholder goes unnoticed. The
    // same call throws once a writer is registered, which means a bad format string can stay
    // hidden while logging is off.
    EXPECT_NO_THROW(Log::Info("{0", 1));
    auto w = std::make_shared<RecordingWriter>();
    Log::RegisterLogWriter(w);
    EXPECT_THROW(Log::Info("{0", 1), Corvane::FormatError);
}

TEST_F(LogFacade, WriterRegisteredTwiceHearsTwice) {
    auto w = std::make_shared<RecordingWriter>();
    Log::RegisterLogWriter(w);
    // Registration does not filter duplicates, so "x" arrives twice. One deregistration removes
    // one entry, and "y" adds a single line to make 3.
    Log::RegisterLogWriter(w);
    Log::Info("x");
    EXPECT_EQ(w->lines.size(), 2u);
    Log::DeregisterLogWriter(w);
    Log::Info("y");
    EXPECT_EQ(w->lines.size(), 3u);
}

TEST_F(LogFacade, StartupChainDecoratesBeforeTheCriticalPrefix) {
    // Captures the process-wide console, since this test has no engine of its own.
    engine::ConsoleCapture capture(engine::ConsoleLog::Process());
    ConfigureStartupLogging();
    EXPECT_EQ(Log::Verbosity(), LogSeverity::Verbose);
    ASSERT_EQ(Log::Writers().size(), 1u);
    // Writing straight to the registered writer skips the facade's threshold and tests the chain
    // alone. The "### " is added first and "CRITICAL: " goes in front of it; the other order would
    // give "### CRITICAL: Loaded".
    Log::Writers()[0]->Write(LogSeverity::Critical, "Loaded");
    Log::Info("Booted");
    EXPECT_EQ(capture.Texts(engine::LogChannel::Error),
              std::vector<std::string>{"CRITICAL: ### Loaded"});
    EXPECT_EQ(capture.Texts(engine::LogChannel::Log), std::vector<std::string>{"### Booted"});
    Log::Exception(std::runtime_error("raw"));
    EXPECT_TRUE(capture.Contains("raw"));
}

TEST(VantorLogWriter, ChannelsAndUndefinedSeverity) {
    engine::ConsoleCapture capture(engine::ConsoleLog::Process());
    VantorLogWriter w;
    w.Write(LogSeverity::Verbose, "v");
    w.Write(LogSeverity::Warning, "w");
    w.Write(LogSeverity::Assert, "a");
    // Each channel is compared with its full list, so a message that also reached a second channel
    // would fail here.
    EXPECT_EQ(capture.Texts(engine::LogChannel::Log), std::vector<std::string>{"v"});
    EXPECT_EQ(capture.Texts(engine::LogChannel::Warning), std::vector<std::string>{"w"});
    EXPECT_EQ(capture.Texts(engine::LogChannel::Error), std::vector<std::string>{"a"});
    try {
        // A value outside the enumeration has to raise an error that carries the parameter's name
        // and the number, not fall through to some channel.
        w.Write(static_cast<LogSeverity>(7), "x");
        FAIL();
    } catch (const Corvane::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "severity");
        EXPECT_EQ(e.ActualValue(), "7");
    }
}

TEST(LogText, RecursiveToStringAndJoins) {
    // A string is taken whole, although it is also a sequence of characters. Lists get square
    // brackets, and a map shows each entry as a bracketed pair inside braces.
    EXPECT_EQ(Log::Trace::RecursiveToString(std::string("abc")), "abc");
    EXPECT_EQ(Log::Trace::RecursiveToString(std::vector<int>{1, 2}), "[1, 2]");
    EXPECT_EQ(Log::Trace::RecursiveToString(std::map<std::string, int>{{"a", 1}}), "{[a, 1]}");
    EXPECT_EQ(Log::Trace::RecursiveToString(static_cast<const char*>(nullptr)), "null");
    std::vector<std::optional<std::string>> mixed{std::string("1"), std::nullopt, std::string("a")};
    // Unlike RecursiveToString, this join adds no brackets, so an empty list becomes an empty
    // string; a missing value is still spelled out as null.
    EXPECT_EQ(Log::ToString(mixed), "1, null, a");
    EXPECT_EQ(Log::ToString(std::vector<int>{}), "");
    std::string b;
    Log::AppendKeyValueLine(b, "k", 3);
    EXPECT_EQ(b, "k = 3\n");
}

TEST(LogText, ExceptionChainsIndentOneLevelPerInner) {
    std::string one;
    // The type name is written with a dot in place of "::", and depth 0 means no indent.
    Log::AddExceptionDetailRecursively(one, std::runtime_error("A"), 0);
    EXPECT_EQ(one, "std.runtime_error: A\n");
    try {
        // Builds a chain of three from the inside out: C, wrapped by B, wrapped by A.
        // throw_with_nested stores the exception being handled, so each wrap has to happen inside
        // a catch block.
        try {
            try {
                throw std::logic_error("C");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("B"));
            }
        } catch (...) {
            std::throw_with_nested(std::runtime_error("A"));
        }
    } catch (const std::exception& e) {
        std::string text;
        Log::AddExceptionDetailRecursively(text, e, 0);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
            lines.push_back(text.substr(start, p - start));
        // Three exceptions with a heading line before each inner one make five lines, each ended
        // by a line break, as the split drops any unfinished rest.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[1], "\twith inner exception:");
        EXPECT_EQ(lines[3], "\t\twith inner exception:");
        EXPECT_EQ(lines[4], "\t\tstd.logic_error: C");
        // Only the end is compared, because throw_with_nested throws a library type derived from
        // runtime_error whose name differs between compilers.
        EXPECT_EQ(lines[0].substr(lines[0].size() - 3), ": A");
    }
}

TEST(RateMeter, WindowsPushRatesAtGameTime) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    RateMeter m(60);
    // The first call only opens a window. Nothing has been measured yet, so there is no rate and
    // the average throws.
    m.StartNextSampleWindow();
    EXPECT_EQ(m.Rates().Count(), 0);
    EXPECT_THROW(m.GetAverageRate(), Corvane::InvalidOperationError);
    m.FlagEvent();
    // No game time has passed, so one event over zero seconds gives infinity, and the next window,
    // with no events, is 0 / 0 and gives NaN. Neither is filtered out.
    m.StartNextSampleWindow();  // same game time
    EXPECT_EQ(m.GetMaxRate(), std::numeric_limits<float>::infinity());
    m.StartNextSampleWindow();
    EXPECT_TRUE(std::isnan(m.Rates().Tail()));

    // Room for two rates only. The windows measure 2, 4 and 6 events per second, the 2 is pushed
    // out, and 4 and 6 are left with an average of 5.
    RateMeter r(2);
    r.StartNextSampleWindow();
    for (int window : {2, 4, 6}) {
        for (int i = 0; i < window; ++i) r.FlagEvent();
        e.StepFrames(60);  // one second
        r.StartNextSampleWindow();
    }
    EXPECT_EQ(r.Rates().Count(), 2);
    EXPECT_NEAR(r.GetMinRate(), 4.0f, 1e-3);
    EXPECT_NEAR(r.GetMaxRate(), 6.0f, 1e-3);
    EXPECT_NEAR(r.GetAverageRate(), 5.0f, 1e-3);
}
