// What enemies ask of the players: nearest heroes, boxes around a point, sides
// and lines of sight, with the ties and bounds the askers rely on.

#include "players_fixture.hpp"

namespace {

using players_test::PlayerPeers;

class Queries : public PlayerPeers {
  protected:
    // Three heroes on one peer (the keyboard's and two bots kept still), on a
    // flat level with a pillar at column 20 (x 304 to 320).
    void SetUp() override {
        StartLevel(
            {
                "..................................................",
                "....................#.............................",
                "....................#.............................",
                "..X.X.X.............#.............................",
                "##################################################",
            },
            1);
        On(0, [] {
            // Before anyone plays nothing is found.
            int seen = -1;
            EXPECT_EQ(HeroController::GetActualNearestPlayer(100, 8, 500, 500), -1);
            EXPECT_EQ(HeroController::GetNearestPlayer(100, 8, 500, 500), -1);
            EXPECT_EQ(HeroController::GetRandomPlayerPlaying(), -1);
            EXPECT_FALSE(HeroController::CanSeePlayer(100, 8, 1, 500, 500, seen));
            HeroController::AutoJoinLocalHost();
            HeroController::AddLocalBot();
            HeroController::AddLocalBot();
            return 0;
        });
        peers.Step(300);
        On(0, [] {
            for (int p = 1; p < 3; ++p) Slots().UseBotBrain[p] = false;
            return 0;
        });
        for (int p = 0; p < 3; ++p) ASSERT_NE(HeroOn(0, p), nullptr);
    }
    // Puts each hero at its x (on the ground, y 8), or off the level when NAN.
    void Place(std::initializer_list<float> xs) {
        int p = 0;
        for (float x : xs) {
            TestMarvadiAnim* hero = HeroOn(0, p++);
            On(0, [&] {
                hero->gameObject().SetActive(!std::isnan(x));
                hero->SetXY(std::isnan(x) ? 0.0f : x, 8.0f);
                hero->SetPosition();
                return 0;
            });
        }
    }
};

TEST_F(Queries, NearestPlayersBreakTiesAndBoundsAsTheAskersExpect) {
    Place({84.0f, 116.0f, 300.0f});  // slots 0 and 1 are 16 either side of x 100
    On(0, [] {
        int slot = -1;
        HeroController::GetNearestPlayerPos(100, 8, slot);
        EXPECT_EQ(slot, 0) << "the lower slot keeps a tie";
        EXPECT_EQ(HeroController::GetActualNearestPlayer(100, 8, 50, 50), 0);
        EXPECT_EQ(HeroController::GetNearestPlayer(100, 8, 50, 50), 1) << "the last in the box";
        // Exactly 16 away: inside the inclusive box, outside the strict one.
        EXPECT_EQ(HeroController::GetNearestPlayer(100, 8, 16, 1), 1);
        EXPECT_EQ(HeroController::GetActualNearestPlayer(100, 8, 16, 1), -1);
        EXPECT_TRUE(HeroController::IsPlayerNearby(100, 8, 16, 0));
        // The current nearest is kept unless another is strictly nearer.
        int current = 1;
        EXPECT_FALSE(HeroController::GetNearestPlayer(100, 8, 50, 50, current));
        EXPECT_EQ(current, 1);
        // A hero exactly at x lies to the right.
        EXPECT_TRUE(HeroController::IsPlayerThisWay(0, 84, 8, 1));
        EXPECT_FALSE(HeroController::IsPlayerThisWay(0, 84, 8, -1));
        int seen = -1;
        EXPECT_TRUE(HeroController::IsPlayerThisWay(0.0f, 8.0f, 1, seen));
        EXPECT_EQ(seen, 0);
        // Nothing is reported from farther than about 316.
        EXPECT_FALSE(HeroController::IsPlayerThisWay(-240.0f, 8.0f, 1, seen) && seen == 0);
        return 0;
    });
}

TEST_F(Queries, TheLookSeesTheNearestVisibleHeroInFrontAndNotPastAHiddenNearerOne) {
    struct Case {
        float x0, x1, x2;
        int direction, seen;  // -1: nobody
    } cases[] = {
        // Two visible to the right: the nearer.
        {200.0f, 150.0f, NAN, 1, 1},
        // The nearer behind the pillar hides the farther visible one behind it.
        {350.0f, 500.0f, NAN, 1, -1},
        // A visible near hero in front of one behind the pillar.
        {250.0f, 350.0f, NAN, 1, 0},
        // To the left the first admitted hero decides.
        {50.0f, 90.0f, NAN, -1, 0},
        // Behind the asker is not in front.
        {50.0f, NAN, NAN, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << " " << c.x1 << " dir " << c.direction);
        Place({c.x0, c.x1, c.x2});
        On(0, [&] {
            int seen = -1;
            const bool saw = HeroController::CanSeePlayer(100, 8, c.direction, 600, 64, seen);
            EXPECT_EQ(saw ? seen : -1, c.seen);
            return 0;
        });
    }
    Place({350.0f, NAN, NAN});
    On(0, [] {
        EXPECT_FALSE(HeroController::CanSeePlayer(0, 100.0f, 8.0f)) << "behind the pillar";
        EXPECT_TRUE(HeroController::CanSeePlayer(0, 340.0f, 8.0f));
        return 0;
    });
}

}  // namespace
