// Two peers run the same level tank: the host's cannon shell is one shell on
// both peers under one id; a client that sends the tank a spawn state, a target
// or a fire order of its own is refused (the host made the vehicle and owns it).

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/shells/heavy_shell.hpp"
#include "vehicles/tank.hpp"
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
    d->variation = 8;  // the cannon tank
    d->position = GridPoint::New(20, 2);
    record->DoodadList().push_back(d);
    return record;
}

class TankPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Tank*> tanks;

    void SetUp() override {
        peers.Add(6);
        peers.Add(7);
        for (std::size_t i = 0; i < 2; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            tanks.push_back(peers.On(i, [&]() -> Tank* {
                LevelSelectionController::LoadFromMapData(Yard());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<Tank>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(tanks.back(), nullptr);
        }
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    template <class... A>
    void Send(std::size_t from, const char* call, A... args) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*tanks[from], call), true, args...);
            return 0;
        });
    }
};

TEST_F(TankPeers, TheHostsShellIsOneShellOnBothPeers) {
    const NID a = peers.On(0, [&] { return Registry::GetNID(tanks[0]->gameObject()); });
    const NID b = peers.On(1, [&] { return Registry::GetNID(tanks[1]->gameObject()); });
    ASSERT_EQ(a, b) << "one tank under one id";
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            tanks[i]->weapon->Fire();
            return 0;
        });
    peers.Step(6);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t shells =
            peers.On(i, [&] { return peers.engines[i]->FindObjectsOfType<HeavyShell>().size(); });
        EXPECT_EQ(shells, 1u) << "peer " << i << ": the host's shell, and none of the client's";
        EXPECT_EQ(tanks[i]->weapon->shotsFired, 1) << i;
    }
}

TEST_F(TankPeers, AClientsSpawnStateTargetAndFireOrderAreRefused) {
    auto* cannon = dynamic_cast<TankCannon*>(tanks[0]->weapon.get());
    ASSERT_NE(cannon, nullptr);
    const float x0 = tanks[0]->x;
    Send(1, "SetSpawnState", 300.0f, 500.0f, true);
    Send(1, "SetTargetPlayerNum", 1, engine::Vector3{0, 0, 0});
    Send(1, "FireWeapon");
    // Long enough for the calls to reach the host and run there.
    peers.Step(20);
    EXPECT_EQ(tanks[0]->xI, 0.0f) << "no speed from the client";
    EXPECT_EQ(tanks[0]->x, x0);
    EXPECT_EQ(cannon->targetPlayerNum, -1) << "no target from the client";
    EXPECT_EQ(cannon->shotsFired, 0) << "no fire order from the client";
    EXPECT_EQ(peers.On(0, [&] { return peers.engines[0]->FindObjectsOfType<HeavyShell>().size(); }),
              0u);

    // The host's own word is taken on the client.
    Send(0, "SetTargetPlayerNum", 0, engine::Vector3{0, 0, 0});
    peers.Step(20);
    auto* clientCannon = dynamic_cast<TankCannon*>(tanks[1]->weapon.get());
    EXPECT_EQ(clientCannon->targetPlayerNum, 0);
}

}  // namespace
