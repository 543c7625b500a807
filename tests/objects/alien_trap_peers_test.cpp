// A nest on three peers: each counts its releases, the host alone lets the
// face hugger or the snake out and every peer holds the same one, which comes
// to life on one frame everywhere; a release forged by a joiner burns nothing
// anywhere, while the host's own burns its hugger.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "alien_traps_fixture.hpp"
#include "enemies/aliens/snake_enemy.hpp"
#include "map/doodad_info.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_traps.hpp"
#include "peer_group.hpp"
#include "units/face_hugger.hpp"

namespace {

using alien_traps_test::RectCamera;

const std::vector<std::string> kLevel = {
    "........................................", "........................................",
    "........................................", "........................................",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

struct NestPeers : PeerGroup {
    RectCamera cameras[3];
    DoodadType doodad = DoodadType::AlienSpawner;
    int variation = 0;
    void Start() {
        for (std::uint8_t id : {6, 7, 8}) {
            RectCamera* camera = &cameras[engines.size()];
            PeerGroup::Add(id, [this, camera](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(77);
                auto data = level_test::Draw(kLevel);
                data->DoodadList().push_back(
                    std::make_shared<DoodadInfo>(GridPoint::New(10, 1), doodad, variation));
                LevelSelectionController::LoadFromMapData(data);
                e.LoadScene(LevelSceneLayout::kName);
                // The view starts 40 right of the nest at x 160.
                camera->minX = 200.0f;
                camera->maxX = 600.0f;
                CameraFeedback::Install(camera);
            });
        }
        for (std::size_t i = 0; i < 3; ++i) Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [] {
                auto& go = engine::GameObject::Create("hero");
                auto& hero = go.AddComponent<TestMarvadiAnim>();
                hero.SetUpHero(0, false);
                hero.SetXY(400.0f, 8.0f);
                hero.SetPosition();
                ai_test::SeatHero(hero, 0);
                return 0;
            });
    }
    ~NestPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [] {
                CameraFeedback::Install(nullptr);
                return 0;
            });
    }
    static AlienSpawner* Nest() {
        return engine::Engine::Current().FindObjectOfType<AlienSpawner>();
    }
    static AlienFaceHugger* Hugger() {
        return engine::Engine::Current().FindObjectOfType<AlienFaceHugger>();
    }
};

TEST(AlienTrapPeers, TheHostAloneLetsTheHuggerOutAndEveryPeerHoldsIt) {
    NestPeers peers;
    peers.Start();
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 2, [] { return NestPeers::Hugger() != nullptr; }));
    peers.Step(5);
    const auto counts = peers.Collect([] { return NestPeers::Nest()->aliensSpawnedCount; });
    const auto huggers = peers.Collect([] {
        return static_cast<int>(
            engine::Engine::Current().FindObjectsOfType<AlienFaceHugger>().size());
    });
    const auto ids = peers.Collect(
        [] { return Registry::GetNID(NestPeers::Hugger()->gameObject()).ToString(); });
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(counts[i], 1) << "every peer counts: " << i;
        EXPECT_EQ(huggers[i], 1) << "one hugger, the host's: " << i;
        EXPECT_EQ(ids[i], ids[0]) << i;
    }
}

// The snake nest: the host lets the jungle's snake out, every peer holds that
// one snake under the host's id, and the host's kill is every peer's.
TEST(AlienTrapPeers, TheHostAloneLetsTheSnakeOutAndEveryPeerHoldsTheSameSnake) {
    NestPeers peers;
    peers.variation = 1;
    peers.Start();
    auto snake = [] { return engine::Engine::Current().FindObjectOfType<SnakeEnemy>(); };
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 2, [&] { return snake() != nullptr; }));
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            NestPeers::Nest()->Deactivate();
            return 0;
        });
    peers.Step(5);
    const auto snakes = peers.Collect([] {
        return static_cast<int>(engine::Engine::Current().FindObjectsOfType<SnakeEnemy>().size());
    });
    const auto ids =
        peers.Collect([&] { return Registry::GetNID(snake()->gameObject()).ToString(); });
    const auto owners = peers.Collect(
        [&] { return Registry::GetNID(snake()->gameObject()).OwnerID().AsByte() == 6; });
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(snakes[i], 1) << "one snake, the host's: " << i;
        EXPECT_EQ(ids[i], ids[0]) << i;
        EXPECT_TRUE(owners[i]) << "made under the host's ids: " << i;
    }
    peers.On(0, [&] {
        snake()->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, snake()->x, snake()->y);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(30, [&] { return snake()->health <= 0; }));
}

