// Routines across frames and delayed calls by name.
#include <gtest/gtest.h>

#include "fixtures.hpp"

using namespace engine;
using engine_test::Journal;

namespace {

class Waiter : public Behaviour {
    KAVOX_COMPONENT(Waiter, Behaviour)

  public:
    std::uint64_t resumedAtFrame = 0;
    int ticks = 0;
    std::vector<std::string> log;

    Routine WaitScaled(float s) {
        co_await WaitForSeconds(s);
        resumedAtFrame = Time::frameCount();
    }
    // Counts once as soon as it starts and once more in each frame it is resumed. It never
    // returns, so it runs until something stops it.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        // Waiting on another routine starts it at once and resumes this one when it ends, so
        // "outer end" follows "inner end" without an extra frame.
        co_await Inner();
        log.push_back("outer end");
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
    }
    Routine Failing() {
        // Waiting first makes the throw happen inside a later frame, where the engine has to deal
        // with it, and not in StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("routine went wrong");
    }

    void Tick() { ++ticks; }
};

}  // namespace

KAVOX_REGISTER(Waiter) {
    // Invoke finds methods by text, so "Tick" has to be registered here for the delayed calls to
    // reach it.
    t.Method("Tick", &Waiter::Tick);
}

TEST(Routines, ScaledWaitsFollowTheTimeScale) {
    Engine e;  // 1/60 s a frame
    Engine::Scope s(e);
    Time::SetTimeScale(0.5f);
    auto& scaled = e.CreateObject("scaled").AddComponent<Waiter>();
    // Half a scaled second at half speed takes one real second, which is 60 frames of 1/60 s.
    // Stepping 70 leaves room for a late resume to show up as a wrong frame number.
    scaled.StartCoroutine(scaled.WaitScaled(0.5f));
    e.StepFrames(70);
    EXPECT_EQ(scaled.resumedAtFrame, 60u);
}

TEST(Routines, NestedRoutinesAndEndOfFrame) {
    Engine e;
    Engine::Scope s(e);
    auto& w = e.CreateObject("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Ticker());
    w.StartCoroutine(w.Outer());
    std::vector<std::string> first = {"outer start", "inner start"};
    EXPECT_EQ(w.log, first) << "a routine runs at once up to its first wait";
    e.Step();
    // The end-of-frame wait ends in the same frame, after the other routines.
    std::vector<std::string> second = {"outer start", "inner start", "inner end", "outer end",
                                       "end of frame"};
    EXPECT_EQ(w.log, second);
    e.StepFrames(3);
    EXPECT_EQ(w.log.size(), 5u);
    EXPECT_EQ(e.routines().RunningCount(), 1u);  // the ticker
}

TEST(Routines, StopWithTheOwnerAndOnDeactivationButNotOnDisable) {
    Engine e;
    Engine::Scope s(e);
    auto& w = e.CreateObject("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Ticker());
    e.StepFrames(2);
    w.SetEnabled(false);
    e.StepFrames(2);
    // One tick on starting plus two for each pair of frames: 1 + 2 + 2 = 5. Disabling the
    // behaviour did not pause the routine.
    EXPECT_EQ(w.ticks, 5);
    w.gameObject().SetActive(false);
    e.StepFrames(2);
    // Deactivating the object does end it: the count stays at 5 and no routine is left running.
    EXPECT_EQ(w.ticks, 5);
    EXPECT_EQ(e.routines().RunningCount(), 0u);

    w.gameObject().SetActive(true);
    RoutineId id = w.StartCoroutine(w.Ticker());
    EXPECT_TRUE(e.routines().IsRunning(id));
    Destroy(w.gameObject());
    e.Step();
    EXPECT_FALSE(e.routines().IsRunning(id));
}

TEST(Routines, AnErrorEndsTheRoutineAndIsReported) {
    Engine e;
    Engine::Scope s(e);
    ConsoleCapture capture;
    auto& w = e.CreateObject("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Failing());
    e.StepFrames(2);
    EXPECT_TRUE(capture.Contains("routine went wrong"));
    EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST(Routines, DelayedCallsByName) {
    Engine e;
    Engine::Scope s(e);
    auto& w = e.CreateObject("w").AddComponent<Waiter>();
    // 0.1 s at 1/60 s a frame is 6 frames, so after five the call must still be pending.
    w.Invoke("Tick", 0.1f);  // due on frame 6
    e.StepFrames(5);
    EXPECT_EQ(w.ticks, 0);
    EXPECT_TRUE(w.IsInvoking("Tick"));
    e.Step();
    EXPECT_EQ(w.ticks, 1);
    EXPECT_FALSE(w.IsInvoking("Tick"));

    w.Invoke("Tick", 0.5f);
    w.CancelInvoke("Tick");
    e.StepFrames(60);
    EXPECT_EQ(w.ticks, 1);

    ConsoleCapture capture;
    // An unknown method name does not throw to the caller. It is reported on the console, so the
    // capture has to be in place beforehand.
    w.Invoke("NoSuchMethod", 0.0f);
    e.Step();
    EXPECT_TRUE(capture.Contains("NoSuchMethod"));
}
