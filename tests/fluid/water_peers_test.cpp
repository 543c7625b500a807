// The valley's spring on three peers: the host's trigger sets the water going
// on every peer, and from there each peer's water steps alike, step for step
// the same picture, though one peer's fluid thread runs slow.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "../map/level_fixture.hpp"
#include "fluid/fluid_controller.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "triggers/trigger_manager.hpp"

TEST(WaterPeers, TheSpringsWaterStepsAlikeOnThreePeers) {
    PeerGroup peers;
    // The level is read once, and the same record is handed to each of the three peers.
    const std::shared_ptr<MapData> record =
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes");
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            // Each peer gets the same seed, so a difference between their waters can't come from
            // differently seeded random numbers.
            Networking::SetSeed(23);
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    // Only peer 0 looks up and fires the trigger; the other two must get their water through the
    // networked call.
    const bool fired = peers.On(0, [] {
        TriggerManager* m = TriggerManager::Instance();
        if (m == nullptr) return false;
        for (const auto& t : m->triggers)
            if (t->info && t->info->name == "spring") {
                m->ExecuteTrigger_Networked(*t);
                return true;
            }
        return false;
    });
    ASSERT_TRUE(fired) << "the valley has its spring";
    // Looks up the job of whichever peer is current, so it has to run inside a peer's turn. It
    // gives null until that peer has both a controller and a job.
    const auto job = [] {
        FluidController* c = FluidController::InstanceIfAny();
        return c != nullptr ? c->myJob.get() : nullptr;
    };
    ASSERT_TRUE(peers.StepUntilOnEvery(120, [&] { return job() != nullptr; }))
        << "the host's spring set the water up on every peer";
    // Each peer its own water: three controllers, three threads.
    EXPECT_NE(peers.On(0, job), peers.On(1, job));
    EXPECT_NE(peers.On(1, job), peers.On(2, job));
    // This has to follow the wait above, as the job is dereferenced without a null check.
    peers.On(1, [&] {
        job()->SetBeforeStep([] { std::this_thread::sleep_for(std::chrono::milliseconds(6)); });
        return 0;
    });
    // Each peer's picture after each step it took back.
    constexpr int kSteps = 60;
    std::vector<std::map<int, FluidSimulator::Picture>> seen(3);
    const bool all = peers.StepUntil(
        [&] {
            bool done = true;
            for (std::size_t i = 0; i < 3; ++i)
                peers.On(i, [&] {
                    const FluidThread* j = job();
                    // A peer can be looked at several times between two steps, so only the first
                    // picture under each step count is copied.
                    if (!seen[i].contains(j->Steps())) seen[i][j->Steps()] = *j->Published();
                    // One peer short of 60 steps keeps the loop going, while peers ahead of it go
                    // on adding later counts.
                    done = done && j->Steps() >= kSteps;
                    return 0;
                });
            return done;
        },
        60 * 12);
    ASSERT_TRUE(all) << "sixty steps in six seconds on every peer";
    int standing = 0;
    for (const DrawInfo& d : seen[0][kSteps]) standing += d.still;
    EXPECT_GT(standing, 0) << "water stands in the hollow by then";
    for (std::size_t i = 1; i < 3; ++i)
        for (int k = 1; k <= kSteps; ++k) {
            // Checked before indexing, because the map's [] would insert an empty picture for a
            // skipped step and hide the gap.
            ASSERT_TRUE(seen[i].contains(k)) << "peer " << i << " step " << k;
            EXPECT_EQ(seen[i][k], seen[0][k]) << "peer " << i << " step " << k;
        }
}
