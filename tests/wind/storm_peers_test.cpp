// The sandstorm on three peers: the host's start lays the same wind on every
// peer, in the same order; a storm start from anyone else is refused.

#include <gtest/gtest.h>

#include "net/networking.hpp"
#include "peer_group.hpp"
#include "storm_fixture.hpp"

namespace {

struct WindSeen {
    std::vector<int> cells;  // column, row and volume of each cell in step order
    bool raging = false;
    bool operator==(const WindSeen&) const = default;
};

WindSeen Seen() {
    WindSeen out;
    for (WindObject* w : WindController::WindList()) {
        out.cells.push_back(w->column);
        out.cells.push_back(w->row);
        out.cells.push_back(static_cast<int>(w->volume));
    }
    out.raging = Sandstorm::IsRagingNow();
    return out;
}

class StormPeers : public ::testing::Test {
  protected:
    PeerGroup peers;

    void StartThree() {
        std::vector<std::string> rows = wind_test::FlatRows(48);
        rows[6][20] = '#';  // a wall in the storm's way
        rows[7][20] = '#';
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(31);
                LevelSelectionController::LoadFromMapData(wind_test::StormLevel(rows));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
    }
};

}  // namespace

TEST_F(StormPeers, TheHostsStormLaysTheSameWindOnEveryPeer) {
    StartThree();
    peers.On(0, [] {
        Sandstorm::Instance()->SetWindForce(200);
        Sandstorm::Instance()->StartStorm(0.5f, -1);
        return 0;
    });
    // The host's call reaches each peer at its own frame; from there each steps
    // the same frames, so each is looked at the same time into its storm.
    std::vector<WindSeen> seen(3);
    std::vector<bool> taken(3, false);
    for (int f = 0; f < 400 && !(taken[0] && taken[1] && taken[2]); ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (!taken[i] &&
                peers.On(i, [] { return Sandstorm::Instance()->StormTime() >= 1.5f; })) {
                seen[i] = peers.On(i, Seen);
                taken[i] = true;
            }
    }
    ASSERT_TRUE(taken[0] && taken[1] && taken[2]) << "the storm raged on every peer";
    EXPECT_GT(seen[0].cells.size(), 3u * 40u) << "the storm filled the grid";
    EXPECT_TRUE(seen[0].raging);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

TEST_F(StormPeers, AStormStartFromAClientIsRefused) {
    StartThree();
    peers.On(1, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Sandstorm>("StartStormRPC"), false,
                        0.0f, -1, 300, std::vector<int>{0, 16}, std::vector<int>{});
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<Sandstorm>("StartDeadlySandstormRPC"), false, 100.0f,
                        -1);
        return 0;
    });
    peers.Step(60);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(peers.On(i,
                              [] {
                                  return Sandstorm::Instance()->isStorming ||
                                         Sandstorm::Instance()->_isDeadlySandstorm;
                              }))
            << "peer " << i;
    // The host's own start still runs everywhere.
    peers.On(0, [] {
        Sandstorm::Instance()->StartStorm(0.0f, -1);
        return 0;
    });
    EXPECT_TRUE(peers.StepUntilOnEvery(120, [] { return Sandstorm::IsRagingNow(); }));
}
