// Bots fill slots and follow their leader's hero.

#include "players_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/path_agent.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_suicide.hpp"
#include "net/registry.hpp"
#include "players/bot_brain.hpp"
#include "terrain/cage.hpp"

namespace {

using players_test::PlayerPeers;

// Standing in a goal's (a cage's) column within a row of it, the bot steps
// by the rows: left when the goal lies below it, right otherwise. In another
// column, or two rows away, it walks instead.
TEST(BotSteps, InTheGoalsColumnTheRowsDecideTheStep) {
    struct Case {
        int heroCol, heroRow, goalCol, goalRow, step;
    } cases[] = {{5, 3, 5, 2, -1}, {5, 2, 5, 2, 1}, {5, 2, 5, 3, 1}, {5, 4, 5, 2, 0},
                 {5, 2, 5, 4, 0},  {5, 2, 4, 2, 0}, {5, 2, 6, 2, 0}, {5, 3, 4, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BotBrain::StepBesideGoal(c.heroCol, c.heroRow, c.goalCol, c.goalRow), c.step)
            << c.heroCol << "," << c.heroRow << " to " << c.goalCol << "," << c.goalRow;
}

class Bots : public PlayerPeers {
  protected:
    // The keyboard's hero and a bot beside it that follows `leader`.
    void AddBotFollowing(int leader) {
        On(0, [&] {
            HeroController::AutoJoinLocalHost();
            HeroController::AddLocalBot();
            Slots().BotBrainLeader[1] = leader;
            return 0;
        });
    }
};

// A bot takes the next slot beside the keyboard's player and walks after its
// leader's hero across the level.
TEST_F(Bots, ABotFollowsItsLeader) {
    StartLevel(
        {
            "................................................",
            "................................................",
            "..X.X...........................................",
            "################################################",
        },
        1);
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        HeroController::AddLocalBot();
        Slots().BotBrainLeader[1] = 0;
        return 0;
    });
    peers.Step(300);  // the countdown
    ASSERT_NE(HeroOn(0, 0), nullptr);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    EXPECT_TRUE(On(0, [] { return Slots().UseBotBrain[1]; }));
    const float start = HeroOn(0, 1)->x;
    On(0, [&] {
        // Within the camera's view: without the app's framing the view stays put.
        HeroOn(0, 0)->SetXY(260.0f, 8.0f);
        HeroOn(0, 0)->SetPosition();
        return 0;
    });
    peers.Step(300);
    EXPECT_GT(HeroOn(0, 1)->x, start + 150.0f);
    EXPECT_NEAR(HeroOn(0, 1)->x, 260.0f, 30.0f) << "it stops by its leader";
}

// Three bots that follow one leader across flat ground stand behind it in a
// row, each at its own place: none on the leader's pixel, none on another's.
TEST_F(Bots, ThreeBotsFollowingOneLeaderStandApartBehindIt) {
    StartLevel(
        {
            "................................................",
            "................................................",
            "..X.X...........................................",
            "################################################",
        },
        1);
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        for (int b = 1; b <= 3; ++b) {
            HeroController::AddLocalBot();
            Slots().BotBrainLeader[b] = 0;
        }
        return 0;
    });
    peers.Step(300);  // the countdown
    for (int p = 0; p < 4; ++p) ASSERT_NE(HeroOn(0, p), nullptr) << "slot " << p;
    const float floor = HeroOn(0, 0)->y;
    On(0, [&] {
        HeroOn(0, 0)->SetXY(16.0f * 30, floor);
        HeroOn(0, 0)->SetPosition();
        return 0;
    });
    peers.Step(600);
    const float leader = HeroOn(0, 0)->x;
    std::vector<float> xs;
    for (int p = 1; p < 4; ++p) {
        const TestMarvadiAnim* bot = HeroOn(0, p);
        EXPECT_NEAR(bot->y, floor, 4.0f) << "slot " << p;
        EXPECT_LT(bot->x, leader - 12.0f) << "slot " << p << " behind the leader, off its pixel";
        EXPECT_GT(bot->x, leader - 100.0f) << "slot " << p << " kept up";
        xs.push_back(bot->x);
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_GE(xs[i] - xs[i - 1], 12.0f) << "each bot at its own place";
}

