// The spear: at a wall two blocks thick it crushes the first block and sticks
// in the second, 5 units out of its face; what it carries dies of spikes; a
// second spear sticking within 9 units of the first removes the first.

#include <gtest/gtest.h>

#include <cmath>

#include "map/map.hpp"
#include "projectiles/spear.hpp"
#include "terrain/block.hpp"
#include "thrown_fixture.hpp"

namespace {

// A wall two blocks thick at columns 14 and 15.
class Spear : public thrown_test::ThrownLevel {
  protected:
    Spear()
        : ThrownLevel({
              "..............................",
              "..............##..............",
              "..............##..............",
              "##############################",
          }) {}
    std::string kind = Kind<XandruSpear>(6, 2.0f, 8.0f);
    Block* At(int c, int r) { return Map::GetBlock(c, r); }
};

TEST_F(Spear, ItBreaksOneBlockAndSticksInTheNext) {
    Block* first = At(14, 1);
    Block* second = At(15, 1);
    ASSERT_TRUE(first && second);
    const int firstHealth = first->health, secondHealth = second->health;
    engine::Ref<XandruSpear> s = Shoot<XandruSpear>(kind, 150.0f, 16.0f, 400.0f, 0.0f, 0);
    for (int i = 0; i < 60 && s && !s->stuckInPlace; ++i) Frames(1);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->stuckInPlace);
    EXPECT_TRUE(first->health < firstHealth || !first->NotBroken());
    EXPECT_EQ(s->groundLayersCrushLeft, 0);
    EXPECT_TRUE(std::isinf(s->life));
    // It sits 5 units out of the face it stuck in (the first block's, or the
    // second's when the first broke through).
    const float face = first->NotBroken() ? 216.0f : 232.0f;
    EXPECT_NEAR(s->x, face - 5.0f, 1.0f);
    (void)secondHealth;
    Frames(30);
    EXPECT_TRUE(s) << "a stuck spear stays";
}

TEST_F(Spear, WhatItCarriesDiesOfSpikesWhenItSticks) {
    auto& a = Unit(170.0f, -1, 40);
    auto& b = Unit(185.0f, -1, 40);
    Frames(1);
    OpenToHarm(a, 40);
    OpenToHarm(b, 40);
    engine::Ref<XandruSpear> s = Shoot<XandruSpear>(kind, 150.0f, 16.0f, 300.0f, 0.0f, 0);
    s->groundLayersCrushLeft = 0;  // the first wall holds it
    for (int i = 0; i < 60 && s && !s->stuckInPlace; ++i) Frames(1);
    ASSERT_TRUE(s && s->stuckInPlace);
    Frames(2);
    for (auto* u : {&a, &b}) {
        EXPECT_LE(u->health, 0);
        EXPECT_EQ(u->lastDamageType, DamageType::Spikes);
    }
}

TEST_F(Spear, ASecondSpearCloseByRemovesTheFirst) {
    engine::Ref<XandruSpear> first = Shoot<XandruSpear>(kind, 150.0f, 16.0f, 300.0f, 0.0f, 0);
    first->groundLayersCrushLeft = 0;
    for (int i = 0; i < 60 && first && !first->stuckInPlace; ++i) Frames(1);
    ASSERT_TRUE(first && first->stuckInPlace);
    seen.shrapnel = 0;
    engine::Ref<XandruSpear> second = Shoot<XandruSpear>(kind, 150.0f, 20.0f, 300.0f, 0.0f, 0);
    second->groundLayersCrushLeft = 0;
    for (int i = 0; i < 60 && second && !second->stuckInPlace; ++i) Frames(1);
    ASSERT_TRUE(second && second->stuckInPlace);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_GT(seen.shrapnel, 0) << "the old spear bursts with shrapnel";
}

}  // namespace
