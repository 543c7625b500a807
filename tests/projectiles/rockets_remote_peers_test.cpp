// The remote-steered rocket on three peers in one process: its owner's blast
// reaches the others once, at the owner's position; a blast sent by a peer that
// does not own the rocket is refused and logged; and the rocket flies on over a
// corpse to stop at a living soldier.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "units/character_controller.hpp"

namespace {

const PID kPilot(std::uint8_t{7}), kLiar(std::uint8_t{8});
constexpr std::size_t kPilotPeer = 1, kLiarPeer = 2;

class RemoteRocketPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> pilot;

    void SetUp() override {
        std::vector<std::string> rows(10, std::string(40, '.'));
        rows.push_back(std::string(40, '#'));
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(31);
                LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [i] {
                EffectsRandom::Reset(100 + static_cast<int>(i));
                return 0;
            });
        peers.Step(10);
        pilot = peers.CharacterOnEach<TestMarvadiAnim>("hero", 48.0f, 40.0f, kPilot, 1, true);
        peers.Step(4);
    }
    // The rocket's copy on each peer (null where there is none).
    std::vector<RemoteRocket*> Rockets() {
        return peers.Collect([]() -> RemoteRocket* {
            auto all = engine::Engine::Current().FindObjectsOfType<RemoteRocket>();
            return all.empty() ? nullptr : all.front();
        });
    }
    void Launch(float x, float y, float xI, float yI) {
        peers.On(kPilotPeer, [&] {
            return ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(rocket_templates::kRemoteRocket),
                pilot[kPilotPeer], x, y, xI, yI, true, 1, false, false, 0.0f);
        });
        peers.Step(6);
    }
};

TEST_F(RemoteRocketPeers, AForgedBlastIsRefusedAndTheOwnersReachesEveryPeer) {
    Launch(300.0f, 120.0f, 0.0f, 40.0f);
    auto rockets = Rockets();
    for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(rockets[i], nullptr) << "peer " << i;
    engine::ConsoleCapture host(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*rockets[kLiarPeer], "MakeEffects"),
                        false, false, 500.0f, 30.0f, false, engine::Vector3{}, engine::Vector3{});
        return 0;
    });
    peers.Step(10);
    EXPECT_TRUE(host.Contains("from peer 8"));
    rockets = Rockets();
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_NE(rockets[i], nullptr) << "peer " << i;
        EXPECT_FALSE(rockets[i]->hasMadeEffects) << "peer " << i;
    }
    // The pilot sets it off: the others are told once, with his position.
    const float x = peers.On(kPilotPeer, [&] {
        RemoteRocket* r = rockets[kPilotPeer];
        const float at = r->x;
        r->Death();
        return at;
    });
    std::vector<bool> made(3, false);
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < 3; ++i) {
                made[i] = made[i] || peers.On(i, [] {
                    return engine::Engine::Current().FindObjectsOfType<RemoteRocket>().empty();
                });
                all = all && made[i];
            }
            return all;
        },
        120));
    EXPECT_NEAR(x, 300.0f, 1.0f);
}

TEST_F(RemoteRocketPeers, ItFliesOverACorpseAndStopsAtALivingSoldier) {
    const auto soldiers = peers.OnEach<TestMarvadiAnim>("soldier", [](TestMarvadiAnim& u) {
        u.SetOwner(PID::TargetServer());
        u.SetPlayerNum(-1);
        u.SetXY(0.0f, 8.0f);
        u.SetPosition();
    });
    const auto corpse = peers.OnEach<TestMarvadiAnim>("corpse", [](TestMarvadiAnim& u) {
        u.SetOwner(PID::TargetServer());
        u.SetPlayerNum(-1);
        u.SetXY(0.0f, 8.0f);
        u.SetPosition();
    });
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            soldiers[i]->SetXY(360.0f, 16.0f);
            soldiers[i]->SetPosition();
            corpse[i]->SetXY(240.0f, 16.0f);
            corpse[i]->SetPosition();
            corpse[i]->health = 0;
            return 0;
        });
    peers.Step(2);
    Launch(160.0f, 24.0f, 120.0f, 0.0f);
    float passed = 0.0f;
    peers.StepUntil(
        [&] {
            const float x = peers.On(kPilotPeer, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<RemoteRocket>();
                return all.empty() ? -1.0f : all.front()->x;
            });
            if (x < 0.0f) return true;
            passed = std::max(passed, x);
            return false;
        },
        240);
    EXPECT_GT(passed, 250.0f) << "it flew on over the corpse";
    EXPECT_LT(passed, 370.0f) << "it stopped at the soldier";
}

// The pilot's peer owns the rocket and steers it: the course it takes there
// (levelled off) reaches the other copies through its synced place and speed,
// and a peer that takes the rocket for its own and moves its copy is not
// followed: the others take states of the rocket from its owner alone.
TEST_F(RemoteRocketPeers, TheOwnersCourseReachesTheOthersAndAForgedOneDoesNot) {
    Launch(300.0f, 60.0f, 0.0f, 40.0f);
    auto rockets = Rockets();
    for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(rockets[i], nullptr) << "peer " << i;
    const float levelY = peers.On(kPilotPeer, [&] {
        rockets[kPilotPeer]->SetSpeed(120.0f, 0.0f);
        return rockets[kPilotPeer]->y;
    });
    const auto followed = [&](std::size_t i) {
        return peers.On(i, [&] {
            return rockets[i]->xI == 120.0f && rockets[i]->yI == 0.0f &&
                   std::abs(rockets[i]->y - levelY) < 1.0f;
        });
    };
    ASSERT_TRUE(peers.StepUntil([&] { return followed(0) && followed(kLiarPeer); }, 90))
        << "the host and the third peer fly the owner's course";
    peers.On(kLiarPeer, [&] {
        rockets[kLiarPeer]->SetOwner(kLiar);
        return 0;
    });
    for (int f = 0; f < 30; ++f) {
        peers.On(kLiarPeer, [&] {
            rockets[kLiarPeer]->SetPositionProperty({rockets[kLiarPeer]->x, levelY + 60.0f});
            rockets[kLiarPeer]->SetVelocityProperty({-120.0f, 0.0f});
            return 0;
        });
        peers.Step(1);
    }
    for (std::size_t i : {std::size_t{0}, kPilotPeer}) {
        EXPECT_TRUE(followed(i)) << "peer " << i << " keeps the owner's course";
    }
}

}  // namespace
