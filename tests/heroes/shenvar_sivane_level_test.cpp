// Scripted runs of the sword heroes in the first shipped level, one row a hero
// as the game makes him or her: the melee hits the soldier in front, the sword
// (a press a strike) kills a soldier of the level, and the special does what it
// does: Shenvar's flurry strikes a soldier and freezes the world; Sivane's palm strike marks a
// soldier whose heart bursts once, 0.7 s later.

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/time.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "first_level_heroes.hpp"
#include "heroes/exploding_heart_count_down.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/shenvar.hpp"
#include "heroes/roster/sivane.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

// The flurry's freezes, counted; each holds the world nearly still as the
// game's time controller would (it eases back over two seconds; the level
// here has no time controller).
struct Freezes : LevelFlowFeedback {
    int flurryHits = 0;
    void StopTime(float duration, float toScale, float, bool, bool, bool up) override {
        if (duration == 2.0f && toScale == 0.01f) ++flurryHits;
        if (up) engine::Time::SetTimeScale(toScale);
    }
};

class SwordHeroesLevel : public FirstLevelHeroes {
  protected:
    Freezes freezes;

    void SetUp() override {
        LoadFirstLevel(54);
        LevelFlowFeedback::Install(&freezes);
        ExplodingHeartCountDown::DetonationsHere() = 0;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        HeroController::SetPlayerCharacter(0, nullptr);
        LevelFlowFeedback::Uninstall(&freezes);
        FirstLevelHeroes::TearDown();
    }
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        Stand(go);
        HeroController::SetPlayerCharacter(0, hero);
    }
    void Done() {
        engine_.Destroy(hero->gameObject());
        Frames(30);
    }
};

TEST_P(SwordHeroesLevel, TheMeleeHitsTheSwordKillsAndTheSpecialDoesItsWork) {
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;

    // The melee: right in front of a soldier.
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    const int before = mook->health;
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    Frames(30);
    EXPECT_TRUE(!mook || mook->health < before) << "the melee hit";
    Done();

    // The sword: a press a strike, from just before a soldier, until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(mook->x - 14.0f, mr);
    UnitButtons fire;
    fire.fire = true;
    for (int press = 0; press < 10 && mook && mook->health > 0; ++press) {
        Hold(fire, 1);
        Frames(15);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);
    Done();

    // The special, on a soldier who does not fall at the first blow.
    mook = SoldierWithRoom(2, mc, mr);
    ASSERT_TRUE(mook);
    mook->health = 400;
    HeroAt(mook->x - 20.0f, mr);
    hero->health = 100;  // the level's dogs bite back
    hero->SetSpecialAmmo(3);
    UnitButtons special;
    special.special = true;
    if (GetParam() == HeroType::Shenvar) {
        // The player presses on toward the soldier through the flurry.
        special.right = true;
        input->Queue(special, 1);
        special.special = false;
        input->Queue(special, 900);
        Frames(1);
        auto* shenvar = static_cast<Shenvar*>(hero);
        for (int f = 0; f < 900 && shenvar->usingSpecial; ++f) Frames(1);
        EXPECT_FALSE(shenvar->usingSpecial) << "the flurry ended";
        // Its first strike lands and freezes the world; the next lunge from
        // right beside the soldier flies past him (the chain from one enemy to
        // the next is ShenvarTest's line of soldiers).
        EXPECT_GE(freezes.flurryHits, 1) << "its strike landed";
        EXPECT_LT(mook->health, 400);
        EXPECT_EQ(hero->SpecialAmmo(), 2);
    } else {
        Hold(special, 1);
        bool marked = false;
        for (int f = 0; f < 30 && !marked; ++f) {
            marked = mook && mook->gameObject().GetComponent<ExplodingHeartCountDown>() != nullptr;
            Frames(1);
        }
        EXPECT_TRUE(marked) << "the palm strike marked his heart";
        EXPECT_EQ(hero->SpecialAmmo(), 2);
        Frames(60);
        EXPECT_EQ(ExplodingHeartCountDown::DetonationsHere(), 1) << "it burst";
        Frames(60);
        EXPECT_EQ(ExplodingHeartCountDown::DetonationsHere(), 1) << "once";
        EXPECT_TRUE(!mook || mook->health < 400) << "blown apart";
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, SwordHeroesLevel,
                         ::testing::Values(HeroType::Shenvar, HeroType::Sivane),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
