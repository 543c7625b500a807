// The roster level's laser trap on three peers: the host fires the trap, every
// peer burns its own beam along the ledge, and all three agree on whom it
// killed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/laser_beam.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/unit.hpp"

namespace {

// Every unit's health in the map's order (0 for the dead and the gone).
std::vector<int> Healths() {
    std::vector<int> out;
    for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
        auto* u = Map::State().units[i].get();
        out.push_back(u ? std::max(0, u->health) : 0);
    }
    return out;
}

// The soldiers standing on the ledge (columns 40 to 45) still alive.
int AliveOnTheLedge() {
    int n = 0;
    for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
        auto* u = Map::State().units[i].get();
        if (u == nullptr || u->health < 1 || u->playerNum() >= 0) continue;
        const int c = Map::GetCollumn(u->x);
        if (c >= 40 && c <= 45 && Map::GetRow(u->y + 8.0f) == 4) ++n;
    }
    return n;
}

int Beams() {
    return static_cast<int>(engine::Engine::Current().FindObjectsOfType<LaserBeam>().size());
}

}  // namespace

TEST(LaserTrapPeers, ThreePeersAgreeOnTheTrapsKills) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/12_roster.bytes";
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            RunSeeds::Fix(5454);
            Networking::SetSeed(5);
            std::shared_ptr<MapData> record = LevelFile::Read(path);
            record->propaneTankSpawnProbability = 0;
            LevelSelectionController::LoadFromMapData(record);
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(30);
    const std::vector<int> before = peers.Collect(AliveOnTheLedge);
    ASSERT_EQ(before, (std::vector<int>{2, 2, 2})) << "two soldiers stand on the ledge";
    peers.On(0, [&] {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t->info->name == "laser trap")
                TriggerManager::Instance()->ExecuteTrigger_Networked(*t);
        return 0;
    });
    // Each peer makes its own beam from the trap's one firing.
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [] { return Beams() == 1; }));
    // A charge of 2 s, a burn of 1 s and the dissipation: then the beams are gone.
    ASSERT_TRUE(peers.StepUntilOnEvery(400, [] { return Beams() == 0; }));
    peers.Step(10);
    EXPECT_EQ(peers.Collect(AliveOnTheLedge), (std::vector<int>{0, 0, 0}))
        << "the beam burned the soldiers on the ledge";
    const auto healths = peers.Collect(Healths);
    EXPECT_EQ(healths[0], healths[1]);
    EXPECT_EQ(healths[0], healths[2]);
}
