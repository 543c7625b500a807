// The skinned mook on a small level: outside hell a corpse, in hell alive (his
// start step run once); meeting a hero face to face he jumps onto his back and
// rides there, following him; a hero facing his way, or one already ridden, is
// not jumped on; hurt on the back he falls off dead; when the hero dies he
// drops off with the hero's speed.

#include <gtest/gtest.h>

#include <tuple>

#include "enemies/hell/skinned_mook.hpp"
#include "enemy_fixture.hpp"
#include "map/map_data.hpp"

namespace {
using namespace enemy_test;

class SkinnedMookTest : public EnemyTest {
  protected:
    // The brains stay still: each test moves the mook and the hero itself.
    void SetUp() override {
        EnemyTest::SetUp();
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    SkinnedMook* Mook(int c, int facing, bool hell = true) {
        Map::GetMapData()->theme = hell ? LevelTheme::Hell : LevelTheme::Jungle;
        auto [m, brain] = Place<SkinnedMook, SkinlessMookAI>(c, facing, 3);
        (void)brain;
        return m;
    }
    // A hero of player 0 at column c facing `facing`, standing still.
    Character FacingHero(float x, int facing) {
        Character h = Hero(0);
        // Under a network id: the ride's call names him.
        Registry::RegisterDeterminsiticGameObject(h.unit->gameObject());
        h.unit->SetXY(x, kFloor);
        h.unit->SetPosition();
        h.unit->ForceFaceDirection(facing);
        return h;
    }
};

TEST_F(SkinnedMookTest, OutsideHellACorpseInHellAliveStartedOnce) {
    SkinnedMook* corpse = Mook(4, 1, false);
    Frames(2);
    EXPECT_LE(corpse->health, 0);
    SkinnedMook* alive = Mook(10, 1, true);
    Frames(2);
    EXPECT_GT(alive->health, 0);
    EXPECT_EQ(alive->startsRun, 1);
}

TEST_F(SkinnedMookTest, FaceToFaceHeRidesTheHerosBackAndFollowsHim) {
    SkinnedMook* m = Mook(10, 1);
    Frames(2);
    Character same = FacingHero(m->x + 6.0f, 1);  // facing his way: not jumped on
    Frames(10);
    EXPECT_FALSE(m->onBackOf);
    same.unit->ForceFaceDirection(-1);  // now face to face
    Frames(5);
    ASSERT_EQ(m->onBackOf.get(), static_cast<Unit*>(same.unit));
    EXPECT_EQ(same.unit->skinnedMookOnMyBack.get(), static_cast<Unit*>(m));
    EXPECT_EQ(m->playerNum(), 5);
    EXPECT_FLOAT_EQ(m->x, same.unit->x + 5.0f) << "behind the hero facing left";
    // A second skinned mook finds the back taken.
    SkinnedMook* other = Mook(10, 1);
    other->SetXY(same.unit->x - 6.0f, kFloor);
    other->SetPosition();
    Frames(10);
    EXPECT_FALSE(other->onBackOf);
}

TEST_F(SkinnedMookTest, HurtOnTheBackHeFallsOffDead) {
    SkinnedMook* m = Mook(10, 1);
    Frames(2);
    Character h = FacingHero(m->x + 6.0f, -1);
    Frames(5);
    ASSERT_TRUE(m->onBackOf);
    m->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, m->x, m->y + 8.0f);
    EXPECT_FALSE(m->onBackOf);
    EXPECT_FALSE(h.unit->skinnedMookOnMyBack);
    EXPECT_LE(m->health, 0);
}

TEST_F(SkinnedMookTest, WhenTheHeroDiesHeDropsOffWithTheHerosSpeed) {
    SkinnedMook* m = Mook(10, 1);
    Frames(2);
    Character h = FacingHero(m->x + 6.0f, -1);
    Frames(5);
    ASSERT_TRUE(m->onBackOf);
    h.unit->health = 0;
    h.unit->xI = -80.0f;
    m->RunJumpOnBack();
    EXPECT_FALSE(m->onBackOf);
    EXPECT_FLOAT_EQ(m->xI, -80.0f);
    EXPECT_GT(m->health, 0);
}

}  // namespace