// The leader stands on a high shelf whose only way up is a ladder left of it.
// Straight at the leader a bot would walk under the shelf and jump against its
// underside; along the route it climbs the ladder and steps off at the top.
const std::vector<std::string> kShelfUpALadder = {
    "................................................",
    "................................................",
    "...........H####################................",
    "...........H....................................",
    "...........H....................................",
    "...........H....................................",
    "...........H....................................",
    "...........H....................................",
    "..X.X......H....................................",
    "################################################",
};

// A steel wall from the level's steel ceiling to the floor stands between the
// spawn points and a cage. The way round starts away from the cage and runs
// under the wall: down a hole in the floor behind the spawn points, along a low
// corridor and up a ladder beyond the wall.
// clang-format off
const std::vector<std::string> kCageBehindAWall = {
    "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
    "..............T.................",
    "..............T.................",
    "..............T.................",
    "..............T.................",
    "....X.X.......T.......C.........",
    "#.############T#####H###########",
    "....................H...........",
    "....................H...........",
    "################################",
};
// clang-format on

TEST_F(Bots, ABotClimbsALadderAfterItsLeader) {
    StartLevel(kShelfUpALadder, 1);
    AddBotFollowing(0);
    peers.Step(300);  // the countdown
    ASSERT_NE(HeroOn(0, 1), nullptr);
    On(0, [&] {
        HeroOn(0, 0)->SetXY(16.0f * 20, 16.0f * 7 + 8.0f);  // on the shelf
        HeroOn(0, 0)->SetPosition();
        return 0;
    });
    peers.Step(600);
    const TestMarvadiAnim* bot = HeroOn(0, 1);
    EXPECT_GT(bot->y, 16.0f * 7) << "up on the shelf";
    EXPECT_NEAR(bot->x, 16.0f * 20, 24.0f) << "beside its leader";
}

// A row of one-cell gaps between one-cell posts, above a drop out of the
// level: the bot leaps from post to post, each leap a jump of its own that needs
// a fresh press of the jump button (held from the leap before, it would not
// jump again and would fall).
const std::vector<std::string> kPosts = {
    "................................................",
    "................................................",
    "..X.X...........................................",
    "##########.#.#.#.#.#.###########################",
    "##########.#.#.#.#.#.###########################",
};

TEST_F(Bots, ABotLeapsFromPostToPostAfterItsLeader) {
    StartLevel(kPosts, 1);
    AddBotFollowing(0);
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    const float floor = HeroOn(0, 1)->y;
    On(0, [&] {
        HeroOn(0, 0)->SetXY(16.0f * 30, floor);
        HeroOn(0, 0)->SetPosition();
        return 0;
    });
    peers.Step(600);
    const TestMarvadiAnim* bot = HeroOn(0, 1);
    ASSERT_NE(bot, nullptr);
    EXPECT_NEAR(bot->x, 16.0f * 30, 24.0f) << "across the posts beside its leader";
    EXPECT_NEAR(bot->y, floor, 4.0f);
}

TEST_F(Bots, ABotWithNoLeaderGoesRoundAWallToACagedHero) {
    StartLevel(kCageBehindAWall, 1);
    AddBotFollowing(3);  // an empty slot: nobody to follow
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    const engine::Vector3 cage =
        On(0, [] { return Map::State().cages.Entries().front()->transform().position(); });
    peers.Step(600);
    const TestMarvadiAnim* bot = HeroOn(0, 1);
    EXPECT_NEAR(bot->x, cage.x - 16.0f, 8.0f) << "beside the cage, past the wall";
    EXPECT_LT(std::abs(bot->y - cage.y), 16.0f) << "level with it, so its shots reach it";
}

