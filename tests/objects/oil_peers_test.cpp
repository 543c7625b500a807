// The oil works on three peers in one process: a shot pipe's oil and a propane
// tank's flight end with the same grid and the same oily cells everywhere, and a
// flame vent's cycle is the host's to restart, once per cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "objects/flame_vent.hpp"
#include "objects/oil_particle.hpp"
#include "peer_group.hpp"
#include "terrain/pipe_block.hpp"
#include "terrain/propane_block.hpp"
#include "terrain/sand_blocks.hpp"
#include "units/character_controller.hpp"

namespace {

// An oil pipe on an earth floor (column 9), a propane tank under an earth roof
// (column 3) and a flame vent (column 14); top row first.
const std::vector<std::string> kLevel = {
    "..................", "..................", "...#..............", "..................",
    "...B..............", "##################", "TTTTTTTTTTTTTTTTTT",
};

struct OilPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(777);
            auto data = level_test::Draw(kLevel);
            data->propaneTankSpawnProbability = 1;  // the barrel is a propane tank
            (*data->foregroundBlocks)(9, 2) = TerrainType::OilPipe;
            (*data->foregroundBlocks)(12, 1) = TerrainType::Sand;
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(14, 2), DoodadType::VentDoodad, 0));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
    void Start() {
        for (std::uint8_t id : {6, 7, 8}) Add(id);
        for (std::size_t i = 0; i < 3; ++i) Handshake(i);
        Step(10);
    }
    // Every cell as its kind, whether it is destroyed and whether it is oily.
    std::vector<std::string> Grids() {
        return Collect([] {
            std::string g;
            const MapState& m = Map::State();
            for (int r = 0; r < m.Height; ++r)
                for (int c = 0; c < m.Width; ++c) {
                    Block* b = Map::GetBlock(c, r);
                    g += !b ? '.' : b->destroyed ? 'x' : b->isOily ? 'o' : '#';
                }
            return g;
        });
    }
};

World::Doodads::DoodadOilFire* Vent() {
    for (auto* v : engine::Engine::Current().FindObjectsOfType<World::Doodads::DoodadOilFire>())
        return v;  // the level's only vent
    return nullptr;
}

TEST(OilPeers, AShotPipeAndAFlyingTankEndWithTheSameGridAndOilyCellsOnThreePeers) {
    OilPeers peers;
    peers.Start();
    const std::vector<std::string> before = peers.Grids();
    // The host's decided hit on the pipe reaches everyone; peer 8 sets the tank off.
    peers.On(0, [] {
        Block* pipe = Map::GetBlock(9, 2);
        Networking::RPC(PID::TargetAll(), RpcSignature(*pipe, "Damage"), false,
                        DamageObject(1, DamageType::Bullet, 100, 0, 144, 32, nullptr));
        return 0;
    });
    peers.On(2, [] {
        dynamic_cast<PropaneBlock*>(Map::GetBlock(3, 2))->Launch();
        return 0;
    });
    peers.Step(60 * 4);
    const std::vector<std::string> after = peers.Grids();
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[0].find('o'), std::string::npos);  // oily earth
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(after[0], after[2]);
    // The tank flew into the roof and exploded on every peer.
    const auto exploded = peers.Collect([] {
        for (auto* t : engine::Engine::Current().FindObjectsOfType<PropaneBlock>(true))
            if (t->Exploded()) return true;
        return false;
    });
    EXPECT_EQ(exploded, (std::vector<bool>{true, true, true}));
    // Every peer threw the same twenty blobs to the same places.
    const auto blobs = peers.Collect([] {
        std::vector<int> at;
        for (auto* b : World::Doodads::DoodadOilParticle::All())
            at.push_back(static_cast<int>(b->x * 16.0f) * 100000 + static_cast<int>(b->y * 16.0f));
        return at;
    });
    EXPECT_EQ(blobs[0].size(), 20u);
    EXPECT_EQ(blobs[0], blobs[1]);
    EXPECT_EQ(blobs[0], blobs[2]);
    // A second Launch of the spent tank, from another peer, changes nothing anywhere.
    auto flight = [&peers] {
        return peers.Collect([] {
            float left = -1.0f;
            for (auto* t : engine::Engine::Current().FindObjectsOfType<PropaneBlock>(true))
                left = t->flyingTime;
            return left;
        });
    };
    const std::vector<float> spent = flight();
    peers.On(1, [] {
        for (auto* t : engine::Engine::Current().FindObjectsOfType<PropaneBlock>(true))
            Networking::RPC(PID::TargetAll(), RpcSignature(*t, "Launch"), false);
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(flight(), spent);
    EXPECT_EQ(peers.Grids(), after);
}

TEST(OilPeers, AVentsCycleIsRestartedByTheHostOncePerCycleAndNotByAnotherPeer) {
    OilPeers peers;
    peers.Start();
    ASSERT_NE(peers.On(0, Vent), nullptr);
    // Half way through the idle time a client tries to restart the host's vent.
    peers.Step(60);
    peers.On(1, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*Vent(), "ResetDeltaTime"), false);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(peers.On(0, [] { return Vent()->resets; }), 0);
    EXPECT_GT(peers.On(0, [] { return Vent()->_deltaTime; }), 1.0f);
    // Two whole cycles (3 s idle, 0.6 s firing each): one restart per cycle on
    // every peer.
    peers.Step(60 * 7);
    const auto resets = peers.Collect([] { return Vent()->resets; });
    EXPECT_EQ(resets[0], 2);
    EXPECT_EQ(resets[1], 2);
    EXPECT_EQ(resets[2], 2);
    EXPECT_GT(peers.On(2, [] { return Vent()->bursts; }), 50);
}

