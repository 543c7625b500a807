// A slot's own peer may rename its player and change its controller, but only
// the host says who owns a slot and whether it is taken: a slot owner that sends
// the slot tables for its own slot naming another peer, or giving it up, moves
// nothing on the others.

#include "players_fixture.hpp"

#include "net/networking.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kHost = 0, kOwner = 1, kOther = 2;  // peers 6, 7, 8

class SlotOwnerWord : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 3);
        HostAndJoinerPlay(12);
    }
    std::string Name(std::size_t i, int p) {
        return On(i, [&] { return Slots().names[p]; });
    }
    int Controller(std::size_t i, int p) {
        return On(i, [&] { return Slots().playerControllerIDs[p]; });
    }
};

TEST_F(SlotOwnerWord, ASlotOwnerRenamesItsPlayerButCannotHandTheSlotOnOrGiveItUp) {
    for (std::size_t i : {kHost, kOwner, kOther}) ASSERT_EQ(Owners(i), "6 7 - -") << i;
    // Peer 7 plays slot 1. It names peer 8 as the slot's owner and says the slot
    // is free, with a new name and controller for its player.
    On(kOwner, [] {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature(*HeroController::Instance(), "UpdatePlayerData"), true, 1,
                        false, PID(std::uint8_t{8}), std::string("renamed"), 3);
        return 0;
    });
    peers.Step(6);
    for (std::size_t i : {kHost, kOther}) {
        SCOPED_TRACE(i);
        // The call ran: the player's own details are the owner's to give.
        EXPECT_EQ(Name(i, 1), "renamed");
        EXPECT_EQ(Controller(i, 1), 3);
        // Who owns the slot, and that it is taken, stay the host's word.
        EXPECT_EQ(Owners(i), "6 7 - -");
        EXPECT_TRUE(On(i, [] { return HeroController::IsPlayerPlaying(1); }));
    }
    // The host's word on a slot is taken.
    On(kHost, [] {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature(*HeroController::Instance(), "UpdatePlayerData"), true, 2,
                        false, PID(std::uint8_t{8}), std::string(), -1);
        return 0;
    });
    peers.Step(6);
    for (std::size_t i : {kOwner, kOther}) EXPECT_EQ(Owners(i), "6 7 8 -") << i;
}

}  // namespace
