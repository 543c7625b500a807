// Three peers whose cameras stand apart: what an enemy's brain makes of what it
// sees, or of a hero who hides, is its owner's to decide. The owner's queue and
// mind reach every copy and start on one frame everywhere; no copy looks for
// itself or answers a hiding hero at its own moment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/facehugger_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/motorbike_ai.hpp"
#include "ai/xenomorph_ai.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "fixed_view.hpp"
#include "map/map.hpp"
#include "units/face_hugger.hpp"

namespace {
using namespace enemy_test;
using test_views::FixedView;

constexpr std::size_t kPeers = 3;

// What the unit does next and in what mind: its whole queue, the time left on
// each action included, and its mental state.
std::string StateOf(const PolymorphicAI& brain) {
    std::string out;
    for (const auto& a : brain.actionQueue) out += a->ToString() + "; ";
    return out + "state " + std::to_string(static_cast<int>(brain.mentalState));
}

class CameraApart : public ::testing::Test {
  protected:
    // Peer i's camera (outliving the peers that use it).
    std::vector<FixedView> views{FixedView(true), FixedView(true), FixedView(true)};
    PeerGroup peers;
    std::vector<PolymorphicAI*> brains;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // Which peers' cameras see anything.
    void Cameras(std::vector<bool> sees) {
        for (std::size_t i = 0; i < kPeers; ++i) {
            views[i].sees = sees[i];
            peers.On(i, [&] { return CameraFeedback::Install(&views[i]), 0; });
        }
    }
    // A soldier of the host's facing right at column 10 with brain B, and the
    // host's hero of player 0 four cells in front of him, on every peer.
    template <class B>
    void SoldierAndHero() {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("soldier");
                auto& s = go.AddComponent<MookTrooper>();
                s.health = s.maxHealth = 3;
                s.SetXY(160.0f, kFloor);
                s.SetPosition();
                go.AddComponent<PathAgent>();
                brains.push_back(&go.AddComponent<B>());
                RegisterDeterministic(go);
                PeerHero(PID(std::uint8_t{6}), 224.0f);
                return 0;
            });
        peers.Step(2);
    }
    // Runs `f` on the host's brain.
    template <class F>
    void OnTheHost(F&& f) {
        peers.On(0, [&] { return f(*brains[0]), 0; });
    }
    // After each of `frames` frames every peer's brain matches the host's.
    void SameOnEveryFrame(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            peers.Step(1);
            const std::string owners = peers.On(0, [&] { return StateOf(*brains[0]); });
            for (std::size_t i = 1; i < kPeers; ++i)
                ASSERT_EQ(peers.On(i, [&] { return StateOf(*brains[i]); }), owners)
                    << "peer " << i << ", frame " << frame;
        }
    }
    // The host's brain waits a little, looks, and waits a long while; by
    // the time it looks every peer runs that queue.
    void LookSoon() {
        OnTheHost([](PolymorphicAI& b) {
            b.AddAction(EnemyActionType::Wait, 0.3f);
            b.AddAction(EnemyActionType::LookForEnemy);
            b.AddAction(EnemyActionType::Wait, 5.0f);
        });
        peers.Step(12);
    }
    std::string State(std::size_t i) {
        return peers.On(i, [&] { return StateOf(*brains[i]); });
    }
};

// The host's soldier looks and sees the hero in front of him: his alert starts
// on one frame on the host and on both copies, whose own looks decide nothing.
TEST_F(CameraApart, ASoldiersLookIsHisOwnersAndStartsOnOneFrameEverywhere) {
    Cameras({true, true, true});
    SoldierAndHero<MookTrooperAI>();
    LookSoon();
    SameOnEveryFrame(30);
    EXPECT_NE(State(0).find("GreetPlayer"), std::string::npos) << State(0);
    EXPECT_NE(State(0).find("state 2"), std::string::npos) << State(0);
    for (std::size_t i = 0; i < kPeers; ++i)
        EXPECT_EQ(peers.On(i, [&] { return brains[i]->seenEnemyNum; }), 0) << "peer " << i;
}

// A motorbike's rider wakes once his bike comes into view. The host's camera
// does not see it, the last joiner's does: the bike stays asleep everywhere.
TEST_F(CameraApart, ARidersCopyDoesNotWakeOnItsOwnPeersView) {
    Cameras({false, false, true});
    SoldierAndHero<MookMotorBikePolyAI>();
    LookSoon();
    SameOnEveryFrame(30);
    EXPECT_EQ(State(2).find("BecomeAlert"), std::string::npos) << State(2);
}

