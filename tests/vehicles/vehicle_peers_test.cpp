// Three peers run one level tank. The host owns it: it drives, fires and dies
// there, and the clients show what the host sends (place, facing, action, the
// health of hull and weapon) and start a burst on the host's one call. The
// peers agree on the world hash after the patrol, after the salvo and after
// the wreck has settled; a client's own hits and forged calls decide nothing.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/tank_poly_ai.hpp"
#include "hash_diff.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/shells/heavy_shell.hpp"
#include "rules/world_hash.hpp"
#include "vehicle_yard.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

struct YardPeers : PeerGroup {
    std::vector<Tank*> tanks;
    void Make(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine& e = Add(static_cast<std::uint8_t>(6 + i), [](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(5757);
                // The cannon tank.
                LevelSelectionController::LoadFromMapData(vehicles_test::VehicleYard(8, 24));
                en.LoadScene(LevelSceneLayout::kName);
            });
            (void)e;
        }
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        for (std::size_t i = 0; i < engines.size(); ++i)
            tanks.push_back(On(i, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<Tank>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
        Step(12);
    }
    std::vector<std::uint64_t> Hashes() {
        return Collect([] { return WorldHash::Of(engine::Engine::Current()); });
    }
    std::vector<std::size_t> Shells() {
        return Collect(
            [] { return engine::Engine::Current().FindObjectsOfType<HeavyShell>().size(); });
    }
};

::testing::AssertionResult AllEqual(const std::vector<std::uint64_t>& v) {
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i] != v[0]) return ::testing::AssertionFailure() << "peer " << i << " differs";
    return ::testing::AssertionSuccess();
}

TEST(VehiclePeers, ThreePeersAgreeThroughATanksPatrolSalvoAndDeath) {
    YardPeers peers;
    peers.Make(3);
    for (Tank* t : peers.tanks) ASSERT_NE(t, nullptr);
    EXPECT_TRUE(peers.On(0, [&] { return peers.tanks[0]->Syncronize(); }))
        << "the host syncs the tank it owns";
    EXPECT_TRUE(peers.On(1, [&] { return !peers.tanks[1]->Decides(); }))
        << "a client does not drive the host's tank";

    // The patrol: the host's brain drives eight cells left and back.
    peers.On(0, [&] {
        TankPolyAI* brain = peers.tanks[0]->tankAi.get();
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Move, GridPoint(14, 2));
        brain->AddAction(EnemyActionType::Wait, 3.0f);
        return 0;
    });
    const float x0 = peers.tanks[0]->x;
    peers.Step(60 * 5);
    const float x1 = peers.tanks[0]->x;
    EXPECT_LT(x1, x0 - 100.0f) << "the host's tank drove";
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(peers.tanks[i]->x, x1, 1.0f) << "peer " << i;
        EXPECT_EQ(peers.tanks[i]->facingDirection, peers.tanks[0]->facingDirection) << i;
    }
    EXPECT_TRUE(AllEqual(peers.Hashes())) << "after the patrol\n" << HashDiff(peers, 1);

    // The salvo: one shell, the host's, on every peer.
    peers.On(0, [&] {
        TankPolyAI* brain = peers.tanks[0]->tankAi.get();
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Fire, 0.5f);
        brain->AddAction(EnemyActionType::Wait, 6.0f);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(peers.Shells(), (std::vector<std::size_t>{1, 1, 1}));
    const auto fired = peers.Collect([&] { return 0; });
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.tanks[i]->weapon->shotsFired, 1) << "peer " << i << " shows the salvo";
    EXPECT_LE(peers.tanks[0]->fireOrdersSent, 2)
        << "one call a burst, not one of the 30 frames held";
    (void)fired;
    peers.Step(60 * 4);
    EXPECT_TRUE(AllEqual(peers.Hashes())) << "after the salvo\n" << HashDiff(peers, 1);

    // A client's own hit on the weapon never ends it there.
    peers.On(1, [&] {
        TankWeapon* w = peers.tanks[1]->weapon.get();
        w->Damage(w->health + 5, DamageType::Explosion, 0, 0, 1, nullptr, w->x, w->y);
        return 0;
    });
    peers.Step(60 * 2);
    EXPECT_EQ(peers.tanks[1]->health, peers.tanks[0]->health);
    EXPECT_FALSE(peers.tanks[1]->isDead) << "only the owner's word ends the tank";
    EXPECT_GT(peers.tanks[1]->weapon->health, 0) << "the host's weapon health is the one shown";

    // The death: the host's weapon dies, the hull 0.6 s later, on every peer.
    peers.On(0, [&] {
        TankWeapon* w = peers.tanks[0]->weapon.get();
        w->Damage(w->health + 5, DamageType::Explosion, 0, 0, 1, nullptr, w->x, w->y);
        return 0;
    });
    peers.Step(60 * 4);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(peers.tanks[i]->isDead) << "peer " << i;
        EXPECT_LE(peers.tanks[i]->weapon->health, 0) << i;
        EXPECT_EQ(peers.tanks[i]->CellShown(), 8) << "the wreck on " << i;
    }
    EXPECT_TRUE(AllEqual(peers.Hashes())) << "after the death\n" << HashDiff(peers, 1);
}

TEST(VehiclePeers, AClientsSpecialOrderIsRefused) {
    YardPeers peers;
    peers.Make(2);
    auto* cannon = dynamic_cast<TankCannon*>(peers.tanks[0]->weapon.get());
    ASSERT_NE(cannon, nullptr);
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*peers.tanks[1], "UseSpecial"), true);
        return 0;
    });
    peers.Step(20);
    EXPECT_FALSE(cannon->special) << "no special from the client on the host";
    // The host's own word starts it on the client.
    peers.On(0, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*peers.tanks[0], "UseSpecial"), true);
        return 0;
    });
    peers.Step(20);
    EXPECT_TRUE(dynamic_cast<TankCannon*>(peers.tanks[1]->weapon.get())->special);
}

}  // namespace
