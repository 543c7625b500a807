// A pickup touched in the same frame by the heroes of two peers is collected
// once, pays out once and is gone on every peer; a peer cannot take it for a
// hero it does not own.

#include "../players/players_fixture.hpp"

#include "engine/console/console.hpp"
#include "net/registry.hpp"
#include "objects/pickupable.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string> kLevel = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

class PickupPeers : public PlayerPeers {
  protected:
    std::vector<Pickupable*> pickups;

    void SetUp() override {
        StartLevel(kLevel, 2);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(0, 1) && HeroOn(1, 0) && HeroOn(1, 1));
        // The same pickup on both peers under the same fixed-order id, owned by
        // the host, out of the heroes' reach.
        for (std::size_t i : {0u, 1u})
            pickups.push_back(On(i, [&] {
                auto& go = engine::GameObject::Create("Pickup Time Slow");
                go.transform().SetPosition({HeroOn(i, 0)->x + 200.0f, HeroOn(i, 0)->y + 4.0f, 0});
                auto& p = go.AddComponent<Pickupable>();
                p.pickupType = PickupType::TimeSlow;
                Registry::RegisterDeterminsiticGameObject(go);
                p.SetOwner(PID::ServerID());
                return &p;
            }));
    }
};

TEST_F(PickupPeers, TouchedByHeroesOfTwoPeersAtOnceItPaysOutOnce) {
    // Each peer's own hero touches it in the same frame (as the heroes' frames
    // do, from where the pickup lies).
    for (std::size_t i : {0u, 1u})
        On(i, [&] {
            TestMarvadiAnim* mine = HeroOn(i, static_cast<int>(i));
            PickupableController::UsePickupables(mine, 64.0f, pickups[i]->x, pickups[i]->y, false);
            return 0;
        });
    peers.Step(10);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pickups[i]->collected);
        EXPECT_EQ(pickups[i]->payouts, 1);
        EXPECT_FALSE(pickups[i]->gameObject().activeSelf()) << "gone on every peer";
        // The host's own request came first.
        EXPECT_EQ(pickups[i]->collectedBy.get(), HeroOn(i, 0));
    }
}

TEST_F(PickupPeers, APeerCannotTakeItForAHeroItDoesNotOwn) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*pickups[1], "CollectRequestRPC"), true,
                        HeroOn(1, 0));
        Networking::RPC(PID::TargetAll(), RpcSignature(*pickups[1], "Collect"), true, HeroOn(1, 1));
        return 0;
    });
    peers.Step(10);
    EXPECT_FALSE(pickups[0]->collected) << "the host's hero was not the asker's";
    EXPECT_EQ(pickups[0]->payouts, 0);
    EXPECT_TRUE(console.Contains("Refused Pickupable.Collect from peer 7"));
    EXPECT_TRUE(pickups[0]->gameObject().activeSelf());
}

}  // namespace
