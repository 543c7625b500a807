// The warlock, his portals, the boomer and the soul catcher on three loopback
// peers, the host owning them. The host's warlock casts once: every peer flies
// an orb, opens the portal under the owner's id and raises one soldier under
// the owner's other id, and the soldier is thrown once. The boomer's and the
// soul catcher's bursts bring 3 and 5 soldiers once, not once for every peer.
// Joiners can neither cast for the host's warlock, nor set up, throw from or
// open portals; and the owner's own ids must be free ones of its range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/hell/warlock_orb_guided.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemy_fixture.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

class WarlockPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 12);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [] {
                InstantiationController::AddSpawnable(
                    {hell_templates::kUndeadTrooper, hell_templates::kUndeadTrooper});
            });
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                RunSeeds::Fix(5150);
                engine::Engine& e = *peers.engines[i];
                e.RegisterTemplate(hell_templates::kUndeadTrooper, [](engine::GameObject& go) {
                    auto& u = go.AddComponent<UndeadTrooper>();
                    u.health = u.maxHealth = 3;
                    go.AddComponent<PathAgent>();
                    go.AddComponent<UndeadTrooperAI>();
                });
                // A low roof over columns 6 to 18 on row 3: the orb meets it.
                Fill(e, 6, 18, 3, 3);
                return 0;
            });
        peers.OnEach<MapController>("Map");
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    template <class U, class B>
    std::vector<U*> Everywhere(int c, int facing, int health) {
        std::vector<U*> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("unit");
                go.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
                auto& u = go.AddComponent<U>();
                u.health = u.maxHealth = health;
                u.SetXY(16.0f * c, kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<B>();
                RegisterDeterministic(go);
                out.push_back(&u);
                return 0;
            });
        return out;
    }
    void HeroesAt(int c) {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                heroes.push_back(&PeerHero(PID(std::uint8_t{6}), 16.0f * c));
                return 0;
            });
    }
    // A warlock of the guided orb in column c on every peer, facing left.
    std::vector<Warlock*> GuidedWarlocks(int c) {
        auto warlocks = Everywhere<Warlock, MookWarlockAI>(c, -1, 3);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                warlocks[i]->warlockPortalProjectile = hell_templates::kWarlockOrbGuided;
                return 0;
            });
        return warlocks;
    }
    // The host's brain of its warlock sees the hero at column 10 and presses
    // fire; the others hear of it only by the cast.
    void HostCasts(const std::vector<Warlock*>& warlocks) {
        peers.On(0, [&] {
            warlocks[0]->enemyAI->FullyAlert(16.0f * 10, kFloor, 0);
            warlocks[0]->enemyAI->ClearActionQueue(false);
            warlocks[0]->enemyAI->AddAction(EnemyActionType::Fire, 0.1f);
            return 0;
        });
    }
    template <class U>
    std::size_t Count(std::size_t i) {
        return peers.On(i, [] { return engine::Engine::Current().FindObjectsOfType<U>().size(); });
    }
    // The ids of the undead soldiers peer i has.
    // The ids of the undead soldiers in the running engine.
    static std::set<std::uint64_t> UndeadIdsHere() {
        std::set<std::uint64_t> ids;
        for (UndeadTrooper* u : engine::Engine::Current().FindObjectsOfType<UndeadTrooper>())
            ids.insert(Registry::KeyOf(Registry::GetNID(u->gameObject())));
        return ids;
    }
    std::set<std::uint64_t> UndeadIds(std::size_t i) { return peers.On(i, UndeadIdsHere); }
};

TEST_F(WarlockPeers, TheHostsWarlockCastsOnceAndEveryPeerRaisesAndThrowsTheSameSoldier) {
    auto warlocks = Everywhere<Warlock, MookWarlockAI>(20, -1, 3);
    HeroesAt(10);
    peers.Step(3);
    HostCasts(warlocks);
    bool portalEverywhere = peers.StepUntil(
        [&] {
            for (std::size_t i = 0; i < kPeers; ++i)
                if (Count<WarlockPortal>(i) == 0) return false;
            return true;
        },
        600);
    ASSERT_TRUE(portalEverywhere) << "the orb opened a portal on every peer";
    // The portal stands under the owner's id on every peer.
    const auto portalIds = peers.Collect([] {
        auto ps = engine::Engine::Current().FindObjectsOfType<WarlockPortal>();
        return ps.empty() ? 0u : Registry::KeyOf(Registry::GetNID(ps.front()->gameObject()));
    });
    for (std::size_t i = 1; i < kPeers; ++i) EXPECT_EQ(portalIds[i], portalIds[0]);
    bool thrown = peers.StepUntilOnEvery(900, [] {
        for (UndeadTrooper* u : engine::Engine::Current().FindObjectsOfType<UndeadTrooper>())
            if (u->frontSomersaulting) return true;
        return false;
    });
    EXPECT_TRUE(thrown) << "the soldier was hurled on every peer";
    peers.Step(60);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(peers.On(i, [&] { return warlocks[i]->orbsCast; }), 1) << "one cast";
        EXPECT_EQ(Count<UndeadTrooper>(i), 1u) << "one soldier raised";
        EXPECT_EQ(UndeadIds(i), UndeadIds(0)) << "under the same id";
        EXPECT_EQ(Count<WarlockPortal>(i), 0u) << "the portal is gone";
    }
}

