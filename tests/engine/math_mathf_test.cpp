/*
 * Checks the scalar helpers of Mathf and the edge rules of Rect and Bounds, mostly by running
 * tables of inputs against expected results.
 */
#include <gtest/gtest.h>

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
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2. EXPECT_EQ treats -0 and 0 as
    // equal, so the sign of a zero result is not checked.
    const Case1 cases[] = {{0.5f, 0.0f},    {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},
                           {-0.5f, -0.0f},  {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4999f, 2.0f},
                           {2.5001f, 3.0f}, {-3.7f, -4.0f}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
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
    // With t at 2, Lerp stops at the end value 10 while the unclamped form runs on to 20.
    const C cases[] = {{0, 10, 0.5f, 5, 5},
                       {0, 10, -1, 0, -10},
                       {0, 10, 2, 10, 20},
                       {10, 0, 0.25f, 7.5f, 7.5f},
                       {-4, 4, 1, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    struct C {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into the length even below zero: -1 over 3 gives 2. PingPong has a period of
    // twice the length, so -4 is the same as 2 in a cycle of 6.
    const C cases[] = {{0, 3, 0, 0}, {1, 3, 1, 1},          {3, 3, 0, 3},  {4, 3, 1, 2},
                       {6, 3, 0, 0}, {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1}, {-4, 3, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
}

TEST(RectAndBounds, EdgesCountForContainsButTouchingIsNoOverlap) {
    engine::Rect r(0, 0, 16, 16);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({16, 16}));
    EXPECT_FALSE(r.Contains({16.01f, 8}));
    // The two rectangles share only the line x = 16; starting at 15.9 gives them a strip in
    // common.
    EXPECT_FALSE(r.Overlaps(engine::Rect(16, 0, 16, 16)));
    EXPECT_TRUE(r.Overlaps(engine::Rect(15.9f, 0, 16, 16)));

    // The arguments are centre and full size, so a size of 16 reaches 8 to each side.
    engine::Bounds b({0, 0, 0}, {16, 16, 16});
    EXPECT_EQ(b.min(), engine::Vector3(-8, -8, -8));
    EXPECT_TRUE(b.Contains({8, 8, 8}));
}

}  // namespace
