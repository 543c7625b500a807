// The real-time pace of fixed frames, on a clock the test moves. Frames of 20
// ms keep the sums whole. A window in network play that draws a picture in 150
// ms and steps a frame without drawing in 2 ms keeps every frame of the world:
// it stands six and a half frames behind after a picture and steps the frames
// it owes undrawn. Four frames owed, as a headless peer owes, would lose three
// frames after every picture (the frames of the world the other peers ran and
// it did not). A stall longer than the window may owe still loses the time
// beyond it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/real_time_pace.hpp"

namespace {

using Clock = app::RealTimePace::Clock;
using std::chrono::milliseconds;

constexpr milliseconds kFrame{20};

struct Played {
    long lost = 0;  // frames the pace gave up
    int drawn = 0;  // frames that drew their picture
    int longestRunUndrawn = 0;
};

// `frames` frames of a window's loop: a frame that starts more than a frame
// late steps without drawing (`undrawn` long), else it draws (`drawn` long);
// the loop then sleeps until the next frame is due.
Played PlayWindow(int catchUpFrames, int frames, milliseconds drawn, milliseconds undrawn) {
    const Clock::time_point start{};
    app::RealTimePace pace(kFrame, start, catchUpFrames);
    Clock::time_point now = start;
    Played out;
    int run = 0;
    for (int f = 0; f < frames; ++f) {
        const bool draws = !pace.Behind(now);
        now += draws ? drawn : undrawn;
        if (draws) {
            ++out.drawn;
            run = 0;
        } else {
            out.longestRunUndrawn = std::max(out.longestRunUndrawn, ++run);
        }
        out.lost += pace.AfterFrame(now) / kFrame;
        now = std::max(now, pace.Due());
    }
    return out;
}

TEST(RealTimePace, AWindowWhosePictureIsSlowStepsTheFramesItOwesUndrawnAndLosesNone) {
    const Played window = PlayWindow(app::RealTimePace::kWindowCatchUpFrames, 600,
                                     milliseconds{150}, milliseconds{2});
    EXPECT_EQ(window.lost, 0);
    // A picture starts at most a frame late and leaves the window at most 130
    // ms more behind; each frame undrawn catches up 18 ms: after the first
    // picture (on time) seven go undrawn, never more than eight after any.
    EXPECT_EQ(
        PlayWindow(app::RealTimePace::kWindowCatchUpFrames, 8, milliseconds{150}, milliseconds{2})
            .longestRunUndrawn,
        7);
    EXPECT_LE(window.longestRunUndrawn, 8);
    EXPECT_GE(window.drawn, 600 / 9);

    // Owing four frames, each picture costs three: 150 ms is 130 past the
    // next frame's moment, 50 past the four it may run back to back.
    const Played headlessBound =
        PlayWindow(app::RealTimePace::kCatchUpFrames, 1, milliseconds{150}, milliseconds{2});
    EXPECT_EQ(headlessBound.lost, 3);
}

TEST(RealTimePace, AStallPastWhatAPeerOwesLosesTheTimeBeyondItInWholeFrames) {
    struct Case {
        const char* what;
        int catchUp;
        milliseconds stall;
        long lost;  // in frames
    };
    const Case cases[] = {
        // A second's stall: due at 20 ms, the window may stand 300 ms behind.
        {"a window, a second", app::RealTimePace::kWindowCatchUpFrames, milliseconds{1000}, 34},
        {"headless, a second", app::RealTimePace::kCatchUpFrames, milliseconds{1000}, 45},
        // Exactly the frames it may owe: none lost.
        {"a window, sixteen frames", app::RealTimePace::kWindowCatchUpFrames, milliseconds{320}, 0},
        // A part of a frame past them loses a whole frame.
        {"a window, 321 ms", app::RealTimePace::kWindowCatchUpFrames, milliseconds{321}, 1},
        {"headless, six frames", app::RealTimePace::kCatchUpFrames, milliseconds{120}, 1},
    };
    for (const Case& c : cases) {
        const Clock::time_point start{};
        app::RealTimePace pace(kFrame, start, c.catchUp);
        const Clock::time_point end = start + c.stall;
        EXPECT_EQ(pace.AfterFrame(end), c.lost * kFrame) << c.what;
        // The frames it still owes come back to back: the next is due at once.
        EXPECT_EQ(pace.Due(), start + kFrame + c.lost * kFrame) << c.what;
        EXPECT_LE(pace.Due(), end) << c.what;
    }
}

// A level's first frame that ends late owes the frames it overran, up to two
// seconds of them (120 frames), and the frames after it run them back to back,
// losing none, however many frames beyond the four a headless peer owes; a
// long frame after them loses its time as any does.
TEST(RealTimePace, ALevelsLongFirstFrameOwesTheFramesItOverranUpToTwoSeconds) {
    struct Case {
        const char* what;
        milliseconds stall;
        long lost;  // in frames
        int owed;   // frames run back to back after it
    };
    const Case cases[] = {
        // Due at 20 ms, ended at 1000: 49 frames owed.
        {"a second", milliseconds{1000}, 0, 49},
        // Ended at 3000: 120 frames before it owed, the 29 before them lost.
        {"three seconds", milliseconds{3000}, 29, 120},
        // Within the four any frame may owe.
        {"three frames", milliseconds{60}, 0, 2},
    };
    for (const Case& c : cases) {
        const Clock::time_point start{};
        app::RealTimePace pace(kFrame, start);
        const Clock::time_point end = start + c.stall;
        EXPECT_EQ(pace.AfterLevelsFirstFrame(end), c.lost * kFrame) << c.what;
        // The frames owed take no time of their own here.
        int owed = 0;
        long lostAfter = 0;
        while (pace.Due() < end && owed <= 200) {
            lostAfter += pace.AfterFrame(end) / kFrame;
            ++owed;
        }
        EXPECT_EQ(owed, c.owed) << c.what;
        EXPECT_EQ(lostAfter, 0) << c.what;
        // Caught up, a second's stall loses its time beyond four frames.
        EXPECT_EQ(pace.AfterFrame(pace.Due() + milliseconds{1000}), 45 * kFrame) << c.what;
    }
}

TEST(RealTimePace, AWindowStepsMeasuredTimeOnlyInAGameThatIsNoNetworkPlay) {
    struct Case {
        const char* what;
        bool startedForNetworkPlay, online;
        bool measured;
    };
    const Case cases[] = {
        {"offline play", false, false, true},
        {"a room hosted from the menus", false, true, false},
        {"hosting or joining, the session not up yet", true, false, false},
        {"hosting or joining, in the session", true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::WindowStepsMeasuredTime(c.startedForNetworkPlay, c.online), c.measured)
            << c.what;
}

}  // namespace