// The guided orb under the roof: each peer flies its own, and each opens the
// portal on the floor (not the roof) under the owner's id, raising one soldier.
TEST_F(WarlockPeers, TheHostsGuidedOrbOpensOnTheFloorUnderOneIdOnEveryPeer) {
    auto warlocks = GuidedWarlocks(17);
    HeroesAt(10);
    peers.Step(3);
    HostCasts(warlocks);
    const bool portalEverywhere = peers.StepUntil(
        [&] {
            for (std::size_t i = 0; i < kPeers; ++i)
                if (Count<WarlockPortal>(i) == 0) return false;
            return true;
        },
        900);
    ASSERT_TRUE(portalEverywhere);
    const auto portals = peers.Collect([] {
        auto ps = engine::Engine::Current().FindObjectsOfType<WarlockPortal>();
        return std::pair<std::uint64_t, int>(
            Registry::KeyOf(Registry::GetNID(ps.front()->gameObject())),
            static_cast<int>(ps.front()->direction));
    });
    for (std::size_t i = 0; i < kPeers; ++i) {
        EXPECT_EQ(portals[i].first, portals[0].first) << "peer " << i;
        EXPECT_EQ(portals[i].second, static_cast<int>(DirectionEnum::Up)) << "peer " << i;
    }
    peers.StepUntilOnEvery(
        600, [] { return !engine::Engine::Current().FindObjectsOfType<UndeadTrooper>().empty(); });
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return warlocks[i]->orbsCast; }), 1) << "peer " << i;
        EXPECT_EQ(Count<UndeadTrooper>(i), 1u) << "peer " << i;
        EXPECT_EQ(UndeadIds(i), UndeadIds(0)) << "peer " << i;
    }
}

// Where the host's guided orb lands is the host's word: a joiner that still
// shows a pillar of blocks the host's level no longer has (in the orb's way,
// where its own orb would stop) opens the portal in the cell the host's orb
// landed in, once.
TEST_F(WarlockPeers, TheHostsGuidedOrbLandsInTheHostsCellOnEveryPeer) {
    auto warlocks = GuidedWarlocks(17);
    HeroesAt(10);
    peers.On(1, [&] {
        Fill(*peers.engines[1], 15, 15, 1, 2);
        return 0;
    });
    peers.Step(3);
    HostCasts(warlocks);
    // The cell each peer's portal first stood in, and the most it held at once.
    std::vector<std::optional<std::pair<int, int>>> cells(kPeers);
    std::vector<std::size_t> portalsSeen(kPeers, 0);
    const bool portalEverywhere = peers.StepUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < kPeers; ++i) {
                peers.On(i, [&] {
                    auto ps = engine::Engine::Current().FindObjectsOfType<WarlockPortal>();
                    portalsSeen[i] = std::max(portalsSeen[i], ps.size());
                    if (!ps.empty() && !cells[i]) {
                        const engine::Vector3 at = ps.front()->transform().position();
                        cells[i] = {Map::GetCollumn(at.x), Map::GetRow(at.y)};
                    }
                    return 0;
                });
                all = all && cells[i].has_value();
            }
            return all;
        },
        900);
    ASSERT_TRUE(portalEverywhere) << "a portal opened on every peer";
    // The host's orb went for its hero at column 10, left of the warlock.
    EXPECT_LT(cells[0]->first, 17);
    EXPECT_EQ(cells[0]->second, 1) << "on the floor";
    for (std::size_t i = 1; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(cells[i], cells[0]);
        EXPECT_EQ(portalsSeen[i], 1u);
    }
}

