// A level's blocks between peers on the loopback network, each block's ids kept
// as one record: a call from another peer to a block nothing touched since the
// load, joiners after blocks were destroyed and replaced, and a hostile peer
// naming numbers a block never had.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/loopback_transport.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "test_unit.hpp"

namespace {

// Earth on steel, with a step of earth on top (top row first).
const std::vector<std::string> kLevel = {
    "............",
    ".....##.....",
    "############",
    "TTTTTTTTTTTT",
};

// Peers that each load the level themselves.
struct BlockPeers : PeerGroup {
    void Add(std::uint8_t id) {
        PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(99);
            LevelSelectionController::LoadFromMapData(level_test::Draw(kLevel));
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
    // Every cell's block: its kind, whether it stands, and its object's id.
    std::vector<std::string> Grid(std::size_t i) {
        return On(i, [] {
            std::vector<std::string> out;
            const MapState& m = Map::State();
            for (int c = 0; c < m.Width; ++c)
                for (int r = 0; r < m.Height; ++r)
                    if (Block* b = Map::GetBlock(c, r))
                        out.push_back(std::to_string(static_cast<int>(GroundType(b->groundType))) +
                                      (b->destroyed ? " down " : " up ") +
                                      Registry::GetNID(b->gameObject()).ToString());
            return out;
        });
    }
};

// A call to `DestroyBlockInternal(false)` addressed to `target`, made for `real`.
void SendDestroyTo(Block& real, const NID& target) {
    auto args = Networking::detail::Box(false);
    CallRecord call = RPCController::CreateRPC(PID::TargetOthers(), &real,
                                               {"DestroyBlockInternal", nullptr, false},
                                               CallFlags{}, args.types, args.values);
    std::get<NonStaticRPCObject>(call).targetID = target;
    RPCController::RouteRPCObject(call, true);
}

NID Fixed(std::uint32_t number, std::uint16_t component = 0, PID owner = PID::TargetServer()) {
    return NID(Connect::SessionID(), owner, number, component);
}

}  // namespace

TEST(BlockIdsPeers, ACallFromAnotherPeerReachesABlockNothingTouchedSinceTheLoad) {
    BlockPeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(10);
    // The host's call (the level's owner may destroy its blocks).
    peers.On(0, [] {
        Block* b = Map::GetBlock(3, 1);
        b->DestroyBlockInternal(false);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*b, "DestroyBlockInternal"), false,
                        false);
        return 0;
    });
    peers.Step(10);
    peers.On(1, [] {
        EXPECT_TRUE(Map::GetBlock(3, 1)->destroyed);
        EXPECT_FALSE(Map::GetBlock(2, 1)->destroyed);
        EXPECT_FALSE(Map::GetBlock(4, 1)->destroyed);
        return 0;
    });
    EXPECT_EQ(peers.Grid(0), peers.Grid(1));
}

TEST(BlockIdsPeers, JoinersAfterBlocksWereDestroyedAndReplacedSeeTheHostsBlocks) {
    BlockPeers peers;
    peers.Add(6);
    peers.Handshake(0);
    peers.Step(10);
    const NID reserved = peers.On(0, [] {
        Map::GetBlock(2, 1)->DestroyBlockInternal(false);
        Map::GetBlock(6, 2)->DestroyBlockInternal(false);
        // A block whose collider is gone altogether still answers for the rest.
        Block* b = Map::GetBlock(9, 1);
        engine::DestroyImmediate(*b->OwnCollider());
        Block* old = Map::GetBlock(4, 1);
        old->replaceOnCollapse = true;
        old->replacementBlockType = GroundType::Steel;
        old->DestroyBlockInternal(false);
        EXPECT_EQ(Map::GetBlock(4, 1)->groundType, GroundType::Steel);
        return old->ReplacementNID();
    });
    for (std::uint8_t id : {7, 8}) {
        peers.Add(id);
        peers.Handshake(peers.engines.size() - 1);
        peers.Step(60);
    }
    const std::vector<std::string> host = peers.Grid(0);
    const std::size_t hostCount = peers.On(0, [] { return Registry::Count(); });
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(peers.Grid(i), host) << "peer " << i;
        peers.On(i, [&] {
            EXPECT_TRUE(Map::GetBlock(2, 1)->destroyed);
            EXPECT_TRUE(Map::GetBlock(6, 2)->destroyed);
            EXPECT_FALSE(Map::GetBlock(9, 1)->destroyed);
            Block* now = Map::GetBlock(4, 1);
            EXPECT_EQ(now->groundType, GroundType::Steel);
            EXPECT_EQ(Registry::GetObject(reserved), &now->gameObject());
            EXPECT_EQ(Registry::Count(), hostCount) << "peer " << i;
            return 0;
        });
    }
}

TEST(BlockIdsPeers, AHostilePeerNamingNumbersABlockNeverHadReachesNothing) {
    BlockPeers peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(10);
    const std::vector<std::string> before = peers.Grid(0);
    peers.On(2, [] {
        Block* b = Map::GetBlock(3, 1);
        const std::uint32_t first = Registry::GetNID(b->transform()).GameObjectID();
        const std::uint32_t block = Registry::GetNID(*b).GameObjectID();
        // One past the last numbered part of the level's blocks.
        std::uint32_t end = 0;
        const MapState& m = Map::State();
        for (int c = 0; c < m.Width; ++c)
            for (int r = 0; r < m.Height; ++r)
                for (Block* any : {Map::GetBlock(c, r), Map::GetBackgroundBlock(c, r)})
                    if (any)
                        if (engine::Collider* col = any->OwnCollider())
                            end = std::max(end, Registry::GetNID(*col).GameObjectID() + 1);
        EXPECT_EQ(Registry::GetObject(Fixed(end)), nullptr);
        for (const NID& target : {Fixed(first + 2), Fixed(block, 1), Fixed(end), Fixed(end + 1),
                                  Fixed(block, 0, PID(std::uint8_t{8}))})
            SendDestroyTo(*b, target);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i : {0u, 1u}) EXPECT_EQ(peers.Grid(i), before) << "peer " << i;
    // The same call under the block's own id reaches it, from the host (the
    // level's owner; peer 8's own is refused as no hit of its was taken).
    peers.On(0, [] {
        Block* b = Map::GetBlock(3, 1);
        SendDestroyTo(*b, Registry::GetNID(*b));
        return 0;
    });
    peers.Step(10);
    for (std::size_t i : {1u, 2u})
        EXPECT_TRUE(peers.On(i, [] { return Map::GetBlock(3, 1)->destroyed; })) << "peer " << i;
}
