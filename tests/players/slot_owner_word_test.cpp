// A slot's own peer may rename its player and change its controller, but only
// the host says who owns a slot and whether it is taken: a slot owner that sends
// the slot tables for its own slot naming another peer, or giving it up, moves
// nothing on the others. A number that is no slot has no name.

#include "players_fixture.hpp"

#include "net/networking.hpp"
#include "net/vantor_stream.hpp"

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

// A peer that owns no slot is not heard on any: it claims the host's slot, the
// joiner's and a free one for itself, with a name and a controller for each, and
// once its calls have reached the others and had a frame to run, nothing moved.
TEST_F(SlotOwnerWord, APeerWithoutASlotChangesNoSlot) {
    const std::string hostName = Name(kHost, 0), joinerName = Name(kHost, 1);
    const int hostController = Controller(kHost, 0), joinerController = Controller(kHost, 1);
    std::size_t delivered = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from != 8) return;
        engine::Engine::Scope scope(*peers.net.EngineOf(p.to));
        VantorStream s(p.bytes);
        while (!s.Finished()) {
            WireValue v = s.DeserializeNext();
            if (auto* call = std::any_cast<NonStaticRPCObject>(&v);
                call && call->methodName == "UpdatePlayerData")
                ++delivered;
        }
    };
    On(kOther, [] {
        for (int slot : {0, 1, 2})
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature(*HeroController::Instance(), "UpdatePlayerData"), true,
                            slot, true, PID(std::uint8_t{8}), std::string("intruder"), 5);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return delivered == 6; }, 30)) << delivered;
    peers.Step(2);
    for (std::size_t i : {kHost, kOwner}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Owners(i), "6 7 - -");
        EXPECT_FALSE(On(i, [] { return HeroController::IsPlayerPlaying(2); }));
        EXPECT_EQ(Name(i, 0), hostName);
        EXPECT_EQ(Name(i, 1), joinerName);
        EXPECT_NE(Name(i, 2), "intruder");
        EXPECT_EQ(Controller(i, 0), hostController);
        EXPECT_EQ(Controller(i, 1), joinerController);
        EXPECT_NE(Controller(i, 2), 5);
    }
}

}  // namespace

// A name asked or given for a number that is no slot reads as no name and
// changes no slot's (an unchecked index would read past the four names).
TEST_F(SlotOwnerWord, ANumberThatIsNoSlotHasNoNameAndTakesNone) {
    const std::string before = Name(kHost, 0) + "|" + Name(kHost, 1);
    for (int bad : {-1, 4, 5, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(On(kHost, [&] { return HeroController::GetPlayerName(bad); }), "");
        On(kHost, [&] {
            HeroController::SetPlayerName(bad, "intruder");
            return 0;
        });
        EXPECT_EQ(Name(kHost, 0) + "|" + Name(kHost, 1), before);
        for (int p = 0; p < PlayerSlots::kSlots; ++p) EXPECT_NE(Name(kHost, p), "intruder") << p;
    }
}
