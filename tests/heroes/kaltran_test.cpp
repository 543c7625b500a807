// Kaltran in the first shipped level: the arm strips of his punches, the
// return zone's single use while active and its shortening on release, and
// the blast of a dash into a wall that throws him back.

#include <gtest/gtest.h>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "first_level_heroes.hpp"
#include "heroes/roster/kaltran.hpp"
#include "projectiles/return_zone.hpp"
#include "terrain/block.hpp"

namespace {

class KaltranTest : public FirstLevelHeroes {
  protected:
    Kaltran* kaltran = nullptr;
    engine::SpriteSM* gun = nullptr;

    void At(float px, int r) {
        auto& go = MakeHero(px, r);
        gun = &go.CreateChild("Gun").AddComponent<engine::SpriteSM>();
        go.GetComponent<VekBase>()->gunSprite = gun;
        Stand(go);
        kaltran = static_cast<Kaltran*>(hero);
    }
    // A standing place with `n` cells ahead free for three rows, and a wall
    // two rows high right after them (its column in wc), on the first screen
    // (the screen's edge stops a hero as a wall would).
    bool BeforeAWall(int n, int& c0, int& r0, int& wc) {
        for (int r = 1; r < Map::Height() - 5; ++r)
            for (int c = 1; c + n < 26; ++c) {
                if (!Corridor(c, r, n)) continue;
                bool high = true;
                for (int k = 0; k < n; ++k) high = high && !Solid(c + k, r + 2);
                if (high && Solid(c + n, r) && Solid(c + n, r + 1)) {
                    c0 = c;
                    r0 = r;
                    wc = c + n;
                    return true;
                }
            }
        return false;
    }
};

TEST_P(KaltranTest, PunchesAlternateTheArmStrips) {
    Frames(10);
    int c = 0, r = 0, wc = 0;
    ASSERT_TRUE(BeforeAWall(4, c, r, wc));
    At(16.0f * c, r);
    // Standing: arm 0 at 0, arm 1 at 160; ducking: 320 and 480 (frame 1 adds 32).
    struct Case {
        int index;
        bool ducking;
        float x;
    };
    const Case cases[] = {
        {2, false, 32.0f}, {1, false, 192.0f}, {2, true, 352.0f}, {3, true, 512.0f}};
    for (const Case& k : cases) {
        kaltran->punchingIndex = k.index;
        kaltran->ducking = k.ducking;
        kaltran->gunFrame = 1;
        kaltran->SetGunFrame();
        EXPECT_FLOAT_EQ(gun->lowerLeftPixel().x, k.x) << k.index << " " << k.ducking;
        EXPECT_FLOAT_EQ(gun->lowerLeftPixel().y, 32.0f);
    }
    kaltran->ducking = false;
    kaltran->gunFrame = 0;
    kaltran->punchingIndex = 0;
    // Two punches in a row, played: the second takes the other arm.
    UnitButtons fire;
    fire.fire = true;
    input->Queue(fire, 1);
    input->Queue({}, 1);
    Frames(1);
    EXPECT_EQ(kaltran->punchingIndex, 1);
    EXPECT_FLOAT_EQ(gun->lowerLeftPixel().x, 32.0f + 160.0f);
    Frames(20);
    EXPECT_EQ(kaltran->gunFrame, 0) << "the punch ran its five cells";
    input->Queue(fire, 1);
    input->Queue({}, 1);
    Frames(1);
    EXPECT_EQ(kaltran->punchingIndex, 2);
    EXPECT_FLOAT_EQ(gun->lowerLeftPixel().x, 32.0f);
}

TEST_P(KaltranTest, OneZoneAtATimeAndLettingGoShortensIt) {
    Frames(10);
    int c = 0, r = 0, wc = 0;
    ASSERT_TRUE(BeforeAWall(4, c, r, wc));
    At(16.0f * c, r);
    world->alive = true;  // the zone lives while its player does
    kaltran->SetSpecialAmmo(3);
    UnitButtons special;
    special.special = true;
    input->Queue(special, 20);
    Frames(10);
    ProjectileReturnZone* zone = kaltran->currentZone.get();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(kaltran->SpecialAmmo(), 2);
    EXPECT_NEAR(zone->x, kaltran->x + 10.0f, 1.0f) << "in front of him";
    const float held = zone->life;
    EXPECT_GT(held, 2.5f);
    input->Queue({}, 1);
    Frames(11);
    EXPECT_NEAR(zone->life, held - 1.0f - 11.0f * engine::Time::deltaTime(), 0.02f)
        << "letting go takes a second off";
    // Pressed again while it is active: the animation plays, nothing is placed.
    Hold(special, 1);
    Frames(10);
    EXPECT_EQ(kaltran->currentZone.get(), zone);
    EXPECT_EQ(kaltran->SpecialAmmo(), 2);
    // The zone travels with him.
    const float dx = zone->x - kaltran->x;
    UnitButtons right;
    right.right = true;
    Hold(right, 10);
    Frames(1);
    EXPECT_NEAR(zone->x - kaltran->x, dx, 1.0f);
}

TEST_P(KaltranTest, ADashIntoAWallBlastsAndThrowsHimBack) {
    Frames(10);
    int c = 0, r = 0, wc = 0;
    ASSERT_TRUE(BeforeAWall(4, c, r, wc));
    At(16.0f * c, r);
    Block* wall = Front(wc, r);
    ASSERT_NE(wall, nullptr);
    const int wallHealth = wall->health;
    // In the air, melee with right held is the dash to the right.
    UnitButtons jump, dash;
    jump.buttonJump = true;
    dash.right = dash.highFive = true;
    input->Queue(jump, 5);
    input->Queue(dash, 1);
    input->Queue({}, 60);
    bool dashed = false, thrown = false;
    for (int f = 0; f < 66 && !thrown; ++f) {
        Frames(1);
        dashed = dashed ||
                 (kaltran->airdashTime > 0.0f && kaltran->airdashDirection == DirectionEnum::Right);
        thrown = dashed && kaltran->airdashTime <= 0.0f;
    }
    ASSERT_TRUE(dashed) << "the dash started";
    ASSERT_TRUE(thrown) << "and the wall ended it";
    EXPECT_LT(kaltran->xIBlast, -30.0f) << "thrown back off the wall (at 100, fading)";
    EXPECT_EQ(kaltran->airdashDirection, DirectionEnum::Any);
    const float atWall = kaltran->x;
    Frames(2);
    EXPECT_LT(kaltran->x, atWall) << "away from it";
    Block* after = Front(wc, r);
    EXPECT_TRUE(after == nullptr || !after->NotBroken() || after->health < wallHealth)
        << "the blast hurt the wall";
}

INSTANTIATE_TEST_SUITE_P(Hero, KaltranTest, ::testing::Values(HeroType::Kaltran),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
