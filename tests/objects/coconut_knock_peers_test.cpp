// "The palm grove" on three peers: the joiner's hero shoots a coconut that
// hangs in its tree. The shot's owner decides the knock and tells the others
// its moment, and every peer knocks its coconut once, on the same frame. The
// shot's peer used to tell the others of its knock on top of the knock each
// copy of the shot dealt as it met the coconut, so a coconut shot once took
// three hits and split as though shot three times; and with each copy's own
// knock alone, each peer knocked it as its own view of the joiner's shot met
// it, a tenth of a second after the joiner, and its fall ran that far behind.

#include "../players/players_fixture.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/console/console.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/statistics_controller.hpp"

namespace {

using players_test::PlayerPeers;

class CoconutKnockPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        // The players play the rifleman, whose gun fires one shot at a time.
        StartShippedLevel(
            "46_palm_grove.bytes", 4646, 46, 3,
            [](MapData&) { hero_templates::Register(engine::Engine::Current()); },
            [] {
                HeroController::Instance()->heroList = {
                    {HeroType::Kordath, {"hero", hero_templates::TemplateName(HeroType::Kordath)}}};
            });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(HeroOn(2, 1));
        // Each peer reads the others' clocks as they are, a tenth of a second
        // behind for its view of their heroes.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)), 0.0, 0.1);
                return 0;
            });
        id = On(0, [] { return Registry::GetNID(*Lowest()); });
        for (std::size_t i = 0; i < 3; ++i) {
            coconut.push_back(
                On(i, [&] { return dynamic_cast<Coconut*>(Registry::GetObject(id)); }));
            ASSERT_NE(coconut.back(), nullptr) << "peer " << 6 + i;
        }
    }
    // A shot of the joiner's hero from as far ahead of it as a shot's word may
    // start, flying up at the coconuts.
    bool ShootTheCoconut() {
        return On(1, [&] {
            TestMarvadiAnim* hero = HeroOn(1, 1);
            EXPECT_TRUE(hero->projectile) << "the rifleman's gun";
            const float x = hero->x + 92.0f, y = hero->y + 20.0f;
            const float dx = coconut[1]->x - x, dy = coconut[1]->y - y, d = std::hypot(dx, dy);
            return ProjectileController::SpawnProjectileLocally(
                       hero->projectile->gameObject(), hero, x, y, 400.0f * dx / d, 400.0f * dy / d,
                       hero->playerNum()) != nullptr;
        });
    }
    // A knock of a shot's told by peer `sender`, naming peer 1's hero as the
    // firer, to land half a second from now.
    void TellKnock(std::size_t sender, float xI, float yI, float xDiff = 0.0f) {
        TestMarvadiAnim* firer = HeroOn(sender, 1);
        On(sender, [&] {
            const double at = static_cast<double>(PingController::HostTime()) + 0.5;
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Coconut>("ShotKnockRPC"),
                            true, static_cast<Unit*>(firer), static_cast<Grenade*>(coconut[sender]),
                            xDiff, 0.0f, xI, yI, at);
            return 0;
        });
    }
    // The level's time on each peer.
    std::vector<float> LevelTimes() {
        return Each<float>([] { return StatisticsController::PeekStats()->elapsedTime; });
    }
    // The level's coconut hanging in a tree lowest and furthest left.
    static Coconut* Lowest() {
        Coconut* best = nullptr;
        for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
            if (!c->gameObject().isTemplate() && c->transform().parent() != nullptr &&
                (best == nullptr || c->y < best->y || (c->y == best->y && c->x < best->x)))
                best = c;
        return best;
    }
    // The hits every coconut of the level took, added up, on each peer.
    std::vector<int> Hits() {
        return Each<int>([] {
            int n = 0;
            for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
                if (!c->gameObject().isTemplate()) n += c->bulletHits;
            return n;
        });
    }
    // The coconuts out of their trees on each peer.
    std::vector<int> Loose() {
        return Each<int>([] {
            int n = 0;
            for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
                if (!c->gameObject().isTemplate() && c->transform().parent() == nullptr) ++n;
            return n;
        });
    }
    std::vector<Coconut*> coconut;
    NID id;
};

TEST_F(CoconutKnockPeers, AShotCoconutIsKnockedOnceOnEveryPeer) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    ASSERT_EQ(Hits(), (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(ShootTheCoconut());
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return Hits() == std::vector<int>{1, 1, 1};
        },
        60))
        << "knocked on every peer";
    // Any word of the knock has reached every peer by now.
    peers.Step(30);
    EXPECT_EQ(Hits(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Loose(), (std::vector<int>{1, 1, 1})) << "knocked out of its tree";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(logs[i]->Contains("Refused")) << "peer " << 6 + i;
}

