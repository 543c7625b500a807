// Blocks on several peers in one process: the same ids everywhere, a scripted
// sequence of destruction that ends with byte-equal grids and block states on
// three peers, a peer that joins afterwards and reaches the same grid (keeping
// the background it loaded), and the calls a hostile peer may not make.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/console/console.hpp"
#include "engine/render/render_component.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "peer_group.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/falling_block.hpp"
#include "units/character_controller.hpp"

namespace {

// The level of the sequence (top row first): barrels on steel, an earth pillar
// for a hero, a falling block over a gap, a crate to push, a row of wooden crates.
const std::vector<std::string> kLevel = {
    "........................", "............F...........", "........................",
    "........#......W........", "#BBBB#..##..######WWWW##", "TTTTTTTTTTTTTTTTTTTTTTTT",
};

// Where a hero stands to push the crate (column 15, on the earth of row 1) to
// the right, and to the left.
constexpr float kLeftOfTheCrate = 226.0f, kRightOfTheCrate = 254.0f;

// Peers that each load the level of the sequence with the given seed.
struct TerrainPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id, int seed) {
        return PeerGroup::Add(id, [seed](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(seed);
            // Plain barrels only: a propane tank of the map's draw would take off.
            auto data = level_test::Draw(kLevel);
            data->propaneTankSpawnProbability = 0;
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

// Every cell's block as bytes: its id, kind, whether it stands, its health, its
// place and angle. Two peers agree when these are equal.
std::vector<std::uint8_t> Snapshot(bool withHealth) {
    VantorStream s;
    const MapState& m = Map::State();
    for (int c = 0; c < m.Width; ++c)
        for (int r = 0; r < m.Height; ++r) {
            Block* b = (*m.blocks)(c, r).get();
            s.Serialize(b != nullptr);
            if (!b) continue;
            s.Serialize(Registry::GetNID(*b).ToString());
            s.Serialize(static_cast<std::int32_t>(GroundType(b->groundType)));
            s.Serialize(b->destroyed);
            if (withHealth) s.Serialize(static_cast<std::int32_t>(b->health));
            s.Serialize(b->x);
            s.Serialize(b->y);
            if (auto* f = dynamic_cast<FallingBlock*>(b))
                s.Serialize(static_cast<std::int32_t>(f->Rotation()));
            std::vector<std::uint8_t> state = b->GetState();
            s.Serialize(state);
        }
    return s.ByteArray();
}

}  // namespace

TEST(TerrainPeers, EveryPeerNumbersTheBlocksAlike) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id, 31);
    std::vector<std::vector<std::string>> ids(2);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            const MapState& m = Map::State();
            for (int c = 0; c < m.Width; ++c)
                for (int r = 0; r < m.Height; ++r)
                    if (Block* b = (*m.blocks)(c, r).get()) {
                        ids[i].push_back(Registry::GetNID(b->transform()).ToString());
                        ids[i].push_back(Registry::GetNID(*b).ToString());
                        ids[i].push_back(b->ReplacementNID().ToString());
                        if (auto* col = b->OwnCollider())
                            ids[i].push_back(Registry::GetNID(*col).ToString());
                    }
            return 0;
        });
    EXPECT_GT(ids[0].size(), 100u);
    EXPECT_EQ(ids[0], ids[1]);
}

