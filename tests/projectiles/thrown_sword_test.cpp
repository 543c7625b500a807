// The thrown sword: 0.2 s of level flight at 270 (54 units), then a drop with
// gravity 600; a unit in its path is cut every 0.034 s while it flies level and
// never once it drops; it outlives every life time and end of other shots; a
// flying sword cannot be taken back, a lying one goes back to its thrower.

#include <gtest/gtest.h>

#include "projectiles/thrown_sword.hpp"
#include "thrown_fixture.hpp"

namespace {

class ThrownSword : public thrown_test::ThrownLevel {
  protected:
    std::string kind = Kind<HaldornSword>(5, 1000.0f, 10.0f);
};

TEST_F(ThrownSword, ItFliesFiftyFourUnitsLevelThenFallsWithSixHundred) {
    engine::Ref<HaldornSword> s = Shoot<HaldornSword>(kind, 40.0f, 48.0f, 270.0f, 0.0f, 0);
    ASSERT_TRUE(s);
    EXPECT_LT(s->rotationSpeed, 0.0f) << "thrown right, it spins the other way";
    float levelUntil = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        if (!s->dropping) levelUntil = s->x;
        if (!s->dropping) {
            EXPECT_FLOAT_EQ(s->yI, 0.0f);
        }
    }
    EXPECT_NEAR(levelUntil - 40.0f, 54.0f, 2.0f);
    ASSERT_TRUE(s->dropping);
    const float yI = s->yI;
    Frames(5);
    EXPECT_NEAR(s->yI - yI, -600.0f * 0.1f, 0.01f);
}

TEST_F(ThrownSword, AUnitInItsPathIsCutWhileItFliesLevelOnly) {
    auto& soldier = Unit(58.0f, -1, 500);
    Frames(1);
    OpenToHarm(soldier, 500);
    engine::Ref<HaldornSword> s = Shoot<HaldornSword>(kind, 50.0f, 24.0f, 30.0f, 0.0f, 0);
    int cuts = 0, last = soldier.health;
    for (int i = 0; i < 30 && s && !s->dropping; ++i) {
        Frames(1);
        if (soldier.health < last) cuts += (last - soldier.health) / 5;
        last = soldier.health;
        soldier.SetInvulnerable(false);
        soldier.SetInvulnerableTime(0.0f);
    }
    ASSERT_TRUE(s && s->dropping);
    // 0.2 s, a cut every 0.034 s and the step it takes to see the delay out.
    EXPECT_GE(cuts, 4);
    EXPECT_LE(cuts, 6);
    const int afterFlight = soldier.health;
    Frames(30);
    EXPECT_EQ(soldier.health, afterFlight);
}

TEST_F(ThrownSword, ItOutlivesEveryEndAndOnlyItsThrowerTakesItBack) {
    auto& thrower = Unit(200.0f, 0);
    Frames(1);
    engine::Ref<HaldornSword> s =
        Shoot<HaldornSword>(kind, 60.0f, 30.0f, 150.0f, 0.0f, 0, &thrower);
    s->Death();
    s->RunLife();
    Frames(2);
    ASSERT_TRUE(s);
    // It lands short of its thrower and lies there.
    for (int i = 0; i < 120 && s && !(s->stuck || s->isPhysicsControlled); ++i) Frames(1);
    ASSERT_TRUE(s);
    Frames(60);
    ASSERT_TRUE(s);
    EXPECT_EQ(seen.Count("sword_return"), 0);
    thrower.SetXY(s->x, 8.0f);
    thrower.transform().SetPosition({s->x, 8.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(s);
    EXPECT_EQ(seen.Count("sword_return"), 1);
}

TEST_F(ThrownSword, AFlyingSwordCannotBeTakenBack) {
    auto& thrower = Unit(60.0f, 0);
    Frames(1);
    engine::Ref<HaldornSword> s = Shoot<HaldornSword>(kind, 60.0f, 26.0f, 20.0f, 0.0f, 0, &thrower);
    Frames(3);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->stuck || s->isPhysicsControlled);
    EXPECT_EQ(seen.Count("sword_return"), 0);
}

}  // namespace