// Two enemies near the leader: taking one drops the bot's route (it was to the
// leader); the one chased for 4 s is given up and the next look waits 1 s; one
// killed sooner is replaced by the next at once.
TEST_F(Bots, ABotTakesGivesUpAndReplacesTargetsNearItsLeader) {
    StartLevel(
        {
            "................................................",
            "................................................",
            "..X.X...................................M..M....",
            "################################################",
        },
        1);
    AddBotFollowing(0);
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    On(0, [&] {
        BotBrain* bot = HeroController::GetPlayer(1)->GetComponent<BotBrain>();
        EXPECT_NE(bot, nullptr);
        if (bot == nullptr) return 0;
        PathAgent* agent = bot->pathAgent.get();
        HeroOn(0, 0)->SetXY(16.0f * 38, 8.0f);  // the leader goes up to them
        HeroOn(0, 0)->SetPosition();
        bot->aggroMode = BotBrain::QuarrowMode::Conga;
        agent->GetPath(10, 1, 15.0f);
        EXPECT_NE(agent->CurrentPath(), nullptr);
        bot->CheckForAggroTarget();
        EXPECT_EQ(bot->aggroMode, BotBrain::QuarrowMode::Aggro);
        EXPECT_NE(bot->aggroTarget.get(), nullptr);
        EXPECT_EQ(agent->CurrentPath(), nullptr) << "the route to the leader is dropped";
        EXPECT_FLOAT_EQ(bot->aggroCheckDelay, 0.3f);

        // Killed within the 4 s: the other enemy at once.
        Unit* first = bot->aggroTarget.get();
        first->health = 0;
        bot->Update();
        EXPECT_EQ(bot->aggroMode, BotBrain::QuarrowMode::Aggro);
        EXPECT_NE(bot->aggroTarget.get(), first);
        EXPECT_NE(bot->aggroTarget.get(), nullptr);

        // Chased past 4 s: given up, the next look in 1 s.
        bot->timeAggroOnThisTarget = 4.5f;
        bot->Update();
        EXPECT_EQ(bot->aggroMode, BotBrain::QuarrowMode::Conga);
        EXPECT_EQ(bot->aggroTarget.get(), nullptr);
        EXPECT_FLOAT_EQ(bot->aggroCheckDelay, 1.0f);
        return 0;
    });
}

// A hero with no path follower of its own gets one for climbing, wall climbing
// and jumping up to six cells and dropping up to eight; one it carries is kept.
TEST_F(Bots, TheBotGivesItsHeroAPathFollowerWhenItHasNone) {
    StartLevel(players_test::kTwoSpawnFloor, 1);
    AddBotFollowing(0);
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    On(0, [&] {
        TestMarvadiAnim* hero = HeroOn(0, 1);
        BotBrain* found = HeroController::GetPlayer(1)->GetComponent<BotBrain>();
        EXPECT_NE(found, nullptr);
        if (found == nullptr) return 0;
        BotBrain& bot = *found;
        PathAgent* own = hero->GetComponent<PathAgent>();
        bot.SetUnit(hero);
        EXPECT_EQ(bot.pathAgent.get(), own) << "the hero's own is kept";
        engine::DestroyImmediate(*own);
        bot.SetUnit(hero);
        PathAgent* added = hero->GetComponent<PathAgent>();
        EXPECT_NE(added, nullptr);
        if (added == nullptr) return 0;
        EXPECT_EQ(bot.pathAgent.get(), added);
        EXPECT_EQ(added->agentSize, 9.0f);
        const PathAgentCapabilities& caps = added->capabilities;
        EXPECT_TRUE(caps.canUseLadders && caps.canWallClimb && caps.canJump);
        EXPECT_FALSE(caps.flying);
        EXPECT_EQ(caps.maxDropDistance, 8);
        EXPECT_EQ(caps.jumpHeight, 6);
        return 0;
    });
}