TEST(TerrainPeers, AScriptedSequenceEndsWithEqualGridsAndAJoinerReachesThem) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id, 4242);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(10);
    // A hero of peer 6 on the earth pillar, the same object on every peer.
    std::vector<TestMarvadiAnim*> heroes;
    for (std::size_t i = 0; i < 3; ++i)
        heroes.push_back(peers.On(i, [&] {
            auto& go = engine::GameObject::Create("hero");
            auto& h = go.AddComponent<TestMarvadiAnim>();
            Registry::RegisterDeterminsiticGameObject(go);
            h.SetOwner(PID(std::uint8_t{6}));
            h.SetUpHero(0, true);
            h.SetXY(128.0f, 40.0f);
            h.SetPosition();
            h.EnableSyncing(true, true);
            return &h;
        }));
    // Peer 7's hero stands left of the crate it pushes, peer 8's at the far
    // end: each near enough to see the blocks it breaks (their word of a
    // collapse is taken for that).
    for (std::uint8_t id : {7, 8})
        peers.CharacterOnEach<TestMarvadiAnim>("hero" + std::to_string(id),
                                               id == 7 ? kLeftOfTheCrate : 368.0f, 24.0f, PID(id),
                                               id - 6, true);
    peers.Step(40);
    ASSERT_FLOAT_EQ(heroes[0]->y, 40.0f);

    // A barrel chain set off on peer 8.
    peers.On(2, [] {
        Map::GetBlock(1, 1)->Damage(DamageObject(1, DamageType::Explosion, 0, 0, 16, 16, nullptr));
        return 0;
    });
    // The pillar's top shot away under the hero on peer 7.
    peers.On(1, [] {
        Map::GetBlock(8, 2)->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 128, 32, nullptr));
        return 0;
    });
    // The falling block stepped on on peer 6.
    peers.On(0, [] {
        Map::GetBlock(12, 4)->StepOnBlock();
        return 0;
    });
    // Peer 7 pushes the crate right as a running hero would.
    for (int f = 0; f < 20; ++f) {
        peers.On(1, [] { return Map::PushBlock(15, 2, 1.0f); });
        peers.Step(1);
    }
    // Peer 6 sets the first wooden crate alight for everyone.
    peers.On(0, [] {
        Block* wood = Map::GetBlock(18, 1);
        Networking::RPC(PID::TargetAll(), RpcSignature(*wood, "Damage"), false,
                        DamageObject(1, DamageType::Fire, 0, 0, 288, 16, nullptr));
        return 0;
    });
    peers.Step(60 * 30);

    // What happened, seen on the host.
    peers.On(0, [&] {
        for (int c = 1; c <= 4; ++c) EXPECT_TRUE(Map::GetBlock(c, 1)->destroyed) << c;
        EXPECT_TRUE(Map::GetBlock(8, 2)->destroyed);
        EXPECT_FALSE(Map::IsBlockSolid(12, 4));
        auto* fallen = dynamic_cast<FallingBlock*>(Map::GetBlock(12, 2));
        ASSERT_NE(fallen, nullptr);
        EXPECT_FALSE(fallen->disturbed);
        auto* crate = dynamic_cast<CrateBlock*>(Map::GetBlock(16, 2));
        ASSERT_NE(crate, nullptr);
        EXPECT_FLOAT_EQ(crate->zAngle, -90.0f);
        // The fire ran along the row: every crate burnt (the inner ones burnt
        // away; a crate takes fire damage down to its collapse point of -15).
        for (int c = 18; c <= 21; ++c) EXPECT_LT(Map::GetBlock(c, 1)->health, 1) << c;
        EXPECT_TRUE(Map::GetBlock(19, 1)->destroyed && Map::GetBlock(20, 1)->destroyed);
    });
    EXPECT_FLOAT_EQ(heroes[0]->y, 24.0f);  // it fell onto the pillar's lower block
    EXPECT_NEAR(heroes[1]->y, heroes[0]->y, 0.01f);
    EXPECT_NEAR(heroes[2]->y, heroes[0]->y, 0.01f);
    const std::vector<std::vector<std::uint8_t>> grids =
        peers.Collect([] { return Snapshot(true); });
    EXPECT_EQ(grids[0], grids[1]);
    EXPECT_EQ(grids[0], grids[2]);

    // A fourth peer joins now: the host's join sync brings it the same grid.
    peers.Add(9, 4242);
    peers.Handshake(3);
    peers.Step(60);
    const auto host = peers.On(0, [] { return Snapshot(false); });
    const auto joiner = peers.On(3, [] { return Snapshot(false); });
    EXPECT_EQ(joiner, host);
}

