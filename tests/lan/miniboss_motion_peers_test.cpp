// The slow-motion miniboss, the host's, falls into a bottomless pit on three
// loopback peers: the world slows as he falls and comes back to speed below,
// and the world's speed is every peer's. Every peer, the host too, changes it
// on one frame, the decision delay after the host decided, and his copies
// fall alike on every peer the whole way. Only his owner's word is taken, with
// a moment that is a number, one at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../enemies/enemy_fixture.hpp"
#include "ai/karskov_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/field/karskev_soldier.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;
constexpr int kWidth = 40;

class MinibossMotionPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<KarskevSoldier*> boss;

    // Every peer's level has a pit, columns 15 to 25, and the host's miniboss
    // over it, 90 up and falling.
    void SetUp() override {
        PolymorphicAI::thinkingEnabled = false;
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                UnitWorld::Install(std::make_shared<RecordingWorld>());
                hero_templates::Register(*peers.engines[i]);
                engine::GameObject::Create("Projectile Controller")
                    .AddComponent<ProjectileController>();
                MakeLevel(kWidth, 12);
                Fill(*peers.engines[i], 0, 14, 0, 0);
                Fill(*peers.engines[i], 26, kWidth - 1, 0, 0);
                Map::State().groundLayer =
                    engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
                auto& go = engine::GameObject::Create("miniboss");
                auto& b = go.AddComponent<KarskevSoldier>();
                b.health = b.maxHealth = 120;
                b.SetXY(320.0f, 90.0f);
                b.SetPosition();
                b.yI = -300.0f;
                go.AddComponent<PathAgent>();
                go.AddComponent<KarskovAI>();
                RegisterDeterministic(go);
                boss.push_back(&b);
                return 0;
            });
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [] {
                engine::Time::SetTimeScale(1.0f);
                return 0;
            });
        PolymorphicAI::thinkingEnabled = true;
    }
    template <class F>
    auto OnBoss(std::size_t i, F&& f) {
        return peers.On(i, [&] { return f(*boss[i]); });
    }
    double HostNow() {
        return peers.On(0, [] { return static_cast<double>(::Connect::Timef()); });
    }
    // Peer `from` tells the others the world's speed changes at `at`.
    void Tell(std::size_t from, const char* call, double at) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*boss[from], call), true, at);
            return 0;
        });
    }
};

TEST_F(MinibossMotionPeers, TheWorldSlowsAndComesBackOnOneFrameOnEveryPeerAsHeFallsAlike) {
    std::vector<int> slowOn(kPeers, -1), backOn(kPeers, -1);
    int apart = -1;
    for (int f = 0; f < 600 && backOn[0] < 0; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            OnBoss(i, [&](KarskevSoldier& b) {
                if (slowOn[i] < 0 && b.slowMotionsStarted > 0) slowOn[i] = f;
                if (backOn[i] < 0 && b.slowState == KarskevSoldier::SlomMoState::FinishedSlowing)
                    backOn[i] = f;
                return 0;
            });
        const float hostY = OnBoss(0, [](KarskevSoldier& b) { return b.y; });
        for (std::size_t i = 1; i < kPeers; ++i)
            if (apart < 0 &&
                std::abs(OnBoss(i, [](KarskevSoldier& b) { return b.y; }) - hostY) > 0.01f)
                apart = f;
    }
    ASSERT_GE(slowOn[0], 0) << "the host's miniboss slowed the world";
    ASSERT_GE(backOn[0], 0) << "and brought it back to speed";
    // He falls from the first frame, so the host decides at once: the decision
    // delay, 0.1 s, is six frames.
    EXPECT_GE(slowOn[0], 5);
    EXPECT_LE(slowOn[0], 7);
    EXPECT_GE(backOn[0], slowOn[0] + 5);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(slowOn[i], slowOn[0]);
        EXPECT_EQ(backOn[i], backOn[0]);
        EXPECT_EQ(OnBoss(i, [](KarskevSoldier& b) { return b.slowMotionsStarted; }), 1);
        EXPECT_FLOAT_EQ(peers.On(i, [] { return engine::Time::timeScale(); }), 1.0f);
    }
    EXPECT_EQ(apart, -1) << "the copies fell apart from the host's on frame " << apart;
}

// A joiner's word for the host's miniboss changes nothing; neither does the
// host's with a moment that is not a number. One word waits at a time.
TEST_F(MinibossMotionPeers, OnlyTheOwnersWordWithAMomentThatIsANumberIsTakenOneAtATime) {
    // Standing on the floor at the left, he decides nothing himself.
    for (std::size_t i = 0; i < kPeers; ++i)
        OnBoss(i, [](KarskevSoldier& b) {
            b.SetXY(64.0f, kFloor);
            b.SetPosition();
            b.yI = 0.0f;
            return 0;
        });
    peers.Step(2);
    Tell(1, "SlowMotionRPC", HostNow());
    Tell(0, "SlowMotionRPC", std::numeric_limits<double>::quiet_NaN());
    Tell(0, "SlowMotionRPC", std::numeric_limits<double>::infinity());
    peers.Step(30);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(OnBoss(i, [](KarskevSoldier& b) { return b.slowMotionsStarted; }), 0);
        EXPECT_FLOAT_EQ(peers.On(i, [] { return engine::Time::timeScale(); }), 1.0f);
    }
    // The host's word a tenth ahead slows them; its second word meanwhile,
    // to bring the speed back, is refused while the first waits.
    Tell(0, "SlowMotionRPC", HostNow() + 0.1);
    Tell(0, "RegularMotionRPC", HostNow() + 0.12);
    peers.Step(30);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(OnBoss(i, [](KarskevSoldier& b) { return b.slowMotionsStarted; }), 1);
        EXPECT_EQ(OnBoss(i, [](KarskevSoldier& b) { return b.slowState; }),
                  KarskevSoldier::SlomMoState::Slowing);
        EXPECT_LT(peers.On(i, [] { return engine::Time::timeScale(); }), 1.0f);
    }
}

}  // namespace
