// The helicopter boss's level on three loopback peers, the host owning its
// propane tanks. A tank's hit jolts the boss and its warning slows the world's
// time: every peer, the host too, carries each out on one frame, the decision
// delay after the host's report. A second tank's hit within the delay counts
// as well; a tank counts once, only from its owner and with a moment that is
// a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "terrain/propane_block.hpp"
#include "vehicles/mammoth_kopter.hpp"

namespace {

constexpr std::size_t kPeers = 3;

class PropaneHitPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MammothKopter*> boss;
    // Each peer's tanks, left to right (the same ids on every peer).
    std::vector<std::vector<PropaneBlock*>> tanks;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < kPeers; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            boss.push_back(peers.On(i, [&]() -> MammothKopter* {
                LevelSelectionController::LoadFromMapData(
                    LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                                    "29_the_chopper.bytes"));
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<MammothKopter>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(boss.back(), nullptr);
        }
        for (std::size_t i = 0; i < kPeers; ++i) peers.Handshake(i);
        peers.Step(12);
        for (std::size_t i = 0; i < kPeers; ++i)
            tanks.push_back(peers.On(i, [&] {
                std::vector<PropaneBlock*> found =
                    peers.engines[i]->FindObjectsOfType<PropaneBlock>();
                std::sort(found.begin(), found.end(),
                          [](PropaneBlock* a, PropaneBlock* b) { return a->x < b->x; });
                return found;
            }));
        ASSERT_GE(tanks[0].size(), 2u);
    }
    template <class F>
    auto OnBoss(std::size_t i, F&& f) {
        return peers.On(i, [&] { return f(*boss[i]); });
    }
    int HitsLeft(std::size_t i) {
        return OnBoss(i, [](MammothKopter& b) { return b.propaneHitsLeft; });
    }
    // Peer `from` tells the others of tank k's hit (or warning) at `at`.
    void Tell(std::size_t from, const char* call, std::size_t k, double at) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MammothKopter>(call), true,
                            tanks[from][k], at);
            return 0;
        });
    }
    double HostNow() {
        return peers.On(0, [] { return static_cast<double>(::Connect::Timef()); });
    }
    // Steps `frames` frames, and answers the first frame (from 0) on which
    // `seen` held on each peer (-1: never).
    template <class F>
    std::vector<int> FirstFrames(int frames, F&& seen) {
        std::vector<int> on(kPeers, -1);
        for (int f = 0; f < frames; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i)
                if (on[i] < 0 && OnBoss(i, seen)) on[i] = f;
        }
        return on;
    }
};

TEST_F(PropaneHitPeers, TheWarningAndTheHitLandOnOneFrameOnEveryPeerTheDelayAfterTheReport) {
    peers.On(0, [&] {
        MammothKopter::ReportPropaneHitWarning(tanks[0][0]);
        return 0;
    });
    const std::vector<int> warned = FirstFrames(30, [](MammothKopter& b) { return b.hasWarned; });
    // The decision delay, 0.1 s: six frames, give or take the half frame.
    EXPECT_GE(warned[0], 4);
    EXPECT_LE(warned[0], 6);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_EQ(warned[i], warned[0]) << "peer " << i;
    peers.Step(60 * 6);  // the slowed time runs out

    peers.On(0, [&] {
        MammothKopter::ReportPropaneHit(tanks[0][0]);
        return 0;
    });
    const std::vector<int> hit =
        FirstFrames(30, [](MammothKopter& b) { return b.propaneHitsLeft == 4; });
    EXPECT_GE(hit[0], 4);
    EXPECT_LE(hit[0], 6);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(hit[i], hit[0]);
        EXPECT_EQ(HitsLeft(i), 4);
        EXPECT_EQ(OnBoss(i, [](MammothKopter& b) { return b.debrisThrown; }), 1);
    }
}

TEST_F(PropaneHitPeers, ASecondTanksHitWithinTheDelayCountsTooAndATankCountsOnce) {
    peers.On(0, [&] {
        MammothKopter::ReportPropaneHit(tanks[0][0]);
        MammothKopter::ReportPropaneHit(tanks[0][0]);
        return 0;
    });
    peers.Step(2);
    peers.On(0, [&] {
        MammothKopter::ReportPropaneHit(tanks[0][1]);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_EQ(HitsLeft(i), 3) << "peer " << i;
    // The host's word again for a tank that counted, and for one that waits.
    Tell(0, "PropaneHit", 0, HostNow() + 0.1);
    peers.On(0, [&] {
        MammothKopter::ReportPropaneHit(tanks[0][2]);
        return 0;
    });
    Tell(0, "PropaneHit", 2, HostNow() + 0.12);
    peers.Step(20);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_EQ(HitsLeft(i), 2) << "peer " << i;
}

// A joiner's word of the host's tank changes nothing anywhere; the host's own
// word with a moment that is not a number neither.
TEST_F(PropaneHitPeers, OnlyTheTanksOwnerIsHeardWithAMomentThatIsANumber) {
    for (const char* call : {"PropaneHit", "PropaneHitWarning"}) {
        Tell(1, call, 0, HostNow() + 0.1);
        Tell(0, call, 0, std::numeric_limits<double>::quiet_NaN());
        Tell(0, call, 1, std::numeric_limits<double>::infinity());
    }
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(HitsLeft(i), 5);
        EXPECT_FALSE(OnBoss(i, [](MammothKopter& b) { return b.hasWarned; }));
    }
    // The host's word with a moment still counts after them.
    Tell(0, "PropaneHit", 0, HostNow() + 0.1);
    peers.Step(20);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(HitsLeft(i), 4) << "peer " << i;
}

}  // namespace
