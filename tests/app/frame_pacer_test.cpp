// A window's frames: the display's rate while anyone plays or touches a key, two
// a second in a main menu nobody has touched for five seconds, and the display's
// rate again on the frame that brings input.

#include <gtest/gtest.h>

#include "app/frame_pacer.hpp"

namespace {

constexpr double kDisplay = 1.0 / 60.0;

TEST(FramePacer, AnUntouchedMenuSlowsAfterFiveSecondsAndInputOrALevelKeepsTheDisplaysRate) {
    struct Case {
        const char* what;
        double lastInputAt;  // -1: no input after the start at 0
        double at;
        bool menu;
        double period;
    };
    const Case cases[] = {
        {"a menu just opened", -1, 0.0, true, kDisplay},
        {"a menu untouched 4.9 s", -1, 4.9, true, kDisplay},
        {"a menu untouched 5 s", -1, 5.0, true, 0.5},
        {"a menu untouched a minute", -1, 60.0, true, 0.5},
        {"a key at 58 s", 58.0, 60.0, true, kDisplay},
        {"a key at 55 s", 55.0, 60.0, true, 0.5},
        {"a level nobody touches", -1, 60.0, false, kDisplay},
    };
    for (const Case& c : cases) {
        app::FramePacer pacer;
        double period = pacer.Period(0.0, false, c.menu, kDisplay);
        if (c.lastInputAt >= 0) period = pacer.Period(c.lastInputAt, true, c.menu, kDisplay);
        if (c.at > 0.0) period = pacer.Period(c.at, false, c.menu, kDisplay);
        EXPECT_DOUBLE_EQ(period, c.period) << c.what;
    }
}

TEST(FramePacer, TheFrameThatBringsInputIsAtTheDisplaysRateAndAMenuCountsFromItsStart) {
    app::FramePacer pacer;
    pacer.Period(0.0, false, false, kDisplay);
    EXPECT_DOUBLE_EQ(pacer.Period(30.0, false, false, kDisplay), kDisplay) << "in a level";
    EXPECT_DOUBLE_EQ(pacer.Period(31.0, false, true, kDisplay), kDisplay)
        << "back in the menu one second";
    EXPECT_DOUBLE_EQ(pacer.Period(36.0, false, true, kDisplay), 0.5);
    EXPECT_DOUBLE_EQ(pacer.Period(36.1, true, true, kDisplay), kDisplay) << "a key";
    EXPECT_DOUBLE_EQ(pacer.Period(36.2, false, true, kDisplay), kDisplay);
    // A display slower than two frames a second keeps its own rate.
    EXPECT_DOUBLE_EQ(pacer.Period(90.0, false, true, 0.6), 0.6);
}

}  // namespace
