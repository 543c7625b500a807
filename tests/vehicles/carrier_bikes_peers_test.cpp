// The armoured personnel carrier over three peers: the host makes its three
// bikes once, under the same ids everywhere, each set up alike on every peer by
// the spawn's word, and every peer parks them in the carrier; with fire held the bikes leave one by
// one, 0.8 s apart, and ride off, then its five soldiers leave, the host's on every peer; destroyed
// with its bikes still inside it lets two go and three soldiers jump out. A joiner's forged word on
// the bikes is refused, and a peer that joins after the bikes were parked parks them too.

#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "enemies/mook_suicide.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "vehicles/mook_motor_bike.hpp"
#include "vehicles/mook_truck.hpp"

namespace {

std::shared_ptr<MapData> Road() {
    std::vector<std::string> rows(8, std::string(70, '.'));
    rows[7][2] = 'X';
    for (int i = 0; i < 3; ++i) rows.push_back(std::string(70, '#'));
    auto record = level_test::Draw(rows);
    auto apc = std::make_shared<DoodadInfo>();
    apc->type = DoodadType::Vehicle;
    apc->variation = 15;
    apc->position = GridPoint::New(50, 3);
    record->DoodadList().push_back(apc);
    return record;
}

std::uint64_t Key(engine::Component& c) {
    return Registry::KeyOf(Registry::GetNID(c.gameObject()));
}

struct CarrierPeers : PeerGroup {
    std::vector<MookAPC*> carriers;
    void AddPeer() {
        Add(static_cast<std::uint8_t>(6 + engines.size()), [](engine::Engine& en) {
            level_test::SetUpLevelEngine(en);
            Networking::SetSeed(5703);
            LevelSelectionController::LoadFromMapData(Road());
            en.LoadScene(LevelSceneLayout::kName);
        });
    }
    MookAPC* Carrier(std::size_t i) {
        return On(i, [] {
            auto all = engine::Engine::Current().FindObjectsOfType<MookAPC>();
            return all.size() == 1 ? all.front() : nullptr;
        });
    }
    void Make(int count = 3) {
        for (int i = 0; i < count; ++i) AddPeer();
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        for (std::size_t i = 0; i < engines.size(); ++i) carriers.push_back(Carrier(i));
    }
    // A peer that joins later.
    void Join() {
        AddPeer();
        Handshake(engines.size() - 1);
        carriers.push_back(Carrier(engines.size() - 1));
    }
    // The network ids of the bikes on peer i, sorted.
    std::vector<std::uint64_t> Bikes(std::size_t i) {
        return On(i, [] {
            std::vector<std::uint64_t> ids;
            for (auto* b : engine::Engine::Current().FindObjectsOfType<MookMotorBike>())
                ids.push_back(Key(*b));
            std::sort(ids.begin(), ids.end());
            return ids;
        });
    }
    std::vector<std::uint64_t> Soldiers(std::size_t i) {
        return On(i, [] {
            std::vector<std::uint64_t> ids;
            for (auto* m : engine::Engine::Current().FindObjectsOfType<MookSuicide>())
                ids.push_back(Key(*m));
            std::sort(ids.begin(), ids.end());
            return ids;
        });
    }
    // The host holds fire for `frames` frames.
    void HoldFire(int frames) {
        for (int f = 0; f < frames; ++f) {
            On(0, [&] {
                carriers[0]->FireWeapon();
                return 0;
            });
            Step(1);
        }
    }
    bool Parked(std::size_t i, std::uint64_t bike) {
        return On(i, [&] {
            for (const auto& b : carriers[i]->motorBikes)
                if (b && Key(*b) == bike) return true;
            return false;
        });
    }
};

TEST(CarrierBikesPeers,
     TheHostMakesThreeBikesOnceParksThemEverywhereAndLetsThemGoBeforeItsSoldiers) {
    CarrierPeers peers;
    peers.Make();
    for (auto* c : peers.carriers) ASSERT_NE(c, nullptr);
    peers.Step(12);
    const auto bikes = peers.Bikes(0);
    ASSERT_EQ(bikes.size(), 3u) << "one bike for each of its three places";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.Bikes(i), bikes) << "the host's bikes, none of peer " << i << "'s own";
        ASSERT_EQ(peers.carriers[i]->motorBikes.size(), 3u) << "parked on peer " << i;
        for (const auto& b : peers.carriers[i]->motorBikes) {
            EXPECT_EQ(b->transform().parent(), &peers.carriers[i]->transform());
            EXPECT_FALSE(b->enabled()) << "a parked bike is switched off";
            EXPECT_EQ(b->xI, -60.0f) << "set up alike on every peer by the host's spawn";
        }
    }
    const std::uint64_t first =
        peers.On(0, [&] { return Key(*peers.carriers[0]->motorBikes.front()); });

    // The first bike leaves 0.6 s into the fire order, the next two 0.8 s apart.
    peers.HoldFire(30);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(peers.carriers[i]->bikesReleased, 0);
    peers.HoldFire(10);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.carriers[i]->bikesReleased, 1) << "peer " << i;
        EXPECT_FALSE(peers.Parked(i, first)) << "the first made leaves first, peer " << i;
    }
    peers.HoldFire(40);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(peers.carriers[i]->bikesReleased, 1);
    peers.HoldFire(15);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(peers.carriers[i]->bikesReleased, 2);
    EXPECT_TRUE(peers.Soldiers(0).empty()) << "no soldier while bikes are parked";
    peers.HoldFire(48);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.carriers[i]->bikesReleased, 3) << "peer " << i;
        EXPECT_TRUE(peers.carriers[i]->motorBikes.empty()) << "peer " << i;
        EXPECT_EQ(peers.carriers[i]->mookSpawnCount, 0) << "bikes are not counted as soldiers";
    }
    // Given back to the map: each is a vehicle of its own again.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            for (auto* b : engine::Engine::Current().FindObjectsOfType<MookMotorBike>())
                EXPECT_NE(b->transform().parent(), &peers.carriers[i]->transform());
            return 0;
        });

    // Then the five soldiers, 0.5 s apart, the host's on every peer.
    peers.HoldFire(60 * 3);
    peers.Step(20);
    const auto soldiers = peers.Soldiers(0);
    EXPECT_EQ(soldiers.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.Soldiers(i), soldiers) << "peer " << i;
        EXPECT_EQ(peers.Bikes(i), bikes) << "still the three bikes, peer " << i;
    }
}

