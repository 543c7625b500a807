/*
 * Checks rotations by where they send a vector and by the angle between them, not by their
 * components, since a quaternion and its negative stand for the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.hpp"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each axis within a tolerance, because the sines and cosines behind a rotation are not
// exact in floats.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quaternion, RotationAboutZTurnsCounterClockwise) {
    struct C {
        float degrees;
        Vector3 right;
    };
    const C cases[] = {
        {90, {0, 1, 0}}, {180, {-1, 0, 0}}, {-90, {0, -1, 0}}, {45, {0.70710678f, 0.70710678f, 0}}};
    for (const auto& c : cases) {
        ExpectNear(Quaternion::AngleAxis(c.degrees, Vector3::forward()) * Vector3::right(),
                   c.right);
        ExpectNear(Quaternion::Euler(0, 0, c.degrees) * Vector3::right(), c.right);
    }
    // Euler angles are read back as positive degrees, so -90 returns as 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
}

TEST(Quaternion, SlerpAndRotateTowards) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 0, 90);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::right(), {0.70710678f, 0.70710678f, 0});
    ExpectNear(Quaternion::Slerp(a, b, 2.0f) * Vector3::right(), {0, 1, 0});  // clamped
    // Twice the 90 degree turn is 180 degrees, which sends right to left.
    ExpectNear(Quaternion::SlerpUnclamped(a, b, 2.0f) * Vector3::right(), {-1, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Slerp goes the short way even when the signs of the two differ.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectNear(Quaternion::Slerp(a, negB, 0.5f) * Vector3::right(), {0.70710678f, 0.70710678f, 0});

    struct C {
        float maxDegrees, expectAngleFromStart;
    };
    // The limit is a maximum: 30 stops on the way, while 200 ends at the target, 90 degrees off,
    // without passing it.
    const C cases[] = {{30, 30}, {90, 90}, {200, 90}, {0, 0}};
    for (const auto& c : cases) {
        Quaternion r = Quaternion::RotateTowards(a, b, c.maxDegrees);
        EXPECT_NEAR(Quaternion::Angle(a, r), c.expectAngleFromStart, 1e-2f) << c.maxDegrees;
    }
}

}  // namespace
