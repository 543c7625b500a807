// Two of the host's words on three loopback peers: a switch's press and a
// nest's release of an alien. The host decides each, holds it the decision
// delay and tells the others its moment, and every peer, the host too, carries
// it out on one frame. Only the host's word is taken, with a moment that is a
// number, and one waits at a time on its switch or nest.

#include "../players/players_fixture.hpp"

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "../objects/alien_traps_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "engine/console/console.hpp"
#include "feedback/sound_feedback.hpp"
#include "nest_peers.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/switches.hpp"
#include "units/face_hugger.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kPeers = 3;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The decision delay, 0.1 s, in frames at 60 a second.
constexpr int kDelayFrames = 6;

// Steps `group` one frame at a time, up to `limit`, and gives for each peer
// the first frame (counted from 1) on which `done(i)` held; -1 for never.
template <class Group, class Done>
std::vector<int> FirstFrames(Group& group, int limit, Done done) {
    std::vector<int> first(kPeers, -1);
    for (int f = 1; f <= limit; ++f) {
        group.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (first[i] < 0 && group.On(i, [&] { return done(i); })) first[i] = f;
    }
    return first;
}

std::string Frames(const std::vector<int>& f) {
    std::string out;
    for (int v : f) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

double Now() {
    return static_cast<double>(::Connect::Timef());
}

// ---- a switch ----

class SwitchWordPeers : public PlayerPeers {
  protected:
    std::vector<Switch*> switches;

    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, kPeers);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(1, 1));
        // The same switch on every peer, as a level places it: one fixed-order
        // id, owned by the host.
        for (std::size_t i = 0; i < kPeers; ++i)
            switches.push_back(On(i, [] {
                engine::Engine& e = engine::Engine::Current();
                auto& go = e.Instantiate(e.Template("Jungle Switch"), Map::GetCenterPosition(20, 1),
                                         engine::Quaternion::identity());
                Registry::RegisterDeterminsiticGameObject(go);
                for (NetworkObject* n : go.GetComponentsInChildren<NetworkObject>(true))
                    n->SetOwner(PID::ServerID());
                return go.GetComponent<Switch>();
            }));
        peers.Step(2);
    }
    // Peer `from` tells the others the switch is pressed at `at`.
    void Tell(std::size_t from, double at) {
        On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*switches[from], "PressedRPC"), true,
                            static_cast<Unit*>(nullptr), at);
            return 0;
        });
    }
    std::vector<int> Presses() {
        std::vector<int> out;
        for (Switch* s : switches) out.push_back(s->timesTriggered);
        return out;
    }
};

// The host's hero and a joiner's: every peer sees it press, only its own peer
// sends it, and every switch takes the press on one frame, the host's the
// decision delay after its decision.
TEST_F(SwitchWordPeers, APressIsMadeOnOneFrameOnEveryPeer) {
    struct Case {
        const char* who;
        int slot;
    };
    for (const Case& c : {Case{"the host's hero", 0}, Case{"a joiner's hero", 1}}) {
        SCOPED_TRACE(c.who);
        for (int f = 0; f < 90 && switches[0]->hasBeenActivated; ++f) peers.Step(1);
        const std::vector<int> before = Presses();
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [&] {
                switches[i]->Press(HeroOn(i, c.slot));
                return 0;
            });
        const auto first = FirstFrames(
            peers, 40, [&](std::size_t i) { return switches[i]->timesTriggered > before[i]; });
        std::cout << "  " << c.who << ": pressed on frames " << Frames(first) << "\n";
        ASSERT_GE(first[0], kDelayFrames) << "held on the host the delay";
        for (std::size_t i = 1; i < kPeers; ++i) EXPECT_EQ(first[i], first[0]) << "peer " << i;
    }
}

