// A peer's bot plays that peer's own person's slot (scripted network play):
// the brain runs on the slot's owner alone and presses its hero's buttons there,
// the other peers see the hero walk through its states, the slot stays a
// person's in every peer's tables, and the brain's choices draw nothing from
// the level's shared stream.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.hpp"
#include "players/player_own_bot.hpp"
#include "players_fixture.hpp"

namespace {

using players_test::PlayerPeers;

// A long floor: the level's end, where a bot with nobody to follow heads, is
// its far right.
const std::vector<std::string>& kLongFloor = players_test::kLongTwoSpawnFloor;

class OwnBotPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kLongFloor, 2);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 0), nullptr);
        ASSERT_NE(HeroOn(1, 1), nullptr);
        ASSERT_NE(HeroOn(0, 1), nullptr) << "the host holds the joiner's hero";
    }
    float X(std::size_t peer, int slot) { return HeroOn(peer, slot)->x; }
};

TEST_F(OwnBotPeers, TheJoinersBotWalksItsHeroToTheLevelsEndOnItsOwnerAndTheHostSeesIt) {
    const float hostHero = X(0, 0), joinerHero = X(1, 1), joinerOnHost = X(0, 1);
    // Asked on either peer for a slot it does not own, nothing plays it.
    On(0, [&] {
        PlayerOwnBot::Play(*PlayerOn(0, 1));
        return 0;
    });
    EXPECT_FALSE(On(0, [&] { return PlayerOwnBot::Plays(*PlayerOn(0, 1)); }));
    On(1, [&] {
        PlayerOwnBot::Play(*PlayerOn(1, 1));
        return 0;
    });
    EXPECT_TRUE(On(1, [&] { return PlayerOwnBot::Plays(*PlayerOn(1, 1)); }));
    peers.Step(60 * 3);

    // Three seconds toward the far right (the hero runs about 110 pixels a
    // second): well past a hundred pixels on its owner, and its states carry
    // the walk to the host, within its view's delay (at most 0.75 s) behind.
    EXPECT_GT(X(1, 1) - joinerHero, 150.0f);
    EXPECT_GT(X(0, 1) - joinerOnHost, 100.0f);
    EXPECT_LT(X(1, 1) - X(0, 1), 0.75f * 130.0f);
    // Nobody presses the host's keyboard: its hero stands where it stood.
    EXPECT_NEAR(X(0, 0), hostHero, 1.0f);
    EXPECT_EQ(PlayerOn(0, 1)->Bot(), nullptr) << "no brain runs for another peer's slot";
    EXPECT_EQ(PlayerOn(0, 0)->Bot(), nullptr) << "nor for the host's own person";

    // The slot is still a person's everywhere, with no leader.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(On(i, [] { return Slots().UseBotBrain[1]; })) << "peer " << i;
        EXPECT_EQ(On(i, [] { return Slots().BotBrainLeader[1]; }), -1) << "peer " << i;
    }
}

TEST_F(OwnBotPeers, TheBotsChoicesDrawNothingFromTheLevelsSharedStream) {
    On(1, [&] {
        PlayerOwnBot::Play(*PlayerOn(1, 1));
        return 0;
    });
    // Frame by frame for two seconds: the joiner's choice, asked once more
    // after the frame, leaves the shared stream where it was.
    for (int frame = 0; frame < 120; ++frame) {
        peers.Step(1);
        const bool moved = On(1, [&] {
            engine::SeededStream before = engine::Random::stream();
            PlayerOn(1, 1)->GetInput();
            return engine::Random::stream().Next() != before.Next();
        });
        ASSERT_FALSE(moved) << "frame " << frame;
    }
    EXPECT_NE(PlayerOn(1, 1)->Bot(), nullptr);
}

}  // namespace
