#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/rect.hpp"

using engine::Mathf;

namespace {

struct Case1 {
    float in;
    float out;
};

TEST(Mathf, RoundTakesHalvesToEven) {
    const Case1 cases[] = {{0.5f, 0.0f},    {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},
                           {-0.5f, -0.0f},  {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4999f, 2.0f},
                           {2.5001f, 3.0f}, {-3.7f, -4.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
}

TEST(Mathf, SignOfZeroIsPlusOne) {
    const Case1 cases[] = {
        {0.0f, 1.0f}, {-0.0f, 1.0f}, {3.0f, 1.0f}, {-1e-30f, -1.0f}, {-7.0f, -1.0f}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::Sign(c.in), c.out) << c.in;
}

TEST(Mathf, LerpClampsAndUnclampedDoesNot) {
    struct C {
        float a, b, t, lerp, unclamped;
    };
    const C cases[] = {{0, 10, 0.5f, 5, 5},
                       {0, 10, -1, 0, -10},
                       {0, 10, 2, 10, 20},
                       {10, 0, 0.25f, 7.5f, 7.5f},
                       {-4, 4, 1, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    struct C {
        float current, target, maxDelta, out;
    };
    const C cases[] = {{0, 10, 3, 3},  {0, 10, 12, 10}, {10, 0, 3, 7}, {5, 5, 1, 5},
                       {0, -2, 2, -2}, {0, 1, -1, -1}};  // a negative step moves away
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.out)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(Mathf, RepeatPingPongAndDeltaAngle) {
    struct C {
        float t, length, repeat, pingPong;
    };
    const C cases[] = {{0, 3, 0, 0}, {1, 3, 1, 1},          {3, 3, 0, 3},  {4, 3, 1, 2},
                       {6, 3, 0, 0}, {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1}, {-4, 3, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(720, -90), -90);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
    float v = 0.0f, x = 0.0f;
    float prev = x;
    for (int i = 0; i < 120; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    // The speed limit holds.
    v = 0.0f;
    x = Mathf::SmoothDamp(0.0f, 1000.0f, v, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(x, 0.5f + 1e-4f);
    // The running engine's frame time is used when none is given.
    engine::Engine e;
    e.Step();
    engine::Engine::Scope scope(e);
    float v1 = 0.0f, v2 = 0.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0, 1, v1, 0.5f),
                    Mathf::SmoothDamp(0, 1, v2, 0.5f, Mathf::Infinity, e.time().deltaTime));
}

TEST(RectAndBounds, EdgesCountForContainsButTouchingIsNoOverlap) {
    engine::Rect r(0, 0, 16, 16);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({16, 16}));
    EXPECT_FALSE(r.Contains({16.01f, 8}));
    EXPECT_FALSE(r.Overlaps(engine::Rect(16, 0, 16, 16)));
    EXPECT_TRUE(r.Overlaps(engine::Rect(15.9f, 0, 16, 16)));

    engine::Bounds b({0, 0, 0}, {16, 16, 16});
    EXPECT_EQ(b.min(), engine::Vector3(-8, -8, -8));
    EXPECT_TRUE(b.Contains({8, 8, 8}));
    EXPECT_FALSE(b.Intersects(engine::Bounds({16, 0, 0}, {16, 16, 16})));
    EXPECT_TRUE(b.Intersects(engine::Bounds({15, 0, 0}, {16, 16, 16})));
    b.Encapsulate(engine::Vector3{20, 0, 0});
    EXPECT_EQ(b.max().x, 20.0f);
    EXPECT_EQ(b.ClosestPoint({30, 2, -20}), engine::Vector3(20, 2, -8));
}

}  // namespace
