// Two peers run the same level tank: the host's cannon shell is one shell on
// both peers under one id, and its rocket tank's rockets are three rockets
// homing on the same player everywhere; a client that sends the tank a spawn
// state, a target or a fire order of its own is refused (the host made the
// vehicle and owns it).

#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shells/heavy_shell.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

std::shared_ptr<MapData> Yard(int variation) {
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
    d->variation = variation;
    d->position = GridPoint::New(20, 2);
    record->DoodadList().push_back(d);
    return record;
}

class TankPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Tank*> tanks;
    int variation = 8;  // the cannon tank

    void SetUp() override {
        peers.Add(6);
        peers.Add(7);
        for (std::size_t i = 0; i < 2; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            tanks.push_back(peers.On(i, [&]() -> Tank* {
                LevelSelectionController::LoadFromMapData(Yard(variation));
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

class RocketTankPeers : public TankPeers {
  protected:
    RocketTankPeers() { variation = 0; }
};

// The host's battery makes the rockets and tells each its target: the client
// has the same three rockets under the same ids, each following player 1 from
// the same point.
TEST_F(RocketTankPeers, TheHostsRocketsAreThreeOnBothPeersHomingOnOnePlayer) {
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            tanks[i]->weapon->SetTargetPlayerNum(1, {});
            tanks[i]->weapon->Fire();
            return 0;
        });
    // The volley is three rockets 0.3 s apart; then the last call has arrived.
    peers.Step(70);
    struct Seen {
        NID id;
        int player;
        float targetX, targetY;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen[2];
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            for (RocketSeeking* r : peers.engines[i]->FindObjectsOfType<RocketSeeking>())
                seen[i].push_back({Registry::GetNID(r->gameObject()), r->targettingPlayerNum,
                                   r->targetX, r->targetY});
            std::sort(seen[i].begin(), seen[i].end(), [](const Seen& a, const Seen& b) {
                return a.id.GameObjectID() < b.id.GameObjectID();
            });
            return 0;
        });
    ASSERT_EQ(seen[0].size(), 3u) << "the host's three rockets, none of the client's";
    EXPECT_EQ(seen[1], seen[0]);
    for (const Seen& s : seen[1]) EXPECT_EQ(s.player, 1);
}

}  // namespace