// A peer that is not the host may hit blocks but not make them fall by the
// scripted drops, and a settle from a peer whose word did not roll the block
// moves nothing.
TEST(TerrainPeers, AHostilePeerCannotDropBlocksOrMoveAPushedOne) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id, 5);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(180);  // the clocks run past the slack of a push's stamp
    peers.On(1, [] {
        Block* f = Map::GetBlock(12, 4);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*f, "StepOnBlockForced"), false);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*f, "SetParachuteActive"), false, true);
        return 0;
    });
    peers.Step(60);
    peers.On(0, [] {
        auto* f = dynamic_cast<FallingBlock*>(Map::GetBlock(12, 4));
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->disturbed);
    });
    // A settle of the crate from the host, whose word did not roll it, moves
    // nothing on peer 7 (where no roll is recorded at all).
    peers.On(0, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MapController>("SettleBlockRPC"),
                        false, Map::GetBlock(15, 2), 400.0f, 400.0f, 1, 90.0f);
        return 0;
    });
    peers.Step(30);
    peers.On(1, [] {
        auto* crate = dynamic_cast<FallingBlock*>(Map::GetBlock(15, 2));
        ASSERT_NE(crate, nullptr);
        EXPECT_FLOAT_EQ(crate->x, 240.0f);
        EXPECT_FLOAT_EQ(crate->zAngle, 0.0f);
    });
}

// A joiner with no unit near and no push of its own cannot collapse a block
// nor roll one: the host and the other joiner refuse both. The other joiner,
// whose hero stands near, breaks the same block and rolls the crate for all.
TEST(TerrainPeers, AJoinersForgedCollapseAndRollAreRefusedAndAnHonestOnesTaken) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id, 5);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(180);  // the clocks run past the slack of a push's stamp
    peers.CharacterOnEach<TestMarvadiAnim>("hero7", kLeftOfTheCrate, 24.0f, PID(std::uint8_t{7}), 1,
                                           true);
    peers.On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Map::GetBlock(8, 2), "ActuallyCollapse"),
                        false, 0.0f, 0.0f, false);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Map::GetBlock(15, 2), "RollOverRPC"),
                        false, 1);
        return 0;
    });
    peers.Step(60);
    for (std::size_t i : {0u, 1u})
        peers.On(i, [&] {
            EXPECT_FALSE(Map::GetBlock(8, 2)->destroyed) << "peer " << i;
            auto* crate = dynamic_cast<FallingBlock*>(Map::GetBlock(15, 2));
            ASSERT_NE(crate, nullptr) << "peer " << i;
            EXPECT_FLOAT_EQ(crate->x, 240.0f) << "peer " << i;
            EXPECT_FLOAT_EQ(crate->zAngle, 0.0f) << "peer " << i;
        });
    // Peer 7 shoots the pillar's top away and pushes the crate right.
    peers.On(1, [] {
        Map::GetBlock(8, 2)->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 128, 32, nullptr));
        return 0;
    });
    for (int f = 0; f < 20; ++f) {
        peers.On(1, [] { return Map::PushBlock(15, 2, 1.0f); });
        peers.Step(1);
    }
    peers.Step(120);
    for (std::size_t i : {0u, 2u})
        peers.On(i, [&] {
            EXPECT_TRUE(Map::GetBlock(8, 2)->destroyed) << "peer " << i;
            auto* crate = dynamic_cast<FallingBlock*>(Map::GetBlock(16, 2));
            ASSERT_NE(crate, nullptr) << "peer " << i;
            EXPECT_FLOAT_EQ(crate->zAngle, -90.0f) << "peer " << i;
        });
}

// The crate of the level on each of `peers`, in the peers' order.
std::vector<FallingBlock*> TheCrate(TerrainPeers& peers) {
    return peers.Collect([] { return dynamic_cast<FallingBlock*>(Map::GetBlock(15, 2)); });
}

