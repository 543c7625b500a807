// The impaling bolt: it skewers the first light soldier, carries him for at
// most 0.166 s more and then lets him go with its damage and a push; it
// carries one at a time; a heavy unit takes double damage and stops it; and
// however the bolt ends, its victim is let go.

#include <gtest/gtest.h>

#include "bullets_fixture.hpp"
#include "projectiles/bullets/impaling_bullet.hpp"

namespace {

using bullets_test::BulletLevel;

// A soldier who counts as heavy.
class HeavySoldier : public TestMarvadiAnim {
    KAVOX_COMPONENT(HeavySoldier, TestMarvadiAnim)

  public:
    bool IsHeavy() override { return true; }
};
KAVOX_REGISTER(HeavySoldier) {}

class ImpalingBolt : public BulletLevel {
  protected:
    std::string kind = Kind<BulletAndrevo2>(6, 1.0f);
};

TEST_F(ImpalingBolt, ItCarriesOneSoldierAtMostASixthOfASecond) {
    auto& first = Unit(100.0f, -1);
    auto& second = Unit(112.0f, -1);
    Frames(1);
    OpenToHarm(first, 20);
    OpenToHarm(second, 20);
    engine::Ref<BulletAndrevo2> bolt = Shoot<BulletAndrevo2>(kind, 80.0f, 16.0f, 300.0f, 0.0f, 0);
    ASSERT_TRUE(bolt);
    int frames = 0;
    bool carried = false;
    while (bolt && frames < 60) {
        Frames(1);
        ++frames;
        if (bolt && bolt->hitUnits.Size() == 1) {
            carried = true;
            EXPECT_LE(bolt->life, 0.166f + 1e-4f);
            EXPECT_TRUE(bolt->hitUnits.Contains(&first));
        }
    }
    EXPECT_TRUE(carried);
    EXPECT_FALSE(bolt);
    // Skewered at about x 97 (its first frame reaches 85, then 90 ...), let go
    // a sixth of a second on: well within 20 frames.
    EXPECT_LE(frames, 20);
    EXPECT_EQ(first.health, 14);
    EXPECT_GT(first.xI, 300.0f);  // thrown on at three times the bolt's speed
    // The one behind him was never hit while he rode the bolt.
    EXPECT_EQ(second.health, 20);
    EXPECT_FALSE(first.impaledByTransform);
}

TEST_F(ImpalingBolt, AHeavyUnitTakesDoubleAndStopsIt) {
    auto& go = engine_.CreateObject("heavy");
    go.transform().SetPosition({100.0f, 8.0f, 0.0f});
    auto& heavy = go.AddComponent<HeavySoldier>();
    heavy.SetPlayerNum(-1);
    heavy.SetXY(100.0f, 8.0f);
    Frames(1);
    OpenToHarm(heavy, 30);
    engine::Ref<BulletAndrevo2> bolt = Shoot<BulletAndrevo2>(kind, 80.0f, 16.0f, 300.0f, 0.0f, 0);
    Frames(10);
    EXPECT_FALSE(bolt);
    EXPECT_EQ(heavy.health, 18);
    EXPECT_FALSE(heavy.impaledByTransform);
}

TEST_F(ImpalingBolt, DestroyingTheBoltLetsItsVictimGo) {
    auto& soldier = Unit(100.0f, -1);
    Frames(1);
    OpenToHarm(soldier, 20);
    engine::Ref<BulletAndrevo2> bolt = Shoot<BulletAndrevo2>(kind, 80.0f, 16.0f, 300.0f, 0.0f, 0);
    for (int f = 0; f < 20 && bolt && bolt->hitUnits.Size() == 0; ++f) Frames(1);
    ASSERT_TRUE(bolt);
    ASSERT_TRUE(soldier.impaledByTransform);
    engine_.Destroy(bolt->gameObject());
    Frames(1);
    EXPECT_FALSE(soldier.impaledByTransform);
    EXPECT_EQ(soldier.health, 14);
}

}  // namespace
