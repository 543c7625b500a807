// Satchel charges and sticky grenades seen by three peers in one level: the
// owner's satchel rides on the soldier it is fired into on every peer and blows
// up in the same place; a rolling bomb made on every peer, its end told by its
// owner, sets off one grid blast on each; and whom a charge rides on is its
// owner's word alone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../units/character_fixture.hpp"
#include "../units/recording_world.hpp"
#include "engine/console/console.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/bomberman_style_explosion.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/rolling_bomb.hpp"
#include "projectiles/grenades/satchel_pack.hpp"
#include "projectiles/grenades/sticky_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;

const PID kThrower(std::uint8_t{7});
constexpr std::size_t kThrowerPeer = 1, kLiarPeer = 2;

class SatchelPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<TestMarvadiAnim>> soldiers;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < 3; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            peers.On(i, [&] {
                UnitWorld::Install(std::make_shared<RecordingWorld>());
                Networking::SetSeed(5);
                LevelSelectionController::LoadFromMapData(level_test::Draw({
                    "..............................",
                    "..............................",
                    "..............................",
                    "..............M.........#.....",
                    "##############################",
                }));
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                soldiers.emplace_back(dynamic_cast<TestMarvadiAnim*>(Map::State().units[0].get()));
                return 0;
            });
        }
        heroes = peers.OnEach<Wystrel>("hero");
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                heroes[i]->SetOwner(kThrower);
                heroes[i]->SetUpHero(0, HeroType::Wystrel, false);
                heroes[i]->SetXY(40.0f, kFloor);
                heroes[i]->SetPosition();
                return 0;
            });
        peers.Step(30);
        for (auto& s : soldiers) ASSERT_TRUE(s);
    }
    // The thrower's peer fires a charge over the network; each peer's copy.
    template <class T>
    std::vector<engine::Ref<T>> FireFromThrower(const char* kind, float x, float y, float xI,
                                                float yI, bool synced) {
        peers.On(kThrowerPeer, [&] {
            ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(kind), heroes[kThrowerPeer], x, y, xI, yI,
                synced, 0, false, false, 0.0f);
            return 0;
        });
        peers.StepUntilOnEvery(
            30, [] { return engine::Engine::Current().FindObjectsOfType<T>().size() == 1; });
        return peers.Collect([] {
            auto all = engine::Engine::Current().FindObjectsOfType<T>();
            return engine::Ref<T>(all.size() == 1 ? all[0] : nullptr);
        });
    }
};

// Fired into the soldier, the satchel rides on him on every peer (the owner's
// word), and he dies on every peer when it goes off.
TEST_F(SatchelPeers, ASatchelRidesOnTheSameSoldierOnEveryPeer) {
    const float sx = peers.On(kThrowerPeer, [&] { return soldiers[kThrowerPeer]->x; });
    auto packs = FireFromThrower<SachelPack>(projectile_templates::kSatchelPack, sx, 16.0f, 40.0f,
                                             0.0f, false);
    for (auto& p : packs) ASSERT_TRUE(p);
    peers.Step(5);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(packs[i]->stuckToUnit.get(), soldiers[i].get()) << "peer " << i;
            return 0;
        });
    ASSERT_TRUE(peers.StepUntil([&] { return !packs[0] && !packs[1] && !packs[2]; }, 300));
    // Its blast's hits on him wait up to half a second on every peer.
    peers.Step(40);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(!soldiers[i] || soldiers[i]->health < 1) << "peer " << i;
}

// Fired against the wall (its face 5 to the right), it sticks 2 off the face at
// the same point on every peer, and blows up there on every peer.
TEST_F(SatchelPeers, ASatchelSticksAndBlowsUpAtOnePointOnEveryPeer) {
    auto packs = FireFromThrower<SachelPack>(projectile_templates::kSatchelPack, 371.0f, 16.0f,
                                             100.0f, 0.0f, false);
    for (auto& p : packs) ASSERT_TRUE(p);
    std::vector<engine::Vector3> last(3);
    for (int f = 0; f < 300 && (packs[0] || packs[1] || packs[2]); ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (packs[i]) {
                EXPECT_TRUE(packs[i]->stuckRight) << "peer " << i;
                last[i] = peers.On(i, [&] { return engine::Vector3{packs[i]->x, packs[i]->y, 0}; });
            }
        peers.Step(1);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(packs[i]) << "it went off";
        EXPECT_FLOAT_EQ(last[i].x, 374.0f);
        EXPECT_FLOAT_EQ(last[i].y, 16.0f);
    }
}

