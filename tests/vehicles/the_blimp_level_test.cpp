// The blimp, the shipped level, as the game loads it: a gun under its leaf
// cover by the path, a gun on the ridge and the airship high over the open
// ground. A hero walking up to the hidden gun is seen, the leaves fall off and
// the gun fires; a hero under the airship makes it sink and drop soldiers.

#include <gtest/gtest.h>

#include "../map/shipped_level_fixture.hpp"
#include "ai/blimp_ai.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/mook_blimp.hpp"
#include "vehicles/mook_gunplacement.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

class TheBlimpLevel : public level_test::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        LoadShipped("23_the_blimp.bytes", 2026);
    }
};

TEST_F(TheBlimpLevel, ItsGunsAndAirshipAreInPlace) {
    const auto guns = engine_.FindObjectsOfType<MookGunplacement>();
    ASSERT_EQ(guns.size(), 2u);
    int covered = 0;
    for (MookGunplacement* g : guns) {
        EXPECT_EQ(g->facingDirection, -1) << "facing the way the heroes come";
        EXPECT_NEAR(g->y, g->x < 500.0f ? 40.0f : 88.0f, 0.5f) << "on the ground or the ridge";
        covered += g->gameObject().GetComponentInChildren<CamophlageHolder>() != nullptr;
    }
    EXPECT_EQ(covered, 1);
    const auto blimps = engine_.FindObjectsOfType<MookBlimp>();
    ASSERT_EQ(blimps.size(), 1u);
    EXPECT_GT(blimps[0]->y, 160.0f) << "high over the open ground";
    EXPECT_NE(blimps[0]->GetComponent<MookBlimpAI>(), nullptr);
}

TEST_F(TheBlimpLevel, TheHiddenGunSeesAHeroDropsItsLeavesAndFires) {
    MookGunplacement* hidden = nullptr;
    for (MookGunplacement* g : engine_.FindObjectsOfType<MookGunplacement>())
        if (g->gameObject().GetComponentInChildren<CamophlageHolder>()) hidden = g;
    ASSERT_NE(hidden, nullptr);
    CamophlageHolder* cover = hidden->gameObject().GetComponentInChildren<CamophlageHolder>();
    TestMarvadiAnim& hero = HeroAt(hidden->x - 120.0f, 40.0f);
    Follow(hero, 60 * 8, [&] { return hidden->weapon->shotsFired != 0; });
    EXPECT_TRUE(hidden->enemyAI->IsAlerted());
    ASSERT_EQ(cover->sprites.size(), 10u);
    EXPECT_GT(cover->leavesDropped, 0) << "the leaves fell";
    EXPECT_GT(hidden->weapon->shotsFired, 0) << "the gun fired at the hero";
    for (int f = 0; f < 60; ++f) engine_.Step();
    EXPECT_EQ(cover->leavesDropped, 10);
    EXPECT_FALSE(cover->gameObject().activeSelf()) << "the cover is gone";
}

TEST_F(TheBlimpLevel, AHeroUnderTheAirshipMakesItSinkAndDropSoldiers) {
    MookBlimp* blimp = engine_.FindObjectsOfType<MookBlimp>().front();
    const float high = blimp->y;
    TestMarvadiAnim& hero = HeroAt(blimp->x + 24.0f, 40.0f);
    Follow(hero, 60 * 12, [&] { return blimp->mooksDropped >= 2; });
    EXPECT_GE(blimp->mooksDropped, 2) << "soldiers from its gondola";
    for (int f = 0; f < 60 * 4; ++f) {
        engine_.Step();
        hero.health = 1000;
    }
    EXPECT_LT(blimp->y, high - 40.0f) << "it sank toward the hero";
}

}  // namespace
