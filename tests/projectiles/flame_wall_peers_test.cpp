// A flame wall set up from afar: only the peer that owns the wall's firer may,
// and never for a wall the receiving peer set up itself.

#include <gtest/gtest.h>

#include <vector>

#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/flame_wall_explosion.hpp"

namespace {

struct Walls {
    engine::Ref<FlameWallExplosion> firer, fromClient, setUpHere, fresh;
};

}  // namespace

TEST(FlameWallPeers, OnlyTheFirersOwnerSetsUpAWallFromAfar) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);
    // The same objects on both peers, by fixed-order ids (the host owns them);
    // asleep, so that no wall rolls off before the test looks.
    std::vector<Walls> walls;
    for (std::size_t i = 0; i < 2; ++i)
        walls.push_back(peers.On(i, [] {
            auto make = [](const char* name) {
                auto& go = engine::GameObject::Create(name);
                go.SetActive(false);
                auto& wall = go.AddComponent<FlameWallExplosion>();
                RegisterDeterministic(go);
                return engine::Ref<FlameWallExplosion>(&wall);
            };
            Walls w;
            w.firer = make("firer");
            w.fromClient = make("wall the client starts");
            w.setUpHere = make("wall the client set up");
            w.fresh = make("wall the host starts");
            return w;
        }));
    peers.On(1, [&] {
        // The client starts a wall its peer does not own the firer of ...
        Networking::RPC(PID::TargetOthers(), RpcSignature(*walls[1].fromClient, "Setup"), false,
                        -15, static_cast<engine::Object*>(walls[1].firer.get()),
                        DirectionEnum::Left);
        // ... and sets up one of its own here.
        walls[1].setUpHere->Setup(-15, walls[1].firer.get(), DirectionEnum::Right);
        return 0;
    });
    peers.On(0, [&] {
        for (auto* wall : {walls[0].setUpHere.get(), walls[0].fresh.get()})
            Networking::RPC(PID::TargetOthers(), RpcSignature(*wall, "Setup"), false, -15,
                            static_cast<engine::Object*>(walls[0].firer.get()),
                            DirectionEnum::Left);
        return 0;
    });
    peers.Step(60);
    EXPECT_FALSE(peers.On(0, [&] { return walls[0].fromClient->IsSetUp(); }))
        << "the host took a wall from a peer that owns no firer of it";
    EXPECT_EQ(peers.On(1, [&] { return walls[1].setUpHere->forceDirection; }), DirectionEnum::Right)
        << "the host's call set up again a wall the client had set up itself";
    EXPECT_TRUE(peers.On(1, [&] { return walls[1].fresh->IsSetUp(); }))
        << "the firer's owner starts a wall from afar";
    EXPECT_EQ(peers.On(1, [&] { return walls[1].fresh->forceDirection; }), DirectionEnum::Left);
}
