// What a brain's owner makes of a hero's end (laughing at him, forgetting him)
// is a choice like a thought: in network play it starts a tenth of a second
// after the owner made it, on the owner as on every copy, and the change of
// mind that comes with it starts with it (an alerted unit runs faster than an
// idle one, so an owner that turned idle at once walked off from its copies).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hugger_brains_fixture.hpp"
#include "map/map.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

// A brain's whole queue, the time left on each action included, its mental
// state and the player it sees.
std::string StateOf(const PolymorphicAI& brain) {
    std::string out;
    for (const auto& a : brain.actionQueue) out += a->ToString() + "; ";
    return out + "state " + std::to_string(static_cast<int>(brain.mentalState)) + " sees " +
           std::to_string(brain.seenEnemyNum);
}

struct HeroEnd {
    const char* name;
    bool amuse;
};

class BrainAnswer : public HuggerBrains<HeroEnd> {};

TEST_P(BrainAnswer, StartsOnTheSameFrameOnTheOwnerAndItsCopies) {
    const HeroEnd end = GetParam();
    // The host's brain is alerted to player 0 and waits a long while; every
    // peer runs that queue.
    AlertTheHostsBrain();
    peers.Step(12);
    const std::string before = peers.On(0, [&] { return StateOf(*brains[0]); });
    for (std::size_t i = 1; i < kPeers; ++i)
        ASSERT_EQ(peers.On(i, [&] { return StateOf(*brains[i]); }), before) << "peer " << i;

    // Player 0 ends on the host alone (the copies of a hero die later).
    peers.On(0, [&] { return Map::ForgetPlayer(0, false, end.amuse), 0; });
    peers.Step(1);
    // The owner runs on as its copies do until the answer's moment.
    const std::string next = peers.On(0, [&] { return StateOf(*brains[0]); });
    EXPECT_NE(next.find("state 2"), std::string::npos) << next;
    EXPECT_EQ(next.rfind("Wait, no gridpoint, ", 0), 0u) << next;
    for (int frame = 0; frame < 14; ++frame) {
        const std::string owners = peers.On(0, [&] { return StateOf(*brains[0]); });
        for (std::size_t i = 1; i < kPeers; ++i)
            ASSERT_EQ(peers.On(i, [&] { return StateOf(*brains[i]); }), owners)
                << "peer " << i << ", frame " << frame;
        peers.Step(1);
    }
    // By now the answer has started everywhere: a laugh turns the brain idle
    // at once, forgetting queues the turn to idle.
    const std::string after = peers.On(0, [&] { return StateOf(*brains[0]); });
    if (end.amuse) {
        EXPECT_NE(after.find("Laugh"), std::string::npos) << after;
        EXPECT_NE(after.find("state 0"), std::string::npos) << after;
    } else {
        EXPECT_NE(after, next) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, BrainAnswer,
                         ::testing::Values(HeroEnd{"LaughedAt", true}, HeroEnd{"Forgotten", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
