// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. The joiner's hero stands with its
// muzzle just short of a stone wall and fires at it: each of its shots leaves
// on the joiner, stands one frame at its place of firing and ends on the wall
// in the next. Every other peer makes its copy of a shot at the joiner's place
// and moment of firing and flies it on to its reading of the joiner's clock
// within the frame it makes it, so its copy meets the wall on the way and ends
// before any frame of it was seen. The first shot leaves on the frame of a
// whole second of the joiner's level: the joiner's line of that second holds
// it at its place of firing, and the other peers' lines, with no sight of the
// shot at all, left it out.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "rules/statistics_controller.hpp"

namespace {

// The two heroes' spawns and, two cells ahead of the first, a stone wall.
const std::vector<std::string> kWallAhead = {
    "................................",
    "....S...........................",
    "..X.S..X........................",
    "################################",
};

class WallShotPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeers(kWallAhead, [](engine::Engine& e) { hero_templates::Register(e); });
        // The rifleman's gun fires one slow bullet at a time.
        EveryonePlays(HeroType::Kordath);
        // The second joiner reads the joiner's clock a third of a frame ahead.
        SetClocks(1, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
    }
    float JoinersLevelTime() {
        return On(1, [] { return StatisticsController::PeekStats()->elapsedTime; });
    }
};

TEST_F(WallShotPeers, ACopyThatEndsInTheFrameItIsMadeIsOnEveryPeersLine) {
    // The joiner's hero steps nearer the wall (its copies follow its states):
    // its bullets leave 9 short of where they meet it, within one frame's
    // flight.
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(hero->x + 9.0f, hero->y);
        return 0;
    });
    // Fire is held from the frame before a whole second: the gun fires on the
    // next frame, the one that reaches the second.
    for (int f = 0; f < 120 && std::abs(std::ceil(JoinersLevelTime()) - JoinersLevelTime() -
                                        1.0f / 60.0f) > 0.5f / 60.0f;
         ++f)
        Step(1);
    const long second = std::lround(std::ceil(JoinersLevelTime()));
    HoldFireOnTheJoinersHero();
    Step(4 * 60);
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> shots;
    for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
    ASSERT_TRUE(shots[1].contains(second)) << text[1];
    // The shot fired on the frame of the second, at its place of firing.
    EXPECT_EQ(shots[1].at(second),
              std::vector<std::string>{"    BulletKordath p1 at 13,4 damage 3"})
        << text[1];
    int compared = 0;
    for (const auto& [s, items] : shots[1]) {
        if (s == shots[1].begin()->first) continue;  // the logs began within it
        for (std::size_t i : {0u, 2u}) {
            if (!shots[i].contains(s)) continue;
            EXPECT_EQ(shots[i].at(s), items) << "peer " << 6 + i << " at second " << s;
            ++compared;
        }
    }
    EXPECT_GE(compared, 6);  // two peers, three seconds at least
}

}  // namespace
