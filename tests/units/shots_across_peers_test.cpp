// Shots seen by three peers: a hero's shot that every peer makes from its copy
// of the hero has the same spread and seed everywhere and moves no shared
// stream; a shot made over the network is fired and seeded by its owner alone,
// and what another peer sends to it (fire, seed, effects, speed, target, a new
// owner) is refused; a grenade is set up, launched and shortened only on its
// thrower's word.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "character_fixture.hpp"
#include "damage_recorder.hpp"
#include "engine/math/random.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "projectiles/projectile_templates.hpp"
#include "recording_world.hpp"

namespace {
using namespace units_test;

const PID kOwner(std::uint8_t{6});

class ShotsAcrossPeers : public ::testing::Test {
  protected:
    PeerGroup peers;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                UnitWorld::Install(std::make_shared<RecordingWorld>());
                hero_templates::Register(*peers.engines[i]);
                engine::GameObject::Create("Projectile Controller")
                    .AddComponent<ProjectileController>();
                MakeLevel(40, 10);
                Fill(*peers.engines[i], 0, 39, 0, 0);
                return 0;
            });
        // Registering the templates filled the spawnable list; the grenade joins it.
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                peers.engines[i]->RegisterTemplate(
                    "Test Grenade", [](engine::GameObject& go) { go.AddComponent<Grenade>(); });
                InstantiationController::AddSpawnable({"Test Grenade", "test grenade"});
                return 0;
            });
    }
    template <class F>
    std::vector<std::invoke_result_t<F>> Each(F&& f) {
        std::vector<std::invoke_result_t<F>> out;
        for (std::size_t i = 0; i < peers.engines.size(); ++i) out.push_back(peers.On(i, f));
        return out;
    }
    // Peer 6 throws a grenade of player 2 from (100, 60) over the network; each
    // peer's copy of it (none where it is not the only one) a few frames later.
    std::vector<Grenade*> ThrowFromPeer6(float xI, float yI, float lifeM) {
        peers.On(0, [&] {
            ProjectileController::SpawnGrenadeOverNetwork(
                engine::Engine::Current().Template("Test Grenade"), nullptr, 100.0f, 60.0f, 0.001f,
                0.011f, xI, yI, 1, lifeM);
            return 0;
        });
        peers.Step(8);
        return Each([] {
            auto g = engine::Engine::Current().FindObjectsOfType<Grenade>();
            return g.size() == 1 ? g[0] : nullptr;
        });
    }
    static std::vector<Projectile*> Shots() {
        std::vector<Projectile*> out;
        for (auto* p : engine::Engine::Current().FindObjectsOfType<Projectile>()) out.push_back(p);
        return out;
    }
};

// The owner holds fire (and right, which starts the hero's sync): each peer fires
// from its own copy, and the shots agree in spread and seed; the level's shared
// stream is where it would be without any shot.
TEST_F(ShotsAcrossPeers, AHerosShotAgreesOnEveryPeerAndMovesNoSharedStream) {
    auto heroes = peers.OnEach<Wystrel>("hero");
    auto input = std::make_shared<ScriptedUnitInput>();
    for (std::size_t i = 0; i < heroes.size(); ++i)
        peers.On(i, [&] {
            Wystrel& h = *heroes[i];
            h.SetOwner(kOwner);
            h.SetUpHero(0, HeroType::Wystrel, false);
            h.projectile = engine::Engine::Current()
                               .Template(projectile_templates::kHeroBullet)
                               .GetComponent<Projectile>();
            h.SetXY(100.0f, kFloor);
            h.SetPosition();
            if (i == 0) h.player = input;
            Networking::SetSeed(31);
            return 0;
        });
    peers.Step(2);
    UnitButtons b;
    b.right = true;
    input->Set(b);
    peers.Step(3);
    b.fire = true;
    input->Set(b);
    std::vector<std::vector<std::pair<float, int>>> seen(3);
    for (int f = 0; f < 30; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                for (Projectile* p : Shots())
                    if (std::find_if(seen[i].begin(), seen[i].end(),
                                     [p](auto& s) { return s.second == p->seed; }) == seen[i].end())
                        seen[i].push_back({p->yI, p->seed});
                return 0;
            });
    }
    ASSERT_GE(seen[0].size(), 2u);
    for (std::size_t i = 1; i < 3; ++i) {
        const std::size_t n = std::min(seen[0].size(), seen[i].size());
        ASSERT_GE(n, 2u) << "peer " << i;
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_EQ(seen[i][k].first, seen[0][k].first) << "peer " << i << " shot " << k;
            EXPECT_EQ(seen[i][k].second, seen[0][k].second) << "peer " << i << " shot " << k;
        }
    }
    // A shot made on one peer only changes no peer's shared stream.
    peers.On(1, [&] {
        ProjectileController::SpawnProjectileLocally(
            engine::Engine::Current().Template(projectile_templates::kHeroBullet), nullptr, 300.0f,
            40.0f, 400.0f, 0.0f, 0);
        return 0;
    });
    auto draws = Each([] { return engine::Random::value(); });
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[0], draws[2]);
}

