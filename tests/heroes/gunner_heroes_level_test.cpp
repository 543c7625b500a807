// Scripted runs of the machine gunners in the first shipped level, one row a
// hero as the game makes him: his fire kills a soldier of the level, his knife
// hits the soldier in front, and his special does what it does: Kordath's
// grenade leaves his hand and blows up, Cindrow lifts off on a wall of flame,
// and Zephrin's rocket dive blows a hole in the ground where he lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "first_level_heroes.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/cindrow.hpp"
#include "heroes/roster/zephrin.hpp"
#include "map/level_file.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "units/unit_input_source.hpp"

namespace {

class GunnerHeroesLevel : public FirstLevelHeroes {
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
    // Ground under `n` free cells of two rows from (c, r) on, and `up` free
    // rows over them.
    static bool Open(int c, int r, int n, int up) {
        for (int k = 0; k < n; ++k) {
            if (!Solid(c + k, r - 1)) return false;
            for (int h = 0; h < up; ++h)
                if (Solid(c + k, r + h)) return false;
        }
        return true;
    }
    // The hero standing on the cell (c, r), facing right, with a voice whose
    // gun and dive blast are named.
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        SoundHolder& voice = Voice(go);
        voice.attackSounds = Named("gun fires");
        voice.special2Sounds = Named("dive booms");
        Stand(go);
    }
    // The first living soldier of the level with `room` open cells on its left.
    TestMarvadiAnim* SoldierWithRoom(int room, int& mc, int& mr) {
        return SoldierWith([](int c, int r, int n) { return Open(c, r, n, 2); }, room, mc, mr);
    }
    int BlocksAround(int c, int r, int reach) {
        int n = 0;
        for (int dc = -reach; dc <= reach; ++dc)
            for (int dr = -reach; dr <= 0; ++dr) {
                Block* b = Solid(c + dc, r + dr) ? Front(c + dc, r + dr) : nullptr;
                n += b && b->NotBroken() ? 1 : 0;
            }
        return n;
    }
};

TEST_P(GunnerHeroesLevel, FireKillsTheKnifeHitsAndTheSpecialDoesItsWork) {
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

    // The fire: from three cells before a soldier, until he falls.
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
    EXPECT_GT(sounds.Count("gun fires"), 0) << "the gun was heard";
    Frames(30);
    engine_.Destroy(hero->gameObject());
    Frames(30);

    // The special, from open ground with room overhead.
    int sc = -1, sr = -1;
    for (int r = 1; r < Map::Height() - 5 && sc < 0; ++r)
        for (int c = 4; c < Map::Width() - 10 && sc < 0; ++c)
            if (Open(c, r, 6, 5)) {
                sc = c;
                sr = r;
            }
    ASSERT_GE(sc, 0) << "the level has open ground";
    HeroAt(16.0f * sc, sr);
    Frames(20);
    hero->SetSpecialAmmo(3);
    std::vector<engine::Ref<Grenade>> before;
    for (Grenade* g : engine_.FindObjectsOfType<Grenade>()) before.emplace_back(g);
    UnitButtons special;
    special.special = true;
    switch (GetParam()) {
        case HeroType::Kordath: {
            Hold(special, 1);
            engine::Ref<Grenade> thrown;
            for (int i = 0; i < 10 && !thrown; ++i) {
                for (Grenade* g : engine_.FindObjectsOfType<Grenade>())
                    if (std::find(before.begin(), before.end(), engine::Ref<Grenade>(g)) ==
                        before.end())
                        thrown = g;
                Frames(1);
            }
            ASSERT_TRUE(thrown) << "the grenade flew";
            EXPECT_EQ(hero->SpecialAmmo(), 2);
            Frames(300);
            EXPECT_FALSE(thrown) << "and blew up";
            break;
        }
        case HeroType::Cindrow: {
            const float groundY = hero->y;
            input->Queue(special, 60);
            input->Queue({}, 1);
            Frames(1);
            EXPECT_FALSE(engine_.FindObjectsOfType<FlameWallExplosion>().empty())
                << "the flame wall bursts from the ground";
            float highest = hero->y;
            for (int f = 0; f < 60; ++f) {
                Frames(1);
                highest = std::max(highest, hero->y);
            }
            EXPECT_GT(highest, groundY + 32.0f) << "the jetpack lifted him";
            EXPECT_EQ(hero->SpecialAmmo(), 2);
            break;
        }
        default: {
            Hold(special, 1);
            EXPECT_EQ(hero->SpecialAmmo(), 2);
            // Where the plunge lands, the ground under it.
            auto* zephrin = static_cast<Zephrin*>(hero);
            int lc = -1, lr = -1, blocks = 0;
            for (int f = 0; f < 120 && lc < 0; ++f) {
                const int c = Map::GetCollumn(hero->x), r = Map::GetRow(hero->y + 8.0f);
                const int around = BlocksAround(c, r - 1, 1);
                Frames(1);
                if (zephrin->airdashTime <= 0.0f) {
                    lc = c;
                    lr = r;
                    blocks = around;
                }
            }
            ASSERT_GE(lc, 0) << "the dive landed";
            Frames(5);
            EXPECT_LT(BlocksAround(lc, lr - 1, 1), blocks) << "the dive broke the ground";
            EXPECT_GT(sounds.Count("dive booms"), 0) << "and boomed";
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, GunnerHeroesLevel,
                         ::testing::Values(HeroType::Kordath, HeroType::Zephrin, HeroType::Cindrow),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
