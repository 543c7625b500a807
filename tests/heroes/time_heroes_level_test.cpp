// Scripted runs of the time heroes in the first shipped level, one row a hero
// as the game makes him: his fire kills a soldier of the level, his kick hits
// the soldier in front, and his special does its work: Andrevo's serum raises
// the dead soldier at his feet as his follower; Daskove's slows the soldiers
// to 0.35 of a step while he keeps a whole one.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "engine/time/time.hpp"
#include "first_level_heroes.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/andrevo.hpp"
#include "heroes/roster/daskove.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "units/unit_input_source.hpp"

namespace {

class TimeHeroesLevel : public FirstLevelHeroes {
  protected:
    void SetUp() override { LoadFirstLevel(53); }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        FirstLevelHeroes::TearDown();
    }
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        Registry::RegisterDeterminsiticGameObject(go);
        Stand(go);
    }
};

TEST_P(TimeHeroesLevel, FireKillsTheKickHitsAndTheSpecialWorks) {
    Frames(30);
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The kick, right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    const int healthBefore = mook->health;
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    Frames(30);
    ASSERT_TRUE(mook);
    EXPECT_LT(mook->health, healthBefore) << "kicked";
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The fire, from three cells before a soldier, until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(16.0f * (mc - 3), mr);
    UnitButtons fire;
    fire.fire = true;
    for (int burst = 0; burst < 8 && mook && mook->health > 0; ++burst) {
        Hold(fire, 12);
        Frames(60);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);
    Frames(30);

    hero->SetSpecialAmmo(2);
    UnitButtons special;
    special.special = true;
    if (GetParam() == HeroType::Andrevo) {
        // A soldier shot down (not torn apart) lies before him.
        if (!mook) {
            mook = SoldierWithRoom(0, mc, mr);
            ASSERT_TRUE(mook);
            mook->Damage(mook->health, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, mook->x,
                         mook->y);
            Frames(30);
        }
        ASSERT_TRUE(mook);
        // The serum at the body: the soldier rises and follows him.
        hero->SetXY(mook->x - 6.0f, mook->y);
        hero->SetPosition();
        Frames(1);
        Hold(special, 1);
        const bool rose = [&] {
            for (int f = 0; f < 150; ++f) {
                if (mook && mook->health > 0) return true;
                Frames(1);
            }
            return false;
        }();
        ASSERT_TRUE(mook);
        EXPECT_TRUE(rose) << "the dead soldier rose";
        EXPECT_TRUE(mook->isZombie);
        EXPECT_EQ(mook->reviveSource.get(), static_cast<TestMarvadiAnim*>(hero));
        EXPECT_EQ(mook->playerNum(), 0) << "on the hero's side";
        // He walks off to the left; his follower comes after him.
        Frames(40);
        ASSERT_TRUE(mook);
        const float from = mook->x;
        UnitButtons left;
        left.left = true;
        Hold(left, 50);
        ASSERT_TRUE(mook);
        EXPECT_LT(mook->x, from - 8.0f) << "the follower follows";
        return;
    }
    // Daskove: the world slows, the soldiers take 0.35 of a step, he a whole one.
    TestMarvadiAnim* other = SoldierWithRoom(0, mc, mr);
    ASSERT_NE(other, nullptr) << "a living soldier";
    engine::Ref<TestMarvadiAnim> living(other);
    Hold(special, 1);
    Frames(2);
    ASSERT_TRUE(living);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    EXPECT_NEAR(living->t, 0.35f / 60.0f, 1e-4f);
    EXPECT_NEAR(hero->t, 1.0f / 60.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Heroes, TimeHeroesLevel,
                         ::testing::Values(HeroType::Andrevo, HeroType::Daskove),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
