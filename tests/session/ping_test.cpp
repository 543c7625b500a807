// The clock of each peer as the others estimate it: samples kept and refused,
// the interpolation offset and its bound, and a reset that keeps the clock.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/sync_controller.hpp"
#include "peer_group.hpp"

namespace {
using Sampler = PingController::PingSampler;
constexpr float kSend = SyncController::SendInterval;

class Ping : public ::testing::Test {
  protected:
    engine::Engine engine_{engine::EngineConfig{"ping", 1.0f / 60.0f}};
    engine::Engine::Scope scope_{engine_};
    PID peer{std::uint8_t{9}};
};
}  // namespace

TEST_F(Ping, SamplesAreKeptTenAtATimeAndOnesOverASecondAreRefused) {
    Sampler s;
    s.AddSample(1.2f, 0.0f);
    EXPECT_FLOAT_EQ(s.RawPing(), 1.2f);
    EXPECT_FLOAT_EQ(s.AveragePing(), kSend);
    EXPECT_TRUE(s.samples.empty());
    s.AddSample(0.0f, 0.0f);
    EXPECT_TRUE(s.samples.empty());

    for (int i = 0; i < 11; ++i) s.AddSample(0.05f, 0.0f);
    EXPECT_EQ(s.samples.size(), 10u);
    EXPECT_FLOAT_EQ(s.AveragePing(), 0.05f);
    EXPECT_NEAR(s.deviation, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(s.lerpTo, 0.05f + kSend / 5.0f);
    EXPECT_TRUE(s.TimeHasBeenSet());
}

TEST_F(Ping, TheClockTargetMovesOnlyForChangesOverTenMilliseconds) {
    Sampler s;
    engine_.StepFrames(60);  // the clock here stands at 1 s
    const float now = PingController::RealTimeForFrame();
    s.AddSample(0.05f, now + 10.0f - 0.05f);  // the peer is 10 s ahead
    const float first = s.deltaTarget;
    EXPECT_NEAR(first, 10.0f, 1e-4);
    s.AddSample(0.05f, now + 10.0f - 0.05f + 0.01f);  // the mean moves by 0.005
    EXPECT_FLOAT_EQ(s.deltaTarget, first);
    for (int i = 0; i < 2; ++i) s.AddSample(0.05f, now + 10.0f - 0.05f + 0.04f);
    EXPECT_GT(s.deltaTarget, first + 0.01f);
}

TEST_F(Ping, TheInterpolationOffsetIsBounded) {
    EXPECT_EQ(PingController::GetInterpolationOffset(peer), 0.0f);  // no sampler yet
    EXPECT_EQ(Connect::GetInterpTime(peer), 0.0);
    Sampler& s = PingController::GetSampler(peer);
    EXPECT_NEAR(PingController::GetInterpolationOffset(peer), 0.1f + kSend, 1e-6);
    for (int i = 0; i < 10; ++i) s.AddSample(i % 2 ? 0.01f : 0.9f, 0.0f);
    s.interpolationOffset = s.lerpTo;
    EXPECT_EQ(PingController::GetInterpolationOffset(peer), PingController::MaxInterpolationOffset);
}

TEST_F(Ping, TheHostsClockTakenAtOnceSurvivesAResetOfThePingStatistics) {
    engine_.StepFrames(30);
    PingController::SetApproximateTime(peer, 100.0f);
    const float at = Connect::Timef();
    engine_.StepFrames(60);
    EXPECT_NEAR(PingController::GetLocalTime(peer), 100.0f + (Connect::Timef() - at), 1e-3);
    // A player of that peer joins: the ping statistics start again, the clock
    // difference stays, so the peer's calls still run at their time.
    const float peerClockWhenItAnswered = 100.0f + (Connect::Timef() - at) - 0.3f;
    PingController::GetSampler(peer).AddSample(0.3f, peerClockWhenItAnswered);
    PingController::ResetPingSampler(peer);
    EXPECT_NEAR(PingController::GetLocalTime(peer), 100.0f + (Connect::Timef() - at), 1e-3);
    EXPECT_TRUE(PingController::GetSampler(peer).samples.empty());
    EXPECT_FLOAT_EQ(PingController::GetSampler(peer).AveragePing(), kSend);
}

TEST_F(Ping, AnswersInTheFirstTwoSecondsAfterASceneLoadAreDiscarded) {
    engine_.StepFrames(60);
    Networking::SetPauseStream(true);
    Networking::SetPauseStream(false);  // the stream resumes: a scene has loaded
    engine_.StepFrames(90);             // 1.5 s later
    PingController::Pong(peer, 5.0f, Connect::Timef() - 0.1f);
    ASSERT_NE(PingController::FindSampler(peer), nullptr);
    EXPECT_TRUE(PingController::FindSampler(peer)->samples.empty());
    engine_.StepFrames(60);
    PingController::Pong(peer, 5.0f, Connect::Timef() - 0.1f);
    EXPECT_EQ(PingController::FindSampler(peer)->samples.size(), 1u);
    EXPECT_NEAR(PingController::FindSampler(peer)->RawPing(), 0.05f, 1e-4);
}

// Three peers of one process whose clocks started at different moments (the
// second 37 frames after the first, the third 11 after the second), each
// pinging the others once a second through the loopback network. Their
// estimates start wrong (as if each had the others' clocks equal to its own)
// and the pings put them right: each peer's estimate of every other's clock is
// within half a frame of that clock, though the pings and their answers cross
// between the peers' batches of calls, which leave only every 0.05 s.
TEST(PingPeers, EachPeersEstimateOfTheOthersClocksIsWithinHalfAFrame) {
    PeerGroup peers;
    const std::uint8_t ids[] = {6, 7, 8};
    const int head[] = {48, 11, 0};  // frames each steps alone before the next joins
    for (std::size_t i = 0; i < 3; ++i) {
        peers.Add(ids[i]);
        peers.On(i, [&] { return peers.engines[i]->StepFrames(head[i]), 0; });
    }
    peers.Connect();
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] { return &Connect::HubObject().AddComponent<PingController>(); });
    // Each peer's own clock, as the group stands between frames.
    auto clocks = [&] { return peers.Collect([] { return Connect::Timef(); }); };
    const auto start = clocks();
    ASSERT_NEAR(start[0] - start[1], 37.0f / 60.0f, 1e-4);
    ASSERT_NEAR(start[1] - start[2], 11.0f / 60.0f, 1e-4);
    ASSERT_NEAR(peers.On(0, [] { return PingController::GetLocalTime(PID(std::uint8_t{8})); }),
                start[0], 1e-4)
        << "the estimates start wrong";
    // Eight seconds. Answers in a peer's first two seconds after its scene
    // change are not counted; then one ping a second.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        peers.Step();
        if (frame < 5 * 60) continue;
        const auto now = clocks();
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                if (i == j) continue;
                const float estimate =
                    peers.On(i, [&] { return PingController::GetLocalTime(PID(ids[j])); });
                EXPECT_NEAR(estimate, now[j], 0.5f / 60.0f)
                    << "peer " << int(ids[i]) << "'s estimate of " << int(ids[j])
                    << "'s clock at frame " << frame;
                const int samples = peers.On(
                    i, [&] { return int(PingController::GetSampler(PID(ids[j])).samples.size()); });
                ASSERT_GE(samples, 3) << "the pings between " << int(ids[i]) << " and "
                                      << int(ids[j]) << " were answered";
            }
        if (HasFailure()) return;
    }
}
