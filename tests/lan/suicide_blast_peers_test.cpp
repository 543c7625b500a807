// Three peers of one process with a burning suicide soldier the host owns. As
// his fire goes out his fizzle (the fire's damage, kept until then) is dealt as
// a hit of his on himself, held to land the decision delay later on every
// peer, and he blows up. The owner used to blow him up at once while the
// others blew up their copies only when its word came, so the held fizzle
// killed their copies first: for those frames they had a corpse the host had
// torn apart already. Now every peer, the host too, blasts the decision delay
// after the host decided, on one frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "../enemies/enemy_fixture.hpp"
#include "enemies/mook_suicide.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;
// The decision delay, 0.1 s, in frames of 1/60 s.
constexpr int kDecisionFrames = 6;

class SuicideBlastPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<MookSuicide>> soldier;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        for (std::size_t i = 0; i < kPeers; ++i)
            soldier.push_back(peers.On(i, [&] {
                auto& go = engine::GameObject::Create("suicide");
                auto& s = go.AddComponent<MookSuicide>();
                s.health = s.maxHealth = 1;
                s.SetXY(16.0f * 30, kFloor);
                s.SetPosition();
                RegisterDeterministic(go);
                return engine::Ref<MookSuicide>(&s);
            }));
        peers.Step(2);
        for (std::size_t i = 0; i < kPeers; ++i) ASSERT_TRUE(soldier[i]) << "peer " << i;
    }
    // Peer i's copy has blown up (or is gone with it).
    bool Blown(std::size_t i) {
        return peers.On(i, [&] { return !soldier[i] || soldier[i]->exploded; });
    }
};

TEST_F(SuicideBlastPeers, ASoldierWhoseFireGoesOutBlowsUpOnOneFrameOnEveryPeer) {
    // Every copy burns alike, with fire enough stored to kill him as it goes out.
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            soldier[i]->burnTime = 0.1f;
            soldier[i]->burnDamage = 5;
            return 0;
        });
    int outOn = -1;  // the frame the host's fire went out
    std::vector<int> blownOn(kPeers, -1);
    std::vector<bool> corpse(kPeers, false);
    for (int f = 0; f < 60; ++f) {
        peers.Step(1);
        if (outOn < 0 && peers.On(0, [&] { return soldier[0] && soldier[0]->burnTime <= 0.0f; }))
            outOn = f;
        for (std::size_t i = 0; i < kPeers; ++i) {
            if (blownOn[i] < 0 && Blown(i)) blownOn[i] = f;
            if (blownOn[i] < 0 && peers.On(i, [&] { return soldier[i]->health < 1; }))
                corpse[i] = true;
        }
    }
    ASSERT_GE(outOn, 0) << "his fire went out on the host";
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_EQ(blownOn[i], outOn + kDecisionFrames) << "blew up on the host's frame";
        EXPECT_FALSE(corpse[i]) << "no corpse before the blast";
        EXPECT_TRUE(peers.On(i, [&] { return !soldier[i] || soldier[i]->destroyed; }))
            << "torn apart by his blast";
    }
}

// Only the soldier's owner sets him off: a joiner's word for the host's
// soldier, with a fair place and moment, changes nothing anywhere, and the
// host's own word with a place that is not a number is refused.
TEST_F(SuicideBlastPeers, OnlyTheOwnersWordWithAPlaceSetsTheSoldierOff) {
    const auto word = [&](std::size_t from, float x) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*soldier[from], "ExplodeRPC"), true,
                            x, soldier[from]->y, -1, static_cast<double>(Connect::Timef()) + 0.1);
            return 0;
        });
    };
    word(1, soldier[0]->x);
    word(0, std::nanf(""));
    peers.Step(3 * kDecisionFrames);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_FALSE(Blown(i)) << "peer " << 6 + i;
    // The host's fair word sets him off on the others.
    word(0, soldier[0]->x);
    peers.Step(3 * kDecisionFrames);
    for (std::size_t i : {1u, 2u}) EXPECT_TRUE(Blown(i)) << "peer " << 6 + i;
}

}  // namespace
