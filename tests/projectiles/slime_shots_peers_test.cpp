// The spit ball on three peers in one process: the owner's ball bursts once on
// every peer, where and on the frame the owner's burst (the owner's word comes
// a frame or more after it decided, so the owner too waits the delay every
// peer shares before it bursts), and every peer's three drops fly alike
// and pop where the owner's do, once each; a burst said by a peer that does not
// own the ball is refused and logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "feedback/slime_shot_feedback.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/slime_shots.hpp"
#include "units/character_controller.hpp"

namespace {

const PID kThrower(std::uint8_t{7});
constexpr std::size_t kOwnerPeer = 1, kLiarPeer = 2;

// Where each peer's ball burst and its drops popped.
struct SeenPops : SlimeShotFeedback {
    std::vector<engine::Vector2> bursts, drops;
    void ShowSlimeExplosion(float x, float y, float, float, float, float, float, float, int, int,
                            float, float, V3, BloodColor) override {
        bursts.push_back({x, y});
    }
    void SlimeExplosionSmall(float x, float y, float, float, float, float, float, float, int, float,
                             V3) override {
        drops.push_back({x, y});
    }
};

class SpitBallPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> hero;
    SeenPops seen[3];

    void SetUp() override {
        std::vector<std::string> rows(12, std::string(60, '.'));
        rows.push_back(std::string(60, '#'));
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(56);
                LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&, i] {
                EffectsRandom::Reset(300 + static_cast<int>(i));
                SlimeShotFeedback::Install(&seen[i]);
                return 0;
            });
        peers.Step(10);
        hero = peers.CharacterOnEach<TestMarvadiAnim>("hero", 48.0f, 8.0f, kThrower, 1, true);
        peers.Step(4);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&, i] { return SlimeShotFeedback::Uninstall(&seen[i]), 0; });
    }
    SpitBall* Lob() {
        return peers.On(kOwnerPeer, [&] {
            return dynamic_cast<SpitBall*>(ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(slime_shots::kSpitBall), hero[kOwnerPeer],
                300.0f, 150.0f, 80.0f, 60.0f, false, 1, false, false, 0.0f));
        });
    }
    std::vector<SpitBall*> Copies() {
        return peers.Collect([]() -> SpitBall* {
            auto all = engine::Engine::Current().FindObjectsOfType<SpitBall>();
            return all.empty() ? nullptr : all.front();
        });
    }
};

TEST_F(SpitBallPeers, TheOwnersBallBurstsOnceOnEveryPeerAndTheDropsPopAlike) {
    ASSERT_NE(Lob(), nullptr);
    peers.Step(10);
    for (SpitBall* b : Copies()) ASSERT_NE(b, nullptr);
    // Frame by frame until every peer's ball has burst, noting the frame each
    // burst on, then long after.
    int burstOn[3] = {-1, -1, -1};
    for (int f = 0; f < 400 && std::find(burstOn, burstOn + 3, -1) != burstOn + 3; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (burstOn[i] < 0 && !seen[i].bursts.empty()) burstOn[i] = f;
    }
    ASSERT_NE(burstOn[kOwnerPeer], -1) << "the owner's ball burst";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(burstOn[i], burstOn[kOwnerPeer])
            << "peer " << i << " bursts on the owner's frame";
    peers.Step(300);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(seen[i].bursts.size(), 1u) << "one burst";
        EXPECT_FLOAT_EQ(seen[i].bursts[0].x, seen[kOwnerPeer].bursts[0].x);
        EXPECT_FLOAT_EQ(seen[i].bursts[0].y, seen[kOwnerPeer].bursts[0].y);
        ASSERT_EQ(seen[i].drops.size(), 3u) << "three drops, each popping once";
        auto mine = seen[i].drops, owners = seen[kOwnerPeer].drops;
        const auto byX = [](engine::Vector2 a, engine::Vector2 b) { return a.x < b.x; };
        std::sort(mine.begin(), mine.end(), byX);
        std::sort(owners.begin(), owners.end(), byX);
        for (std::size_t d = 0; d < 3; ++d) {
            EXPECT_NEAR(mine[d].x, owners[d].x, 0.01f) << "drop " << d;
            EXPECT_NEAR(mine[d].y, owners[d].y, 0.01f) << "drop " << d;
        }
        EXPECT_TRUE(peers.On(i, [] {
            return engine::Engine::Current().FindObjectsOfType<SpitBall>().empty();
        })) << "the ball has gone";
    }
}

TEST_F(SpitBallPeers, ABurstSaidByAPeerThatDoesNotOwnTheBallIsRefused) {
    ASSERT_NE(Lob(), nullptr);
    peers.Step(10);
    auto b = Copies();
    ASSERT_NE(b[kLiarPeer], nullptr);
    engine::ConsoleCapture host(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*b[kLiarPeer], "PopRPC"), false, 310.0f,
                        150.0f, false, engine::Vector3{}, 5);
        return 0;
    });
    peers.Step(10);
    EXPECT_TRUE(host.Contains("from peer 8"));
    for (std::size_t i : {std::size_t{0}, kOwnerPeer}) {
        EXPECT_TRUE(seen[i].bursts.empty()) << "peer " << i << " burst on a forged word";
        EXPECT_FALSE(peers.On(i, [&] { return b[i]->Popped(); })) << "peer " << i;
    }
}

}  // namespace