// A sticky grenade thrown at the wall over the network flies the same arc on
// every peer, holds at the same point and blows up there.
TEST_F(SatchelPeers, AStickyGrenadeHoldsAndBlowsUpAtOnePointOnEveryPeer) {
    peers.On(kThrowerPeer, [&] {
        ProjectileController::SpawnGrenadeOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kStickyGrenade),
            heroes[kThrowerPeer], 320.0f, 40.0f, 0.001f, 0.011f, 150.0f, 60.0f, 0, 1.0f);
        return 0;
    });
    peers.StepUntilOnEvery(30, [] {
        return engine::Engine::Current().FindObjectsOfType<GrenadeSticky>().size() == 1;
    });
    auto grenades = peers.Collect([] {
        auto all = engine::Engine::Current().FindObjectsOfType<GrenadeSticky>();
        return engine::Ref<GrenadeSticky>(all.size() == 1 ? all[0] : nullptr);
    });
    for (auto& g : grenades) ASSERT_TRUE(g);
    std::vector<engine::Vector3> held(3), last(3);
    std::vector<bool> stuck(3, false);
    for (int f = 0; f < 400 && (grenades[0] || grenades[1] || grenades[2]); ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (grenades[i])
                peers.On(i, [&] {
                    last[i] = {grenades[i]->x, grenades[i]->y, 0};
                    if (grenades[i]->stuck && !stuck[i]) held[i] = last[i];
                    stuck[i] = stuck[i] || grenades[i]->stuck;
                    return 0;
                });
        peers.Step(1);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(grenades[i]) << "it went off";
        EXPECT_TRUE(stuck[i]);
        EXPECT_FLOAT_EQ(held[i].x, held[kThrowerPeer].x);
        EXPECT_FLOAT_EQ(held[i].y, held[kThrowerPeer].y);
        EXPECT_FLOAT_EQ(last[i].x, last[kThrowerPeer].x);
        EXPECT_FLOAT_EQ(last[i].y, last[kThrowerPeer].y);
    }
    EXPECT_GT(held[kThrowerPeer].x, 360.0f) << "it held at the wall";
}

// A rolling bomb, synced by its owner, rolls into a grenade that can be shot on
// every peer: each peer's copy ends at the touch (its effects, then its death)
// and hears the owner's word for its end too, and sets off one grid blast.
TEST_F(SatchelPeers, ARollingBombSetsOffOneGridBlastOnEveryPeer) {
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            Grenade* g = ProjectileController::SpawnGrenadeLocally(
                engine::Engine::Current().Template(projectile_templates::kGrenade), nullptr, 180.0f,
                12.0f, 0.001f, 0.011f, 0.0f, 0.0f, -1, 3);
            g->life = 30.0f;
            g->shootable = true;
            Map::RegisterShootableGrenade(g);
            return 0;
        });
    auto bombs = FireFromThrower<RuskarBomb>(projectile_templates::kRollingBomb, 150.0f, 16.0f,
                                             200.0f, 0.0f, true);
    for (auto& b : bombs) ASSERT_TRUE(b);
    ASSERT_TRUE(peers.StepUntil([&] { return !bombs[0] && !bombs[1] && !bombs[2]; }, 300));
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<BombermanStyleExplosion>().size(),
                      1u)
                << "peer " << i;
            return 0;
        });
}

// Whom a satchel or a sticky grenade rides on, and when it lets go, is its
// owner's word: another peer's call is refused and logged, and changes nothing.
TEST_F(SatchelPeers, AnotherPeersStickOrDetachIsRefused) {
    auto packs = FireFromThrower<SachelPack>(projectile_templates::kSatchelPack, 250.0f, 60.0f,
                                             0.0f, 0.0f, false);
    for (auto& p : packs) ASSERT_TRUE(p);
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*packs[kLiarPeer], "StickToUnit"), false,
                        soldiers[kLiarPeer].get(), engine::Vector3{0, 8, 0});
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(console.Contains("Refused SachelPack.StickToUnit from peer 8"));
    for (std::size_t i : {0u, 1u})
        peers.On(i, [&] {
            EXPECT_FALSE(packs[i]->stuckToUnit) << "peer " << i;
            return 0;
        });
    // The owner's own word sticks it; the liar's detach leaves it on.
    peers.On(kThrowerPeer, [&] {
        packs[kThrowerPeer]->TryStickToUnit(soldiers[kThrowerPeer].get(), true);
        return 0;
    });
    peers.Step(6);
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*packs[kLiarPeer], "DetachFromUnit"),
                        false);
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(console.Contains("Refused SachelPack.DetachFromUnit from peer 8"));
    for (std::size_t i : {0u, 1u})
        peers.On(i, [&] {
            EXPECT_EQ(packs[i]->stuckToUnit.get(), soldiers[i].get()) << "peer " << i;
            return 0;
        });

    peers.On(kThrowerPeer, [&] {
        ProjectileController::SpawnGrenadeOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kStickyGrenade),
            heroes[kThrowerPeer], 300.0f, 60.0f, 0.001f, 0.011f, 0.0f, 0.0f, 0, 1.0f);
        return 0;
    });
    peers.StepUntilOnEvery(30, [] {
        return engine::Engine::Current().FindObjectsOfType<GrenadeSticky>().size() == 1;
    });
    auto grenades = peers.Collect([] {
        auto all = engine::Engine::Current().FindObjectsOfType<GrenadeSticky>();
        return engine::Ref<GrenadeSticky>(all.size() == 1 ? all[0] : nullptr);
    });
    for (auto& g : grenades) ASSERT_TRUE(g);
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*grenades[kLiarPeer], "StickToUnit"),
                        false, soldiers[kLiarPeer].get(), engine::Vector3{0, 8, 0});
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(console.Contains("Refused GrenadeSticky.StickToUnit from peer 8"));
    for (std::size_t i : {0u, 1u})
        peers.On(i, [&] {
            EXPECT_FALSE(grenades[i]->stuckToUnit) << "peer " << i;
            return 0;
        });
}

}  // namespace
