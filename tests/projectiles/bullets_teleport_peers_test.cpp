// The teleport marker seen by three peers: strayed past its leash on its
// owner's peer, it brings the hero to it on every peer; pushed on its owner's
// peer, its copies follow; another peer's word that it ends is refused and
// logged, and nobody moves.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../units/recording_world.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/bullets/bullet_templates.hpp"
#include "projectiles/bullets/remote_bullets.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace {

const PID kOwner(std::uint8_t{7});
constexpr std::size_t kOwnerPeer = 1, kLiarPeer = 2;

class TeleportPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> heroes;
    std::vector<engine::Ref<RemoteTeleportTarget>> markers;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < 3; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            peers.On(i, [&] {
                UnitWorld::Install(std::make_shared<RecordingWorld>());
                Networking::SetSeed(5);
                LevelSelectionController::LoadFromMapData(level_test::Draw({
                    "..............................",
                    "..............................",
                    "..............................",
                    "..............................",
                    "##############################",
                }));
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                return 0;
            });
        }
        heroes = peers.CharacterOnEach<TestMarvadiAnim>("hero", 100.0f, 8.0f, kOwner, 0, true);
        peers.Step(10);
        peers.On(kOwnerPeer, [&] {
            auto* shot = ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(bullet_templates::kTeleportTarget),
                heroes[kOwnerPeer], heroes[kOwnerPeer]->x, heroes[kOwnerPeer]->y + 15.0f, 0.0f,
                0.0f, true, 0, true, true, -10.0f);
            dynamic_cast<RemoteTeleportTarget&>(*shot).Setup(heroes[kOwnerPeer]);
            return 0;
        });
        ASSERT_TRUE(peers.StepUntilOnEvery(30, [] {
            return engine::Engine::Current().FindObjectsOfType<RemoteTeleportTarget>().size() == 1;
        }));
        markers = peers.Collect([] {
            return engine::Ref<RemoteTeleportTarget>(
                engine::Engine::Current().FindObjectsOfType<RemoteTeleportTarget>()[0]);
        });
    }
    float HeroX(std::size_t i) {
        return peers.On(i, [&] { return heroes[i]->x; });
    }
};

TEST_F(TeleportPeers, PastTheLeashTheHeroTeleportsOnEveryPeer) {
    // Put 90 right of the hero on its owner's peer (within the leash), where
    // the copies follow it; then 99 right: past the leash.
    const auto put = [&](float x) {
        peers.On(kOwnerPeer, [&] {
            markers[kOwnerPeer]->SetXY(x, 40.0f);
            markers[kOwnerPeer]->SetSpeed(0.0f, 0.0f);
            return 0;
        });
    };
    put(190.0f);
    peers.Step(40);
    ASSERT_TRUE(markers[0] && markers[1] && markers[2]);
    put(199.0f);
    ASSERT_TRUE(peers.StepUntil([&] { return !markers[0] && !markers[1] && !markers[2]; }, 30));
    // The owner's hero lands under the marker; the others' where their copy
    // had got to (its last state, at most the last push behind).
    EXPECT_NEAR(HeroX(kOwnerPeer), 199.0f, 1.0f);
    for (std::size_t i : {0u, 2u}) EXPECT_NEAR(HeroX(i), 199.0f, 10.0f) << "peer " << i;
}

// Pushed on its owner's peer only, the marker's copies follow it there.
TEST_F(TeleportPeers, TheOthersCopiesFollowTheOwnersMarker) {
    peers.On(kOwnerPeer, [&] {
        markers[kOwnerPeer]->SetSpeed(120.0f, 0.0f);
        return 0;
    });
    peers.Step(40);  // it drifts to a stop well within the leash
    const float ownerX = peers.On(kOwnerPeer, [&] { return markers[kOwnerPeer]->x; });
    EXPECT_GT(ownerX, 105.0f);
    for (std::size_t i : {0u, 2u}) {
        ASSERT_TRUE(markers[i]) << "peer " << i;
        EXPECT_NEAR(peers.On(i, [&] { return markers[i]->x; }), ownerX, 0.5f) << "peer " << i;
    }
}

TEST_F(TeleportPeers, AnotherPeersTeleportIsRefused) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*markers[kLiarPeer], "Death"), false);
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(console.Contains("Refused RemoteTeleportTarget.Death from peer 8"));
    for (std::size_t i : {0u, 1u}) {
        EXPECT_TRUE(markers[i]) << "peer " << i;
        EXPECT_NEAR(HeroX(i), 100.0f, 0.5f) << "peer " << i;
    }
}

}  // namespace