// A shot made over the network by its owner: every peer has it, fired where the
// owner fired it and seeded alike. Peer 8 then sends it a new seed, a fire
// elsewhere, its effects, double speed, a target and a new owner: the owner and
// peer 7 change nothing.
TEST_F(ShotsAcrossPeers, ANetworkedShotTakesItsFireAndSeedFromItsOwnerOnly) {
    peers.On(0, [&] {
        ProjectileController::SpawnProjectileOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kHeroBullet), nullptr, 200.0f,
            60.0f, 0.0f, 10.0f, false, 0, false, false, 0.0f);
        return 0;
    });
    peers.Step(8);  // the calls run on the others when their time has come
    auto shots = Each([] {
        auto s = Shots();
        return s.size() == 1 ? s[0] : nullptr;
    });
    for (auto* s : shots) ASSERT_NE(s, nullptr);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(shots[i]->seed, shots[0]->seed);
        EXPECT_EQ(shots[i]->playerNum, 0);
        EXPECT_NEAR(shots[i]->x, 200.0f, 0.01f);
    }
    const int seed = shots[0]->seed;
    peers.On(2, [&] {
        Projectile& s = *shots[2];
        Networking::RPC(PID::TargetOthers(), RpcSignature(s, "SetSeed"), false, seed + 1);
        Networking::RPC(PID::TargetOthers(), RpcSignature(s, "Fire"), false, 10.0f, 10.0f, 0.0f,
                        0.0f, 0.0f, -1, static_cast<engine::Behaviour*>(nullptr));
        Networking::RPC(PID::TargetOthers(), RpcSignature(s, "MakeEffects"), false, true, 0.0f,
                        0.0f, false, engine::Vector3{}, engine::Vector3{});
        Networking::RPC(PID::TargetOthers(), RpcSignature(s, "SetDoubleSpeed"), false);
        Networking::RPC(PID::TargetOthers(), RpcSignature(s, "NetworkSetup"), false,
                        PID(std::uint8_t{8}));
        return 0;
    });
    peers.Step(8);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(shots[i]->seed, seed);
        EXPECT_EQ(shots[i]->playerNum, 0);
        EXPECT_GT(shots[i]->x, 100.0f);
        EXPECT_FALSE(shots[i]->hasMadeEffects);
        EXPECT_FALSE(shots[i]->doubleSpeed);
        EXPECT_EQ(shots[i]->Owner(), kOwner);
    }
}

// A grenade thrown over the network: set up with the thrower's seed and side,
// launched and owned by the thrower on every peer, with a fuse of 2 to 3 s; its
// fuse halves on the thrower's ReduceLife. The same calls from another peer
// change nothing.
TEST_F(ShotsAcrossPeers, AGrenadeIsSetUpAndLaunchedOnItsThrowersWordOnly) {
    auto grenades = ThrowFromPeer6(200.0f, 150.0f, 0.5f);
    for (auto* g : grenades) ASSERT_NE(g, nullptr);
    // Each peer launched it when the call's time came there: the fuse they began
    // with is the same, and the thrower's ReduceLife halved it everywhere.
    const float fuse = grenades[0]->startLife;
    EXPECT_GE(fuse, 2.0f);
    EXPECT_LE(fuse, 3.0f);
    for (auto* g : grenades) {
        EXPECT_EQ(g->seed, grenades[0]->seed);
        EXPECT_EQ(g->playerNum, 1);
        EXPECT_EQ(g->startLife, fuse);
        EXPECT_LE(g->life, fuse / 2.0f);
        EXPECT_GT(g->life, fuse / 2.0f - 0.2f);
        EXPECT_EQ(g->Owner(), kOwner);
    }
    peers.On(2, [&] {
        Grenade& g = *grenades[2];
        Networking::RPC(PID::TargetOthers(), RpcSignature(g, "SetupGrenade"), false, 5, -1,
                        static_cast<engine::Behaviour*>(nullptr));
        Networking::RPC(PID::TargetOthers(), RpcSignature(g, "Launch"), false, 0.0f, 0.0f, 0.0f,
                        0.0f);
        Networking::RPC(PID::TargetOthers(), RpcSignature(g, "ReduceLife"), false, 0.0f);
        return 0;
    });
    peers.Step(8);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(grenades[i]->playerNum, 1);
        EXPECT_GT(grenades[i]->x, 100.0f);  // still on its own arc
        EXPECT_GT(grenades[i]->life, 0.5f);
        EXPECT_EQ(grenades[i]->seed, grenades[0]->seed);
    }
}

