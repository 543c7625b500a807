// "The oil works" on three peers: the host's hit on the leaking pipeline, a
// client setting the propane tank off and the host's blast on a mined block end
// with the same grid and oily cells and the same health of every unit on
// every peer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "peer_group.hpp"
#include "terrain/pipe_block.hpp"
#include "terrain/propane_block.hpp"
#include "units/unit.hpp"

namespace {

// Every cell as its kind, whether it is destroyed and whether it is oily.
std::string Grid() {
    std::string g;
    const MapState& m = Map::State();
    for (int r = 0; r < m.Height; ++r)
        for (int c = 0; c < m.Width; ++c) {
            Block* b = Map::GetBlock(c, r);
            g += !b ? '.' : b->destroyed ? 'x' : b->isOily ? 'o' : '#';
        }
    return g;
}

// Every unit's health, dead ones as 0, in the registry's order.
std::vector<int> Healths() {
    std::vector<int> out;
    for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
        auto* u = Map::State().units[i].get();
        out.push_back(u ? std::max(0, u->health) : 0);
    }
    return out;
}

TEST(OilWorksPeers, APipeShotATankLaunchedAndAMineBlownAgreeOnThreePeers) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/09_oil_works.bytes";
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(909);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(30);
    const auto before = peers.Collect(Grid);

    // The host's decided hit on the pipeline reaches everyone; peer 8 sets the
    // propane tank off.
    peers.On(0, [] {
        Block* pipe = Map::GetBlock(23, 5);
        EXPECT_NE(dynamic_cast<PipeBlock*>(pipe), nullptr);
        if (pipe)
            Networking::RPC(PID::TargetAll(), RpcSignature(*pipe, "Damage"), false,
                            DamageObject(1, DamageType::Bullet, 100, 0, pipe->x, pipe->y, nullptr));
        return 0;
    });
    peers.On(2, [] {
        auto* tank = dynamic_cast<PropaneBlock*>(Map::GetBlock(28, 5));
        EXPECT_NE(tank, nullptr);
        if (tank) tank->Launch();
        return 0;
    });
    // The host's blast breaks the block the field's first mine lies in.
    peers.On(0, [] {
        auto signs = engine::Engine::Current().FindObjectsOfType<MineFieldSign>();
        EXPECT_EQ(signs.size(), 1u);
        if (signs.size() != 1 || signs[0]->plantedMines.empty()) return 0;
        const engine::Vector3 at = signs[0]->plantedMines[0]->transform().position();
        Block* mined = Map::GetBlock(Map::GetCollumn(at.x), Map::GetRow(at.y));
        EXPECT_NE(mined, nullptr);
        if (mined)
            Networking::RPC(
                PID::TargetAll(), RpcSignature(*mined, "Damage"), false,
                DamageObject(40, DamageType::Explosion, 0, 0, mined->x, mined->y, nullptr));
        return 0;
    });
    peers.Step(60 * 4);

    const auto after = peers.Collect(Grid);
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[0].find('o'), std::string::npos) << "oil stuck to the ground";
    const auto exploded = peers.Collect([] {
        for (auto* t : engine::Engine::Current().FindObjectsOfType<PropaneBlock>(true))
            if (t->Exploded()) return true;
        return false;
    });
    EXPECT_EQ(exploded, (std::vector<bool>{true, true, true})) << "the tank flew and burst";
    const auto blown = peers.Collect([] {
        auto signs = engine::Engine::Current().FindObjectsOfType<MineFieldSign>();
        return !signs.empty() && signs[0]->plantedMines[0] && signs[0]->plantedMines[0]->exploded;
    });
    EXPECT_EQ(blown, (std::vector<bool>{true, true, true}));
    const auto healths = peers.Collect(Healths);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(after[i], after[0]) << "peer " << i;
        EXPECT_EQ(healths[i], healths[0]) << "peer " << i;
    }
}

}  // namespace
