// The skinned mook on a small level: outside hell a corpse, in hell alive (his
// start step run once); meeting a hero face to face he jumps onto his back and
// rides there, following him; a hero facing his way, or one already ridden, is
// not jumped on; hurt on the back he falls off dead; when the hero dies he
// drops off with the hero's speed. With open air two cells deep under him he
// is strung up on a rope from the block above: pulled up to 9 units of rope,
// or a drawn part of the way on a long drop, and let go when the block goes. A
// head shot whose triple reaches his health takes his head off, and a headless
// survivor who does not panic drops the next frame. Falls hurt him only past
// 750 a second.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "enemies/hell/skinned_mook.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map_data.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/xandru_rope.hpp"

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
    // A skinned mook whose feet are at `y` in column c, under a rope template.
    SkinnedMook* MookAt(int c, float y, bool hell = true) {
        for (const auto& object : level_object_registry::All())
            if (object.name == std::string(XandruRope::kTemplate) &&
                !engine_.HasTemplate(XandruRope::kTemplate))
                object.registerTemplate(engine_, object.name);
        SkinnedMook* m = Mook(c, 1, hell);
        m->SetXY(16.0f * static_cast<float>(c), y);
        m->SetPosition();
        return m;
    }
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

// Feet at 40 leave rows 1 and 2 open under him: he hangs. The rope's anchor is
// the bottom of the block above (its centre less 8); its end settles 9 under
// the anchor and he hangs 24 under that.
TEST_F(SkinnedMookTest, OpenAirBelowStringsHimUpUnderTheBlockAbove) {
    Block& above = Put(engine_, 10, 5);
    const float anchor = above.transform().position().y - 8.0f;
    SkinnedMook* m = MookAt(10, 40.0f);
    Frames(90);  // the pull (11 units at 200 a second) and the 0.63 s bounce
    XandruRope* rope = m->strungUpBy.get();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(m->rope.get(), rope);
    EXPECT_TRUE(rope->finished);
    EXPECT_FLOAT_EQ(rope->retractionDist, 9.0f);
    EXPECT_FLOAT_EQ(m->y, anchor - 9.0f - 24.0f);
    EXPECT_FLOAT_EQ(m->x, 160.0f);
    EXPECT_GT(m->health, 0) << "alive in hell";
    // Outside hell the same place hangs a corpse.
    Put(engine_, 20, 5);
    SkinnedMook* corpse = MookAt(20, 40.0f, false);
    Frames(5);
    EXPECT_TRUE(corpse->strungUpBy);
    EXPECT_LE(corpse->health, 0);
}

TEST_F(SkinnedMookTest, ALongDropStopsADrawnPartOfTheWayUpAndNoBlockAboveGivesNoRope) {
    Block& above = Put(engine_, 10, 7);
    const float anchor = above.transform().position().y - 8.0f;
    SkinnedMook* m = MookAt(10, 40.0f);
    Frames(90);
    XandruRope* rope = m->strungUpBy.get();
    ASSERT_NE(rope, nullptr);
    const float drop = anchor - 40.0f - 12.0f;  // over 33: a part of it stays
    EXPECT_GE(rope->min, 9.0f);
    EXPECT_LE(rope->min, 9.0f + 0.3f * drop);
    EXPECT_FLOAT_EQ(m->y, anchor - rope->min - 24.0f);
    // Nothing within 256 above: he drops to the floor and stands there.
    SkinnedMook* free = MookAt(25, 40.0f);
    Frames(60);
    EXPECT_FALSE(free->strungUpBy);
    EXPECT_FALSE(free->rope);
    EXPECT_FLOAT_EQ(free->y, kFloor);
}

TEST_F(SkinnedMookTest, TheBlockGoingTakesTheRopeWithIt) {
    Block& above = Put(engine_, 10, 5);
    SkinnedMook* m = MookAt(10, 40.0f);
    Frames(10);
    ASSERT_TRUE(m->strungUpBy);
    above.CollapseForced();
    Frames(2);
    EXPECT_FALSE(m->strungUpBy);
    EXPECT_FALSE(m->rope);
}