// A joiner's word, and the host's with a moment that is not a number, press
// nothing; a second word while one waits is refused, and one far ahead waits
// a second at most.
TEST_F(SwitchWordPeers, OnlyTheOwnersWordWithAMomentThatIsANumberIsTakenOneAtATime) {
    engine::ConsoleCapture console(peers.engines[2]->console());
    Tell(1, On(1, Now));
    Tell(0, kNaN);
    Tell(0, std::numeric_limits<double>::infinity());
    peers.Step(20);
    EXPECT_EQ(Presses(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(console.Contains("Refused Switch.PressedRPC from peer 7"));
    EXPECT_TRUE(console.Contains("its moment is not a number"));
    // A word an hour ahead, then one for now: the first is held a second at
    // most, the second refused while it waits (taken, it would press at once).
    Tell(0, On(0, Now) + 3600.0);
    Tell(0, On(0, Now));
    peers.Step(30);
    EXPECT_EQ(Presses(), (std::vector<int>{0, 0, 0})) << "the far word still waits";
    peers.Step(45);
    EXPECT_EQ(Presses(), (std::vector<int>{0, 1, 1})) << "held a second, once";
}

// ---- a nest ----

// A face huggers' nest at column 10 (x 160) on three peers, the view 40 right
// of it, and a hero at x 400 on each.
struct NestWordPeers : lan_test::NestPeers {
    NestWordPeers() {
        for (std::uint8_t id : {6, 7, 8}) AddNestPeer(id);
        for (std::size_t i = 0; i < kPeers; ++i) Handshake(i);
        for (std::size_t i = 0; i < kPeers; ++i) SeatHeroOn(i);
    }
    // Whether peer i readied a release: it sounded.
    bool Ready(std::size_t i) const { return logs[i].releases > 0; }
    std::vector<bool> Readied() const { return {Ready(0), Ready(1), Ready(2)}; }
    // The host's hugger, readied, is alert towards the hero.
    static bool Alert() {
        AlienFaceHugger* h = Hugger();
        return h && h->enemyAI && h->enemyAI->mentalState == MentalState::Alerted;
    }
    // Peer `from` tells the others the hugger is released at `at`.
    void Tell(std::size_t from, double at) {
        On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*Nest(), "ReleaseAlien"), true,
                            static_cast<TestMarvadiAnim*>(Hugger()), 0.0f, 0.0f, false, 0, at);
            return 0;
        });
    }
};

// The host lets the hugger out; every peer readies it on one frame, the
// decision delay after the host made it.
TEST(NestWordPeersTest, TheReleasedAlienIsReadiedOnOneFrameOnEveryPeer) {
    NestWordPeers peers;
    int made = -1, frame = 0;
    for (; frame < 120 && made < 0; ++frame) {
        peers.Step(1);
        if (peers.On(0, [] { return NestWordPeers::Hugger() != nullptr; })) made = frame + 1;
    }
    ASSERT_GT(made, 0) << "the host let one out";
    EXPECT_FALSE(peers.Ready(0)) << "not yet readied on the host";
    const auto first = FirstFrames(peers, 30, [&](std::size_t i) { return peers.Ready(i); });
    std::cout << "  made on the host's frame " << made << ", readied on frames " << Frames(first)
              << " after\n";
    ASSERT_GE(first[0], kDelayFrames - 1) << "held on the host the delay";
    for (std::size_t i = 1; i < kPeers; ++i) EXPECT_EQ(first[i], first[0]) << "peer " << i;
    EXPECT_TRUE(peers.On(0, NestWordPeers::Alert));
}

// A joiner's word, and the host's with a moment that is not a number, ready
// nothing; a second word while one waits is refused.
TEST(NestWordPeersTest, OnlyTheHostsReleaseWithAMomentThatIsANumberIsTakenOneAtATime) {
    NestWordPeers peers;
    ASSERT_TRUE(peers.StepUntilOnEvery(120, [] { return NestWordPeers::Hugger() != nullptr; }));
    peers.Step(20);
    // No more releases, and none counted yet.
    for (std::size_t i = 0; i < kPeers; ++i) {
        peers.On(i, [] {
            NestWordPeers::Nest()->Deactivate();
            return 0;
        });
        peers.logs[i].releases = 0;
    }
    engine::ConsoleCapture console(peers.engines[2]->console());
    peers.Tell(1, peers.On(1, Now));
    peers.Tell(0, kNaN);
    peers.Step(20);
    EXPECT_EQ(peers.Readied(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(console.Contains("Refused AlienSpawner.ReleaseAlien from peer 7"));
    EXPECT_TRUE(console.Contains("its moment is not a number"));
    // A word an hour ahead, then one for now: the first is held a second at
    // most, the second refused while it waits (taken, it would ready at once).
    peers.Tell(0, peers.On(0, Now) + 3600.0);
    peers.Tell(0, peers.On(0, Now));
    peers.Step(30);
    EXPECT_EQ(peers.Readied(), (std::vector<bool>{false, false, false}))
        << "the far word still waits";
    peers.Step(45);
    EXPECT_EQ(peers.Readied(), (std::vector<bool>{false, true, true})) << "held a second";
}

}  // namespace