// Mended: the host's hero and a joiner's push the crate opposite ways on the
// same frames. Each peer rolled it by the push it saw first, its own, so the
// host's crate went right and the joiner's left, and each refused the other's
// start. The host decides for the level's blocks and takes its own push first:
// the joiner's is lost, and the crate starts rolling right on one frame on
// every peer and rests a cell to the right, turned a quarter, everywhere.
TEST(TerrainPeers, TwoPushesOfACrateAtOnceRollItOneWayOnOneFrameOnEveryPeer) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id, 5);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(180);
    engine::ConsoleCapture console(peers.engines[0]->console());
    engine::ConsoleCapture console1(peers.engines[1]->console());
    engine::ConsoleCapture console2(peers.engines[2]->console());
    const std::vector<FallingBlock*> crate = TheCrate(peers);
    for (FallingBlock* c : crate) ASSERT_NE(c, nullptr);
    const std::string id = peers.On(0, [&] { return Registry::GetNID(*crate[0]).ToString(); });
    std::vector<int> started(3, -1);
    for (int f = 0; f < 150; ++f) {
        if (f < 20) {
            peers.On(0, [] { return Map::PushBlock(15, 2, 1.0f); });
            peers.On(1, [] { return Map::PushBlock(15, 2, -1.0f); });
        }
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && (crate[i]->rollingLeft || crate[i]->rollingRight)) started[i] = f;
    }
    ASSERT_GE(started[0], 0) << "the crate rolled on the host";
    EXPECT_EQ(started[1], started[0]);
    EXPECT_EQ(started[2], started[0]);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(Map::GetBlock(16, 2), crate[i]) << "peer " << i;
            EXPECT_EQ(Registry::GetNID(*crate[i]).ToString(), id) << "peer " << i;
            EXPECT_EQ(Map::GetBlock(14, 2), nullptr) << "peer " << i;
            EXPECT_EQ(Map::GetBlock(15, 2), nullptr) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->zAngle, -90.0f) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->x, 256.0f) << "peer " << i;
        });
    for (auto* c : {&console, &console1, &console2}) {
        EXPECT_FALSE(c->Contains("Refused the roll of a block")) << "no honest push is refused";
        EXPECT_FALSE(c->Contains("RollOverRPC from peer")) << "no honest push is refused";
    }
}

