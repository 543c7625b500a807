/*
 * Evaluates curves at their keys, between them and outside them, and curves with too few keys to
 * form a segment. The expected values come from closed formulas, so a change in the interpolation
 * shows as a wrong number. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_curve.hpp"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, HermiteSegmentsHitKeysAndFollowTangents) {
    AnimationCurve flat = AnimationCurve::Default01();
    EXPECT_EQ(flat.Evaluate(0), 0.0f);
    EXPECT_EQ(flat.Evaluate(1), 1.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3

    AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 2 + 2 * t);

    // A cubic reproduced exactly by one segment with its own slopes: y = t^3.
    AnimationCurve cubic({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 3, 3)});
    // The slopes 0 and 3 are those of t^3 at 0 and 1.
    for (float t : {0.1f, 0.4f, 0.9f}) EXPECT_NEAR(cubic.Evaluate(t), t * t * t, 1e-6f);

    // An infinite tangent holds the left key's value up to the next key: 1 at 0.99, 5 at 1.0.
    AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, 0, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 2);
    struct Case {
        WrapMode mode;
        float t, expected;
    };
    // Over keys 0 to 2, Loop takes -0.5 to 1.5; PingPong has a period of 4, so 2.5 runs back to
    // 1.5.
    for (auto k : {Case{WrapMode::Clamp, 3, 2}, Case{WrapMode::Clamp, -1, 0},
                   Case{WrapMode::Loop, 2.5f, 0.5f}, Case{WrapMode::Loop, -0.5f, 1.5f},
                   Case{WrapMode::PingPong, 2.5f, 1.5f}, Case{WrapMode::PingPong, 4.5f, 0.5f},
                   Case{WrapMode::PingPong, -0.5f, 0.5f}}) {
        c.preWrapMode = c.postWrapMode = k.mode;
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << static_cast<int>(k.mode) << " " << k.t;
    }
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve one({Keyframe(0.5f, 7)});
    EXPECT_EQ(one.Evaluate(-3), 7.0f);
    AnimationCurve sorted;
    sorted.AddKey(Keyframe(1, 1));
    // The return value is the index the key lands at after sorting by time.
    EXPECT_EQ(sorted.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(sorted.keys().front().time, 0.0f);
    EXPECT_EQ(sorted.Evaluate(NAN), 0.0f);
}
