// The mosquito and its brain: the dive runs at 45 degrees toward the target's
// side whatever its height, a forced dive skips the aiming but not the rise,
// an alerted mosquito climbs over a hero, dives and bursts once in acid; one
// killed in the air bursts only where it lands, one torn apart bursts once for
// nobody's side; its burst slimes the ground around it. Its brain offers only
// air cells it can see and reach, drops fire actions, and does not climb for a
// target exactly 32 below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/flying_alien_ai.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemy_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "terrain/slime_cover.hpp"

namespace {
using namespace enemy_test;

class HeardSounds : public EffectFeedback {
  public:
    std::vector<std::string> sounds;
    void PlaySound(const std::string& clip, float, engine::Vector3, float) override {
        sounds.push_back(clip);
    }
    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

class MosquitoTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        EffectFeedback::Install(&heard);
    }
    void TearDown() override { EffectFeedback::Install(nullptr); }
    HeardSounds heard;

    // A mosquito in column c, `height` above the floor (0: on it).
    std::pair<AlienMosquito*, AlienMosquitoAI*> Mosquito(int c, float height) {
        auto [m, b] = Place<AlienMosquito, AlienMosquitoAI>(c, 1, 1);
        m->SetXY(16.0f * c, kFloor + height);
        m->SetPosition();
        return {m, b};
    }
};

TEST_F(MosquitoTest, TheDiveRunsAt45DegreesTowardTheTargetsSide) {
    struct Case {
        const char* what;
        float dx, dy;
        float expectedSide;
    } cases[] = {
        {"left and below", -50.0f, -100.0f, -300.0f},
        {"right and far below", 10.0f, -200.0f, 300.0f},
        {"straight below counts as right", 0.0f, -100.0f, 300.0f},
        {"left and above", -1.0f, 50.0f, -300.0f},
    };
    int c = 8;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto [m, b] = Mosquito(c, 64.0f);
        c += 6;
        Frames(1);
        const float x = m->x, y = m->y;
        m->StartDiving({x + k.dx, y + k.dy, 0.0f}, 0, -1.0f);
        EXPECT_TRUE(m->diving);
        EXPECT_FLOAT_EQ(m->divingTarget.x, x + k.expectedSide);
        EXPECT_FLOAT_EQ(m->divingTarget.y, y - 300.0f);
        EXPECT_FLOAT_EQ(m->diveDelay, 0.66f);
        EXPECT_FLOAT_EQ(m->diveRiseDelay, 0.4f);
        // A second call while diving changes nothing.
        m->StartDiving({x - k.expectedSide, y + 400.0f, 0.0f}, 0, 0.0f);
        EXPECT_FLOAT_EQ(m->divingTarget.x, x + k.expectedSide);
        EXPECT_FLOAT_EQ(m->diveDelay, 0.66f);
    }
}

TEST_F(MosquitoTest, AForcedDiveHasNoAimingPauseButStillRises) {
    Character hero = Hero(6);
    auto [m, b] = Mosquito(20, 64.0f);
    Frames(2);
    m->ForceStartDiving();
    ASSERT_TRUE(m->diving);
    EXPECT_FLOAT_EQ(m->diveDelay, 0.0f);
    EXPECT_FLOAT_EQ(m->diveRiseDelay, 0.4f);
    EXPECT_FLOAT_EQ(m->divingTarget.x, m->x - 300.0f) << "toward the hero on its left";
    EXPECT_TRUE(b->IsAlerted());
    const float y0 = m->y;
    Frames(20);  // a third of a second: still rising
    EXPECT_GT(m->y, y0);
    EXPECT_GT(m->diveRiseDelay, 0.0f);
}

// Alerted by a hero below, it climbs, aims, dives and bursts by him: once.
TEST_F(MosquitoTest, AnAlertedMosquitoDivesOnTheHeroAndBurstsOnce) {
    Character hero = Hero(10);
    Vulnerable(hero);
    auto [m, b] = Mosquito(18, 40.0f);
    engine::Ref<AlienMosquito> mosquito(m);
    Frames(2);
    b->FullyAlert(hero.unit->x, hero.unit->y, 0);
    ASSERT_TRUE(b->IsAlerted());
    bool dived = false, tookOff = false;
    float lastX = m->x;
    int f = 0;
    for (; f < 900 && mosquito; ++f) {
        Frames(1);
        if (!mosquito) break;
        tookOff = tookOff || mosquito->flying;
        lastX = mosquito->x;
        dived = dived || (mosquito->diving && mosquito->diveDelay <= 0.0f &&
                          mosquito->diveRiseDelay <= 0.0f);
    }
    EXPECT_TRUE(tookOff);
    EXPECT_TRUE(dived);
    EXPECT_FALSE(mosquito) << "it burst and is gone";
    EXPECT_EQ(heard.Count("mosquito_burst"), 1);
    // Climbed over him, it came down on him: within the burst's reach.
    EXPECT_LT(std::abs(lastX - hero.unit->x), 2.4f * 40.0f * 0.666f);
}

TEST_F(MosquitoTest, KilledInTheAirItBurstsOnlyWhereItLands) {
    auto [m, b] = Mosquito(20, 80.0f);
    engine::Ref<AlienMosquito> mosquito(m);
    Frames(2);
    ASSERT_TRUE(m->flying);
    m->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, m->x, m->y);
    EXPECT_FALSE(m->flying);
    EXPECT_FLOAT_EQ(m->deathCounter, 0.4f);
    int burstAt = -1, landedAt = -1;
    for (int f = 0; f < 300 && burstAt < 0; ++f) {
        if (mosquito && landedAt < 0 && mosquito->IsOnGround()) landedAt = f;
        Frames(1);
        if (heard.Count("mosquito_burst") > 0) burstAt = f;
    }
    ASSERT_GE(burstAt, 0);
    ASSERT_GE(landedAt, 0);
    EXPECT_GE(burstAt, landedAt) << "not before it came down";
    EXPECT_GT(burstAt, 24) << "the fall from 80 up outlasts the 0.4 s counter";
    Frames(2);
    EXPECT_EQ(heard.Count("mosquito_burst"), 1);
}