// A nest's hugger or climber reaches the joiners a frame or two after the host
// made it; it still comes to life on one frame everywhere, so it falls, lands
// and steps through its cells alike on every peer, frame by frame. Halfway,
// joiner 8 forges the spawn call that holds a new alien still: the host and
// the other joiner refuse it and keep in step.
TEST(AlienTrapPeers, TheNestsAlienStepsThroughItsCellsAlikeOnEveryPeer) {
    for (const int variation : {0, 2}) {
        SCOPED_TRACE(variation == 0 ? "the huggers' nest" : "the climbers' nest");
        NestPeers peers;
        peers.variation = variation;
        peers.Start();
        auto alien = [] { return engine::Engine::Current().FindObjectOfType<AlienClimber>(); };
        ASSERT_TRUE(peers.StepUntilOnEvery(60 * 2, [&] { return alien() != nullptr; }));
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [] { return NestPeers::Nest()->Deactivate(), 0; });
        const float madeAt = peers.Collect([&] { return alien()->y; })[0];
        std::set<int> steps;
        float lowest = madeAt;
        constexpr int kForged = 45;
        for (int f = 0; f < 90; ++f) {
            if (f == kForged)
                peers.On(2, [&] {
                    Networking::RPC(PID::TargetOthers(), RpcSignature(*alien(), "SetSpawnState"),
                                    true, 0.0f, 0.0f, false, false, false, false, false);
                    return 0;
                });
            peers.Step(1);
            const auto looks = peers.Collect([&] {
                AlienClimber* a = alien();
                return std::make_tuple(std::lround(4.0f * a->x), std::lround(4.0f * a->y),
                                       a->frame(), static_cast<int>(a->actionState()));
            });
            for (std::size_t i = 1; i < (f < kForged ? 3U : 2U); ++i)
                ASSERT_EQ(looks[i], looks[0]) << "peer " << i << ", frame " << f;
            steps.insert(std::get<2>(looks[0]));
            lowest = std::min(lowest, std::get<1>(looks[0]) / 4.0f);
        }
        EXPECT_LT(lowest, madeAt) << "it fell from the nest";
        EXPECT_GE(steps.size(), 3U) << "it stepped through its cells";
    }
}

TEST(AlienTrapPeers, OnlyTheHostReadiesAReleasedAlien) {
    NestPeers peers;
    peers.Start();
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 2, [] { return NestPeers::Hugger() != nullptr; }));
    // No more releases while the calls are sent, and a hugger that outlives a burn.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            NestPeers::Nest()->Deactivate();
            NestPeers::Hugger()->health = 10;
            return 0;
        });
    // What a burn leaves on a unit: lost health, or fire still to burn.
    auto healths = [&peers] {
        return peers.Collect([] {
            const AlienFaceHugger* h = NestPeers::Hugger();
            return h->health * 1000 - h->burnDamage - static_cast<int>(100.0f * h->burnTime);
        });
    };
    const auto before = healths();
    auto send = [&peers](std::size_t from) {
        peers.On(from, [from] {
            Networking::RPC(from == 0 ? PID::TargetAll() : PID::TargetOthers(),
                            RpcSignature(*NestPeers::Nest(), "ReleaseAlien"), false,
                            static_cast<TestMarvadiAnim*>(NestPeers::Hugger()), 0.0f, 0.0f, true, 0,
                            static_cast<double>(::Connect::Timef()));
            return 0;
        });
        // Past the decision delay a hit on the hugger waits on every peer.
        peers.Step(12);
    };
    // Joiner 8 forges a burning release: no peer burns its hugger.
    send(2);
    const auto forged = healths();
    EXPECT_EQ(forged[0], before[0]) << "the host's hugger";
    EXPECT_EQ(forged[1], before[1]) << "the other joiner's hugger";
    // The host's own call burns it: the host decides hits on its aliens.
    send(0);
    EXPECT_LT(healths()[0], before[0]);
}

// The earthquake pod at column 10: the heroes' copies trail their owners, so
// the host alone sees a hero come near and sets the quake off on every peer;
// a joiner's own hero near it, or a call forged by a joiner, sets nothing off.
TEST(AlienTrapPeers, OnlyTheHostSetsTheEarthquakePodOffAndItGoesOffOnEveryPeer) {
    NestPeers peers;
    peers.doodad = DoodadType::TrapAlien;
    peers.variation = 2;
    peers.Start();
    auto pod = [] { return engine::Engine::Current().FindObjectOfType<AlienEarthquakeTrap>(); };
    auto fired = [&] { return peers.Collect([&] { return pod() != nullptr && pod()->hasFired; }); };
    auto heroTo = [&peers](std::size_t i, float x) {
        peers.On(i, [x] {
            auto* hero = engine::Engine::Current().FindObjectOfType<TestMarvadiAnim>();
            hero->SetXY(x, 8.0f);
            hero->SetPosition();
            return 0;
        });
    };
    peers.Step(10);
    ASSERT_EQ(fired(), (std::vector<bool>{false, false, false})) << "its hero is 240 away";
    // Each joiner's own hero 40 from the pod (its 60 reach): nothing goes off.
    heroTo(1, 200.0f);
    heroTo(2, 200.0f);
    peers.Step(10);
    EXPECT_EQ(fired(), (std::vector<bool>{false, false, false}));
    // Joiner 8 forges the host's call.
    peers.On(2, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*pod(), "SetOff"), true);
        return 0;
    });
    peers.Step(6);
    EXPECT_EQ(fired(), (std::vector<bool>{false, false, false})) << "a forged call is dropped";
    // The host's hero comes near: every peer's quake starts, a tenth of a
    // second after the host saw him.
    heroTo(0, 200.0f);
    peers.Step(10);
    EXPECT_EQ(fired(), (std::vector<bool>{true, true, true}));
}

}  // namespace
