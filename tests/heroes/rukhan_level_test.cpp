// Rukhan played in the first shipped level as the game makes him: his knife
// hits the soldier in front, his sword's slashes kill a soldier of the level,
// and his dash runs a soldier through, carries him on the blade and throws him
// flying at its end.

#include <gtest/gtest.h>

#include <algorithm>

#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "first_level_heroes.hpp"
#include "heard_sounds.hpp"
#include "heroes/roster/rukhan.hpp"

namespace {

class RukhanLevel : public FirstLevelHeroes {
  protected:
    HeardSounds sounds;

    void SetUp() override {
        LoadFirstLevel(54);
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        SoundHolder& voice = Voice(go);
        voice.attackSounds = Named("sword swings");
        voice.special2Sounds = Named("sword bites");
        Stand(go);
    }
};

TEST_P(RukhanLevel, TheSwordKillsTheKnifeHitsAndTheDashCarriesASoldierOff) {
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The knife: right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    const int healthBefore = mook->health;
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    Frames(30);
    ASSERT_TRUE(mook);
    EXPECT_LT(mook->health, healthBefore) << "knifed";
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The sword: a press a slash, from just before a soldier, until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(mook->x - 10.0f, mr);
    UnitButtons fire;
    fire.fire = true;
    const std::size_t killsBefore = world->kills.size();
    for (int press = 0; press < 8 && mook && mook->health > 0; ++press) {
        Hold(fire, 1);
        Frames(20);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GT(world->kills.size(), killsBefore);
    EXPECT_GT(sounds.Count("sword swings"), 0) << "the sword was heard";
    Frames(30);
    engine_.Destroy(hero->gameObject());
    Frames(30);

    // The dash: from two cells after a soldier with room on his right,
    // turned to face him.
    mook = SoldierWith([](int c, int r, int n) { return Corridor(c + n + 1, r, n); }, 2, mc, mr);
    ASSERT_TRUE(mook) << "the level has a soldier with room after him";
    const float groundY = mook->y;
    HeroAt(16.0f * (mc + 2), mr);
    UnitButtons left;
    left.left = true;
    input->Queue(left, 1);
    input->Queue({}, 2);
    Frames(3);
    ASSERT_LT(hero->FacingSign(), 0.0f);
    Frames(40);
    hero->SetSpecialAmmo(3);
    auto* rukhan = static_cast<Rukhan*>(hero);
    UnitButtons special;
    special.special = true;
    input->Queue(special, 1);
    input->Queue({}, 90);
    bool carried = false;
    float highest = groundY;
    for (int f = 0; f < 90 && mook; ++f) {
        Frames(1);
        if (mook->impaledByTransform.get() == &hero->transform()) carried = true;
        if (carried && !rukhan->DashRunning()) highest = std::max(highest, mook->y);
    }
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    EXPECT_TRUE(carried) << "run through and carried on the blade";
    EXPECT_GT(highest, groundY + 16.0f) << "thrown flying off it";
    EXPECT_GT(sounds.Count("sword bites"), 0);
}

INSTANTIATE_TEST_SUITE_P(Heroes, RukhanLevel, ::testing::Values(HeroType::Rukhan),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
