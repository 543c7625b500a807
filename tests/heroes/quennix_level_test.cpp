// Quennix played in the first shipped level as the game makes him: his sword
// kills a soldier of the level, his thrown knife hurts the soldier in front,
// and his dash cuts down a soldier in his way, the sword's clips heard.

#include <gtest/gtest.h>

#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "first_level_heroes.hpp"
#include "heard_sounds.hpp"
#include "heroes/roster/quennix.hpp"

namespace {

class QuennixLevel : public FirstLevelHeroes {
  protected:
    HeardSounds sounds;

    void SetUp() override {
        LoadFirstLevel(53);
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    // The hero standing on the cell row r at x, facing right, his sword's
    // clips named.
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        SoundHolder& voice = Voice(go);
        voice.attackSounds = Named("sword swings");
        voice.special2Sounds = Named("sword slices");
        voice.specialAttackSounds = Named("dash rushes");
        Stand(go);
    }
};

TEST_P(QuennixLevel, TheKnifeHurtsTheSwordKillsAndTheDashCuts) {
    Frames(30);
    int mc = 0, mr = 0;

    // The knife: thrown from two cells before a soldier.
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";
    mook->xI = 0.0f;
    HeroAt(16.0f * (mc - 2), mr);
    const int healthBefore = mook->health;
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    Frames(30);
    EXPECT_GE(static_cast<Quennix*>(hero)->knivesThrown, 1);
    EXPECT_TRUE(!mook || mook->health < healthBefore) << "the knife struck";
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The sword: right in front of a soldier, swinging until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(mook->x - 10.0f, mr);
    UnitButtons fire;
    fire.fire = true;
    for (int round = 0; round < 8 && mook && mook->health > 0; ++round) {
        Hold(fire, 12);
        Frames(20);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);
    EXPECT_GT(sounds.Count("sword swings"), 0);
    EXPECT_GT(sounds.Count("sword slices"), 0) << "the blade was heard cutting";
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The dash: from a cell and a half before a soldier left standing, through
    // him, once the view has come to the hero (a hero stops at its sides).
    mook = SoldierWith([](int c, int r, int) { return Solid(c, r - 1); }, 1, mc, mr);
    ASSERT_TRUE(mook) << "a soldier is left standing";
    HeroAt(mook->x - 24.0f, mr);
    Frames(60);
    hero->SetSpecialAmmo(3);
    const float startX = hero->x;
    const int before = mook->health;
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    Frames(40);
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    EXPECT_GT(hero->x - startX, 24.0f) << "the dash carried him";
    EXPECT_TRUE(!mook || mook->health < before) << "and cut the soldier";
    EXPECT_GT(sounds.Count("dash rushes"), 0);
}

INSTANTIATE_TEST_SUITE_P(Heroes, QuennixLevel, ::testing::Values(HeroType::Quennix),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