// How the host's guided orb flies is the host's word: a joiner whose copy of
// the hero stands four cells off the host's (its view of him late) flies its
// copy of the orb along the host's course, not after its own hero, so at each
// moment of the host's clock the orb stands at one place on every peer.
TEST_F(WarlockPeers, TheHostsGuidedOrbFliesTheHostsCourseOnEveryPeer) {
    auto warlocks = GuidedWarlocks(17);
    HeroesAt(10);
    auto holdJoinersHero = [&] {
        peers.On(1, [&] {
            heroes[1]->SetXY(16.0f * 14, kFloor);
            heroes[1]->SetPosition();
            return 0;
        });
    };
    holdJoinersHero();
    peers.Step(3);
    HostCasts(warlocks);
    using Places = std::map<long, std::pair<float, float>>;
    std::vector<Places> places(kPeers);
    std::vector<int> framesFlown(kPeers, 0);
    for (int f = 0; f < 600; ++f) {
        holdJoinersHero();
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto* orb =
                    dynamic_cast<WarlockPortalProjectileGuided*>(warlocks[i]->castOrb.get());
                if (!orb || orb->transforming || orb->gameObject().IsDestroyRequested()) return 0;
                // A copy is made when the cast comes: its first frames are the
                // word's way there.
                if (++framesFlown[i] <= 6 && i != 0) return 0;
                const double moment =
                    i == 0 ? Connect::Timef() : Connect::GetInterpTime(PID(std::uint8_t{6}));
                places[i][std::lround(moment * 1000.0)] = {orb->x, orb->y};
                return 0;
            });
        if (Count<WarlockPortal>(0) > 0) break;
    }
    ASSERT_GE(places[0].size(), 30u) << "the host's orb flew";
    for (std::size_t i = 1; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        int compared = 0;
        for (const auto& [ms, at] : places[i]) {
            const auto host = places[0].find(ms);
            if (host == places[0].end()) continue;
            EXPECT_NEAR(at.first, host->second.first, 0.5f) << ms << " ms";
            EXPECT_NEAR(at.second, host->second.second, 0.5f) << ms << " ms";
            ++compared;
            if (HasFailure()) break;  // the first place apart tells it
        }
        EXPECT_GE(compared, 30);
    }
}

