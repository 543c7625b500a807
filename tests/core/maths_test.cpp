/*
 * Checks the table-based trigonometry, the random sphere points, the plane geometry and the hex
 * and rounding helpers. Sines and cosines are read from tables that must be filled first, which
 * the fixture does before each of its tests. An angle is wrapped into one turn and turned into an
 * index, so most of the care goes into inputs that could land outside the table. Sphere points are
 * walked with a cursor that belongs to the current engine, so those tests open a scope.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/framework_errors.hpp"
#include "core/maths/math.hpp"
#include "core/maths/tools.hpp"
#include "engine/engine.hpp"

namespace {
constexpr float kPi = 3.14159265f;
class MathTables : public ::testing::Test {
  protected:
    void SetUp() override { Math::SetupLookupTables(); }
};
}  // namespace

TEST_F(MathTables, SinesCosinesAndCirclePoints) {
    EXPECT_EQ(Math::Sin(0.0f), 0.0f);
    EXPECT_EQ(Math::Cos(0.0f), 1.0f);
    EXPECT_EQ(Math::Index(-kPi / 2), Math::Index(3 * kPi / 2));
    EXPECT_EQ(Math::Sin(Math::PI2 + 1.0f), Math::Sin(1.0f));
    EXPECT_NEAR(Math::Sin(kPi / 2), 1.0f, 1e-4f);
    // The two start from different axes: angle 0 is straight up in the 2D version and along x in
    // the 3D one.
    EXPECT_EQ(Math::Point2OnCircle(0.0f, 2.0f), engine::Vector2(0.0f, 2.0f));
    EXPECT_EQ(Math::Point3OnCircle(0.0f, 2.0f), engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Math::PI2, 6.2831855f);
}

// Floats near 6.28 are about 4.8e-7 apart, so -1e-8 plus a whole turn rounds to exactly the turn.
// NaN and infinity have no place on the circle but must still give an index that can be read.
TEST_F(MathTables, AngleJustBelowAFullTurnStaysInsideTheTable) {
    // The wrapped value rounds up to a whole turn: index 1000 would be past the end.
    for (float a :
         {std::nextafter(Math::PI2, 0.0f), -1e-8f, -std::numeric_limits<float>::denorm_min(),
          std::nanf(""), std::numeric_limits<float>::infinity()}) {
        int i = Math::Index(a);
        EXPECT_GE(i, 0) << a;
        EXPECT_LT(i, Math::lookupResolution) << a;
        EXPECT_NO_FATAL_FAILURE(Math::Sin(a));
    }
    EXPECT_EQ(Math::Index(-1e-8f), 0);  // wraps to a whole turn, which is angle 0
}

TEST_F(MathTables, SphereCursorIsSharedAndWraps) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    // PointIndex returns a reference, so the test can place the cursor. Points on and inside the
    // sphere advance the same one, and after 999 it starts again at 0.
    Math::PointIndex() = 0;
    Math::GetRandomPointOnSphere();
    EXPECT_EQ(Math::PointIndex(), 1);
    Math::GetRandomPointInsideSphere();
    EXPECT_EQ(Math::PointIndex(), 2);
    Math::PointIndex() = 999;
    auto p = Math::GetRandomPointOnSphere();
    EXPECT_EQ(Math::PointIndex(), 0);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
}

// Two peers in one process walk the tables each with a cursor of its own: one
// peer's draws never move the other's.
TEST_F(MathTables, EachEngineWalksTheSphereTablesWithItsOwnCursor) {
    engine::Engine a, b;
    engine::Vector3 first;
    {
        // Moves the first engine's cursor by three and closes its scope before the other engine's
        // opens. The second still starts at 0 and gets the same first point, so the tables are
        // shared and only the cursor is not.
        engine::Engine::Scope scope(a);
        first = Math::GetRandomPointOnSphere();
        Math::GetRandomPointOnSphere();
        Math::GetRandomPointOnSphere();
    }
    engine::Engine::Scope scope(b);
    EXPECT_EQ(Math::PointIndex(), 0);
    EXPECT_EQ(Math::GetRandomPointOnSphere(), first);
}

TEST(MathGeometry, NearestPointAndProgress) {
    engine::Vector2 s{0, 0}, e{10, 0};
    // With the last argument true the result is held between the ends; without it, x = 15 stays at
    // 15 on the longer line. A line of no length divides zero by zero, and clamping does not hide
    // the NaN.
    EXPECT_EQ(Math::NearestPointOnLine(s, e, {-5, 3}, true), s);
    EXPECT_EQ(Math::NearestPointOnLine(s, e, {15, 3}, true), e);
    EXPECT_EQ(Math::NearestPointOnLine(s, e, {15, 3}, false), engine::Vector2(15, 0));
    EXPECT_EQ(Math::ProgressOfPointAlongLine(s, e, {5, 9}), 0.5f);
    EXPECT_TRUE(std::isnan(Math::NearestPointOnLine(s, s, {1, 1}, true).x));
    EXPECT_NEAR(Math::GetAngle(engine::Vector3(0, 1, 5)), kPi / 2, 1e-6f);
}

TEST(MathGeometry, SegmentAgainstBox) {
    engine::Rect box(0, 0, 10, 10);
    struct Case {
        engine::Vector2 a, b;
        bool hit;
        engine::Vector2 point, normal;
    };
    // The normal points out of the face that was crossed. A segment starting inside counts as a
    // hit at its own start with a zero normal, but one of zero length never hits, even inside the
    // box. A miss leaves both outputs at zero.
    for (auto c : {Case{{-5, 5}, {5, 5}, true, {0, 5}, {-1, 0}},  // crosses the left face
                   Case{{5, 15}, {5, 5}, true, {5, 10}, {0, 1}},  // the top face from above
                   Case{{2, 2}, {3, 3}, true, {2, 2}, {0, 0}},    // wholly inside
                   Case{{-5, 15}, {-1, 20}, false, {}, {}},       // beside
                   Case{{4, 4}, {4, 4}, false, {}, {}}}) {        // zero length
        engine::Vector2 point, normal;
        EXPECT_EQ(Math::LineSegmentAabbIntersect(box, c.a, c.b, point, normal), c.hit);
        EXPECT_EQ(point, c.point);
        EXPECT_EQ(normal, c.normal);
    }
}

TEST(Tools, HexTextsAndRounding) {
    EXPECT_EQ(Tools::HexStringToInt("ff"), 255);
    EXPECT_EQ(Tools::HexStringToInt("1G"), -1);
    EXPECT_EQ(Tools::HexStringToInt(""), 0);
    // The low eight digits are all ones, which as a signed int is -1, the same value that a bad
    // digit gives.
    EXPECT_EQ(Tools::HexStringToInt("1FFFFFFFF"), -1 + 0);  // only the last eight digits count
    EXPECT_EQ(Tools::HexToRGB("FF8000"), engine::Color(1, 128 / 255.0f, 0, 1));
    // Alpha is dropped on the way to hex and comes back as 1, so the pair does not round-trip a
    // translucent colour.
    EXPECT_EQ(Tools::RGBToHex({1, 1, 1, 0.3f}), "#FFFFFF");
    EXPECT_EQ(Tools::RGBToHex({0, 0, 0, 1}), "#000000");
    EXPECT_THROW(Tools::HexToRGB("FF80"), Corvane::IndexOutOfRangeError);
    // Rounds to tenths, with a half going to the even digit: 2.5 tenths become 2 and 4.5 become 4,
    // while 12.6 become 13.
    EXPECT_EQ(Useful::Round(0.25f), 0.2f);
    EXPECT_EQ(Useful::Round(1.26f), 1.3f);
    EXPECT_EQ(Useful::Round(0.45), 0.4f);
    EXPECT_TRUE(Tools::FastAbsWithinRange(-2.0f, 2.0f));
    EXPECT_FALSE(Tools::FastAbsWithinRange(2.5f, 2.0f));
    EXPECT_FLOAT_EQ(Useful::Sin01(kPi / 2), 1.0f);
}