TEST_F(MosquitoTest, TornApartItBurstsOnceForNobodysSide) {
    auto [m, b] = Mosquito(20, 0.0f);
    Frames(2);
    m->Gib(DamageType::Explosion, 0.0f, 100.0f);
    EXPECT_TRUE(m->exploded);
    EXPECT_EQ(m->bursts, 1);
    EXPECT_EQ(m->playerNum(), 10);
    m->MakeEffects();
    m->Gib(DamageType::Explosion, 0.0f, 100.0f);
    EXPECT_EQ(m->bursts, 1);
    EXPECT_EQ(heard.Count("mosquito_burst"), 1);
}

// Its burst slimes the ground within 60 of a point 8 above it, 15 a face.
TEST_F(MosquitoTest, ItsBurstLeavesSlimeOnTheGroundAroundIt) {
    auto [m, b] = Mosquito(20, 0.0f);
    Frames(2);
    m->Gib(DamageType::Explosion, 0.0f, 100.0f);
    int near = 0, far = 0;
    for (int c = 0; c < kWidth; ++c) {
        Block* block = Map::GetBlock(c, 0);
        ASSERT_NE(block, nullptr);
        for (SlimeGroundCover* cover : SlimeCovers::On(*block)) {
            (std::abs(c - 20) <= 4 ? near : far) += 1;
            EXPECT_EQ(cover->damage, 15) << c;
            EXPECT_EQ(cover->direction, DirectionEnum::Up) << c;
        }
    }
    EXPECT_GE(near, 5) << "the floor under it and beside it";
    EXPECT_EQ(far, 0) << "nothing past 60";
}

TEST_F(MosquitoTest, AcidThatKillsMeltsItWithADelayedBurst) {
    auto [m, b] = Mosquito(20, 0.0f);
    m->health = 3;
    Frames(2);
    m->Damage(3, DamageType::Acid, 100.0f, 0.0f, 1, nullptr, m->x, m->y);
    EXPECT_EQ(m->health, 0);
    EXPECT_FLOAT_EQ(m->deathCounter, 0.4f);
    EXPECT_EQ(m->actionState(), ActionState::Dead);
    EXPECT_EQ(heard.Count("mosquito_burst"), 0);
    Frames(30);
    EXPECT_EQ(heard.Count("mosquito_burst"), 1);
}

// ---- the brain ----

TEST_F(MosquitoTest, TheAirCellsAreOnlyThoseItCanSeeAndReach) {
    // The mosquito in column 20, row 3; a wall in column 23 (rows 3 and 4)
    // and a block two cells to its left in row 3.
    Put(engine_, 23, 3);
    Put(engine_, 23, 4);
    Put(engine_, 19, 3);
    auto [m, b] = Mosquito(20, 32.0f);
    Frames(2);
    ASSERT_TRUE(b->IsSuspicious()) << "placed in the air, it starts wary";
    ASSERT_EQ(m->row, 3);
    b->SetupAvailableGridPoints();
    auto offered = [&](int c, int r) {
        for (const GridPoint& p : b->availableGridPoints)
            if (p.collumn == c && p.row == r) return true;
        return false;
    };
    EXPECT_TRUE(offered(20, 3));
    EXPECT_TRUE(offered(21, 3));
    EXPECT_TRUE(offered(21, 4));
    EXPECT_FALSE(offered(22, 3)) << "its far side is the wall";
    EXPECT_FALSE(offered(22, 4)) << "its far side is the wall";
    EXPECT_FALSE(offered(19, 3)) << "solid";
    EXPECT_FALSE(offered(18, 3)) << "only reachable through the block";
    EXPECT_FALSE(offered(20, 2)) << "never below its own row";
    EXPECT_FALSE(offered(20, 5)) << "never more than a row above";
}

TEST_F(MosquitoTest, ItsBrainDropsFireAndDoesNotClimbForATarget32Below) {
    auto [m, b] = Mosquito(20, 64.0f);
    Frames(2);
    b->ClearActionQueue(false);
    b->AddAction(EnemyActionType::Fire, 5.0f);
    Frames(2);
    EXPECT_FALSE(b->ActionsContains(EnemyActionType::Fire)) << "dropped at once";

    // A target 32 below and 100 to the right: no climbing, a push right.
    b->lastSeenPlayerPos = {m->x + 100.0f, m->y - 32.0f, 0.0f};
    b->divePositionCounter = 0.0f;
    bool left = false, right = false, up = false, down = false;
    b->PrepareToDive(left, right, up, down);
    EXPECT_TRUE(right);
    EXPECT_FALSE(m->diving);
    // One unit higher than that, it climbs.
    left = right = up = down = false;
    b->lastSeenPlayerPos = {m->x + 100.0f, m->y - 31.0f, 0.0f};
    b->PrepareToDive(left, right, up, down);
    EXPECT_TRUE(up);
    EXPECT_FALSE(right);
    // After 3 s of preparing it dives wherever the target is.
    left = right = up = down = false;
    b->divePositionCounter = 3.0f;
    b->PrepareToDive(left, right, up, down);
    EXPECT_TRUE(m->diving);
}

}  // namespace
