// The motorbike over three peers: the host's bike rides in, throws its
// passenger on the host's fire command and is wrecked at a bank alike on
// every peer, its riders made once by the host; a client's fire command
// releases nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "enemies/mook_suicide.hpp"
#include "hash_diff.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "units/character_controller.hpp"
#include "vehicles/mook_motor_bike.hpp"

namespace {

using level_test::Draw;

// The bank is the single block at column 8, in the row just over the ground where the bike starts
// at column 30. That gives a ride of about 22 cells of 16, some 350 units. A new record is built
// on each call, so peers share no map object.
std::shared_ptr<MapData> Ride() {
    auto record = Draw({
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........#...............................",
        "########################################",
        "########################################",
    });
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = 9;  // a bike with a suicide passenger
    d->position = GridPoint::New(30, 2);
    record->DoodadList().push_back(d);
    return record;
}

struct RidePeers : PeerGroup {
    std::vector<MookMotorBike*> bikes;
    // All peers are added before the first handshake, and bikes are looked up only after the last
    // one. A peer that holds no bike, or more than one, gets a null entry, which keeps the index
    // in bikes equal to the peer's index.
    void Make(int count) {
        for (int i = 0; i < count; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                // Every peer loads with the same seed and the same map, so they start from the
                // same world.
                Networking::SetSeed(2257);
                LevelSelectionController::LoadFromMapData(Ride());
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        for (std::size_t i = 0; i < engines.size(); ++i)
            bikes.push_back(On(i, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<MookMotorBike>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
    }
    // The network ids of the living or dead soldiers of the enemy, sorted.
    std::vector<std::vector<NID>> RiderIds() {
        return Collect([] {
            std::vector<NID> ids;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0) ids.push_back(Registry::GetNID(u->gameObject()));
            // The order in which objects are found need not match between peers, so the ids are
            // sorted before the lists are compared. A rider made twice would show as a longer
            // list.
            std::sort(ids.begin(), ids.end(), [](const NID& a, const NID& b) {
                return a.GameObjectID() < b.GameObjectID();
            });
            return ids;
        });
    }
};

TEST(MotorBikePeers, TheHostsBikeRidesFiresAndIsWreckedAlikeOnThreePeers) {
    RidePeers peers;
    peers.Make(3);
    for (auto* b : peers.bikes) ASSERT_NE(b, nullptr);
    const float x0 = peers.bikes[0]->x;
    peers.Step(60);
    // At a speed of 120 a second's ride could cover 120; asking for 40 leaves room for a slow
    // start.
    EXPECT_LT(peers.bikes[0]->x, x0 - 40.0f) << "the host's brain rides it left";
    // The host's fire command (as its brain gives it with a hero ahead).
    peers.On(0, [&] {
        // The flag is set inside the host's engine, and the ten steps after it let the order go
        // out and be played by the others. One order sent shows that the flag did not repeat it.
        peers.bikes[0]->fire = true;
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(peers.bikes[0]->fireOrdersSent, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(peers.bikes[i]->mookSpawned) << "peer " << i;
        EXPECT_FALSE(peers.bikes[i]->suicideSprite->activeSelf()) << "peer " << i;
        // Within a state's ride of the host's (twelve a second at 120).
        EXPECT_NEAR(peers.bikes[i]->x, peers.bikes[0]->x, 12.0f) << "peer " << i;
    }
    // About 350 units at 120 a second take some three seconds, so the limit of eight is roomy.
    ASSERT_TRUE(peers.StepUntil([&] { return peers.bikes[0]->isDead; }, 60 * 8))
        << "it rides into the bank";
    // The wait is for the clients, as the loop above watched the host's bike alone.
    peers.Step(60 * 3);
    const auto ids = peers.RiderIds();
    EXPECT_EQ(ids[0].size(), 2u) << "the passenger and the driver, made once by the host";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ids[i], ids[0]) << "peer " << i;
        EXPECT_TRUE(peers.bikes[i]->isDead) << "peer " << i;
        EXPECT_EQ(peers.bikes[i]->CellShown(), 2) << "peer " << i;
        EXPECT_FALSE(peers.bikes[i]->driverSprite->activeSelf()) << "peer " << i;
    }
    EXPECT_TRUE(SameWorldButSoldierSteps(peers));
}

// Peer 1 sends the call itself, past its bike's own firing code, in thirty frames running, so the
// result does not hang on one moment.
TEST(MotorBikePeers, AClientsFireCommandReleasesNoPassenger) {
    RidePeers peers;
    peers.Make(3);
    for (int i = 0; i < 30; ++i) {
        peers.On(1, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*peers.bikes[1], "FireWeapon"), true);
            return 0;
        });
        peers.Step(1);
    }
    peers.Step(10);
    // The sender is left out: the check is on the host and the other client.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_FALSE(peers.bikes[i]->mookSpawned) << "peer " << i;
        EXPECT_TRUE(peers.bikes[i]->suicideSprite->activeSelf()) << "peer " << i;
    }
    // The flag and the sprite could stay as they were while a soldier was still made, so the
    // host's soldiers are counted too.
    EXPECT_EQ(
        peers.On(0,
                 [] { return engine::Engine::Current().FindObjectsOfType<MookSuicide>().size(); }),
        0u);
}

}  // namespace