TEST(CarrierBikesPeers, DestroyedWithThreeBikesInsideItLetsTwoGoAndThreeSoldiersJumpOut) {
    CarrierPeers peers;
    peers.Make();
    for (auto* c : peers.carriers) ASSERT_NE(c, nullptr);
    peers.Step(12);
    ASSERT_EQ(peers.carriers[0]->motorBikes.size(), 3u);
    peers.On(0, [&] {
        MookAPC& c = *peers.carriers[0];
        c.Damage(c.health + 10, DamageType::Explosion, 0, 0, 0, nullptr, c.x, c.y);
        return 0;
    });
    peers.Step(30);
    const auto soldiers = peers.Soldiers(0);
    EXPECT_EQ(soldiers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(peers.carriers[i]->isDead) << "peer " << i;
        EXPECT_EQ(peers.carriers[i]->bikesReleased, 2) << "peer " << i;
        EXPECT_EQ(peers.carriers[i]->motorBikes.size(), 1u) << "the third stays in, peer " << i;
        EXPECT_EQ(peers.Soldiers(i), soldiers) << "peer " << i;
        EXPECT_EQ(peers.Bikes(i).size(), 3u) << "peer " << i;
    }
}

TEST(CarrierBikesPeers, APeerThatJoinsAfterTheBikesWereParkedParksThemTooAndSeesThemGo) {
    CarrierPeers peers;
    peers.Make(2);
    for (auto* c : peers.carriers) ASSERT_NE(c, nullptr);
    peers.Step(12);
    // One bike has left before the third peer comes.
    peers.On(0, [&] {
        peers.carriers[0]->ReleaseMotorBike();
        return 0;
    });
    peers.Step(4);
    ASSERT_EQ(peers.carriers[0]->motorBikes.size(), 2u);
    const auto bikes = peers.Bikes(0);
    std::vector<std::uint64_t> parked = peers.On(0, [&] {
        std::vector<std::uint64_t> ids;
        for (const auto& b : peers.carriers[0]->motorBikes) ids.push_back(Key(*b));
        std::sort(ids.begin(), ids.end());
        return ids;
    });

    peers.Join();
    ASSERT_NE(peers.carriers[2], nullptr);
    // Long enough for the host's join sync to arrive and be applied.
    peers.Step(20);
    EXPECT_EQ(peers.Bikes(2), bikes) << "the host's three bikes";
    MookAPC& late = *peers.carriers[2];
    ASSERT_EQ(late.motorBikes.size(), 2u) << "the two still parked, not the one let go";
    std::vector<std::uint64_t> lateParked;
    for (const auto& b : late.motorBikes) {
        lateParked.push_back(peers.On(2, [&] { return Key(*b); }));
        EXPECT_EQ(b->transform().parent(), &late.transform());
        EXPECT_FALSE(b->enabled()) << "a parked bike is switched off";
    }
    std::sort(lateParked.begin(), lateParked.end());
    EXPECT_EQ(lateParked, parked);

    // The host's next word lets one go on the late peer as well.
    peers.On(0, [&] {
        peers.carriers[0]->ReleaseMotorBike();
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(late.motorBikes.size(), 1u);
    EXPECT_EQ(late.bikesReleased, 1);
}

TEST(CarrierBikesPeers, AJoinersForgedWordOnTheBikesIsRefused) {
    CarrierPeers peers;
    peers.Make();
    for (auto* c : peers.carriers) ASSERT_NE(c, nullptr);
    peers.Step(12);
    ASSERT_EQ(peers.carriers[1]->motorBikes.size(), 3u);
    MookMotorBike* forged = peers.carriers[1]->motorBikes.front().get();
    // Peer 1 lets a bike go, and parks it again in another place.
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*peers.carriers[1], "ReleaseMotorBike"),
                        true, static_cast<Unit*>(forged));
        Networking::RPC(PID::TargetAll(), RpcSignature(*peers.carriers[1], "ParkMotorBike"), true,
                        static_cast<Unit*>(forged), 2);
        return 0;
    });
    // Long enough for the calls to reach the others and run there.
    peers.Step(20);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(peers.carriers[i]->bikesReleased, 0) << "peer " << i;
        EXPECT_EQ(peers.carriers[i]->motorBikes.size(), 3u) << "peer " << i;
    }
    // The host's own word on the same bike is taken everywhere; its second
    // park of that bike is refused (a bike is parked once).
    peers.On(0, [&] {
        MookMotorBike* first = peers.carriers[0]->motorBikes.front().get();
        peers.carriers[0]->ReleaseMotorBike();
        Networking::RPC(PID::TargetAll(), RpcSignature(*peers.carriers[0], "ParkMotorBike"), true,
                        static_cast<Unit*>(first), 0);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.carriers[i]->bikesReleased, 1) << "peer " << i;
        EXPECT_EQ(peers.carriers[i]->motorBikes.size(), 2u) << "peer " << i;
    }
}

}  // namespace