TEST_F(SkinnedMookTest, AHeadShotWhoseTripleReachesHisHealthTakesTheHeadOff) {
    struct Case {
        int damage;
        bool beheads;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SkinnedMook* m = Mook(10, 1);
        m->health = m->maxHealth = 12;
        Frames(2);
        m->HeadShot(c.damage, DamageType::Bullet, 0.0f, 0.0f, 1, m->x, m->y + 16.0f, nullptr);
        EXPECT_EQ(m->decapitated, c.beheads) << c.damage;
    }
    // Survivors keep one health; one that does not panic drops the next frame
    // from his own damage, fifteen over his health.
    int droppedNextFrame = 0;
    for (int i = 0; i < 40; ++i) {
        SkinnedMook* m = Mook(2 + i % 30, 1);
        m->health = m->maxHealth = 12;
        Frames(1);
        m->HeadShot(4, DamageType::Bullet, 0.0f, 0.0f, 1, m->x, m->y + 16.0f, nullptr);
        if (m->health != 1) {
            EXPECT_LE(m->health, 0);
            continue;
        }
        if (m->decapitationCounter > 0.0f) continue;  // panicking: runs a while first
        Frames(1);
        EXPECT_LE(m->health, 0);
        ++droppedNextFrame;
    }
    EXPECT_GT(droppedNextFrame, 0);
}

TEST_F(SkinnedMookTest, FallsHurtHimOnlyPast750ASecond) {
    SkinnedMook* m = Mook(10, 1);
    m->health = m->maxHealth = 12;
    Frames(2);
    m->FallDamage(-700.0f);
    EXPECT_EQ(m->health, 12);
    m->FallDamage(-800.0f);
    EXPECT_EQ(m->health, 7);
}

// Flagged `hanging` he swings alive from a rope of his own where he was put:
// no rope is made, he does not fall, and his cells run along the row whose
// lower edge is at 320: frames 1 to 4 (the fifth sends him back to the first)
// six times over, then the kick of frame 6, then a pause of 2 to 5 s on frame
// 0 before the next round. A hit brings him down to the floor.
TEST_F(SkinnedMookTest, HangingHeSwingsInPlaceOnRowTenAndDropsWhenHit) {
    SkinnedMook* m = Mook(10, 1);
    m->hanging = true;
    m->SetXY(160.0f, 88.0f);
    m->SetPosition();
    auto& body = m->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
    body.SetPixelDimensions(32.0f, 32.0f);
    std::vector<int> shown;  // the columns, each run of one counted once
    std::vector<int> runFrames;
    for (int f = 0; f < 60 * 30; ++f) {
        Frames(1);
        const engine::Vector2 p = body.lowerLeftPixel();
        ASSERT_FLOAT_EQ(p.y, 320.0f) << "frame " << f;
        const int column = static_cast<int>(p.x) / 32;
        if (shown.empty() || shown.back() != column) {
            shown.push_back(column);
            runFrames.push_back(0);
        }
        ++runFrames.back();
    }
    EXPECT_FALSE(m->strungUpBy);
    EXPECT_FALSE(m->rope);
    EXPECT_FLOAT_EQ(m->y, 88.0f) << "he hangs where he was put";
    // One round: 1 2 3 4 six times, 6, then the pause on 0.
    std::vector<int> round;
    for (int k = 0; k < 6; ++k) round.insert(round.end(), {1, 2, 3, 4});
    round.push_back(6);
    round.push_back(0);
    const auto first = std::find(shown.begin(), shown.end(), 6);
    ASSERT_NE(first, shown.end()) << "he kicks within 30 s";
    const std::size_t start = static_cast<std::size_t>(first - shown.begin()) + 2;
    ASSERT_GE(shown.size(), start + round.size()) << "a whole round after the first kick";
    EXPECT_EQ(std::vector<int>(shown.begin() + static_cast<std::ptrdiff_t>(start),
                               shown.begin() + static_cast<std::ptrdiff_t>(start + round.size())),
              round);
    const int pause = runFrames[start - 1];  // the 0 after the first kick
    EXPECT_GE(pause, 2 * 60);
    EXPECT_LE(pause, 5 * 60 + 10);
    // Hit, he lets go and drops.
    m->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, m->x, m->y + 8.0f);
    EXPECT_FALSE(m->hanging);
    Frames(60);
    EXPECT_GT(m->health, 0);
    EXPECT_FLOAT_EQ(m->y, kFloor);
}

}  // namespace
