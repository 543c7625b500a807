// Two peers run the same fixed gun: the host's word that its gunner left
// hides him on both peers, and only one soldier leaps out however many peers
// there are; a client that tells the gun its gunner left, or orders it to
// fire, is refused (the host owns the level's guns); the host's order a
// frame fires the client's gun shot for shot.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "units/character_controller.hpp"
#include "vehicles/mook_gunplacement.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

std::shared_ptr<MapData> Yard() {
    auto record = level_test::Draw({
        "..............................",
        "..............................",
        "..............................",
        "..X...........................",
        "##############################",
        "##############################",
    });
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = 13;  // the fixed gun
    d->position = GridPoint::New(20, 2);
    record->DoodadList().push_back(d);
    return record;
}

class GunPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MookGunplacement*> guns;

    void SetUp() override {
        peers.Add(6);
        peers.Add(7);
        for (std::size_t i = 0; i < 2; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            guns.push_back(peers.On(i, [&]() -> MookGunplacement* {
                LevelSelectionController::LoadFromMapData(Yard());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<MookGunplacement>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(guns.back(), nullptr);
        }
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    void Send(std::size_t from, const char* call) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*guns[from], call), true);
            return 0;
        });
    }
    // The enemy soldiers on a peer, fallen ones too.
    int Soldiers(std::size_t i) {
        return peers.On(i, [&] {
            int n = 0;
            for (TestMarvadiAnim* u : peers.engines[i]->FindObjectsOfType<TestMarvadiAnim>())
                n += u->playerNum() < 0;
            return n;
        });
    }
};

TEST_F(GunPeers, AClientsGunnerLeavesAndFireOrderAreRefused) {
    const int soldiers = Soldiers(0);
    Send(1, "GunnerLeaves");
    Send(1, "FireWeapon");
    // Long enough for the calls to reach the host and run there.
    peers.Step(20);
    EXPECT_FALSE(guns[0]->mookKilled) << "the client does not say who mans the host's gun";
    EXPECT_TRUE(guns[0]->driverSprite->activeSelf());
    EXPECT_FALSE(guns[0]->weapon->fire) << "no fire order from the client";
    EXPECT_EQ(Soldiers(0), soldiers);
}

TEST_F(GunPeers, TheHostsGunnerLeavesOnBothPeersAsOneSoldier) {
    const int before0 = Soldiers(0), before1 = Soldiers(1);
    peers.On(0, [&] {
        guns[0]->Damage(3, DamageType::Knifed, 50.0f, 0.0f, 1, nullptr, guns[0]->x, guns[0]->y);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(guns[i]->mookKilled);
        EXPECT_FALSE(guns[i]->driverSprite->activeSelf());
        EXPECT_FALSE(guns[i]->CanFire());
    }
    EXPECT_EQ(Soldiers(0) - before0, 1);
    EXPECT_EQ(Soldiers(1) - before1, 1) << "the host's soldier, and none of the client's";
    EXPECT_EQ(guns[1]->gunnersReleased, 0);
    // Destroyed after that on the host, it releases no second gunner anywhere.
    peers.On(0, [&] {
        guns[0]->Damage(100, DamageType::Explosion, 50.0f, 0.0f, 1, nullptr, guns[0]->x,
                        guns[0]->y);
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(Soldiers(0) - before0, 1);
    EXPECT_EQ(Soldiers(1) - before1, 1);
    EXPECT_EQ(guns[0]->gunnersReleased, 1);
    EXPECT_TRUE(guns[1]->isDead) << "the host's word ends it on the client";
}

TEST_F(GunPeers, TheHostsFireOrderFiresTheClientsGun) {
    peers.On(0, [&] {
        auto* brain = guns[0]->enemyAI.get();
        PolymorphicAI::thinkingEnabled = false;
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Fire, 3.0f);
        return 0;
    });
    peers.Step(150);
    PolymorphicAI::thinkingEnabled = true;
    EXPECT_GE(guns[0]->fireOrdersSent, 1);
    EXPECT_LE(guns[0]->fireOrdersSent, 2) << "one order a burst, not one of the 150 frames held";
    EXPECT_GT(guns[1]->weapon->shotsFired, 0);
    EXPECT_EQ(guns[1]->weapon->shotsFired, guns[0]->weapon->shotsFired);
}

}  // namespace
