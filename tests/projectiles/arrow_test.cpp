// The arrow: a quarter of a second level, then slowing by 100 a second towards
// a fifth of its launch speed (forwards on screen, whichever way it flies) and
// falling with 500; its unit pass hits every unit in its box but its firer.

#include <gtest/gtest.h>

#include "projectiles/arrow.hpp"
#include "thrown_fixture.hpp"

namespace {

class ArrowFlight : public thrown_test::ThrownLevel {
  protected:
    std::string kind = Kind<Arrow>(4, 2.0f, 6.0f);
};

TEST_F(ArrowFlight, LevelForAQuarterSecondThenSlowingAndFalling) {
    struct Case {
        float xI;
        float after12, after20;  // horizontal speed after 0.24 s and 0.40 s
    };
    // Seven frames of 0.02 s past the quarter second: 7 x 2 of slowing, 7 x 10
    // of falling; the left-flying arrow slows towards +80 as well.
    for (const Case c : {Case{400.0f, 400.0f, 386.0f}, Case{-400.0f, -400.0f, -386.0f}}) {
        SCOPED_TRACE(c.xI);
        const float x0 = c.xI > 0.0f ? 40.0f : 440.0f;
        engine::Ref<Arrow> arrow = Shoot<Arrow>(kind, x0, 40.0f, c.xI, 0.0f, 0);
        ASSERT_TRUE(arrow);
        Frames(12);
        EXPECT_FLOAT_EQ(arrow->xI, c.after12);
        EXPECT_FLOAT_EQ(arrow->yI, 0.0f);
        Frames(8);
        ASSERT_TRUE(arrow);
        EXPECT_NEAR(arrow->xI, c.after20, 0.01f);
        EXPECT_NEAR(arrow->yI, -70.0f, 0.01f);
        engine::Destroy(arrow->gameObject());
        Frames(1);
    }
}

TEST_F(ArrowFlight, ItHitsBothUnitsInItsBoxButNeverItsFirer) {
    auto& firer = Unit(100.0f, 0);
    auto& near = Unit(140.0f, -1);
    auto& beside = Unit(142.0f, -1);
    Frames(1);
    for (auto* u : {&firer, &near, &beside}) OpenToHarm(*u, 20);
    engine::Ref<Arrow> arrow = Shoot<Arrow>(kind, 100.0f, 16.0f, 400.0f, 0.0f, 0, &firer);
    for (int f = 0; f < 20 && arrow; ++f) Frames(1);
    EXPECT_FALSE(arrow);
    EXPECT_EQ(firer.health, 20);
    EXPECT_LT(near.health, 20);
    EXPECT_LT(beside.health, 20);
}

}  // namespace
