// The hell big guys and the flame wall the demon rolls: the wall fills a band
// three rows high and rolls one column every 0.06 s for at most sixteen,
// climbing a step and stopping at a wall; the demon is stunned by heavy hits and
// falls harder than the big guy; the armoured demon takes nothing from the
// front until his armour is worn through.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemy_fixture.hpp"
#include "projectiles/flame_wall_explosion.hpp"

namespace {
using namespace enemy_test;

class HellBigGuys : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Map::State().groundLayerStrict =
            engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    }
    // A wall `rows` high started on row 1 in column c, rolling `direction`.
    FlameWallExplosion& Wall(int c, DirectionEnum direction, int rows = 3) {
        auto& go = engine_.CreateObject("flame wall");
        go.transform().SetPosition({16.0f * c, 16.0f, 0.0f});
        auto& wall = go.AddComponent<FlameWallExplosion>();
        wall.blindUnits = false;
        wall.maxRows = rows;
        wall.Setup(-15, nullptr, direction);
        return wall;
    }
    // The farthest column reached on `row`, from `from` on.
    static int Reach(const FlameWallExplosion& w, int from, int row, int step) {
        int c = from;
        while (w.WasUsed(c + step, row)) c += step;
        return c;
    }
};

TEST_F(HellBigGuys, AWallRollsOneColumnEveryStepInABandThreeHighUntilItsCellsRunOut) {
    engine::Ref<FlameWallExplosion> wall(&Wall(5, DirectionEnum::Right));
    Frames(1);  // launched: the first step at once
    EXPECT_EQ(Reach(*wall, 5, 1, 1), 6);
    Frames(30);  // 0.5 s: eight steps more
    EXPECT_EQ(Reach(*wall, 5, 1, 1), 14);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(wall->WasUsed(12, r));
        EXPECT_FALSE(wall->WasUsed(4, r));  // it never goes back
    }
    EXPECT_FALSE(wall->WasUsed(10, 4));  // the band's top is row 3
    EXPECT_FALSE(wall->WasUsed(10, 0));  // nor the ground
    Frames(30);                          // its forty cells are made by now
    EXPECT_FALSE(wall);
}

// One row high, the sixteen columns come before the forty cells.
TEST_F(HellBigGuys, AWallRollsAtMostSixteenColumnsAndEndsWhenAStepFindsNoCell) {
    engine::Ref<FlameWallExplosion> wall(&Wall(5, DirectionEnum::Right, 1));
    Frames(55);  // sixteen steps
    ASSERT_TRUE(wall);
    EXPECT_EQ(Reach(*wall, 5, 1, 1), 21);
    EXPECT_FALSE(wall->WasUsed(22, 1));
    Frames(4);  // the next step grows nothing and ends it
    EXPECT_FALSE(wall);
}

TEST_F(HellBigGuys, AWallFiredLeftRollsLeft) {
    engine::Ref<FlameWallExplosion> wall(&Wall(20, DirectionEnum::Left, 1));
    Frames(55);
    ASSERT_TRUE(wall);
    EXPECT_EQ(Reach(*wall, 20, 1, -1), 4);
    EXPECT_FALSE(wall->WasUsed(21, 1));
}

// Each shot is one wall, rolling the way he faces, that hurts the hero it
// reaches; then two seconds pass before the next.
TEST_F(HellBigGuys, HisShotRollsAWallTheWayHeFacesThatHurtsTheHero) {
    enemy_templates::RegisterFlameWall(engine_);
    auto [m, b] = Place<MookHellBigGuy, PolymorphicAI>(10, 1, 30);
    m->flameWavePrefab = &engine_.Template("Hell Flame Wall");
    Frames(2);
    const int facing = static_cast<int>(m->FacingSign());
    Character hero = Hero(10 + 5 * facing);
    Frames(2);
    Vulnerable(hero);
    m->RollFlameWall();
    EXPECT_FLOAT_EQ(m->fireDelay, 2.0f);
    const auto walls = engine_.FindObjectsOfType<FlameWallExplosion>();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->forceDirection, facing > 0 ? DirectionEnum::Right : DirectionEnum::Left);
    Frames(40);
    EXPECT_LT(hero.unit->health, 100);
}

