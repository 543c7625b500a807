// The thrown knife: it strikes the first unit it meets and is gone, at once
// when thrown into one, and leaves its hilt only in an enemy soldier who can
// be stabbed.

#include <gtest/gtest.h>

#include "bullets_fixture.hpp"
#include "enemies/mook.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/thrown_knife.hpp"

namespace {

using bullets_test::BulletLevel;

class ThrownKnife : public BulletLevel {
  protected:
    void SetUp() override { projectile_templates::Register(engine_); }
    // An enemy soldier standing at x, stabbable or not.
    Mook& Soldier(float x, bool stabbable) {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({x, 8.0f, 0.0f});
        auto& m = go.AddComponent<Mook>();
        m.SetXY(x, 8.0f);
        m.canBeAssasinated = stabbable;
        return m;
    }
    ThrowingKnife* Throw(float x, float xI) {
        return Shoot<ThrowingKnife>(projectile_templates::kThrowingKnife, x, 16.0f, xI, 0.0f, 0);
    }
    static int Hilts(const TestMarvadiAnim& u) { return u.transform().childCount(); }
};

TEST_F(ThrownKnife, OfTwoSoldiersFourApartOnlyTheFirstIsStruck) {
    Mook& first = Soldier(100.0f, false);
    Mook& second = Soldier(104.0f, false);
    Frames(1);
    OpenToHarm(first, 20);
    OpenToHarm(second, 20);
    engine::Ref<ThrowingKnife> knife = Throw(60.0f, 250.0f);
    ASSERT_TRUE(knife);
    const int damage = knife->damage;
    ASSERT_GT(damage, 0);
    Frames(30);
    EXPECT_FALSE(knife) << "the knife is gone with its blow";
    EXPECT_EQ(first.health, 20 - damage);
    EXPECT_EQ(second.health, 20);
}

// Only a soldier whose flag says he can be stabbed keeps the hilt; every one
// of them is hurt.
TEST_F(ThrownKnife, TheHiltStaysOnlyInAStabbableSoldier) {
    const struct {
        const char* who;
        bool soldier, stabbable;
        int hilts;
    } cases[] = {{"a stabbable soldier", true, true, 1},
                 {"a soldier who cannot be stabbed", true, false, 0},
                 {"a unit that is no soldier", false, false, 0}};
    for (const auto& c : cases) {
        TestMarvadiAnim& target = c.soldier
                                      ? static_cast<TestMarvadiAnim&>(Soldier(100.0f, c.stabbable))
                                      : Unit(100.0f, -1);
        Frames(1);
        OpenToHarm(target, 20);
        const int before = Hilts(target);
        engine::Ref<ThrowingKnife> knife = Throw(70.0f, 250.0f);
        Frames(20);
        EXPECT_FALSE(knife) << c.who;
        EXPECT_LT(target.health, 20) << c.who;
        EXPECT_EQ(Hilts(target) - before, c.hilts) << c.who;
        engine_.DestroyImmediate(target.gameObject());
    }
}

TEST_F(ThrownKnife, ThrownIntoASoldierItStrikesHimAsItIsThrown) {
    Mook& soldier = Soldier(100.0f, true);
    Frames(1);
    OpenToHarm(soldier, 20);
    engine::Ref<ThrowingKnife> knife = Throw(100.0f, 250.0f);
    EXPECT_LT(soldier.health, 20) << "struck before any frame has run";
    EXPECT_TRUE(!knife || knife->hasHit);
    Frames(1);
    EXPECT_FALSE(knife);
}

}  // namespace
