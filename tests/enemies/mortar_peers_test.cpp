// The mortar soldier's older brain on three peers: after each think the host,
// who thinks for him, sends the brain's whole state and the others take it; a
// seen player beyond the four slots arrives as the last slot. A joiner's state
// for the host's brain changes no peer's copy.

#include <gtest/gtest.h>

#include <vector>

#include "ai/mortar_ai.hpp"
#include "enemies/field/mook_mortar.hpp"
#include "enemy_fixture.hpp"
#include "net/networking.hpp"

namespace {
using namespace enemy_test;

class MortarPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MortarAI*> brains;
    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 8);
        for (std::size_t i = 0; i < 3; ++i)
            brains.push_back(peers.On(i, [&] {
                auto& go = engine::GameObject::Create("mortar");
                auto& m = go.AddComponent<MookMortar>();
                m.health = m.maxHealth = 3;
                m.SetXY(16.0f * 20, kFloor);
                m.SetPosition();
                go.AddComponent<PathAgent>();
                auto& b = go.AddComponent<MortarAI>();
                RegisterDeterministic(go);
                return &b;
            }));
        peers.Step(3);
    }
    std::vector<int> ThinkCounts() {
        std::vector<int> out;
        for (std::size_t i = 0; i < 3; ++i)
            out.push_back(peers.On(i, [&] { return brains[i]->thinkCount; }));
        return out;
    }
};

TEST_F(MortarPeers, TheHostsThinkingReachesEveryPeerAndAJoinersStateNone) {
    peers.On(0, [&] {
        brains[0]->thinkCount = 40;
        brains[0]->seenPlayerNum = 9;  // no player's
        brains[0]->Think_Networked();
        return 0;
    });
    peers.Step(4);
    const int host = ThinkCounts()[0];
    EXPECT_EQ(ThinkCounts(), (std::vector<int>{host, host, host})) << "every copy took it";
    for (std::size_t i : {std::size_t{1}, std::size_t{2}})
        EXPECT_EQ(peers.On(i, [&] { return brains[i]->seenPlayerNum; }), 3) << i;
    // The joiner's own state, sent as if it thought for him.
    peers.On(1, [&] {
        brains[1]->thinkCount = 7;
        VantorStream stream;
        brains[1]->PackState(stream);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*brains[1], "SetState"), true,
                        stream.ByteArray());
        return 0;
    });
    peers.Step(4);
    EXPECT_EQ(ThinkCounts()[0], host) << "the host refused it";
    EXPECT_EQ(ThinkCounts()[2], host) << "and so did the third peer";
}

}  // namespace