TEST(OilPeers, OnlyAPeerWithAUnitOnTheSandMaySetItPouring) {
    OilPeers peers;
    peers.Start();
    auto step = [](std::size_t) {
        return [] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*Map::GetBlock(12, 1), "StepOnBlock"),
                            false);
            return 0;
        };
    };
    auto disturbed = [] { return Map::GetBlock(12, 1)->disturbed; };
    // Peer 7 has no unit there: the host and peer 8 refuse.
    peers.On(1, step(1));
    peers.Step(10);
    EXPECT_FALSE(peers.On(0, disturbed));
    EXPECT_FALSE(peers.On(2, disturbed));
    // A hero of peer 7 stands on the sand: now its step counts everywhere.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            auto& go = engine::GameObject::Create("hero");
            auto& h = go.AddComponent<TestMarvadiAnim>();
            Registry::RegisterDeterminsiticGameObject(go);
            h.SetOwner(PID(std::uint8_t{7}));
            h.SetUpHero(1, true);
            h.SetXY(192.0f, 24.0f);
            h.SetPosition();
            return 0;
        });
    peers.Step(2);
    peers.On(1, step(1));
    peers.Step(40);
    const auto gone = peers.Collect([] { return Map::GetBlock(12, 1)->destroyed; });
    EXPECT_EQ(gone, (std::vector<bool>{true, true, true}));
}

TEST(FlameVent, FiresAlongItsTurn) {
    struct Case {
        int rotation;
        float v, w;
        engine::Vector2 speed;
    };
    const Case cases[] = {
        {0, 0.0f, 120.0f, {-30.0f, 120.0f}},   {180, 1.0f, 120.0f, {15.0f, -120.0f}},
        {270, 0.5f, 120.0f, {120.0f, -7.5f}},  {90, 0.0f, 120.0f, {-120.0f, -30.0f}},
        {45, 0.0f, 100.0f, {-100.0f, -30.0f}},  // any other turn fires as 90 does
    };
    for (const Case& c : cases) {
        const engine::Vector2 s = World::Doodads::DoodadOilFire::ShotSpeed(c.rotation, c.v, c.w);
        EXPECT_FLOAT_EQ(s.x, c.speed.x) << c.rotation;
        EXPECT_FLOAT_EQ(s.y, c.speed.y) << c.rotation;
    }
}

}  // namespace
