// Three peers of one process play a level over a slow road, each printing the
// world hash once a second of the level as network play does. The joiner's
// hero is made on the joiner a little before one of its seconds, and its
// owner's state for that second already holds it; the word of it reaches the
// others a call's way later, after their own frames passed that second. Every
// peer's line of that second holds the hero all the same: the hero is hashed
// from its owner's state for the second, and a line waits for what its owner
// made before that state. Before, the owner's line held the hero and the
// others' did not.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "net/connect.hpp"
#include "rules/statistics_controller.hpp"

namespace {

// Every batch waits five more deliveries: a tenth of a second each way.
constexpr int kRoad = 5;

class LateHeroPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeersOnASlowRoad(kRoad);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        Step(6);
    }
    // Each peer's items of the joiner's hero (player 1), by second.
    std::vector<std::map<long, std::vector<std::string>>> JoinersHeroItems() {
        std::vector<std::map<long, std::vector<std::string>>> out;
        for (const std::string& t : text) {
            std::map<long, std::vector<std::string>> hero;
            for (const auto& [second, items] : lan_test::PartBySecond(t, "units")) {
                hero[second];
                for (const std::string& item : items)
                    if (item.find(" p1 ") != std::string::npos) hero[second].push_back(item);
            }
            out.push_back(std::move(hero));
        }
        return out;
    }
};

// The joiner's player comes in at `addAt` of the level's time, and its hero
// is made on the joiner the frames its spawn takes later.
TEST_F(LateHeroPeers, AHeroMadeJustBeforeASecondIsInThatSecondsLineOnEveryPeer) {
    // Chosen so that the hero is made within the tenth of a second before
    // the joiner's second 3 (checked below).
    constexpr float kAddAt = 2.45f;
    while (LevelTime(1) < kAddAt) Step(1);
    On(1, [] {
        HeroController::AddLocalPlayer(-1, 0);
        return 0;
    });
    float madeAt = -1.0f, cameAt = -1.0f;
    for (int f = 0; f < 4 * 60; ++f) {
        Step(1);
        if (madeAt < 0.0f && HeroOn(1, 1)) madeAt = LevelTime(1);
        if (cameAt < 0.0f && HeroOn(0, 1)) cameAt = LevelTime(0);
    }
    logs.clear();  // the seconds still waiting print what is known
    std::cout << "  the joiner's hero made at " << madeAt << " s on the joiner, on the host at "
              << cameAt << " s\n";
    ASSERT_GT(madeAt, 0.0f);
    ASSERT_GT(cameAt, 0.0f);
    const long second = std::lround(std::ceil(madeAt));
    ASSERT_GT(cameAt, static_cast<float>(second)) << "the word came after the host's second";

    const auto hero = JoinersHeroItems();
    ASSERT_TRUE(hero[1].contains(second)) << text[1];
    ASSERT_EQ(hero[1].at(second).size(), 1u) << "the owner's line holds its hero\n" << text[1];
    EXPECT_NE(hero[1].at(second)[0].find(" state 0x"), std::string::npos);
    int compared = 0;
    for (const auto& [s, items] : hero[1]) {
        if (s < second) continue;
        for (std::size_t i : {0u, 2u}) {
            if (!hero[i].contains(s)) continue;
            EXPECT_EQ(hero[i].at(s), items) << "peer " << 6 + i << " at second " << s;
            ++compared;
        }
    }
    EXPECT_GE(compared, 4);  // two peers, two seconds at least
}

}  // namespace
