// The rift's fire rain on three peers in one process: once the host sets it
// off, every peer drops the same fireballs in the same places, shows the same
// crosses, and ends with the same ground.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/fireball.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

// One list for each peer, row by row from the bottom, so the cell at column c, row r is entry r x
// Width + c. Comparing two lists compares the whole ground.
std::vector<std::vector<int>> Ground(PeerGroup& peers) {
    return peers.Collect([] {
        std::vector<int> out;
        for (int r = 0; r < Map::Height(); ++r)
            for (int c = 0; c < Map::Width(); ++c) {
                Block* b = (*Map::State().blocks)(c, r).get();
                // Empty cells and broken blocks both give -1, so whatever health a broken block
                // has left can't make two peers differ.
                out.push_back(b && b->NotBroken() ? b->health : -1);
            }
        return out;
    });
}

}  // namespace

TEST(FireRainPeers, TheRiftsFireRainAgreesOnThreePeers) {
    const auto file = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/07_the_rift.bytes";
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8})
        peers.Add(id, [&](engine::Engine& e) {
            // Both seeds are fixed before the scene loads and are the same on each peer, so the
            // levels start out alike. Each peer reads its own record, and the change to it below
            // is not shared.
            level_test::SetUpLevelEngine(e);
            RunSeeds::Fix(707);
            Networking::SetSeed(31);
            std::shared_ptr<MapData> record = LevelFile::Read(file);
            record->propaneTankSpawnProbability = 0;
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [i] {
            // Each peer gets a different effects stream, 100, 101 and 102. If a fireball's place
            // were drawn from it, the peers would disagree and the comparisons below would fail.
            EffectsRandom::Reset(100 + static_cast<int>(i));
            return 0;
        });
    peers.Step(10);
    const auto before = Ground(peers);
    ASSERT_TRUE(peers.On(0, [] {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t->info->name && *t->info->name == "fire rain") {
                // Run on peer 0 only; the other two can learn of the fire rain only through the
                // network.
                TriggerManager::Instance()->ExecuteTrigger_Networked(*t);
                return true;
            }
        return false;
    })) << "07_the_rift has its fire rain";
    // Every fireball each peer had in the air, by where it started, and every
    // cross shown.
    std::vector<std::set<std::tuple<int, int>>> balls(3), crosses(3);
    // Sets drop repeats and order, so a ball seen over many frames counts once and a peer that
    // shows it some frames later still agrees.
    const auto trace = [&] {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto& e = engine::Engine::Current();
                for (auto* b : e.FindObjectsOfType<FireballBombardment>())
                    balls[i].insert(
                        {static_cast<int>(b->lineOrigin.x), static_cast<int>(b->lineOrigin.y)});
                for (auto* c : e.FindObjectsOfType<BombardmentCross>())
                    if (c->shown)
                        crosses[i].insert({static_cast<int>(c->transform().position().x),
                                           static_cast<int>(c->transform().position().y)});
                return 0;
            });
        // Never satisfied, so StepUntil goes through all 540 steps. That is nine seconds, enough
        // for the second ball even at the longest wait of 4.5.
        return false;
    };
    // The first ball falls at once, the next 3 to 4.5 s later.
    peers.StepUntil(trace, 60 * 9);
    // Another second and a half, untraced, before the ground is compared.
    peers.Step(90);
    EXPECT_GE(balls[0].size(), 2u) << "two fireballs fell";
    EXPECT_EQ(balls[1], balls[0]);
    EXPECT_EQ(balls[2], balls[0]);
    EXPECT_GE(crosses[0].size(), 1u) << "their crosses showed where they would land";
    EXPECT_EQ(crosses[1], crosses[0]);
    EXPECT_EQ(crosses[2], crosses[0]);
    const auto after = Ground(peers);
    // Needed beside the two checks below, which would also hold if no peer's ground had changed at
    // all.
    EXPECT_NE(after[0], before[0]) << "the fireballs broke the ground";
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[2], after[0]);
}
