// The alien base on a small level: it plays for team -2 with its quicker jump
// and longer hang, never finds a ladder, always passes barriers, cannot be
// taken by a face-hugger; an alerted alien panics the soldiers within 36 units
// every 0.2 s; a replica told by its owner that it is dead dies and lies
// upright; a flung alien landing near its top fall speed dies, a hard landing
// only stumbles for 0.4 s.

#include <gtest/gtest.h>

#include "ai/dog_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "enemies/aliens/alien.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"

namespace {

using namespace enemy_test;

class AlienBaseTest : public EnemyTest {
  protected:
    Alien* alien = nullptr;
    DogAI* brain = nullptr;
    void Place(int c) {
        std::tie(alien, brain) = EnemyTest::Place<Alien, DogAI>(c, 1, 1);
        Frames(2);
    }
};

TEST_F(AlienBaseTest, AnAlienPlaysForItsOwnTeamAndSkipsLaddersAndBarriers) {
    Place(10);
    EXPECT_EQ(alien->playerNum(), -2);
    EXPECT_EQ(alien->firingPlayerNum, -2);
    EXPECT_FLOAT_EQ(alien->JUMP_TIME, 0.215f);
    EXPECT_FLOAT_EQ(alien->hangGraceTime, 0.6f);
    EXPECT_FLOAT_EQ(alien->maxWallClimbYI, 250.0f);
    float ladderX = 0.0f;
    EXPECT_FALSE(alien->IsOverLadder(0.0f, ladderX));
    EXPECT_FALSE(alien->IsAboveLadder());
    EXPECT_FALSE(alien->IsNearbyLadder(0.0f, 0.0f));
    EXPECT_TRUE(alien->CanPassThroughBarriers());
    EXPECT_FALSE(alien->Inseminate(nullptr, 0.0f, 0.0f));
}

TEST_F(AlienBaseTest, AnAlertedAlienPanicsTheSoldiersNearItAgainAndAgain) {
    auto [near, nearBrain] = EnemyTest::Place<MookTrooper, MookTrooperAI>(12, -1, 1);  // 32 away
    // Rocks either side keep him where he stands.
    Fill(engine_, 11, 11, 1, 2);
    Fill(engine_, 13, 13, 1, 2);
    auto [far, farBrain] = EnemyTest::Place<MookTrooper, MookTrooperAI>(15, -1, 1);  // 80 away
    Place(10);
    near->blindTime = far->blindTime = 0.0f;
    brain->mentalState = MentalState::Alerted;
    Frames(3);
    EXPECT_GT(near->blindTime, 1.9f) << "panicked for 2 s";
    EXPECT_FLOAT_EQ(far->blindTime, 0.0f) << "out of reach";
    // A wave every 0.2 s: four or five in a second, his panic renewed each time.
    int waves = 0;
    for (int f = 0; f < 60; ++f) {
        const float before = near->blindTime;
        Frames(1);
        if (near->blindTime > before) ++waves;
        ASSERT_GT(near->blindTime, 1.75f) << "frame " << f;
    }
    EXPECT_GE(waves, 4);
    EXPECT_LE(waves, 5);
    // A calm alien spreads no panic.
    brain->mentalState = MentalState::Idle;
    Frames(30);
    EXPECT_LT(near->blindTime, 1.6f);
}

TEST_F(AlienBaseTest, AReplicaToldItIsDeadDiesAndLiesUpright) {
    auto [owner, ownerBrain] = EnemyTest::Place<Alien, DogAI>(10, 1, 1);
    auto [replica, replicaBrain] = EnemyTest::Place<Alien, DogAI>(20, -1, 1);
    Frames(2);
    replica->yScale = -1.0f;
    replica->transform().SetLocalScale({-1.0f, -1.0f, 1.0f});
    owner->SetActionState(ActionState::Dead);
    owner->health = 0;
    VantorStream out;
    owner->PackState(out);
    VantorStream in(out.ByteArray());
    replica->UnpackState(in);
    EXPECT_LE(replica->health, 0);
    EXPECT_FLOAT_EQ(replica->yScale, 1.0f);
    EXPECT_FLOAT_EQ(replica->transform().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(replica->transform().localScale().x, -1.0f);
}

// Landing speeds against the top fall speed (-400 here): a flung alien dies
// below -300, any alien below -350 stumbles for 0.4 s.
TEST_F(AlienBaseTest, FlungLandingsKillAndHardLandingsStumble) {
    struct Case {
        float yI;
        bool flung, dies, waits;
    } cases[] = {
        {-320.0f, true, true, false},
        {-290.0f, true, false, false},
        {-370.0f, false, false, true},
        {-340.0f, false, false, false},
    };
    int column = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yI);
        Place(column += 4);
        alien->health = 3;
        alien->backSomersaulting = c.flung;
        brain->ClearActionQueue(false);
        alien->FallDamage(c.yI);
        EXPECT_EQ(alien->health <= 0, c.dies);
        const auto* next = brain->actionQueue.empty() ? nullptr : brain->actionQueue.front().get();
        EXPECT_EQ(next != nullptr && next->type == EnemyActionType::Wait &&
                      std::abs(next->duration - 0.4f) < 1e-4f,
                  c.waits);
    }
}

}  // namespace