// A suicide soldier shot down beside the bot flashes for a moment and blows up
// where he lies: the bot steps out of his reach and lives, though its leader
// stands right there.
TEST_F(Bots, ABotKeepsClearOfADownedSuicideSoldier) {
    StartLevel(players_test::kTwoSpawnFloor, 1);
    AddBotFollowing(0);
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    const float floor = HeroOn(0, 1)->y;
    engine::Ref<MookSuicide> soldier = On(0, [&] {
        HeroOn(0, 0)->SetXY(16.0f * 12, floor);
        HeroOn(0, 0)->SetPosition();
        HeroOn(0, 1)->SetXY(16.0f * 13, floor);
        HeroOn(0, 1)->SetPosition();
        auto& go = engine::GameObject::Create("suicide");
        auto& s = go.AddComponent<MookSuicide>();
        Registry::RegisterDeterminsiticGameObject(go);
        s.health = s.maxHealth = 1;
        s.SetXY(16.0f * 14, floor);
        s.SetPosition();
        return engine::Ref<MookSuicide>(&s);
    });
    peers.Step(2);
    On(0, [&] {
        soldier->Damage(5, DamageType::Bullet, 0.0f, 0.0f, -1, nullptr, soldier->x, soldier->y);
        return 0;
    });
    ASSERT_LT(soldier->health, 1);
    for (int f = 0; f < 120 && soldier && !soldier->exploded; ++f) peers.Step(1);
    ASSERT_TRUE(!soldier || soldier->exploded) << "he blew up";
    EXPECT_TRUE(HeroOn(0, 1) != nullptr && HeroOn(0, 1)->IsAlive()) << "the bot got away";
}

// Down in a dip one cell deep, within reach of a demon whose next flame wall
// is due and who faces it, the bot does not stay in the dip (his wall rolls
// through it) nor walk on at him: it jumps the rim behind it and backs away.
TEST_F(Bots, ABotJumpsOutOfADipAwayFromADemonsFlameWall) {
    StartLevel(
        {
            "................................",
            "................................",
            "..X.X...........................",
            "##########....##################",
            "################################",
        },
        1);
    AddBotFollowing(0);
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    const float floor = HeroOn(0, 0)->y;
    On(0, [&] {
        // The leader stands near the demon (so the bot turns on him), the bot
        // in the dip eight cells from him.
        HeroOn(0, 0)->SetXY(16.0f * 8, floor);
        HeroOn(0, 0)->SetPosition();
        HeroOn(0, 1)->SetXY(16.0f * 12, floor - 16.0f);
        HeroOn(0, 1)->SetPosition();
        auto& go = engine::GameObject::Create("demon");
        auto& demon = go.AddComponent<MookHellBigGuy>();
        Registry::RegisterDeterminsiticGameObject(go);
        demon.health = demon.maxHealth = 30;
        demon.fireDelay = 0.0f;
        demon.SetXY(16.0f * 20, floor);
        demon.SetPosition();
        // Turned left, toward the bot.
        go.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        return 0;
    });
    peers.Step(90);
    TestMarvadiAnim* bot = HeroOn(0, 1);
    ASSERT_NE(bot, nullptr);
    EXPECT_NEAR(bot->y, floor, 1.0f) << "up out of the dip";
    EXPECT_LT(bot->x, 16.0f * 10 - 8.0f) << "on the side away from the demon";
}

// A ladder comes down beside a cage into a low way one cell high at the
// ladder's side and two cells high in the column beside the cage. Stepping off
// the ladder at the low way's height, the bot would walk into its roof; it
// climbs down to the floor and steps beside the cage, level with it.
// clang-format off
const std::vector<std::string> kCageBelowALadder = {
    "................................",
    "................................",
    "....X.X.........................",
    "############H###################",
    "############H###################",
    "########....H...################",
    "########....H.C.################",
    "################################",
};
// clang-format on

TEST_F(Bots, ABotOnALadderBesideALowerCageClimbsDownBesideIt) {
    StartLevel(kCageBelowALadder, 1);
    AddBotFollowing(3);  // nobody to follow: it goes to the cage
    peers.Step(300);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    const engine::Vector3 cage =
        On(0, [] { return Map::State().cages.Entries().front()->transform().position(); });
    peers.Step(900);
    const TestMarvadiAnim* bot = HeroOn(0, 1);
    EXPECT_NEAR(bot->x, cage.x - 16.0f, 8.0f) << "in the column beside the cage";
    EXPECT_LT(std::abs(bot->y - cage.y), 16.0f) << "level with it, so its shots reach it";
    EXPECT_NE(bot->actionState(), ActionState::ClimbingLadder) << "off the ladder, on the floor";
}

}  // namespace
