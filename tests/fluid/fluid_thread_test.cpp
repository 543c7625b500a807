// The fluid's own thread: it steps only when the main thread hands it a step,
// and the main thread takes each step back before the next, so the water after
// N steps is the same however slow or fast the thread runs, and the same as the
// layer stepped by hand with the same edits between the same steps. (These
// tests are the ones to run under a thread checker.) A pause holds the water
// and its picture; the thread ends when asked.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "fluid/fluid_thread.hpp"

using namespace std::chrono_literals;

namespace {

constexpr int kW = 12, kH = 10;

// The edits the main thread makes before step `i`: a floor at once, a source
// on step 3, pouring and removing now and then, the source off on step 40.
void EditsBefore(int i, const std::function<void(FluidThread::Edit)>& queue) {
    if (i == 0)
        queue([](FluidSimulator& s) {
            for (int x = 0; x < s.Width; ++x) s.GetCell(x, 0)->isSolid = true;
            for (int y = 1; y < 6; ++y) s.GetCell(0, y)->isSolid = s.GetCell(11, y)->isSolid = true;
        });
    if (i == 3) queue([](FluidSimulator& s) { s.GetCell(5, 8)->HasSource = true; });
    if (i % 4 == 1) queue([i](FluidSimulator& s) { s.AddFluid(1 + i % 10, 7); });
    if (i % 7 == 2) queue([i](FluidSimulator& s) { s.RemoveFluid(1 + i % 9, 1); });
    if (i == 40) queue([](FluidSimulator& s) { s.GetCell(5, 8)->HasSource = false; });
}

struct Water {
    std::vector<float> pressure, falling;
    std::vector<bool> asleep;
    bool operator==(const Water&) const = default;
};

Water Read(const FluidSimulator& s) {
    Water w;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            const FluidCell* c = s.GetCell(x, y);
            w.pressure.push_back(c->Pressure);
            w.falling.push_back(c->FallingPressure);
            w.asleep.push_back(c->Asleep);
        }
    return w;
}

// `steps` steps on the thread, the thread slowed by `threadDelay` per step and
// the main thread by `mainDelay` between hand-overs.
Water OnTheThread(int steps, std::chrono::milliseconds threadDelay,
                  std::chrono::milliseconds mainDelay, FluidSimulator::Picture* picture) {
    FluidThread job;
    job.Setup(kW, kH);
    job.SetBeforeStep([threadDelay] { std::this_thread::sleep_for(threadDelay); });
    for (int i = 0; i < steps; ++i) {
        EditsBefore(i, [&](FluidThread::Edit e) { job.Queue(std::move(e)); });
        job.Step();
        std::this_thread::sleep_for(mainDelay);
    }
    job.TakeBack();
    EXPECT_EQ(job.Steps(), steps);
    *picture = *job.Published();
    Water w;
    job.Inspect([&](const FluidSimulator& s) { w = Read(s); });
    return w;
}

}  // namespace

TEST(FluidThread, TheWaterAfterNStepsIsTheSameHoweverFastTheThreadRuns) {
    constexpr int kSteps = 60;
    // By hand, on this thread: the edits before each step, 0.1 s a step.
    FluidSimulator hand(FluidSimulator::FluidType::Water, 0, 0.1f, 1.0f, 8.0f, kW, kH);
    for (int i = 0; i < kSteps; ++i) {
        EditsBefore(i, [&](const FluidThread::Edit& e) { e(hand); });
        hand.Update(0.1f);
        hand.UpdateDrawInfo();
    }
    const Water expected = Read(hand);
    bool wet = false;
    for (int x = 1; x < 11; ++x) wet = wet || expected.pressure[x + kW] > 0.0f;
    ASSERT_TRUE(wet) << "the water came down to the floor";

    FluidSimulator::Picture slowPicture, busyPicture;
    const Water slow = OnTheThread(kSteps, 8ms, 0ms, &slowPicture);
    const Water busy = OnTheThread(kSteps, 0ms, 3ms, &busyPicture);
    EXPECT_TRUE(slow == expected) << "a thread slower than the main thread";
    EXPECT_TRUE(busy == expected) << "a main thread slower than the thread";
    EXPECT_EQ(slowPicture, *hand.Published());
    EXPECT_EQ(busyPicture, *hand.Published());
}

TEST(FluidThread, AStepHandedOverShowsAtTheNextHandOver) {
    FluidThread job;
    job.Setup(6, 6);
    EXPECT_TRUE(job.Published()->empty()) << "nothing is shown before a step came back";
    job.Queue([](FluidSimulator& s) { s.AddFluid(3, 4); });
    job.Step();
    // However long the step has been done, it is not shown before it is taken back.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(job.Steps(), 0);
    EXPECT_TRUE(job.Published()->empty());
    job.Step();
    EXPECT_EQ(job.Steps(), 1);
    ASSERT_EQ(job.Published()->size(), 36u);
    const DrawInfo& poured = (*job.Published())[4 * 6 + 3];
    EXPECT_TRUE(poured.falling);
    // Poured to 1 and unfed: 0.8 of it ran out in the step.
    EXPECT_NEAR(poured.fallingHeight, 0.2f, 1e-5f);
}

TEST(FluidThread, APauseHoldsTheWaterAndItsPicture) {
    FluidThread job;
    job.Setup(6, 6);
    job.Queue([](FluidSimulator& s) { s.GetCell(3, 4)->HasSource = true; });
    for (int i = 0; i < 4; ++i) job.Step();
    job.SetPaused(true);
    job.Step();  // takes back the step out; hands over none
    const auto picture = job.Published();
    const int steps = job.Steps();
    EXPECT_EQ(steps, 4);
    Water held;
    job.Inspect([&](const FluidSimulator& s) { held = Read(s); });
    job.Queue([](FluidSimulator& s) { s.AddFluid(1, 4); });
    for (int i = 0; i < 5; ++i) job.Step();
    EXPECT_EQ(job.Steps(), steps);
    EXPECT_EQ(job.Published(), picture) << "no picture republished while paused";
    job.Inspect([&](const FluidSimulator& s) {
        EXPECT_TRUE(Read(s) == held) << "no cell changed while paused";
    });
    job.SetPaused(false);
    job.Step();
    job.TakeBack();
    EXPECT_EQ(job.Steps(), steps + 1);
    job.Inspect([](const FluidSimulator& s) {
        EXPECT_NEAR(s.GetCell(1, 4)->FallingPressure, 0.2f, 1e-5f) << "the pour waited";
    });
    job.Exit();
    EXPECT_FALSE(job.Running());
}
