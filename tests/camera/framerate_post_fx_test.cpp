// The frame-rate gate turns the post-effects off on a slow machine, and not for
// one slow frame on a fast one.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "persistence/view_options_source.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/framerate_post_fx.hpp"
#include "presentation/camera/view_options.hpp"

namespace {

int g_stored = -1;

struct GateFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::GameObject& pretty = engine.CreateObject("Pretty stars");
    engine::GameObject& ugly = engine.CreateObject("Plain stars");
    FrameratePostFX* gate = nullptr;

    void SetUp() override {
        g_stored = -1;
        ViewOptions::SetPostFXStore([](std::int32_t level) { g_stored = level; });
        gate = &engine.CreateObject("Gate").AddComponent<FrameratePostFX>();
        gate->MinFramesPerSecond = 20.0f;
        gate->PrettyStarfieldObjects.emplace_back(&pretty);
        gate->UglyStarfieldObjects.emplace_back(&ugly);
    }
    void TearDown() override { view_options_source::Install(); }
    void Run(float seconds, float frame) {
        for (float t = 0; t < seconds; t += frame) engine.Step(frame);
    }
};

TEST_F(GateFixture, ASlowMachineLosesItsPostEffects) {
    Run(3.0f, 1.0f / 15.0f);  // 15 frames a second, fewer than 2 x 20 in 2 s
    EXPECT_EQ(g_stored, 0);
    EXPECT_FALSE(pretty.activeSelf());
    EXPECT_TRUE(ugly.activeSelf());
    EXPECT_FALSE(gate->enabled());
}

TEST_F(GateFixture, OneSlowFrameOnAFastMachineKeepsThem) {
    engine.Step(1.0f / 60.0f);
    engine.Step(3.0f);  // the level's load
    Run(3.0f, 1.0f / 60.0f);
    EXPECT_EQ(g_stored, -1);
    EXPECT_TRUE(pretty.activeSelf());
    EXPECT_FALSE(ugly.activeSelf());
    EXPECT_FALSE(gate->enabled());
}

}  // namespace