// A hero's throw of what it holds is its owner's word: the owner's throw moves
// the grenade on the other peers, another peer's is refused.
TEST_F(ShotsAcrossPeers, AHerosThrowOfAHeldGrenadeIsTakenFromItsOwnerOnly) {
    auto heroes = peers.OnEach<Wystrel>("hero");
    for (std::size_t i = 0; i < heroes.size(); ++i)
        peers.On(i, [&] {
            heroes[i]->SetOwner(kOwner);
            heroes[i]->SetUpHero(0, HeroType::Wystrel, false);
            return 0;
        });
    auto grenades = ThrowFromPeer6(0.0f, 0.0f, 1.0f);
    for (auto* g : grenades) ASSERT_NE(g, nullptr);
    const auto send = [&](std::size_t from, float x) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*heroes[from], "ReleaseGrenadeRPC"),
                            false, grenades[from], 0.0f, 0.0f, x, 200.0f);
            return 0;
        });
        peers.Step(8);
    };
    send(2, 300.0f);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(grenades[i]->x, 200.0f) << "peer " << i;
    send(0, 400.0f);
    for (std::size_t i = 1; i < 3; ++i) EXPECT_GT(grenades[i]->x, 390.0f) << "peer " << i;
}

// Peer 7's hero throws a grenade over the network by a soldier of the level (the
// host's), in a level loaded on three peers. Every peer flies it and blows it
// up; the floor under it is damaged once on every peer (peer 7 decides and tells
// the others) and the soldier dies once on every peer.
TEST(GrenadeAcrossPeers, ItsCraterAndBlastAgreeOnThreePeers) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    std::vector<std::shared_ptr<int>> deaths;
    std::vector<engine::Ref<TestMarvadiAnim>> soldiers;
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            UnitWorld::Install(std::make_shared<RecordingWorld>());
            Networking::SetSeed(5);
            LevelSelectionController::LoadFromMapData(level_test::Draw({
                "....................",
                "....................",
                "........M...........",
                "####################",
            }));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            for (int c = 0; c < 20; ++c)
                (*Map::State().blocks)(c, 0)->gameObject().AddComponent<DamageRecorder>();
            soldiers.push_back(dynamic_cast<TestMarvadiAnim*>(Map::State().units[0].get()));
            return 0;
        });
    }
    auto heroes = peers.OnEach<Wystrel>("hero");
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            heroes[i]->SetOwner(PID(std::uint8_t{7}));
            heroes[i]->SetUpHero(0, HeroType::Wystrel, false);
            heroes[i]->SetXY(40.0f, kFloor);
            heroes[i]->SetPosition();
            return 0;
        });
    peers.Step(30);
    for (auto& s : soldiers) ASSERT_TRUE(s);
    peers.On(1, [&] {
        ProjectileController::SpawnGrenadeOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kGrenade), heroes[1],
            soldiers[1]->x - 12.0f, 30.0f, 0.001f, 0.011f, 0.0f, 0.0f, 0, 1.0f);
        return 0;
    });
    peers.Step(240);
    std::vector<std::vector<std::size_t>> crater(3);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_TRUE(engine::Engine::Current().FindObjectsOfType<Grenade>().empty());
            for (int c = 0; c < 20; ++c) {
                Block* b = (*Map::State().blocks)(c, 0).get();
                auto* log = b ? b->gameObject().GetComponent<DamageRecorder>() : nullptr;
                crater[i].push_back(log ? log->damage.size() : 99);
            }
            return 0;
        });
    int damaged = 0;
    for (std::size_t n : crater[1]) {
        EXPECT_LE(n, 1u);
        damaged += n == 1 ? 1 : 0;
    }
    EXPECT_GE(damaged, 2);  // the blocks under the blast
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(crater[i], crater[1]);
        // Dead, or blown to pieces and gone.
        EXPECT_TRUE(!soldiers[i] || soldiers[i]->health < 1);
    }
}

}  // namespace
