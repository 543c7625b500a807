// The host's answer to a rescue on three loopback peers: a hero that reaches a
// freed prisoner asks the host, which brings back the player who died first
// or, with nobody dead, swaps the rescuer's hero for the prisoner. The host
// holds its answer the decision delay and tells the others its moment, and
// every peer, the host too, begins the rescue on one frame. Only the host's
// answer is taken, with a moment that is a number, and one waits at a time
// on a prisoner.

#include "cage_peers.hpp"

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "heroes/rescue_vek.hpp"
#include "net/registry.hpp"
#include "terrain/cage.hpp"

namespace {

constexpr std::size_t kPeers = 3;
constexpr std::size_t kHost = 0, kJoiner = 1, kThird = 2;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The decision delay, 0.1 s, in frames at 60 a second.
constexpr int kDelayFrames = 6;

double Now() {
    return static_cast<double>(::Connect::Timef());
}

class RescueAnswerPeers : public lan_test::CagePeers {
  protected:
    // Whether the rescue of the prisoner began on peer i: the prisoner waits
    // for the new hero that comes out of it.
    bool Began(std::size_t i, const NID& id) {
        RescueVek* v = PrisonerOn(i, id);
        return v != nullptr && v->waitingOnServerResponse;
    }
    // The slot the prisoner's rescue is for on peer i, -1 for none.
    int RescuedSlot(std::size_t i, const NID& id) {
        RescueVek* v = PrisonerOn(i, id);
        Player* p = v != nullptr ? v->playerBeingSpawned.get() : nullptr;
        for (int s = 0; s < PlayerSlots::kSlots; ++s)
            if (p != nullptr && PlayerOn(i, s) == p) return s;
        return -1;
    }
    // Slot `slot`'s hero, on its owner's peer, stands beside the prisoner.
    void Reach(std::size_t owner, int slot, const NID& id) {
        const float x = PrisonerOn(kHost, id)->transform().position().x;
        On(owner, [&] {
            HeroOn(owner, slot)->SetXY(x - 8.0f, 8.0f);
            HeroOn(owner, slot)->SetPosition();
            return 0;
        });
    }
    // Steps one frame at a time, up to `limit`, and gives for each peer the
    // first frame (counted from 1) on which the rescue had begun; -1 for never.
    std::vector<int> FirstFrames(const NID& id, int limit) {
        std::vector<int> first(kPeers, -1);
        for (int f = 1; f <= limit; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i)
                if (first[i] < 0 && Began(i, id)) first[i] = f;
        }
        return first;
    }
    // Peer `from` tells the others of a swap of slot 0's hero for the prisoner at `at`.
    void TellSwap(std::size_t from, const NID& id, double at) {
        RescueVek* v = PrisonerOn(from, id);
        On(from, [&] {
            HeroController* c = HeroController::Instance();
            Networking::RPC(PID::TargetOthers(), RpcSignature(*c, "SwapVek"), true, 0, v,
                            c->playerDeathOrder, Ack("MayIRescueThisVek"), at);
            return 0;
        });
    }
    std::vector<bool> BeganOn(const NID& id) {
        std::vector<bool> out;
        for (std::size_t i = 0; i < kPeers; ++i) out.push_back(Began(i, id));
        return out;
    }
};

// With a player dead the host's hero brings him back; with nobody dead the
// rescuer's hero is swapped for the prisoner, a joiner's and the host's alike.
// Every peer begins the rescue on one frame, the host the decision delay after
// the ask reached it.
TEST_F(RescueAnswerPeers, TheRescueBeginsOnOneFrameOnEveryPeer) {
    struct Case {
        const char* what;
        std::size_t rescuerPeer;
        int rescuer;
        int dead;  // the slot whose hero died, without a life left; -1 for none
    };
    const Case cases[] = {{"a dead joiner brought back", kHost, 0, 1},
                          {"a joiner's hero swapped", kJoiner, 1, -1},
                          {"the host's hero swapped", kHost, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dead >= 0) {
            Kill(kJoiner, c.dead);
            peers.Step(150);  // no life left: the joiner waits
            ASSERT_EQ(On(kJoiner, [&] { return HeroController::GetPlayerLives(c.dead); }), 0);
        }
        const NID id = Free();
        ASSERT_FALSE(id == NID::NoID()) << "freed";
        Reach(c.rescuerPeer, c.rescuer, id);
        const std::vector<int> first = FirstFrames(id, 40);
        std::cout << "  " << c.what << ": begun on frames " << lan_test::FramesText(first) << "\n";
        ASSERT_GE(first[0], kDelayFrames) << "held on the host the delay";
        for (std::size_t i = 1; i < kPeers; ++i) EXPECT_EQ(first[i], first[0]) << "peer " << i;
        const int slot = c.dead >= 0 ? c.dead : c.rescuer;
        for (std::size_t i = 0; i < kPeers; ++i)
            EXPECT_EQ(RescuedSlot(i, id), slot) << "peer " << i;
        peers.Step(160);  // the prisoner goes, the new hero is out
        for (std::size_t i = 0; i < kPeers; ++i) {
            EXPECT_EQ(PrisonerOn(i, id), nullptr) << "peer " << i << ": the prisoner went";
            ASSERT_NE(HeroOn(i, slot), nullptr) << "peer " << i;
            EXPECT_GT(HeroOn(i, slot)->health, 0) << "peer " << i;
        }
    }
}

// A joiner's answer, and the host's with a moment that is not a number, begin
// nothing; a second answer while one waits on the prisoner is refused, and
// one far ahead waits a second at most.
TEST_F(RescueAnswerPeers, OnlyTheHostsAnswerWithAMomentThatIsANumberIsTakenOneAtATime) {
    const NID id = Free();
    ASSERT_FALSE(id == NID::NoID()) << "freed";
    engine::ConsoleCapture console(peers.engines[kThird]->console());
    TellSwap(kJoiner, id, On(kJoiner, Now));
    TellSwap(kHost, id, kNaN);
    TellSwap(kHost, id, std::numeric_limits<double>::infinity());
    peers.Step(20);
    EXPECT_EQ(BeganOn(id), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(console.Contains("Refused HeroController.SwapVek from peer 7"));
    EXPECT_TRUE(console.Contains("its moment is not a number"));
    // An answer an hour ahead, then one for now: the first is held a second
    // at most, the second refused while it waits (taken, it would begin at once).
    TellSwap(kHost, id, On(kHost, Now) + 3600.0);
    TellSwap(kHost, id, On(kHost, Now));
    peers.Step(30);
    EXPECT_EQ(BeganOn(id), (std::vector<bool>{false, false, false})) << "the far answer waits";
    peers.Step(45);
    EXPECT_EQ(BeganOn(id), (std::vector<bool>{false, true, true})) << "held a second, once";
    EXPECT_EQ(RescuedSlot(kThird, id), 0);
}

}  // namespace
