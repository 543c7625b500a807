// "The oil works" on three peers: every peer takes the same hit on the boulder,
// the host's view starts it and it crushes the soldier beyond it on every peer;
// the gantry's arm over the cage's chain breaks on every peer, the chain goes
// and the cage drops alike; the peers end with the same ground, block for
// block, the same health of every unit and the cage in the same place.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "objects/rolling_boulder.hpp"
#include "objects/shaft_chain.hpp"
#include "peer_group.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"

namespace {

std::vector<int> Ground() {
    std::vector<int> out;
    for (int r = 0; r < Map::Height(); ++r)
        for (int c = 0; c < Map::Width(); ++c) {
            Block* b = (*Map::State().blocks)(c, r).get();
            out.push_back(b && b->NotBroken() ? b->health : -1);
        }
    return out;
}

std::vector<int> Healths() {
    std::vector<int> out;
    for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
        auto* u = Map::State().units[i].get();
        out.push_back(u ? std::max(0, u->health) : 0);
    }
    return out;
}

// The host's view over the far end of the works, where the boulder waits.
struct ViewOver : CameraFeedback {
    float x0 = 0, x1 = 0;
    bool IsItSortOfVisible(float x, float, float xBuffer, float) override {
        return x0 - xBuffer <= x && x <= x1 + xBuffer;
    }
};

TEST(TrapLevelPeers, TheOilWorksBoulderAndChainedCageAgreeOnThreePeers) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/09_oil_works.bytes";
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(5);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(30);
    std::vector<RollingBoulder*> boulder;
    for (std::size_t i = 0; i < 3; ++i) {
        auto list = peers.On(
            i, [] { return engine::Engine::Current().FindObjectsOfType<RollingBoulder>(); });
        ASSERT_EQ(list.size(), 1u);
        boulder.push_back(list[0]);
    }
    ViewOver view;
    view.x0 = boulder[0]->x - 200.0f;
    view.x1 = boulder[0]->x + 200.0f;
    peers.On(0, [&] { return CameraFeedback::Install(&view), 0; });
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            RollingBoulder& b = *boulder[i];
            return b.Damage(DamageObject(1, DamageType::Bullet, 0, 0, b.x, b.y, nullptr)), 0;
        });
    EXPECT_TRUE(peers.StepUntil(
        [&] {
            for (auto* b : boulder)
                if (!b->hasLaunched) return false;
            return true;
        },
        60))
        << "the host's word starts every copy";
    peers.Step(90);
    peers.On(0, [&] { return CameraFeedback::Uninstall(&view), 0; });

    // The arm's block over the cage's chain breaks under the same blast everywhere.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            Block* arm = Map::GetBlock(5, 12);
            EXPECT_NE(arm, nullptr);
            if (arm)
                arm->Damage(
                    DamageObject(100, DamageType::Explosion, 0, 0, arm->x, arm->y, nullptr));
            return 0;
        });
    peers.Step(120);
    std::vector<float> cageY;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        peers.On(i, [&] {
            bool chainGone = false;
            for (DoodadChain* c : engine::Engine::Current().FindObjectsOfType<DoodadChain>())
                if (c->collumn == 5) chainGone = c->collapsed;
            EXPECT_TRUE(chainGone);
            auto cages = engine::Engine::Current().FindObjectsOfType<Cage>();
            EXPECT_EQ(cages.size(), 1u);
            cageY.push_back(cages.empty() ? 0.0f : cages[0]->y);
            return 0;
        });
    }
    ASSERT_EQ(cageY.size(), 3u);
    EXPECT_LT(cageY[0], Map::GetBlockCenterY(8) - 16.0f) << "the cage dropped";
    for (std::size_t i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(cageY[i], cageY[0]) << "peer " << i;
    const auto ground0 = peers.On(0, [] { return Ground(); });
    const auto health0 = peers.On(0, [] { return Healths(); });
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(peers.On(i, [] { return Ground(); }), ground0) << "peer " << i;
        EXPECT_EQ(peers.On(i, [] { return Healths(); }), health0) << "peer " << i;
    }
}

}  // namespace