// The knock lands on one frame everywhere, and the coconut falls alike: each
// peer's copy lies where the others' do, frame by frame.
TEST_F(CoconutKnockPeers, AShotCoconutFallsOnTheSameFramesOnEveryPeer) {
    ASSERT_TRUE(ShootTheCoconut());
    std::vector<int> knockedAt(3, -1);
    std::vector<std::vector<engine::Vector3>> path(3);
    for (int f = 0; f < 120; ++f) {
        peers.Step(1);
        const std::vector<float> times = LevelTimes();
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(times[i], times[0]) << "the peers' levels run on one time, frame " << f;
            const bool loose = On(i, [&] { return coconut[i]->transform().parent() == nullptr; });
            if (knockedAt[i] < 0 && loose) knockedAt[i] = f;
            if (knockedAt[i] >= 0)
                path[i].push_back(On(i, [&] {
                    return engine::Vector3{coconut[i]->x, coconut[i]->y, 0.0f};
                }));
        }
    }
    ASSERT_GE(knockedAt[1], 0) << "knocked on the shot's peer";
    EXPECT_EQ(knockedAt, (std::vector<int>(3, knockedAt[1]))) << "knocked on one frame";
    EXPECT_EQ(Hits(), (std::vector<int>{1, 1, 1}));
    for (std::size_t i : {0u, 2u}) {
        ASSERT_EQ(path[i].size(), path[1].size()) << "peer " << 6 + i;
        for (std::size_t f = 0; f < path[1].size(); ++f) {
            EXPECT_EQ(path[i][f].x, path[1][f].x) << "peer " << 6 + i << ", frame " << f;
            EXPECT_EQ(path[i][f].y, path[1][f].y) << "peer " << 6 + i << ", frame " << f;
        }
    }
    // It fell the way a shot from the left knocks it, to the right.
    EXPECT_GT(path[1].back().x, path[1].front().x);
}

// A shot's knock is its firer's owner's word alone, and a bounded one: a peer
// naming another peer's hero, a knock out of bounds, and knocks past the most
// that may wait on one coconut are refused.
TEST_F(CoconutKnockPeers, AShotsKnockIsTakenOnlyFromTheFirersOwnerWithinBounds) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    // The host and the other joiner name peer 1's hero as their shot's firer.
    for (std::size_t sender : {0u, 2u}) {
        TellKnock(sender, 400.0f, 0.0f);
        peers.Step(40);
        EXPECT_EQ(Hits(), (std::vector<int>{0, 0, 0})) << "told by peer " << 6 + sender;
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(logs[i]->Contains("Refused Coconut.ShotKnockRPC from peer") &&
                    logs[i]->Contains("only the owner may send it"))
            << "peer " << 6 + i;
    // Peer 1 owns its hero, but not a knock faster than any shot, nor one whose
    // shot was not within reach of it.
    TellKnock(1, 2400.0f, 0.0f);
    TellKnock(1, 400.0f, std::nanf(""));
    TellKnock(1, 400.0f, 0.0f, 80.0f);
    peers.Step(40);
    EXPECT_EQ(Hits(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Loose(), (std::vector<int>{0, 0, 0})) << "still in the trees";
    for (std::size_t i : {0u, 2u})
        EXPECT_TRUE(logs[i]->Contains("the knock is out of bounds")) << "peer " << 6 + i;
    // An honest knock lands everywhere; of more than may wait at once, those
    // past the most are refused.
    for (int k = 0; k < thrown_objects::kMostHeldKnocks + 4; ++k) TellKnock(1, 10.0f, 0.0f);
    // Arrived, and waiting.
    peers.Step(12);
    EXPECT_EQ(
        Each<int>([&] {
            return thrown_objects::HeldKnocks(*dynamic_cast<Grenade*>(Registry::GetObject(id)));
        }),
        (std::vector<int>{thrown_objects::kMostHeldKnocks, 0, thrown_objects::kMostHeldKnocks}));
    peers.Step(40);
    for (std::size_t i : {0u, 2u}) {
        // Six knocks split a coconut.
        EXPECT_EQ(On(i, [&] { return Registry::GetObject(id); }), nullptr)
            << "split on peer " << 6 + i;
    }
}

// A knock is no word any peer sends: one that comes anyway knocks nothing.
TEST_F(CoconutKnockPeers, AKnockToldByAPeerKnocksNothing) {
    for (std::size_t sender : {0u, 1u}) {
        On(sender, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*coconut[sender], "Knock"), false,
                            0.0f, 0.0f, 300.0f, 300.0f);
            return 0;
        });
        peers.Step(20);
        EXPECT_EQ(Hits(), (std::vector<int>{0, 0, 0})) << "told by peer " << 6 + sender;
        EXPECT_EQ(Loose(), (std::vector<int>{0, 0, 0})) << "still in the trees";
    }
}

}  // namespace
