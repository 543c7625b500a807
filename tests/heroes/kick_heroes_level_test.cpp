// Scripted runs of the kicking heroes in the first shipped level, one row a
// hero as the game makes him: his fire kills a soldier of the level, his
// special leaves the gun as a grenade, and his kick hits the soldier in front
// showing the kick's cells and playing its sound; Hurlane's grenade held 0.75 s
// leaves with half its fuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_feedback.hpp"
#include "first_level_heroes.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/kick_heroes.hpp"
#include "map/level_file.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "units/unit_input_source.hpp"

namespace {

class KickHeroesLevel : public FirstLevelHeroes {
  protected:
    HeardSounds sounds;
    engine::SpriteSM* body = nullptr;

    void SetUp() override {
        FirstLevelHeroes::SetUp();
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    // The hero standing on the cell (c, r), facing right, with a body quad and
    // a voice whose kick clip is named.
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        body = &go.CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        Voice(go).alternateMeleeHitSound = Named("kick lands");
        Stand(go);
    }
};

TEST_P(KickHeroesLevel, FireKillsTheSpecialFliesAndTheKickHits) {
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The kick: right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    const int healthBefore = mook->health;
    std::vector<engine::Vector2> cells;
    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 30);
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        if (hero->doingMelee && body) cells.push_back(body->lowerLeftPixel());
    }
    ASSERT_TRUE(mook);
    EXPECT_LT(mook->health, healthBefore) << "kicked";
    EXPECT_NE(std::find(sounds.heard.begin(), sounds.heard.end(), "kick lands"),
              sounds.heard.end());
    ASSERT_FALSE(cells.empty());
    const float w = static_cast<float>(hero->spritePixelWidth);
    const float h = static_cast<float>(hero->spritePixelHeight);
    for (const auto& c : cells) {
        EXPECT_GE(c.x, 24.0f * w) << "a kick cell, columns 24 to 31";
        EXPECT_LE(c.x, 31.0f * w);
        EXPECT_TRUE(c.y == 9.0f * h || c.y == 10.0f * h || c.y == 11.0f * h) << c.y;
    }
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The fire: from three cells before a soldier, until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(16.0f * (mc - 3), mr);
    UnitButtons fire;
    fire.fire = true;
    for (int shot = 0; shot < 8 && mook && mook->health > 0; ++shot) {
        Hold(fire, 12);
        Frames(90);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);

    // The special: a grenade leaves the gun and blows up.
    Frames(30);
    hero->SetSpecialAmmo(3);
    std::vector<engine::Ref<Grenade>> before;
    for (Grenade* g : engine_.FindObjectsOfType<Grenade>()) before.emplace_back(g);
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    engine::Ref<Grenade> thrown;
    for (int i = 0; i < 10 && !thrown; ++i) {
        for (Grenade* g : engine_.FindObjectsOfType<Grenade>())
            if (std::find(before.begin(), before.end(), engine::Ref<Grenade>(g)) == before.end())
                thrown = g;
        Frames(1);
    }
    ASSERT_TRUE(thrown) << "the special flew";
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    Frames(300);
    EXPECT_FALSE(thrown) << "and blew up";

    // Hurlane's launcher: fire held 0.75 s, the grenade leaves with half its fuse.
    if (GetParam() != HeroType::Hurlane) return;
    Frames(30);
    Hold(fire, 45);
    GrenadePrimaryFire* cooked = nullptr;
    for (GrenadePrimaryFire* g : engine_.FindObjectsOfType<GrenadePrimaryFire>())
        if (!cooked || g->life > cooked->life) cooked = g;
    ASSERT_NE(cooked, nullptr);
    EXPECT_NEAR(cooked->life / cooked->startLife, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heroes, KickHeroesLevel,
                         ::testing::Values(HeroType::Hesparo, HeroType::Hurlane),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
