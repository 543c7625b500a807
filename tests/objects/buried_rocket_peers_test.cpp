// The buried rocket on three peers: the hit reaches every peer, every peer
// collapses the block, and still one rocket flies, the same on every peer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "peer_group.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "terrain/buried_rocket.hpp"

namespace {

// The last string is row 0, so the steel row lies at the bottom and the earth row above it is row
// 1, where the rocket is buried.
const std::vector<std::string> kLevel = {
    std::string(20, '.'), std::string(20, '.'), std::string(20, '.'),
    std::string(20, '#'), std::string(20, 'T'),
};

struct RocketPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            // Every peer gets the same seed and builds the same map, with the rocket put into the
            // map data before the level loads from it.
            Networking::SetSeed(4458);
            auto data = level_test::Draw(kLevel);
            (*data->foregroundBlocks)(6, 1) = TerrainType::BuriedRocket;
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

TEST(BuriedRocketPeers, EveryPeerBreaksTheBlockAndOneRocketFliesOnEach) {
    RocketPeers peers;
    // Peers are addressed afterwards by the order they were added, not by id: index 0 is id 6, the
    // host.
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(10);
    // The host's decided hit (the level's blocks are the host's).
    peers.On(0, [] {
        Block* rocket = Map::GetBlock(6, 1);
        // Sent once, from the host, to all peers including itself. The hit lies at the block's own
        // cell: column 6 * 16 = 96, row 1 * 16 = 16.
        Networking::RPC(PID::TargetAll(), RpcSignature(*rocket, "Damage"), false,
                        DamageObject(1, DamageType::Bullet, 0, 0, 96, 16, nullptr));
        return 0;
    });
    peers.Step(20);
    const auto broken = peers.Collect([] {
        // A missing block or one of another type counts as not broken.
        auto* b = dynamic_cast<BlockBuriedRemoteRocket*>(Map::GetBlock(6, 1));
        return b != nullptr && b->destroyed && b->Exploded();
    });
    EXPECT_EQ(broken, (std::vector<bool>{true, true, true}));
    const auto rockets = peers.Collect(
        [] { return engine::Engine::Current().FindObjectsOfType<RemoteRocket>().size(); });
    EXPECT_EQ(rockets, (std::vector<std::size_t>{1, 1, 1}));
    const auto spawned = peers.Collect([] {
        auto* b = dynamic_cast<BlockBuriedRemoteRocket*>(Map::GetBlock(6, 1));
        // The -1 keeps a missing block apart from one that spawned nothing, which the joiners must
        // report as 0.
        return b ? b->rocketsSpawned : -1;
    });
    EXPECT_EQ(spawned, (std::vector<int>{1, 0, 0})) << "the host spawned it for all";
}

}  // namespace