// Only the crate's decider, the host, rolls it. A joiner's own roll word is
// refused by the others; a push sent to a peer that does not decide, or one
// the crate cannot roll by (no way, a way out of the level, a block that
// does not fall), rolls nothing. Nor does a push of a crate the joiner's hero
// does not stand beside in the host's world: from afar, or from the side the
// hero does not stand on. The joiner's honest push, its hero right of the
// crate, then rolls it left on every peer.
TEST(TerrainPeers, OnlyTheCratesDeciderRollsItAndAHostilePushRollsNothing) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id, 5);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(180);
    engine::ConsoleCapture console(peers.engines[0]->console());
    const std::vector<FallingBlock*> crate = TheCrate(peers);
    for (FallingBlock* c : crate) ASSERT_NE(c, nullptr);
    peers.On(2, [&] {
        MapController* mc = MapController::Instance();
        Networking::RPC(PID::TargetOthers(), RpcSignature(*crate[2], "RollOverRPC"), false, 1);
        for (int way : {0, 2, -7})
            Networking::RPC(PID::TargetServer(), RpcSignature(*mc, "RequestBlockRollRPC"), false,
                            static_cast<Block*>(crate[2]), way);
        Networking::RPC(PID::TargetServer(), RpcSignature(*mc, "RequestBlockRollRPC"), false,
                        Map::GetBlock(8, 2), 1);
        Networking::RPC(PID(std::uint8_t{7}), RpcSignature(*mc, "RequestBlockRollRPC"), false,
                        static_cast<Block*>(crate[2]), 1);
        return 0;
    });
    peers.Step(60);
    EXPECT_TRUE(console.Contains("RollOverRPC from peer 8"))
        << "the joiner's own roll word is refused on the host";
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(Map::GetBlock(15, 2), crate[i]) << "peer " << i;
            EXPECT_FALSE(crate[i]->rollingLeft || crate[i]->rollingRight) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->zAngle, 0.0f) << "peer " << i;
            EXPECT_FALSE(Map::GetBlock(8, 2)->destroyed) << "peer " << i;
        });
    const std::vector<TestMarvadiAnim*> hero = peers.CharacterOnEach<TestMarvadiAnim>(
        "hero8", 368.0f, 24.0f, PID(std::uint8_t{8}), 2, true);
    auto push = [&](int way) {
        peers.On(2, [&] {
            Networking::RPC(PID::TargetServer(),
                            RpcSignature(*MapController::Instance(), "RequestBlockRollRPC"), false,
                            static_cast<Block*>(crate[2]), way);
            return 0;
        });
    };
    auto standAt = [&](float x) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                hero[i]->SetXY(x, 24.0f);
                hero[i]->SetPosition();
                return 0;
            });
    };
    auto standsStill = [&](const char* push) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                EXPECT_EQ(Map::GetBlock(15, 2), crate[i]) << push << ", peer " << i;
                EXPECT_FALSE(crate[i]->rollingLeft || crate[i]->rollingRight)
                    << push << ", peer " << i;
                EXPECT_FLOAT_EQ(crate[i]->zAngle, 0.0f) << push << ", peer " << i;
            });
    };
    // Lying: from the far end, and standing right of the crate to push it right.
    push(-1);
    peers.Step(60);
    standsStill("from afar");
    standAt(kRightOfTheCrate);
    peers.Step(10);
    push(1);
    peers.Step(60);
    standsStill("from the other side");
    EXPECT_TRUE(console.Contains("Refused the roll of a block from peer 8"));
    push(-1);
    peers.Step(120);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(Map::GetBlock(14, 2), crate[i]) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->zAngle, 90.0f) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->x, 224.0f) << "peer " << i;
        });
}

// Mended: a push recorded for a peer that has left no longer keeps the block
// from rolling for everyone else.
TEST(TerrainPeers, APushRecordedForAPeerThatLeftIsForgotten) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id, 5);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(10);
    auto* crate = peers.On(0, [] { return dynamic_cast<FallingBlock*>(Map::GetBlock(15, 2)); });
    crate->Extras().beingPushedByPlayer = PID(std::uint8_t{7});
    crate->Extras().beingPushedByPlayerTimeStamp = 0.0;
    peers.net.Leave(7);
    peers.engines.pop_back();
    peers.Step(2);
    EXPECT_EQ(crate->extras().beingPushedByPlayer, PID::NoID());
    // The host's own pushes roll it again.
    bool rolled = false;
    for (int f = 0; f < 20 && !rolled; ++f) {
        rolled = peers.On(0, [] { return Map::PushBlock(15, 2, 1.0f); });
        peers.Step(1);
    }
    EXPECT_TRUE(rolled);
}

