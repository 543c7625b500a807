// A hero's end reaches every peer, each at its own moment (a hero's copies die
// a few frames after their owner's hero). What an alien's brain makes of it,
// forgetting him or laughing at him, is its owner's to decide:
// the copies keep the queue their owner sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hugger_brains_fixture.hpp"
#include "map/map.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

// A brain's queue, each action without the time left on it (a copy runs its
// queue from when the call arrived), its mental state and the player it sees.
std::string QueueOf(const PolymorphicAI& brain) {
    std::string out;
    for (const auto& a : brain.actionQueue) {
        const std::string s = a->ToString();
        out += s.substr(0, s.rfind(", ")) + "; ";
    }
    return out + "state " + std::to_string(static_cast<int>(brain.mentalState)) + " sees " +
           std::to_string(brain.seenEnemyNum);
}

struct PlayerEnd {
    const char* name;
    bool confuse, amuse;
};

class AlienPlayerEnd : public HuggerBrains<PlayerEnd> {};

TEST_P(AlienPlayerEnd, TheCopiesKeepTheQueueTheirOwnerSends) {
    const PlayerEnd end = GetParam();
    // The host's brain is after player 0, waiting a long while; its copies get
    // that queue.
    AlertTheHostsBrain();
    peers.Step(4);
    // Player 0 ends on the host first; its brain's answer reaches the others.
    peers.On(0, [&] { return Map::ForgetPlayer(0, end.confuse, end.amuse), 0; });
    peers.Step(4);
    // Then on the joiners, a few frames later.
    for (std::size_t i = 1; i < kPeers; ++i)
        peers.On(i, [&] { return Map::ForgetPlayer(0, end.confuse, end.amuse), 0; });
    peers.Step(4);
    const std::string owners = peers.On(0, [&] { return QueueOf(*brains[0]); });
    for (std::size_t i = 1; i < kPeers; ++i)
        EXPECT_EQ(peers.On(i, [&] { return QueueOf(*brains[i]); }), owners) << "peer " << i;
}

INSTANTIATE_TEST_SUITE_P(Ends, AlienPlayerEnd,
                         ::testing::Values(PlayerEnd{"Forgotten", false, false},
                                           PlayerEnd{"LaughedAt", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
