// Three peers of one process: a coconut hangs in the way of a soldier the host
// owns, and he fires at it. His shot is the host's word, and so is its knock:
// the host holds it and tells the others its moment on the level's clock. The
// others run that word only as its stamp comes due on their delayed reading of
// the host's clock, in the soldier's first second of hits; held the decision
// delay alone, as his hits on the ground were, the knock reached them past its
// moment and the coconut fell a frame or two behind the host's.

#include <gtest/gtest.h>

#include <vector>

#include "hung_coconut.hpp"
#include "net/registry.hpp"
#include "soldier_peers.hpp"

namespace {

class CoconutSoldierPeers : public lan_test::SoldierPeers {
  protected:
    void SetUp() override {
        PlayBesideTheSoldier();
        // Every peer hangs the same coconut two cells ahead of the soldier, at
        // the height of his gun, as a palm grows its own.
        for (std::size_t i = 0; i < 3; ++i)
            coconut.push_back(On(i, [&] {
                const TestMarvadiAnim* u = soldier[i].get();
                return lan_test::HangCoconut(u->x - 32.0f, u->y + 8.0f);
            }));
        const NID id = On(0, [&] { return Registry::GetNID(*coconut[0]); });
        for (std::size_t i = 1; i < 3; ++i)
            ASSERT_EQ(On(i, [&] { return Registry::GetNID(*coconut[i]); }), id) << "peer " << 6 + i;
        peers.Step(2);
    }
    std::vector<Coconut*> coconut;
};

TEST_F(CoconutSoldierPeers, ASoldiersKnockInHisFirstSecondLandsOnOneFrameOnEveryPeer) {
    HostFires(-6, 0.2f);
    std::vector<int> knockedAt(3, -1);
    std::vector<std::vector<float>> height(3);
    for (int f = 0; f < 90; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i) {
            On(i, [&] {
                if (knockedAt[i] < 0 && coconut[i]->bulletHits > 0) knockedAt[i] = f;
                if (knockedAt[i] >= 0 && !coconut[i]->isDead) height[i].push_back(coconut[i]->y);
                return 0;
            });
        }
    }
    ASSERT_GE(knockedAt[0], 0) << "the soldier's shot knocked it on the host";
    EXPECT_EQ(knockedAt, (std::vector<int>(3, knockedAt[0]))) << "on one frame";
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(height[i], height[0]) << "peer " << 6 + i;
}

}  // namespace