// An instant kill on one peer destroys the block on every peer, each spreading
// its collapse, and shows the collapse effects once, on the peer that hit.
TEST(TerrainPeers, AnInstantKillDestroysTheBlockEverywhereWithItsSpread) {
    TerrainPeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id, 5);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(10);
    std::vector<std::shared_ptr<int>> debris;
    for (std::size_t i = 0; i < 2; ++i) {
        struct Count : BlockEffectsSink {
            std::shared_ptr<int> n = std::make_shared<int>(0);
            void Show(const BlockEffect& e) override {
                *n += e.kind == BlockEffect::Kind::DirtParticles;
            }
        };
        auto sink = std::make_shared<Count>();
        debris.push_back(sink->n);
        peers.On(i, [&] { BlockEffects::Install(sink); });
    }
    // The host's instant kill (the level's owner may destroy its blocks).
    peers.On(0, [] {
        Map::GetBlock(8, 1)->Damage(DamageObject(1, DamageType::InstaGib, 0, 0, 128, 16, nullptr));
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            EXPECT_TRUE(Map::GetBlock(8, 1)->destroyed) << i;
            // The spread reached the pillar's top on each peer.
            EXPECT_TRUE(Map::GetBlock(8, 2)->destroyed) << i;
            BlockEffects::Install(nullptr);
        });
    // The hit's collapse effects on the hitting peer only, then the pillar top's
    // own collapse on each peer.
    EXPECT_EQ(*debris[0], 1 + 1);
    EXPECT_EQ(*debris[1], 1);
}

// A block replaced on the host before a peer joins is replaced on the joiner
// too, under the id reserved for it, and the host's calls to the replacement
// reach it there.
TEST(TerrainPeers, AReplacementReachesAJoinerUnderItsReservedId) {
    TerrainPeers peers;
    peers.Add(6, 77);
    peers.Handshake(0);
    peers.Step(10);
    const auto [reserved, replacementId] = peers.On(0, [] {
        Block* old = Map::GetBlock(0, 1);
        old->replaceOnCollapse = true;
        old->replacementBlockType = GroundType::Steel;
        old->DestroyBlockInternal(false);  // on the host alone
        Block* now = Map::GetBlock(0, 1);
        EXPECT_EQ(now->groundType, GroundType::Steel);
        return std::pair{old->ReplacementNID(), Registry::GetNID(*now).ToString()};
    });
    peers.Add(7, 77);
    peers.Handshake(1);
    peers.Step(60);
    peers.On(1, [&] {
        Block* now = Map::GetBlock(0, 1);
        EXPECT_EQ(now->groundType, GroundType::Steel);
        EXPECT_EQ(Registry::GetObject(reserved), &now->gameObject());
        EXPECT_EQ(Registry::GetNID(*now).ToString(), replacementId);
        EXPECT_FALSE(now->destroyed);
        return 0;
    });
    peers.On(0, [] {
        Map::GetBlock(0, 1)->Damage(DamageObject(1, DamageType::InstaGib, 0, 0, 0, 16, nullptr));
        return 0;
    });
    peers.Step(60);
    EXPECT_TRUE(peers.On(1, [] { return Map::GetBlock(0, 1)->destroyed; }));
}

// A cave of earth behind (background blocks have no box, so their first frame
// finds them broken) beside an earth pillar. A peer that joins after the
// pillar's top was shot away keeps the cave's background as it loaded it and
// takes only the broken pillar from the host.
TEST(TerrainPeers, AJoinerKeepsTheBackgroundItLoadedAndTakesWhatBrokeInPlay) {
    const std::vector<std::string> cave = {
        "............", "#######..#..", "#bbbbb#..#..",
        "#bbbbb#..#..", "#######..#..", "TTTTTTTTTTTT",
    };
    PeerGroup peers;
    auto add = [&](std::uint8_t id) {
        peers.Add(id, [&cave](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(4242);
            LevelSelectionController::LoadFromMapData(level_test::Draw(cave));
            e.LoadScene(LevelSceneLayout::kName);
        });
    };
    add(6);
    peers.Handshake(0);
    peers.Step(10);
    peers.On(0, [] {
        Map::GetBlock(9, 4)->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 144, 64, nullptr));
        return 0;
    });
    peers.Step(30);
    ASSERT_TRUE(peers.On(0, [] { return Map::GetBlock(9, 4)->destroyed; }));

    add(7);
    peers.Handshake(1);
    peers.Step(60);
    // Each background block of the cave (columns 1 to 5, rows 2 and 3): its
    // health and whether its own picture is switched on.
    const auto backgrounds = peers.Collect([] {
        std::vector<std::pair<int, bool>> out;
        for (int c = 1; c <= 5; ++c)
            for (int r = 2; r <= 3; ++r) {
                Block* b = Map::GetBackgroundBlock(c, r);
                if (!b) {
                    out.emplace_back(-99, false);
                    continue;
                }
                engine::RenderComponent* look = b->Renderer();
                out.emplace_back(b->health, look && look->enabled());
            }
        return out;
    });
    // Nothing hit the cave: on the host every block is whole, and the joiner
    // has each the same, drawn or not as the host's.
    ASSERT_EQ(backgrounds[0].size(), 10u);
    for (const auto& entry : backgrounds[0]) EXPECT_GT(entry.first, 0);
    EXPECT_EQ(backgrounds[1], backgrounds[0]);
    EXPECT_TRUE(peers.On(1, [] { return Map::GetBlock(9, 4)->destroyed; }));
    EXPECT_FALSE(peers.On(1, [] { return Map::GetBlock(9, 3)->destroyed; }));
}