// Only the warlock's owner tells how his guided orb flies, and only of the
// orb in flight, in order, near the copy and no faster than an orb flies.
TEST_F(WarlockPeers, AnOrbsCourseIsTakenOnlyFromTheWarlocksOwnerAndWithinItsBounds) {
    auto warlocks = GuidedWarlocks(17);
    HeroesAt(10);
    peers.Step(3);
    HostCasts(warlocks);
    ASSERT_TRUE(peers.StepUntilOnEvery(120, [] {
        return !engine::Engine::Current().FindObjectsOfType<WarlockPortalProjectile>().empty();
    }));
    peers.Step(5);
    const auto orbs = peers.Collect([] {
        return engine::Engine::Current().FindObjectsOfType<WarlockPortalProjectile>().front();
    });
    const NID portal = peers.On(0, [&] { return orbs[0]->portalNid; });
    const NID other = peers.On(0, [] { return Registry::AllocatePlayerUniqueID(); });
    // The host's orb stands still and tells nothing of its own from here on:
    // every word below is forged or honest.
    peers.On(0, [&] {
        orbs[0]->SetEnabled(false);
        return 0;
    });
    peers.Step(5);
    struct Case {
        const char* name;
        std::size_t sender;
        bool otherPortal;
        float dx, xI, atBack;  // the place off the sender's orb, the speed, the moment back
        bool taken;
    };
    const Case cases[] = {
        {"a joiner tells the host's orb's course", 1, false, 4, 30, 0, false},
        {"the host's course for another portal", 0, true, 4, 30, 0, false},
        {"the host's course far from the orb", 0, false, 200, 30, 0, false},
        {"the host's course too fast", 0, false, 4, 5000, 0, false},
        {"the host's honest course", 0, false, 4, 30, 0, true},
        {"the host's course older than the last", 0, false, 8, 40, 0.45f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peers.On(c.sender, [&] {
            WarlockPortalProjectile* o = orbs[c.sender];
            Networking::RPC(PID::TargetOthers(), RpcSignature(*warlocks[c.sender], "OrbCourseRPC"),
                            false, c.otherPortal ? other : portal,
                            static_cast<float>(Connect::Timef() - c.atBack), o->x + c.dx, o->y,
                            c.xI, 0.0f);
            return 0;
        });
        peers.Step(20);  // past every peer's view of the sender's stamp
        for (std::size_t i = 1; i < kPeers; ++i) {
            if (i == c.sender) continue;
            const float xI = peers.On(i, [&] { return orbs[i]->xI; });
            if (c.taken)
                EXPECT_FLOAT_EQ(xI, c.xI) << "peer " << i;
            else
                EXPECT_NE(xI, c.xI) << "peer " << i;
        }
        // The joiner's word does not reach the host's own orb.
        EXPECT_NE(peers.On(0, [&] { return orbs[0]->xI; }), c.xI);
    }
}

// Only the warlock's owner says where his orb landed, and only of the orb in
// flight, once, facing one of the four ways, inside the level.
TEST_F(WarlockPeers, AnOrbsLandingIsTakenOnlyFromTheWarlocksOwnerAndWithinItsBounds) {
    auto warlocks = Everywhere<Warlock, MookWarlockAI>(20, -1, 3);
    HeroesAt(10);
    peers.Step(3);
    HostCasts(warlocks);
    ASSERT_TRUE(peers.StepUntilOnEvery(120, [] {
        return !engine::Engine::Current().FindObjectsOfType<WarlockPortalProjectile>().empty();
    }));
    const auto orbs = peers.Collect([] {
        return engine::Engine::Current().FindObjectsOfType<WarlockPortalProjectile>().front();
    });
    const NID portal = peers.On(0, [&] { return orbs[0]->portalNid; });
    auto tell = [&](std::size_t from, NID nid, float x, float y, int direction) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*warlocks[from], "OrbLandedRPC"),
                            false, nid, Connect::Timef(), x, y, direction);
            return 0;
        });
    };
    // A joiner's word for the host's warlock, and the owner's words out of bounds.
    const int up = static_cast<int>(DirectionEnum::Up);
    tell(1, portal, 16.0f * 30, 16.0f * 1, up);
    tell(0, peers.On(0, [] { return Registry::AllocatePlayerUniqueID(); }), 16.0f * 30, 16.0f * 1,
         up);
    tell(0, portal, 16.0f * 30, 16.0f * 1, static_cast<int>(DirectionEnum::Any));
    tell(0, portal, 16.0f * 30, 16.0f * 40, up);
    tell(0, portal, -20.0f, 16.0f * 1, up);
    peers.Step(20);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(peers.On(i, [&] { return orbs[i]->toldByWord || orbs[i]->transforming; }));
    }
    EXPECT_FALSE(peers.On(1, [&] { return orbs[1]->toldByWord || orbs[1]->transforming; }));
    // The owner's word in bounds lands the copies in its cell; a second is refused.
    tell(0, portal, 16.0f * 30, 16.0f * 1, up);
    peers.Step(20);
    tell(0, portal, 16.0f * 5, 16.0f * 1, up);
    ASSERT_TRUE(peers.StepUntil(
        [&] { return Count<WarlockPortal>(1) > 0 && Count<WarlockPortal>(2) > 0; }, 120));
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        const int c = peers.On(i, [] {
            auto ps = engine::Engine::Current().FindObjectsOfType<WarlockPortal>();
            return Map::GetCollumn(ps.front()->transform().position().x);
        });
        EXPECT_EQ(c, 30);
    }
}