// The hero the host's soldier is alerted to hides: the peers hear of it at
// their own moments (the host first, each joiner a few frames later), but the
// soldier's puzzled search starts on one frame on every peer, the owner's.
TEST_F(CameraApart, ASoldierLosesSightOfAHidingHeroOnOneFrameEverywhere) {
    Cameras({true, true, true});
    SoldierAndHero<MookTrooperAI>();
    OnTheHost([](PolymorphicAI& b) {
        b.mentalState = MentalState::Alerted;
        b.seenEnemyNum = 0;
        b.AddAction(EnemyActionType::Wait, 5.0f);
    });
    peers.Step(12);
    const std::string alerted = State(0);
    ASSERT_NE(alerted.find("state 2"), std::string::npos) << alerted;
    for (std::size_t i = 0; i < kPeers; ++i) {
        peers.On(i, [&] { return Map::ForgetPlayer(0, true, false), 0; });
        SameOnEveryFrame(2);
    }
    // A tenth of a second after the host's word the search has begun, and
    // its first wait (at least 0.3 s) still runs.
    SameOnEveryFrame(8);
    const std::string searching = State(0);
    EXPECT_NE(searching.find("QuestionMark"), std::string::npos) << searching;
    EXPECT_NE(searching.find("state 0"), std::string::npos) << searching;
    EXPECT_EQ(State(2), searching);
}

// A suspicious xenomorph of the host's walks a path and looks about it on the
// way; the host's hero stands ahead of it. Its alert starts on one frame on the
// host and on both copies.
TEST_F(CameraApart, AXenomorphsLookOnItsWalkStartsOnOneFrameEverywhere) {
    Cameras({true, true, true});
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            auto& go = engine::GameObject::Create("xenomorph");
            auto& x = go.AddComponent<AlienXenomorph>();
            x.hasBrainBox = false;
            x.health = x.maxHealth = 8;
            x.SetXY(96.0f, kFloor);
            x.SetPosition();
            go.AddComponent<PathAgent>();
            brains.push_back(&go.AddComponent<XenomorphAI>());
            RegisterDeterministic(go);
            PeerHero(PID(std::uint8_t{6}), 288.0f);
            brains.back()->mentalState = MentalState::Suspicious;
            return 0;
        });
    peers.Step(2);
    OnTheHost([](PolymorphicAI& b) {
        b.AddAction(EnemyActionType::Wait, 0.3f);
        b.AddAction(EnemyActionType::FollowPath, GridPoint(16, b.unit->row));
    });
    peers.Step(12);
    SameOnEveryFrame(60);
    EXPECT_NE(State(0).find("state 2"), std::string::npos) << "it saw the hero: " << State(0);
}

// A face hugger of the host's hangs idle from a low ceiling and looks about it
// from there; the host's hero stands ahead of it on the floor, in its sight
// but not under it. Its alert starts on one frame on the host and on both
// copies, from the first frame on.
TEST_F(CameraApart, AFaceHuggersLookFromTheCeilingStartsOnOneFrameEverywhere) {
    Cameras({true, true, true});
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            Fill(*peers.engines[i], 0, 39, 3, 3);  // the underside at 40
            auto& go = engine::GameObject::Create("hugger");
            auto& u = go.AddComponent<AlienFaceHugger>();
            u.health = u.maxHealth = 5;
            u.SetXY(160.0f, 30.0f);
            u.SetPosition();
            go.AddComponent<PathAgent>();
            brains.push_back(&go.AddComponent<FacehuggerAI>());
            RegisterDeterministic(go);
            PeerHero(PID(std::uint8_t{6}), 256.0f);
            return 0;
        });
    SameOnEveryFrame(90);
    for (std::size_t i = 0; i < kPeers; ++i)
        ASSERT_TRUE(peers.On(i, [&] { return static_cast<FacehuggerAI*>(brains[i])->isOnRoof; }))
            << "peer " << i << " hangs from the ceiling";
    EXPECT_NE(State(0).find("state 2"), std::string::npos) << "it saw the hero: " << State(0);
}

}  // namespace
