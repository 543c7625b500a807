// The fluid's own thread: the main thread's edits land between steps (this
// test is the one to run under a thread checker), a pause holds the water and
// its picture, and the thread ends when asked.

#include <gtest/gtest.h>

#include <chrono>

#include "fluid/fluid_thread.hpp"

using namespace std::chrono_literals;

TEST(FluidThread, EditsFromTheMainThreadLandBetweenStepsWhileItRuns) {
    FluidThread job;
    job.Setup(12, 10);
    ASSERT_TRUE(job.Running());
    job.Queue([](FluidSimulator& s) {
        for (int x = 0; x < s.Width; ++x) s.GetCell(x, 0)->isSolid = true;
    });
    // Pour and remove over and over while the thread steps.
    for (int i = 0; i < 200; ++i) {
        job.Queue([i](FluidSimulator& s) {
            s.AddFluid(1 + i % 10, 8);
            if (i % 7 == 0) s.RemoveFluid(1 + i % 10, 1);
        });
        if (i % 50 == 0) (void)job.Published();
    }
    job.Queue([](FluidSimulator& s) { s.GetCell(5, 8)->HasSource = true; });
    ASSERT_TRUE(job.WaitForSteps(job.Steps() + 20, 10s));
    bool wet = false;
    job.Inspect([&](const FluidSimulator& s) {
        for (int x = 1; x < 11; ++x) wet = wet || s.GetCell(x, 1)->Pressure > 0.0f;
    });
    EXPECT_TRUE(wet) << "the water came down to the floor";
    const auto picture = job.Published();
    bool shown = false;
    for (const DrawInfo& d : *picture) shown = shown || d.still || d.falling;
    EXPECT_TRUE(shown);
    job.Exit();
    EXPECT_FALSE(job.Running());
}

TEST(FluidThread, APauseHoldsTheWaterAndItsPicture) {
    FluidThread job;
    job.Setup(6, 6);
    job.Queue([](FluidSimulator& s) { s.GetCell(3, 4)->HasSource = true; });
    ASSERT_TRUE(job.WaitForSteps(3, 10s));
    job.SetPaused(true);
    // The step under way when the pause came ends; from then on nothing runs.
    const int held = job.Steps() + 1;
    job.WaitForSteps(held, 1s);
    const auto picture = job.Published();
    const int steps = job.Steps();
    job.Queue([](FluidSimulator& s) { s.AddFluid(1, 4); });
    EXPECT_FALSE(job.WaitForSteps(steps + 1, 400ms));
    EXPECT_EQ(job.Published(), picture) << "no picture republished while paused";
    job.SetPaused(false);
    EXPECT_TRUE(job.WaitForSteps(steps + 2, 10s));
}