TEST_F(WarlockPeers, AJoinerCannotCastForTheHostsWarlockNorDriveItsPortals) {
    auto warlocks = Everywhere<Warlock, MookWarlockAI>(20, -1, 3);
    HeroesAt(10);
    peers.Step(3);
    // A joiner casts with ids of its own range.
    peers.On(1, [&] {
        const NID a = Registry::AllocatePlayerUniqueID(), b = Registry::AllocatePlayerUniqueID();
        Networking::RPC(PID::TargetOthers(), RpcSignature(*warlocks[1], "SpawnPortalProjector"),
                        true, engine::Vector2{160.0f, 16.0f}, a, b);
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<WarlockPortalController>("OpenPortalRPC"), true, 1,
                        engine::Vector2{160.0f, 16.0f}, Registry::AllocatePlayerUniqueID(), 0, 0.0f,
                        Registry::AllocatePlayerUniqueID());
        return 0;
    });
    peers.Step(10);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(peers.On(i, [&] { return warlocks[i]->orbsCast; }), 0);
        EXPECT_EQ(Count<WarlockPortalProjectile>(i), 0u);
        EXPECT_EQ(Count<WarlockPortal>(i), 0u);
    }
    // A portal of the host's waits for its set-up: a joiner's is refused.
    auto bare = peers.OnEach<WarlockPortal>("bare portal");
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*bare[1], "Setup"), true, 1, 0.0f,
                        Registry::AllocatePlayerUniqueID());
        return 0;
    });
    peers.Step(5);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(peers.On(i, [&] { return bare[i]->hasSetup; }));
    }
    // The host opens a portal that holds its soldier; a joiner's throw is refused.
    peers.On(0, [] {
        WarlockPortalController::SummonTrooperPortal(0, {16.0f * 30, 16.0f}, 0.0f);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [] {
        for (WarlockPortal* p : engine::Engine::Current().FindObjectsOfType<WarlockPortal>())
            if (p->unit) return true;
        return false;
    }));
    auto held = peers.Collect([] {
        for (WarlockPortal* p : engine::Engine::Current().FindObjectsOfType<WarlockPortal>())
            if (p->unit) return p;
        return static_cast<WarlockPortal*>(nullptr);
    });
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*held[1], "LaunchUnitRPC"), true,
                        engine::Vector2{0.0f, 300.0f}, double{Connect::Timef()});
        return 0;
    });
    peers.Step(5);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(peers.On(i, [&] { return held[i]->haveLaunched; }));
    }
}

TEST_F(WarlockPeers, TheOwnersCastMustNameFreeIdsOfItsOwnRange) {
    auto warlocks = Everywhere<Warlock, MookWarlockAI>(20, -1, 3);
    HeroesAt(10);
    peers.Step(3);
    peers.On(0, [&] {
        // The hero's id is taken, and a joiner's id is of another range.
        const NID taken = Registry::GetNID(heroes[0]->gameObject());
        const NID fresh = Registry::AllocatePlayerUniqueID();
        Networking::RPC(PID::TargetAll(), RpcSignature(*warlocks[0], "SpawnPortalProjector"), true,
                        engine::Vector2{160.0f, 16.0f}, taken, fresh);
        return 0;
    });
    const NID joiners = peers.On(1, [] { return Registry::AllocatePlayerUniqueID(); });
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*warlocks[0], "SpawnPortalProjector"), true,
                        engine::Vector2{160.0f, 16.0f}, joiners,
                        Registry::AllocatePlayerUniqueID());
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(peers.On(i, [&] { return warlocks[i]->orbsCast; }), 0);
    }
}

// Killed, the boomer and the soul catcher burst on every peer; the host alone
// brings the soldiers of the burst: 3 and 5, the same units everywhere.
TEST_F(WarlockPeers, ABurstBringsItsSoldiersOnceWhateverTheNumberOfPeers) {
    struct Case {
        bool soulCatcher;
        std::size_t soldiers;
    };
    for (const Case& c : {Case{false, 3}, Case{true, 5}}) {
        SCOPED_TRACE(c.soulCatcher ? "soul catcher" : "boomer");
        std::vector<MookHellBoomer*> bodies;
        if (c.soulCatcher) {
            for (auto* b : Everywhere<MookHellSoulCatcher, SoulCatcherAI>(30, 1, 20))
                bodies.push_back(b);
        } else {
            for (auto* b : Everywhere<MookHellBoomer, BoomerAI>(30, 1, 20)) bodies.push_back(b);
        }
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                bodies[i]->mookSpawnPrefabs = {hell_templates::kUndeadTrooper};
                return 0;
            });
        peers.Step(3);
        const auto idsBefore = peers.Collect([] { return UndeadIdsHere(); });
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                bodies[i]->Damage(50, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, bodies[i]->x,
                                  bodies[i]->y + 8.0f);
                return 0;
            });
        // Every soldier the burst brought, by id, as each peer saw them over the
        // next 1.5 s (the burst's ground wave may knock one over, alike everywhere).
        std::vector<std::set<std::uint64_t>> brought(kPeers);
        for (int f = 0; f < 90; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i)
                for (std::uint64_t id : UndeadIds(i))
                    if (!idsBefore[i].count(id)) brought[i].insert(id);
        }
        for (std::size_t i = 0; i < kPeers; ++i) {
            SCOPED_TRACE("peer " + std::to_string(i));
            EXPECT_EQ(brought[i].size(), c.soldiers);
            EXPECT_EQ(brought[i], brought[0]);
            EXPECT_EQ(UndeadIds(i), UndeadIds(0));
        }
    }
}

}  // namespace
