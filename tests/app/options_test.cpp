/*
 * A table of command lines is run through ParseOptions, and each row is expected either to pass
 * without an error or to be refused with a given piece of text. A few accepted lines are then
 * parsed again to check the values they store, since the table looks at the error alone.
 */
#include <gtest/gtest.h>

#include "app/options.hpp"

using app::ParseOptions;

TEST(Options, FlagsAndTheirErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string errorFragment;  // empty: accepted
    };
    // Where a flag has a range, rows stand on both sides of its limit: --bots takes 3 but refuses
    // 4 and -1.
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--frames", "600"}, ""},
        {{"--data-dir", "/tmp/x"}, ""},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "12x"}, "\"12x\""},
        {{"--data-dir"}, "--data-dir needs"},
        {{"--fly"}, "unknown flag \"--fly\""},
        {{"--level", "content/levels/02_bridge.bytes"}, ""},
        {{"--level"}, "--level needs"},
        {{"--scene", "TestScene"}, ""},
        {{"--scene"}, "--scene needs"},
        {{"--keys"}, "--keys needs"},
        {{"--bots", "3"}, ""},
        {{"--bots", "4"}, "from 0 to 3"},
        {{"--bots", "-1"}, "from 0 to 3"},
        {{"--bots"}, "--bots needs"},
        {{"--blast", "17,4"}, ""},
        {{"--blast", "17"}, "--blast needs a cell"},
        {{"--blast", "-1,4"}, "--blast needs a cell"},
        {{"--blast", "3,4x"}, "--blast needs a cell"},
        {{"--host", "--players", "3", "--port", "26000"}, ""},
        {{"--host", "--password", "pw"}, "set KAVOX_ROOM_PASSWORD instead"},
        {{"--join", "127.0.0.1:26000", "--autoplay", "60"}, ""},
        {{"--join"}, "--join needs"},
        {{"--port", "0"}, "--port needs"},
        {{"--port", "70000"}, "--port needs"},
        {{"--players", "5"}, "--players needs"},
        {{"--autoplay", "x"}, "--autoplay needs"},
        {{"--host", "--lobby"}, "one at a time"},
        {{"--seed", "-12"}, ""},
        {{"--seed", "1.5"}, "--seed needs"},
        {{"--seed"}, "--seed needs"},
        {{"--hash-log", "--hash-parts"}, ""},
        {{"--hero", "Wystrel"}, ""},
        {{"--hero", "Nobody"}, ", not \"Nobody\""},
        {{"--hero"}, "--hero needs one of the heroes Vintrell, Wystrel"},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        if (c.errorFragment.empty()) {
            // On a failure only the number of arguments is printed, which several rows share.
            EXPECT_EQ(r.error, "") << c.args.size();
        } else {
            // An empty error holds no fragment, so a bad line that is wrongly accepted fails here
            // too.
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        }
    }
    auto r = ParseOptions({"--headless", "--frames", "600", "--data-dir", "d"});
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames.value(), 600);
    EXPECT_EQ(r.options.dataDir.value(), "d");
    EXPECT_EQ(ParseOptions({"--bots", "2"}).options.bots, 2);
    EXPECT_TRUE(ParseOptions({"--explosion-run"}).options.explosionRun);
    EXPECT_TRUE(ParseOptions({"--verbose"}).options.verbose);
    EXPECT_FALSE(ParseOptions({}).options.verbose);
    // The parentheses around the pair keep its comma from splitting the macro's arguments.
    EXPECT_EQ(ParseOptions({"--blast", "17,4"}).options.blast, (std::pair{17, 4}));
    // A value may start with a dash: -12 is read as the seed, not as another flag.
    EXPECT_EQ(ParseOptions({"--seed", "-12"}).options.seed, -12);
    // Given alone, --hash-parts turns on hashLog as well.
    const app::Options parts = ParseOptions({"--hash-parts"}).options;
    EXPECT_TRUE(parts.hashLog && parts.hashParts);
}