// Mended: peer 7 joins while the host holds its word to roll the crate (the
// word rolls it the decision delay, 0.1 s, after it was given). Its join sync
// showed the crate standing in its cell and the word had gone by before it
// came: the crate rolled on the host and stood still on the joiner. The
// joiner now holds the word to the host's moment: the crate starts rolling on
// one frame on both and rests a cell to the right, turned a quarter, on both.
TEST(TerrainPeers, AJoinerComingBetweenACratesRollWordAndItsRollRollsItOnTheHostsFrame) {
    TerrainPeers peers;
    peers.Add(6, 5);
    peers.Handshake(0);
    peers.Step(180);
    // Worn on the host alone before the join: the joiner has it once its join
    // sync has come.
    peers.On(0, [] { Map::GetBlock(23, 1)->health -= 1; });
    const int worn = peers.On(0, [] { return Map::GetBlock(23, 1)->health; });
    // The host's hero shoves the crate hard, once, just before peer 7 comes:
    // the host's word is given at once, to the peers it knows.
    const FallingBlock* hostCrate = TheCrate(peers)[0];
    ASSERT_TRUE(peers.On(0, [] { return Map::PushBlock(15, 2, 10.0f); }));
    ASSERT_TRUE(hostCrate->heldRoll.when.waiting) << "the host's word waits for its moment";
    peers.Add(7, 5);
    peers.Handshake(1);
    // The joiner reads the host's clock as it is (its own started later).
    auto readTheHostsClock = [&] {
        const double host = peers.On(0, [] { return static_cast<double>(Connect::Timef()); });
        peers.On(1, [&] {
            Connect::SetPeerClock(PID(std::uint8_t{6}), host - Connect::Timef(), 0.0);
            return 0;
        });
    };
    readTheHostsClock();
    const std::vector<FallingBlock*> crate = TheCrate(peers);
    int synced = -1;
    std::vector<int> started(2, -1);
    for (int f = 0; f < 150; ++f) {
        peers.Step(1);
        readTheHostsClock();
        if (synced < 0 && peers.On(1, [] { return Map::GetBlock(23, 1)->health; }) == worn)
            synced = f;
        for (std::size_t i = 0; i < 2; ++i)
            if (started[i] < 0 && (crate[i]->rollingLeft || crate[i]->rollingRight)) started[i] = f;
    }
    ASSERT_GE(started[0], 0) << "the crate rolled on the host";
    ASSERT_LT(synced, started[0]) << "the join sync came while the host's word waited";
    EXPECT_EQ(started[1], started[0]);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(Map::GetBlock(16, 2), crate[i]) << "peer " << i;
            EXPECT_EQ(Map::GetBlock(15, 2), nullptr) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->zAngle, -90.0f) << "peer " << i;
            EXPECT_FLOAT_EQ(crate[i]->x, 256.0f) << "peer " << i;
        });
}
