// The flex and perk calls between peers: a drone is made only by its hero's
// owner and set up only by the peer that made it, for that peer's own hero;
// and a hero's holy-water revival is only its owner's word: a forged call from
// another peer changes nothing.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "core/maths/math.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/drones/drone.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "players/player_inventory.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_input_source.hpp"

namespace {
using namespace units_test;

const PID kHost(std::uint8_t{6});
const PID kClient(std::uint8_t{7});

class FlexPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<VekBase*> clientsHero, hostsHero;

    void SetUp() override {
        for (std::uint8_t id : {6, 7}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                MakeLevel(40, 10);
                Fill(*peers.engines[i], 0, 39, 0, 0);
                drone_templates::Register(*peers.engines[i]);
                return 0;
            });
        clientsHero = peers.CharacterOnEach<VekBase>("hero", 100.0f, kFloor, kClient, 0, true);
        hostsHero = peers.CharacterOnEach<VekBase>("hero", 200.0f, kFloor, kHost, 1, true);
    }
    Drone* DroneOn(std::size_t peer) {
        return peers.On(peer, [] {
            auto drones = engine::Engine::Current().FindObjectsOfType<Drone>();
            return drones.empty() ? nullptr : drones.front();
        });
    }
};

TEST_F(FlexPeers, OnlyTheDronesMakerSetsItUp) {
    peers.On(1, [&] {
        return Drone::SpawnNetworked(drone_templates::kGunDrone, clientsHero[1], 100.0f, 30.0f,
                                     0.0f, 0.0f);
    });
    ASSERT_TRUE(peers.StepUntil([&] { return DroneOn(0) != nullptr; }, 60));
    peers.Step(5);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(peers.On(i, [&] { return DroneOn(i)->Hero(); }), clientsHero[i]) << i;
    // The host tells the client's drone to follow the host's hero.
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*DroneOn(0), "SetupDrone"), true, 0.0f, 0.0f,
                        static_cast<TestMarvadiAnim*>(hostsHero[0]));
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return DroneOn(i)->Hero(); }), clientsHero[i]) << i;
        EXPECT_EQ(peers.On(i, [&] { return DroneOn(i)->playerNum(); }), 0) << i;
    }
}

// The client asks the map controller for a drone for the host's hero: nothing
// is made. It then makes a drone of its own and tells every peer that it
// follows the host's hero: the drone is its, the hero is not, and no peer sets
// it up.
TEST_F(FlexPeers, NoPeerMakesOrSetsUpADroneForAnotherPeersHero) {
    peers.On(1, [&] {
        engine::GameObject& prefab = engine::Engine::Current().Template(drone_templates::kGunDrone);
        return MapController::SpawnDrone_Networked(prefab, hostsHero[1], 200.0f, 30.0f, 0.0f, 0.0f);
    });
    peers.Step(10);
    EXPECT_EQ(DroneOn(0), nullptr) << "none made on the host";
    EXPECT_EQ(DroneOn(1), nullptr) << "nor on the client";

    peers.On(1, [&] {
        engine::GameObject& prefab = engine::Engine::Current().Template(drone_templates::kGunDrone);
        engine::GameObject* go =
            Networking::Instantiate(prefab, {200.0f, 30.0f, 0.0f}, engine::Quaternion::identity());
        Networking::RPC(PID::TargetAll(), RpcSignature(*go->GetComponent<Drone>(), "SetupDrone"),
                        false, 0.0f, 0.0f, static_cast<TestMarvadiAnim*>(hostsHero[1]));
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return DroneOn(0) != nullptr; }, 60));
    // Long enough for the set-up to have run on both peers.
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return DroneOn(i)->Hero(); }), nullptr) << i;
        EXPECT_FALSE(peers.On(i, [&] { return DroneOn(i)->isZombie; })) << i;
    }
}

TEST_F(FlexPeers, OnlyTheOwnerRevivesItsHeroWithHolyWater) {
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            clientsHero[i]->health = 0;
            clientsHero[i]->SetActionState(ActionState::Dead);
            return 0;
        });
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*clientsHero[0], "HolyWaterReviveRPC"),
                        false);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(peers.On(1, [&] { return clientsHero[1]->health; }), 0);
    // The owner's own revival reaches the host's copy.
    peers.On(1, [&] {
        clientsHero[1]->HolyWaterRevive();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] { return peers.On(0, [&] { return clientsHero[0]->health; }) > 0; }, 60));
    EXPECT_EQ(peers.On(0, [&] { return clientsHero[0]->actionState(); }), ActionState::Jumping);
    EXPECT_EQ(peers.On(1, [&] { return clientsHero[1]->health; }), 1);
}

// The client's hero dies, which turns its sync off on both peers, and comes
// back with holy water: the host's copy follows the owner's states again.
TEST_F(FlexPeers, AHeroBackWithHolyWaterIsSyncedOnEveryPeerAgain) {
    peers.On(1, [&] {
        clientsHero[1]->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return peers.On(0, [&] { return clientsHero[0]->actionState(); }) == ActionState::Dead;
        },
        60));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(peers.On(i, [&] { return clientsHero[i]->Syncronize(); })) << "dead on " << i;
    peers.On(1, [&] {
        clientsHero[1]->HolyWaterRevive();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] { return peers.On(0, [&] { return clientsHero[0]->health; }) > 0; }, 60));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(peers.On(i, [&] { return clientsHero[i]->Syncronize(); })) << "back on " << i;
}

// Every peer runs the flex event of the client's hero; only its owner fires the
// golden light, over the network: each peer ends with the owner's 8 to 12 shots,
// not one fan of its own as well.
TEST_F(FlexPeers, TheGoldenLightIsTheOwnersFanOnEveryPeer) {
    auto shots = [&](std::size_t i) {
        return peers.On(i, [] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<Projectile>().size());
        });
    };
    // The hero's own stream, the same on both peers before and after the flex:
    // the count of shots is drawn on every peer, not only where they are fired.
    auto draw = [&](std::size_t i) {
        return peers.On(i, [&] { return clientsHero[i]->OwnRandomRange(0, 1 << 30); });
    };
    ASSERT_EQ(draw(0), draw(1));
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            Math::SetupLookupTables();  // as the app does at start
            PlayerInventory::flexPowers()[0] = PickupType::FlexGoldenLight;
            clientsHero[i]->TriggerFlexEvent();
            return 0;
        });
    EXPECT_EQ(shots(0), 0);
    EXPECT_EQ(draw(0), draw(1));
    const int fired = shots(1);
    ASSERT_GE(fired, 8);
    ASSERT_LE(fired, 12);
    ASSERT_TRUE(peers.StepUntil([&] { return shots(0) == fired; }, 30));
    peers.Step(2);
    EXPECT_EQ(shots(0), fired);
    EXPECT_LE(shots(1), fired);
}

// The flex button's gesture travels to the other peers (it has a wire form).
TEST_F(FlexPeers, AFlexReachesEveryPeer) {
    auto input = std::make_shared<ScriptedUnitInput>();
    UnitButtons flex;
    flex.buttonGesture = true;
    input->Set(flex);
    peers.On(1, [&] {
        clientsHero[1]->player = input;
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return peers.On(0, [&] { return clientsHero[0]->currentGesture; }) ==
                   GestureElement::Gestures::Flex;
        },
        60));
    EXPECT_EQ(peers.On(1, [&] { return clientsHero[1]->currentGesture; }),
              GestureElement::Gestures::Flex);
}

}  // namespace
