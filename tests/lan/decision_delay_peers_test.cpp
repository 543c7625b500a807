// The decision delay follows the road. Three loopback peers play a level; the
// host picks the level's delay from the roads it measured and tells it to the
// others, and to a peer that joins later, so every peer holds a word for one
// moment. Over a road of six frames each way a switch's press, held the short
// delay, came late to the joiners; held the picked one, it lands on one frame
// on every peer. Only the host tells the delay, and only a number within its
// bounds is taken.

#include "../players/players_fixture.hpp"

#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "ai/decision_delay.hpp"
#include "ai/decision_time.hpp"
#include "engine/console/console.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "objects/switches.hpp"
#include "rules/game_mode_controller.hpp"
#include "session/session_setup.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kPeers = 3;
constexpr float kShortest = 0.1f, kLongest = 0.5f;
// Batches wait five more deliveries: each way a batch is read six frames
// after the frame that sent it (a tenth of a second at 60 a second), and one
// that waited for its batch interval later still.
constexpr int kRoad = 5;

class DecisionDelayPeers : public PlayerPeers {
  protected:
    std::vector<Switch*> switches;

    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, kPeers);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(1, 1));
        for (std::size_t i = 0; i < kPeers; ++i) switches.push_back(On(i, MakeSwitch));
        // Every peer pings the others, as a session's hub does.
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [] { return &::Connect::HubObject().AddComponent<PingController>(); });
        peers.Step(2);
    }
    // The same switch on the peer in scope, as a level places it: one
    // fixed-order id, owned by the host.
    static Switch* MakeSwitch() {
        engine::Engine& e = engine::Engine::Current();
        auto& go = e.Instantiate(e.Template("Jungle Switch"), Map::GetCenterPosition(20, 1),
                                 engine::Quaternion::identity());
        Registry::RegisterDeterminsiticGameObject(go);
        for (NetworkObject* n : go.GetComponentsInChildren<NetworkObject>(true))
            n->SetOwner(PID::ServerID());
        return go.GetComponent<Switch>();
    }
    // The road gets longer, and every peer measures it afresh for `seconds`.
    void LengthenTheRoad(int deliveries, int seconds) {
        peers.net.roadDeliveries = deliveries;
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < peers.engines.size(); ++j)
                    if (j != i) PingController::ResetPingSampler(PID(peers.ids[j]));
                return 0;
            });
        peers.Step(60 * seconds);
    }
    std::vector<float> Delays() {
        std::vector<float> out;
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            out.push_back(On(i, [] { return decision_time::Delay(); }));
        return out;
    }
    void PickOnTheHost() {
        On(0, [] {
            PingController::PickDecisionDelay();
            return 0;
        });
    }
    // The host's hero presses the switch on every peer (only the host decides
    // it); the frame, counted from 1, on which each peer's switch takes it.
    std::vector<int> PressFrames() {
        for (int f = 0; f < 90 && switches[0]->hasBeenActivated; ++f) peers.Step(1);
        std::vector<int> before, first(kPeers, -1);
        for (Switch* s : switches) before.push_back(s->timesTriggered);
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [&] {
                switches[i]->Press(HeroOn(i, 0));
                return 0;
            });
        for (int f = 1; f <= 60; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i)
                if (first[i] < 0 && switches[i]->timesTriggered > before[i]) first[i] = f;
        }
        return first;
    }
    // Peer `from` tells the others the delay.
    void Tell(std::size_t from, float delay) {
        On(from, [&] {
            Networking::AdminRPC(PID::TargetOthers(), true,
                                 RpcSignature::Static<PingController>("SetDecisionDelay"), delay);
            return 0;
        });
        peers.Step(kRoad + 3);
    }
};

