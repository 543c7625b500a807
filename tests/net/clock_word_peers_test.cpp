// The clocks of peers of one process, each an engine with a clock of its own
// started at another moment. The host's clock word, sent when a joiner asks for
// the host's data, leaves at once rather than with the next batch of calls, so
// the joiner's first estimate of the host's clock is off only by the frames the
// word took to arrive, whatever the batch's phase. And a ping or an answer read
// in the first frame after a stall (a long frame whose lost time the clock
// kept) is not counted: it may have waited out the stall unread, and half the
// round trip would count that wait as travel.

#include <gtest/gtest.h>

#include <cmath>

#include "app/real_time_pace.hpp"
#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "peer_group.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Peers 6, 7 and 8; the host's clock runs 37 frames ahead of 7's, 7's 11 ahead of 8's.
void StartStaggered(PeerGroup& peers) {
    const std::uint8_t ids[] = {6, 7, 8};
    const int head[] = {48, 11, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        peers.Add(ids[i]);
        peers.On(i, [&] { return peers.engines[i]->StepFrames(head[i]), 0; });
    }
    peers.Connect();
}

float ClockOf(PeerGroup& peers, std::size_t i) {
    return peers.On(i, [] { return Connect::Timef(); });
}

// How far peer i's estimate of peer j's clock is from that clock.
float EstimateError(PeerGroup& peers, std::size_t i, std::size_t j) {
    const PID other(peers.ids[j]);
    return peers.On(i, [&] { return PingController::GetLocalTime(other); }) - ClockOf(peers, j);
}

}  // namespace

// The word is sent between frames at four phases of the batch interval (a batch
// leaves every third or fourth frame). It is delivered after the host's next
// frame and read on the joiner's frame after that: the estimate is two of the
// host's frames behind, never more. A word that waited for its batch was up to
// three frames later, and the estimate behind by as many more.
TEST(ClockWordPeers, TheHostsClockWordLeavesAtOnceWhateverTheBatchsPhase) {
    PeerGroup peers;
    StartStaggered(peers);
    const PID host(peers.ids[0]);
    for (int phase = 0; phase < 4; ++phase) {
        peers.Step(1 + phase);
        for (std::size_t j : {1u, 2u}) {
            // The joiner's estimate starts far off (its own clock for the host's).
            peers.On(j, [&] { return PingController::SetClock(host, 0.0f, 0.1f), 0; });
            const PID joiner(peers.ids[j]);
            peers.On(0, [&] { return Connect::RequestSyncedServerData(joiner), 0; });
        }
        peers.Step(2);
        for (std::size_t j : {1u, 2u})
            EXPECT_NEAR(EstimateError(peers, j, 0), -2.0f * kFrame, 1e-3)
                << "joiner " << int(peers.ids[j]) << " at phase " << phase;
        // It stays there: the estimate moves with the joiner's own clock.
        peers.Step(5);
        for (std::size_t j : {1u, 2u})
            EXPECT_NEAR(EstimateError(peers, j, 0), -2.0f * kFrame, 1e-3)
                << "joiner " << int(peers.ids[j]) << " at phase " << phase << ", later";
    }
}

// Three peers ping each other until their estimates are right (within half a
// frame, as the pings have it). Then one of them runs a frame only every sixth
// frame of the others, its clock keeping the time between (five frames lost
// each time), for eight seconds: every ping it reads and every answer it reads
// comes in a frame after a stall. The estimates stay where they were, on
// every side. Counted, the waits moved them by up to two frames.
TEST(ClockWordPeers, PingsAndAnswersReadAfterAStallAreNotCounted) {
    for (std::size_t slow : {0u, 2u}) {
        SCOPED_TRACE(slow == 0 ? "the host stalls" : "a joiner stalls");
        PeerGroup peers;
        StartStaggered(peers);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [] { return &Connect::HubObject().AddComponent<PingController>(); });
        peers.Step(6 * 60);
        auto errors = [&](const char* when) {
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j)
                    if (i != j)
                        EXPECT_NEAR(EstimateError(peers, i, j), 0.0f, 0.5f * kFrame)
                            << when << ": peer " << int(peers.ids[i]) << "'s estimate of "
                            << int(peers.ids[j]);
        };
        errors("before the stalls");
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_GE(peers.On(i,
                               [&] {
                                   return PingController::GetSampler(PID(peers.ids[(i + 1) % 3]))
                                       .samples.size();
                               }),
                      3u)
                << "the pings were answered before the stalls";
        const std::size_t quick[2] = {slow == 0 ? 1u : 0u, slow == 0 ? 2u : 1u};
        for (int f = 0; f < 8 * 60; ++f) {
            if (f % 6 == 0) {
                peers.StepOnly({slow, quick[0], quick[1]});
                app::KeepLostTime(*peers.engines[slow], 5.0 * kFrame);
            } else {
                peers.StepOnly({quick[0], quick[1]});
            }
        }
        // The slow one's next frame comes on time, so that every clock stands at one moment.
        peers.Step();
        errors("after the stalls");
    }
}
