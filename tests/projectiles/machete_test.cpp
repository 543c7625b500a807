// The machete: it carries three soldiers and passes a fourth until one comes
// off; a soldier held 13 units off its line comes off with 8 damage; a heavy
// unit stops it and what it carries is let go; a super machete crossing 40
// units leaves three afterimages; the falling knife drops at 1400 a second².

#include <gtest/gtest.h>

#include "projectiles/machete.hpp"
#include "thrown_fixture.hpp"

namespace {

class HeavyBrute : public TestMarvadiAnim {
    KAVOX_COMPONENT(HeavyBrute, TestMarvadiAnim)

  public:
    bool IsHeavy() override { return true; }
};
KAVOX_REGISTER(HeavyBrute) {}

class Machete : public thrown_test::ThrownLevel {
  protected:
    std::string kind = Kind<JeskanMachete>(1, 2.0f, 8.0f);
    int Carried(JeskanMachete& m) {
        int n = 0;
        for (const auto& r : m.hitUnits) n += r ? 1 : 0;
        return n;
    }
};

TEST_F(Machete, ItCarriesThreeAndPassesTheFourth) {
    std::vector<TestMarvadiAnim*> row;
    for (float x : {90.0f, 100.0f, 110.0f, 120.0f}) row.push_back(&Unit(x, -1, 50));
    Frames(1);
    for (auto* u : row) OpenToHarm(*u, 50);
    engine::Ref<JeskanMachete> m = Shoot<JeskanMachete>(kind, 80.0f, 16.0f, 200.0f, 0.0f, 0);
    ASSERT_TRUE(m);
    bool passed = false;
    for (int i = 0; i < 20 && m; ++i) {
        Frames(1);
        if (m && m->x > row[3]->x + 6.0f && m->penetrationsCount == 3) passed = true;
    }
    ASSERT_TRUE(m);
    EXPECT_EQ(m->penetrationsCount, 3);
    EXPECT_EQ(Carried(*m), 3);
    EXPECT_TRUE(passed);
    EXPECT_FALSE(row[3]->impaledByTransform);
    // One comes off: the count falls and the blade may take another.
    ::Unit* first = m->hitUnits.front().get();
    first->SetXY(m->x + 40.0f, first->y);
    m->CheckUnimpaleUnits();
    EXPECT_EQ(m->penetrationsCount, 2);
}

TEST_F(Machete, ASoldierHeldOffItsLineComesOffWithEightDamage) {
    auto& soldier = Unit(100.0f, -1, 50);
    Frames(1);
    OpenToHarm(soldier, 50);
    engine::Ref<JeskanMachete> m = Shoot<JeskanMachete>(kind, 90.0f, 16.0f, 200.0f, 0.0f, 0);
    for (int i = 0; i < 10 && m && m->penetrationsCount == 0; ++i) Frames(1);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->penetrationsCount, 1);
    const int before = soldier.health;
    // Held back 13 units off the line by a wall.
    soldier.SetXY(m->x + 3.0f + 13.0f, soldier.y);
    m->CheckUnimpaleUnits();
    EXPECT_EQ(m->penetrationsCount, 0);
    EXPECT_EQ(before - soldier.health, 8);
    EXPECT_FALSE(soldier.impaledByTransform);
}

TEST_F(Machete, AHeavyUnitStopsItAndWhatItCarriesIsLetGo) {
    auto& soldier = Unit(100.0f, -1, 50);
    auto& go = engine_.CreateObject("heavy");
    go.transform().SetPosition({130.0f, 8.0f, 0.0f});
    auto& heavy = go.AddComponent<HeavyBrute>();
    heavy.SetPlayerNum(-1);
    heavy.SetXY(130.0f, 8.0f);
    Frames(1);
    OpenToHarm(soldier, 50);
    OpenToHarm(heavy, 50);
    engine::Ref<JeskanMachete> m = Shoot<JeskanMachete>(kind, 90.0f, 16.0f, 200.0f, 0.0f, 0);
    for (int i = 0; i < 30 && m; ++i) Frames(1);
    EXPECT_FALSE(m);
    EXPECT_LT(heavy.health, 50);
    EXPECT_FALSE(soldier.impaledByTransform);
}

TEST_F(Machete, ASuperMacheteLeavesAnAfterimagePastEveryTwelveUnits) {
    engine::Ref<JeskanMachete> m = Shoot<JeskanMachete>(kind, 60.0f, 40.0f, 400.0f, 0.0f, 0);
    m->superMachete = true;
    Frames(1, 0.0f);  // its start step: the trail begins where it is
    const float x0 = m->transform().position().x;
    while (m && m->transform().position().x - x0 < 40.0f) Frames(1, 0.01f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->afterimages, 3);
}

TEST_F(Machete, AFallingKnifeDropsAtFourteenHundred) {
    std::string knife = Kind<FalvorenSpecialKnife>(1, 2.0f, 6.0f);
    engine::Ref<FalvorenSpecialKnife> k =
        Shoot<FalvorenSpecialKnife>(knife, 60.0f, 60.0f, 200.0f, 0.0f, 0);
    Frames(5, 0.02f);
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->yI, -140.0f, 0.01f);
    // The point follows the arc: pointing down and ahead.
    const float angle = k->transform().eulerAngles().z;
    EXPECT_GT(std::abs(angle > 180.0f ? angle - 360.0f : angle), 10.0f);
}

}  // namespace
