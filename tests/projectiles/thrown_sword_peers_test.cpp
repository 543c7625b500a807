// The thrown sword on three peers in one process: the owner's throw makes a
// sword on every peer, each flying its own copy to the same place; a peer
// that does not own the sword cannot take it back for the others (its call is
// refused and logged); the thrower's touch takes it back everywhere.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/thrown_sword.hpp"
#include "projectiles/thrown_weapon_templates.hpp"
#include "units/character_controller.hpp"

namespace {

const PID kThrower(std::uint8_t{7});
constexpr std::size_t kThrowerPeer = 1, kLiarPeer = 2;

const std::vector<std::string> kLevel = {
    "........................................", "........................................",
    "........................................", "........................................",
    "########################################", "########################################",
};

class SwordPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> thrower;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(31);
                LevelSelectionController::LoadFromMapData(level_test::Draw(kLevel));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(10);
        thrower = peers.CharacterOnEach<TestMarvadiAnim>("hero", 300.0f, 40.0f, kThrower, 1, true);
        peers.Step(10);
    }
    HaldornSword* Sword() {
        auto swords = engine::Engine::Current().FindObjectsOfType<HaldornSword>();
        return swords.empty() ? nullptr : swords.front();
    }
    std::vector<int> Swords() {
        return peers.Collect([] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<HaldornSword>().size());
        });
    }
};

TEST_F(SwordPeers, OnlyTheOwnersCallTakesTheSwordBackForOthers) {
    peers.On(kThrowerPeer, [&] {
        return ProjectileController::SpawnProjectileOverNetwork(
            engine::Engine::Current().Template(thrown_weapon_templates::kHaldornSword),
            thrower[kThrowerPeer], 100.0f, 60.0f, 270.0f, 0.0f, false, 1, false, false, 0.0f);
    });
    // Every peer flies its copy until it lies on the ground.
    ASSERT_TRUE(peers.StepUntilOnEvery(300, [&] {
        HaldornSword* s = Sword();
        return s && (s->stuck || s->isPhysicsControlled);
    }));
    peers.Step(60);
    const auto places = peers.Collect([&] {
        HaldornSword* s = Sword();
        return s ? static_cast<int>(s->x) : -1;
    });
    EXPECT_GT(places[0], 100);
    EXPECT_EQ(places[0], places[1]);
    EXPECT_EQ(places[0], places[2]);

    engine::ConsoleCapture host(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), false, false, true,
                        RpcSignature(*Sword(), "TryReturnRPC"));
        return 0;
    });
    peers.Step(60);  // past the call's execution delay
    EXPECT_EQ(Swords(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(host.Contains("peer 8"));

    // The owner's peer sees its hero take it back: gone on every peer.
    peers.On(kThrowerPeer, [&] {
        Sword()->ReturnToThrower();
        return 0;
    });
    EXPECT_EQ(Swords()[kThrowerPeer], 1) << "gone at the end of the frame";
    peers.Step(60);
    EXPECT_EQ(Swords(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
