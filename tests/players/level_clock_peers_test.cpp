// Peers in one process agree on the level's clock and on the slot records:
// a joiner's level timer reads the same estimate of the host's clock that the
// host's stamped calls wait on, also once the pings have moved that estimate,
// and a new hero's kind shows in its slot's record on the same frame on every
// peer, whatever each peer's interpolation delay.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "players_fixture.hpp"
#include "rules/statistics_controller.hpp"

namespace {

using players_test::kTwoSpawnFloor;
using players_test::PlayerPeers;

const PID kHost(std::uint8_t{6});

class LevelClockPeers : public PlayerPeers {
  protected:
    // Peers 6 (the host) and 7, ... each with the level, as the fixture's
    // StartLevel, but first `beforeSync` runs on each peer (peer index given)
    // once it is on the network and before the join sync.
    void StartLevelWith(int peerCount, const std::function<void(std::size_t)>& beforeSync) {
        for (int i = 0; i < peerCount; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&, i](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
                players_test::LoadDrawnLevel(e, kTwoSpawnFloor);
                beforeSync(static_cast<std::size_t>(i));
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
    }
    std::vector<float> Timers() {
        return Each<float>([] { return StatisticsController::GetTime(); });
    }
};

}  // namespace

// The two peers' clocks run together, but the joiner's first estimate of the
// host's, taken when they met, runs 0.36 s ahead (as one taken before a long
// frame on the host's side would). The joiner takes the host's level time in
// the join sync on that estimate, so its timer starts 0.36 s ahead. From the
// third second of the level the pings put the estimate right (the host's
// calls now run 0.36 s later on the joiner), and the joiner's timer moves with
// the estimate: it agrees with the host's within a frame, as it would not if it
// kept counting on from its first estimate.
TEST_F(LevelClockPeers, AJoinersLevelTimerMovesWithItsEstimateOfTheHostsClock) {
    constexpr float kFirstEstimateAhead = 0.36f;
    StartLevelWith(2, [](std::size_t i) {
        Connect::HubObject().AddComponent<PingController>();
        if (i == 1)
            PingController::SetApproximateTime(kHost, Connect::Timef() + kFirstEstimateAhead);
    });
    peers.Step(30);
    const auto ahead = [&] {
        return On(1, [] { return PingController::HostTime() - Connect::Timef(); });
    };
    ASSERT_NEAR(ahead(), kFirstEstimateAhead, 1e-3) << "no answer is counted yet";
    const auto early = Timers();
    ASSERT_GT(early[0], 0.3f) << "the level's time runs";
    EXPECT_NEAR(early[1] - early[0], kFirstEstimateAhead, 2.5f / 60.0f)
        << "the joiner's timer was taken on its first estimate";

    // Answers in the first two seconds after the scene load are not counted,
    // then one a second.
    peers.Step(4 * 60);
    ASSERT_NEAR(ahead(), 0.0f, 1.0f / 60.0f) << "the pings put the estimate right";
    const auto later = Timers();
    EXPECT_NEAR(later[1], later[0], 1.5f / 60.0f)
        << "the joiner's timer follows the estimate the host's calls wait on";
    // And it runs on with the host's.
    peers.Step(60);
    const auto end = Timers();
    EXPECT_NEAR(end[1], end[0], 1.5f / 60.0f);
    EXPECT_NEAR(end[0] - later[0], 1.0f, 1e-3);
}

// Three peers, each running the others' calls behind their clocks by another
// interpolation delay (none on the host, 0.1 s on peer 7, 0.4 s on peer 8), so
// each makes its copy of a new hero on another frame. The hero's kind shows in
// its slot's record a second after its maker set it up, on the maker's clock:
// on every frame every peer that holds the slot's player shows the same kind,
// and the kind the hero has once the moment has come.
TEST_F(LevelClockPeers, ANewHerosKindShowsInItsSlotOnTheSameFrameOnEveryPeer) {
    StartLevelWith(3, [](std::size_t) {});
    const float offsets[] = {0.0f, 0.1f, 0.4f};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (i != j)
                On(i, [&] {
                    Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)), 0.0, offsets[i]);
                    return 0;
                });
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    peers.Step(6);
    On(1, [] {
        HeroController::AddLocalPlayer(-1, 0);
        return 0;
    });
    // Every frame for three seconds: each slot's kind on each peer, "-" for a
    // peer that has no player there yet.
    std::vector<std::string> firstShown(2);
    for (int f = 0; f < 3 * 60; ++f) {
        peers.Step();
        for (int p = 0; p < 2; ++p) {
            std::vector<int> kinds;
            for (std::size_t i = 0; i < 3; ++i)
                if (Player* player = PlayerOn(i, p))
                    kinds.push_back(static_cast<int>(player->heroType));
            for (int k : kinds) ASSERT_EQ(k, kinds.front()) << "slot " << p << " at frame " << f;
        }
    }
    for (int p = 0; p < 2; ++p)
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(HeroOn(i, p), nullptr) << "slot " << p << " on peer " << i;
            EXPECT_EQ(PlayerOn(i, p)->heroType, HeroOn(i, p)->heroType)
                << "slot " << p << " on peer " << i;
            EXPECT_NE(PlayerOn(i, p)->heroType, HeroType::None);
        }
}

