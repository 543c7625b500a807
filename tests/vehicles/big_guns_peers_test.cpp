// Two peers run a yard with a buried drill carrier and a giant tank: the
// carrier's eight soldiers are the host's, one each under one id on both
// peers; a client that orders the giant tank to fire, to throw its grenades or
// to aim at a player of its choosing is refused (the host owns it).

#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/drill_carrier.hpp"
#include "vehicles/massive_gun.hpp"

namespace {

std::shared_ptr<MapData> Yard() {
    std::vector<std::string> rows(8, std::string(70, '.'));
    rows[7][2] = 'X';
    for (int i = 0; i < 4; ++i) rows.push_back(std::string(70, '#'));
    auto record = level_test::Draw(rows);
    auto carrier = std::make_shared<DoodadInfo>();
    carrier->type = DoodadType::Vehicle;
    carrier->variation = 4;
    carrier->position = GridPoint::New(16, 5);
    record->DoodadList().push_back(carrier);
    auto tank = std::make_shared<DoodadInfo>();
    tank->type = DoodadType::Miniboss;
    tank->variation = 0;
    tank->position = GridPoint::New(50, 5);
    record->DoodadList().push_back(tank);
    return record;
}

class BigGunsPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<DrillCarrier*> carriers;
    std::vector<TankBig*> tanks;

    void SetUp() override {
        peers.Add(6);
        peers.Add(7);
        for (std::size_t i = 0; i < 2; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            peers.On(i, [&] {
                LevelSelectionController::LoadFromMapData(Yard());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto c = peers.engines[i]->FindObjectsOfType<DrillCarrier>();
                auto t = peers.engines[i]->FindObjectsOfType<TankBig>();
                carriers.push_back(c.size() == 1 ? c.front() : nullptr);
                tanks.push_back(t.size() == 1 ? t.front() : nullptr);
                return 0;
            });
            ASSERT_NE(carriers.back(), nullptr);
            ASSERT_NE(tanks.back(), nullptr);
        }
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    // The network ids of the soldiers on peer i, in order.
    std::vector<std::uint64_t> Soldiers(std::size_t i) {
        return peers.On(i, [&] {
            std::vector<std::uint64_t> ids;
            for (Mook* m : peers.engines[i]->FindObjectsOfType<Mook>())
                ids.push_back(Registry::KeyOf(Registry::GetNID(m->gameObject())));
            std::sort(ids.begin(), ids.end());
            return ids;
        });
    }
};

TEST_F(BigGunsPeers, TheCarriersEightSoldiersAreTheHostsOnBothPeers) {
    const std::size_t before0 = Soldiers(0).size(), before1 = Soldiers(1).size();
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            if (!carriers[i]->activated) carriers[i]->Activate();
            return 0;
        });
    // Up from the level's foot, open, eight throws 0.5 s apart, and the last
    // soldier's way to the client.
    peers.StepUntil([&] { return carriers[0]->mookSpawnCount >= 8; }, 60 * 12);
    peers.Step(30);
    const auto host = Soldiers(0), client = Soldiers(1);
    EXPECT_EQ(host.size() - before0, 8u);
    EXPECT_EQ(client.size() - before1, 8u) << "the host's soldiers, none of the client's own";
    EXPECT_EQ(host, client) << "the same soldiers under the same ids";
    EXPECT_EQ(carriers[1]->mookSpawnCount, 8) << "the count ran on the client too";
}

TEST_F(BigGunsPeers, AClientsFireGrenadeAndTargetOrdersToTheGiantTankAreRefused) {
    auto* gun = dynamic_cast<TankMassiveGun*>(tanks[0]->weapon.get());
    ASSERT_NE(gun, nullptr);
    auto send = [&](std::size_t from, const char* call, auto... args) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*tanks[from], call), true, args...);
            return 0;
        });
    };
    send(1, "FireWeapon");
    send(1, "UseSpecial");
    send(1, "SetTargetPlayerNum", 2, engine::Vector3{300.0f, 40.0f, 0.0f});
    // Long enough for the calls to reach the host and run there.
    peers.Step(20);
    EXPECT_FALSE(gun->fire) << "no fire order from the client";
    EXPECT_EQ(gun->shellsFired, 0);
    EXPECT_FALSE(gun->special) << "no grenades from the client";
    EXPECT_EQ(gun->targetPlayerNum, -1) << "no target from the client";

    // The host's own word is taken on the client.
    send(0, "SetTargetPlayerNum", 0, engine::Vector3{300.0f, 40.0f, 0.0f});
    peers.Step(20);
    auto* clientGun = dynamic_cast<TankMassiveGun*>(tanks[1]->weapon.get());
    EXPECT_EQ(clientGun->targetPlayerNum, 0);
    EXPECT_FLOAT_EQ(clientGun->targetPosition.x, 300.0f);
}

}  // namespace
