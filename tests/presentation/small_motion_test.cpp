// Small behaviours of decoration: a wheel rolls with its motion, a bob hops and
// rests, a blinking light alternates its two alphas, and a figure that turns
// toward the players does nothing while no camera sees it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/motion/small_motion.hpp"

namespace {

struct MotionFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

// The turn about z in degrees, in (-180, 180].
float TurnZ(const engine::Transform& t) {
    float z = t.localEulerAngles().z;
    while (z > 180.0f) z -= 360.0f;
    while (z <= -180.0f) z += 360.0f;
    return z;
}

TEST_F(MotionFixture, AWheelTurnsFourDegreesAUnitAgainstItsMotion) {
    for (const float m : {1.0f, -1.0f}) {
        SCOPED_TRACE(m);
        auto& go = engine.CreateObject("Wheel");
        auto& wheel = go.AddComponent<Wheel>();
        wheel.rotationM = m;
        engine.Step();
        go.transform().SetPosition({5, 0, 0});
        engine.Step();
        EXPECT_NEAR(TurnZ(go.transform()), -20.0f * m, 0.01f);
    }
}

TEST_F(MotionFixture, ABobHopsThreeUnitsForATenthOfPiSecondsAndRests) {
    auto& go = engine.CreateObject("Bob");
    go.AddComponent<Bob>();
    float highest = 0.0f;
    int restingFrames = 0;
    // One cycle: six tenths of pi seconds, about 113 frames.
    for (int f = 0; f < 113; ++f) {
        engine.Step();
        const float y = go.transform().localPosition().y;
        highest = std::max(highest, y);
        if (std::abs(y) < 1e-4f) ++restingFrames;
    }
    EXPECT_NEAR(highest, 3.0f, 0.02f);
    // The hop takes about 19 frames of the cycle; the rest is still.
    EXPECT_GE(restingFrames, 90);
    EXPECT_LE(restingFrames, 96);
}

TEST_F(MotionFixture, ABlinkingLightAlternatesItsAlphasTenTimesASecond) {
    auto& go = engine.CreateObject("Glow");
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    auto& flicker = go.AddComponent<AlphaFlicker>();
    flicker.newFlicker = false;
    // It starts at a random point of its count, up to a second ahead, and
    // blinks once a frame until it has caught up.
    engine.StepFrames(70);
    int changes = 0;
    float last = sprite.color().a;
    const double start = engine::Time::time();
    for (int f = 0; f < 60; ++f) {
        engine.Step();
        const float a = sprite.color().a;
        if (a != last) {
            EXPECT_TRUE(std::abs(a - 0.05f) < 1e-6f || std::abs(a - 0.5f) < 1e-6f) << a;
            ++changes;
        }
        last = a;
    }
    // One change every 0.1 s of game time.
    const double expected = (engine::Time::time() - start) / 0.1;
    EXPECT_NEAR(changes, expected, 1.01);
}

TEST_F(MotionFixture, WithoutACameraNothingCountsAsOnScreen) {
    EXPECT_FALSE(small_motion::OnScreen({0, 0, 0}, 28, 28));
    // So a figure that faces the players keeps its facing.
    auto& go = engine.CreateObject("Figure");
    go.AddComponent<LookAtPLayerFlipX>();
    go.transform().SetLocalScale({-1, 1, 1});
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, -1.0f);
    EXPECT_LT(go.GetComponent<LookAtPLayerFlipX>()->checkCounter, 0.4f);
}

}  // namespace