namespace {

// One peer's clock runs 5 s ahead of the other's (it ran alone before they
// met); the host's level time reaches the joiner before the joiner has any
// estimate of the host's clock, and the host's clock word comes with it (in
// the same batch) or half a second later.
struct EarlyTake {
    const char* name;
    std::size_t ranAlone;
    bool clockWithTheState;
};

class LevelClockTakenEarly : public LevelClockPeers,
                             public ::testing::WithParamInterface<EarlyTake> {};

}  // namespace

// The joiner's timer takes the host's running level time, and when the first
// estimate comes it adds only the way the state took: it agrees with the
// host's within a few frames. (Read on this peer's own clock, the state's way
// was the whole gap between the clocks, up to 7 s; and an estimate that came
// before the timer's next frame moved it by the gap again.)
TEST_P(LevelClockTakenEarly, AJoinersTimerTakesTheRunningLevelsClockNotTheClockGap) {
    const EarlyTake& c = GetParam();
    for (std::uint8_t id : {6, 7})
        peers.Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kTwoSpawnFloor);
        });
    for (int f = 0; f < 300; ++f) peers.StepOnly({c.ranAlone});
    const auto clockWord = [&] {
        On(0, [] {
            Networking::AdminRPC(PID(std::uint8_t{7}), true,
                                 RpcSignature::Static<PingController>("SetApproximateTime"),
                                 PID::MyID(), Connect::Timef());
            return 0;
        });
    };
    // The joiner has no estimate of the host's clock yet (the one the peers'
    // meeting gave is forgotten: it was taken before one ran alone).
    On(1, [] {
        PingController::ForgetSampler(kHost);
        return 0;
    });
    ASSERT_FALSE(On(1, [] { return StatisticsController::HostClockEstimated(); }));
    // The host answers the joiner's join sync.
    On(0, [] {
        Registry::RequestNetworkObjectSync(PID(std::uint8_t{7}));
        return 0;
    });
    if (c.clockWithTheState) clockWord();
    peers.Step(4);
    ASSERT_EQ(On(1, [] { return StatisticsController::LevelTimeTaken().count; }), 1);
    ASSERT_EQ(On(1, [] { return StatisticsController::HostClockEstimated(); }),
              c.clockWithTheState);
    if (!c.clockWithTheState) {
        peers.Step(30);
        clockWord();
    }
    peers.Step(10);
    ASSERT_TRUE(On(1, [] { return StatisticsController::HostClockEstimated(); }));
    const auto t = Timers();
    ASSERT_GT(t[0], 0.5f) << "the level's time runs";
    EXPECT_NEAR(t[1], t[0], 3.0f / 60.0f);
    peers.Step(60);
    const auto later = Timers();
    EXPECT_NEAR(later[1], later[0], 3.0f / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, LevelClockTakenEarly,
                         ::testing::Values(EarlyTake{"HostAheadWordWithTheState", 0, true},
                                           EarlyTake{"JoinerAheadWordLater", 1, false}),
                         [](const ::testing::TestParamInfo<EarlyTake>& info) {
                             return std::string(info.param.name);
                         });
