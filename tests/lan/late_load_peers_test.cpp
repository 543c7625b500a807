// Joiners whose level begins after the host's: loads that end some frames
// after the host's zero, and a peer that joins once the host's level is won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/mook_general.hpp"
#include "loading_peers.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

namespace {

class LateLoadPeers : public lan_test::LoadingPeers {
  protected:
    void Load(std::size_t i) { LoadRows(i, lan_test::kSoldierAndGeneral); }
};

// The host's level begins at once; the joiners are sent there three frames
// later and their loads end 12 and 17 frames after the host's zero, so each
// begins the level on its own and takes the host's time from the join sync.
// Frame by frame from each joiner's first, its timer and the standing
// soldier's and general's animation frames equal the host's. Before, every
// unit the level placed stepped its animation a frame after the host's copy
// from the joiner's first frame to the end (the level's first frame, which
// the host's units counted as their own, was never counted on the joiner).
TEST_F(LateLoadPeers, UnitsOfAJoinerWhoseLoadEndedAfterTheHostsZeroStepOnTheHostsFrames) {
    const int loaded[3] = {0, 12, 17};
    BeginLoad(0);
    peers.Step();
    Load(0);
    std::vector<Mook*> units[3];
    units[0] = Soldiers(0);
    ASSERT_EQ(units[0].size(), 2u);
    EXPECT_NE(dynamic_cast<MookGeneral*>(units[0][1]), nullptr);
    int began[3] = {0, -1, -1};
    int apart[3][3] = {};
    int compared[3] = {};
    for (int f = 1; f <= 4 * 60; ++f) {
        for (std::size_t i = 1; i < 3; ++i) {
            if (f == 3) BeginLoad(i);
            if (f == loaded[i]) {
                Load(i);
                units[i] = Soldiers(i);
                ASSERT_EQ(units[i].size(), 2u) << "peer " << 6 + i;
            }
        }
        peers.Step();
        for (std::size_t i = 1; i < 3; ++i) {
            if (units[i].empty()) continue;
            if (began[i] < 0 && !Waiting(i) &&
                On(i, [] { return StatisticsController::LevelTimeTaken().count; }) > 0)
                began[i] = f;
            // (Its first frame takes the host's time; its units step from the next.)
            if (began[i] < 0 || f == began[i]) continue;
            if (std::fabs(LevelTime(i) - LevelTime(0)) > 1e-4f) ++apart[i][2];
            for (std::size_t u = 0; u < 2; ++u)
                if (On(i, [&] { return units[i][u]->frame(); }) !=
                    On(0, [&] { return units[0][u]->frame(); }))
                    ++apart[i][u];
            ++compared[i];
        }
    }
    const char* what[3] = {"the soldier's frame", "the general's frame", "the level time"};
    for (std::size_t i = 1; i < 3; ++i) {
        // Its level began on its own, after its load, on the host's time.
        EXPECT_GT(began[i], loaded[i]) << "peer " << 6 + i;
        EXPECT_LE(began[i], loaded[i] + 4) << "peer " << 6 + i;
        EXPECT_FALSE(On(i, [] { return HostsLevelZero::BeganAt().has_value(); }));
        EXPECT_GT(compared[i], 3 * 60) << "peer " << 6 + i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(apart[i][k], 0) << "peer " << 6 + i << ": " << what[k];
    }
    // The standing units' animations ran.
    EXPECT_NE(On(0, [&] { return units[0][0]->frame(); }), 0);
}

// The host and a joiner play two seconds and the host's level is won; its
// timer stands there while the level shows its end. A peer that joins then,
// sent to the level the host still shows (held, as the game's flow holds it),
// takes the time the host's level ended at, and its timer stands there too.
// Before, the host's join state carried a time of zero for a won level (its
// figures filed as the last level's) and the late copy ran the level from its
// start on its own timer.
class LevelEndJoinPeers : public players_test::PlayerPeers {};

TEST_F(LevelEndJoinPeers, APeerThatJoinsAWonLevelTakesTheTimeItEndedAtAndItsTimerStands) {
    StartLevel(lan_test::kSoldierAndGeneral, 2);
    HostAndJoinerPlay(60);
    peers.Step(60);
    On(0, [] {
        GameModeController::LevelFinish(LevelResult::Success);
        return 0;
    });
    peers.Step(10);
    const auto levelTime = [&](std::size_t i) {
        return On(i, [] { return StatisticsController::GetTime(); });
    };
    const float ended = levelTime(0);
    ASSERT_TRUE(On(0, [] { return GameModeController::IsLevelFinished(); }));
    ASSERT_GT(ended, 2.0f);
    peers.Step(20);
    ASSERT_EQ(levelTime(0), ended) << "the host's timer stands once the level is won";

    const double hostsAtLoad = On(0, [] { return static_cast<double>(::Connect::Timef()); });
    peers.Add(8, [&](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        ::Connect::SetPeerClock(PID(std::uint8_t{6}), hostsAtLoad - ::Connect::Timef(), 0.0);
        HostsLevelZero::ExpectHostsZero();
        players_test::LoadDrawnLevel(e, lan_test::kSoldierAndGeneral);
    });
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return On(2, [] {
                return !HostsLevelZero::Waiting() &&
                       StatisticsController::LevelTimeTaken().count > 0;
            });
        },
        120));
    for (int f = 0; f < 60; ++f) {
        peers.Step();
        EXPECT_NEAR(levelTime(2), ended, 1e-4f) << "the late copy's timer, frame " << f;
    }
    EXPECT_EQ(levelTime(0), ended);
}

}  // namespace