std::string Text(const std::vector<int>& v) {
    std::string out;
    for (int x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
    return out;
}
std::string Text(const std::vector<float>& v) {
    std::string out;
    for (float x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
    return out;
}

// Over a road of a frame the host keeps about the shortest delay; over the
// longer one it picks a longer one, which every peer takes, and a peer that joins
// afterwards takes it with the level it joins. The press the host holds then
// lands on one frame on every peer, where the short delay left the joiners
// behind the host.
TEST_F(DecisionDelayPeers, EveryPeerHoldsAWordForOneMomentOnALongerRoad) {
    peers.Step(60 * 4);
    PickOnTheHost();
    peers.Step(3);
    const std::vector<float> shortRoad = Delays();
    std::cout << "  over a road of a frame picked " << Text(shortRoad) << " s\n";
    EXPECT_EQ(shortRoad, std::vector<float>(kPeers, shortRoad[0])) << "every peer alike";
    EXPECT_LE(shortRoad[0], 0.15f) << "about the shortest";
    LengthenTheRoad(kRoad, 4);
    for (std::size_t i = 0; i < kPeers; ++i)
        On(i, [] { return PingController::SetDecisionDelay(kShortest), 0; });
    const std::vector<int> shortDelay = PressFrames();
    std::cout << "  held the short delay, pressed on frames " << Text(shortDelay) << "\n";
    EXPECT_GT(shortDelay[1], shortDelay[0]) << "a joiner behind the host";

    PickOnTheHost();
    peers.Step(kRoad + 3);
    const std::vector<float> picked = Delays();
    std::cout << "  picked " << Text(picked) << " s\n";
    // At least the word's longest road: three frames waiting for its batch,
    // six on the way and the frame that reads it; within the bounds.
    EXPECT_GE(picked[0], 10.0f / 60.0f);
    EXPECT_LE(picked[0], kLongest);
    EXPECT_EQ(picked, std::vector<float>(kPeers, picked[0])) << "every peer alike";

    const std::vector<int> pickedDelay = PressFrames();
    std::cout << "  held the picked delay, pressed on frames " << Text(pickedDelay) << "\n";
    ASSERT_GT(pickedDelay[0], 0);
    for (std::size_t i = 1; i < kPeers; ++i) EXPECT_EQ(pickedDelay[i], pickedDelay[0]) << i;

    // A peer that joins now takes the level's delay with the level's state.
    peers.Add(9, [](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        players_test::LoadDrawnLevel(e, players_test::kTwoSpawnFloor);
    });
    EXPECT_EQ(On(3, [] { return decision_time::Delay(); }), kShortest) << "before the word";
    On(0, [] {
        SessionHooks hooks = ::Connect::Hooks();
        hooks.sendSyncedServerData = session::SendSyncedServerData;
        ::Connect::InstallSessionHooks(hooks);
        ::Connect::RequestSyncedServerData(PID(std::uint8_t{9}));
        return 0;
    });
    peers.Step(kRoad + 3);
    EXPECT_EQ(On(3, [] { return decision_time::Delay(); }), picked[0]) << "the late joiner";
}

// A joiner's word is refused; so is the host's with a delay that is not a
// number or lies outside 0.1 to 0.5 s. The host's word within them is taken.
TEST_F(DecisionDelayPeers, OnlyTheHostsDelayWithinTheBoundsIsTaken) {
    engine::ConsoleCapture console(peers.engines[2]->console());
    Tell(1, 0.3f);
    EXPECT_EQ(Delays(), std::vector<float>(kPeers, kShortest)) << "a joiner's word";
    EXPECT_TRUE(console.Contains("Refused PingController.SetDecisionDelay from peer 7"));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity(), 0.05f, 0.0f, -0.3f, 0.51f, 5.0f}) {
        Tell(0, bad);
        EXPECT_EQ(Delays(), std::vector<float>(kPeers, kShortest)) << "the host's " << bad;
    }
    EXPECT_TRUE(console.Contains("Refused a decision delay from peer 6"));
    Tell(0, 0.25f);
    EXPECT_EQ(Delays(), (std::vector<float>{kShortest, 0.25f, 0.25f})) << "the host's 0.25";
    Tell(0, kLongest);
    EXPECT_EQ(Delays(), (std::vector<float>{kShortest, kLongest, kLongest}));
}

// Offline nothing waits, whatever delay a session left behind.
TEST(DecisionDelayOffline, OfflineTheDelayIsTheShortestAndNothingWaits) {
    PeerGroup peers;
    peers.Add(6);
    peers.On(0, [] {
        PingController::SetDecisionDelay(0.4f);
        EXPECT_EQ(PingController::DecisionDelay(), 0.4f);
        ::Connect::SetLayer(nullptr);
        EXPECT_FALSE(decision_time::Waits());
        EXPECT_EQ(decision_time::Delay(), kShortest);
        const double now = ::Connect::Timef();
        EXPECT_EQ(decision_time::FromNow(), now);
        return 0;
    });
}

}  // namespace