TEST_F(HellBigGuys, HeavyHitsStunTheDemonAndHisFallsHurtMoreButNeverStun) {
    auto [m, b] = Place<MookHellBigGuy, PolymorphicAI>(10, 1, 100);
    Frames(2);
    m->Damage(7, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, m->x, m->y);
    EXPECT_FLOAT_EQ(m->stunTime, 0.0f);
    m->Damage(8, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, m->x, m->y);
    EXPECT_FLOAT_EQ(m->stunTime, 3.0f);
    const struct {
        float landing;
        int health;
        float stun;  // a hard landing hurts like a heavy hit
    } cases[] = {{-560.0f, 100 - 65, 3.0f}, {-360.0f, 100 - 41, 3.0f}, {-300.0f, 100, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landing);
        m->health = 100;
        m->stunTime = 0.0f;
        m->FallDamage(c.landing);
        EXPECT_EQ(m->health, c.health);
        EXPECT_FLOAT_EQ(m->stunTime, c.stun);
    }
}

// A hit travelling the way he faces comes from behind.
TEST_F(HellBigGuys, TheArmourTakesFrontalHitsUntilWornThroughButNotOnesInTheBack) {
    auto [m, b] = Place<MookHellArmouredBigGuy, PolymorphicAI>(10, 1, 500);
    Frames(2);
    const int back = static_cast<int>(m->FacingSign()), front = -back;
    m->Damage(5, DamageType::Bullet, 0.0f, 0.0f, back, nullptr, m->x, m->y);
    EXPECT_EQ(m->health, 495);  // with fresh armour
    m->Damage(55, DamageType::Bullet, 0.0f, 0.0f, front, nullptr, m->x, m->y);
    EXPECT_EQ(m->health, 495);  // 60 of other damage so far
    m->Damage(1, DamageType::Bullet, 0.0f, 0.0f, front, nullptr, m->x, m->y);
    EXPECT_EQ(m->health, 494);  // the 61st point gets through
    auto [f, fb] = Place<MookHellArmouredBigGuy, PolymorphicAI>(20, 1, 500);
    Frames(2);
    const int fFront = -static_cast<int>(f->FacingSign());
    f->willPanicWhenOnFire = false;
    f->Damage(35, DamageType::Acid, 0.0f, 0.0f, fFront, nullptr, f->x, f->y);  // acid is fire
    EXPECT_EQ(f->fireAmount, 35);
    EXPECT_EQ(f->burnDamage + (500 - f->health), 0);
    f->Damage(1, DamageType::Fire, 0.0f, 0.0f, fFront, nullptr, f->x, f->y);  // the 36th
    EXPECT_GT(f->burnDamage + (500 - f->health), 0);
}

// On a loaded level's blocks: a step one block high inside the band is
// climbed and dropped behind; steel the band's full height stops it.
class HellWallOnALevel : public level_test::LevelFixture {};

TEST_F(HellWallOnALevel, AWallClimbsAStepAndStopsAtTerrainTheBandsHeight) {
    Load(level_test::Draw({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............T...............",
        "..............T...............",
        ".........#....T...............",
        "##############################",
    }));
    auto& go = engine_.CreateObject("flame wall");
    go.transform().SetPosition(Map::GetCenterPosition(5, 1));
    engine::Ref<FlameWallExplosion> wall(&go.AddComponent<FlameWallExplosion>());
    wall->blindUnits = false;
    wall->Setup(-15, nullptr, DirectionEnum::Right);
    engine_.StepFrames(26);  // up to the steel
    ASSERT_TRUE(wall);
    EXPECT_FALSE(wall->WasUsed(9, 1));
    EXPECT_TRUE(wall->WasUsed(9, 2));
    EXPECT_TRUE(wall->WasUsed(10, 1));  // and down again behind it
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(wall->WasUsed(13, r));
        EXPECT_FALSE(wall->WasUsed(15, r));
    }
    engine_.StepFrames(4);  // the step that finds no free cell ends it
    EXPECT_FALSE(wall);
}

}  // namespace
