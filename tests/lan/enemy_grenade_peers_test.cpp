// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. A grenadier the host owns lobs
// his grenade towards the heroes. The grenade is its owner's word: the host
// makes it and tells the others the moment, the place and the speed it left
// with, and each other peer makes it when its reading of the host's clock
// reaches that moment, made up for how far past it the reading stands, on the
// host's frames. So every peer's grenade stands where the host's stood at each
// moment of the host's clock on that peer's view, its fuse burns out at the
// same moment of that view, and the hash log reads it at the host's moment of
// each second. Only the grenadier's owner tells of his grenades and of what
// turned them; the host may hand him to a joiner, whose word they are then.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "enemies/mook_grenadier.hpp"
#include "grenade_watching_peers.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/owner_extensions.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "soldier_peers.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

namespace {

// The grenadier's kind among the jungle's soldiers.
constexpr int kGrenadierVariation = 7;

class EnemyGrenadePeers : public lan_test::GrenadeWatchingPeers<lan_test::SoldierPeers> {
  protected:
    void SetUp() override {
        PlayWithTheSoldierAs(kGrenadierVariation);
        for (std::size_t i = 0; i < 3; ++i)
            soldier.emplace_back(
                On(i, [] { return engine::Engine::Current().FindObjectOfType<MookGrenadier>(); }));
        ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    }

    int GrenadesWatched(std::size_t i) override { return Grenades(i); }
    float ViewOfTheOwner(std::size_t i) override {
        return On(i, [&] {
            return i == owner ? Connect::Timef()
                              : static_cast<float>(Connect::GetInterpTime(
                                    PID(static_cast<std::uint8_t>(6 + owner))));
        });
    }
    // The peer index that owns the grenadier.
    std::size_t owner = 0;
    // The host hands the grenadier to peer `to` (as it hands a unit to the
    // peer of the hero it follows), the second joiner now reading that
    // peer's clock a third of a frame ahead.
    void HandTheGrenadierTo(std::size_t to) {
        On(0, [&] {
            OwnerExtensions::SetOwnerNetworked(&soldier[0]->gameObject(),
                                               PID(static_cast<std::uint8_t>(6 + to)));
            return 0;
        });
        Step(30);  // past every peer's view of the host's stamp
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_EQ(On(i, [&] { return soldier[i]->IsMine(); }), i == to) << "on peer " << 6 + i;
        owner = to;
        SetClocks(to, 1.0 / 180.0);
    }
    // The grenadier's grenades on peer i, not yet burst; with `anyThrower`,
    // every grenade there (one whose thrower has gone has none).
    bool anyThrower = false;
    int Grenades(std::size_t i) {
        return On(i, [&] {
            int n = 0;
            for (Grenade* g : engine::Engine::Current().FindObjectsOfType<Grenade>(false))
                if (!g->gameObject().isTemplate() && !g->isDead &&
                    !g->gameObject().IsDestroyRequested() &&
                    (anyThrower || g->firedBy.get() == soldier[i].get()))
                    ++n;
            return n;
        });
    }
    // A blast of the ground under the grenadier on every peer on this frame
    // tears him apart (his owner decides the hit and tells its moment).
    void TearTheGrenadierApart() {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                TestMarvadiAnim* u = soldier[i].get();
                return MapUnitBlasts::ExplodeUnits(
                    Map::GetBlock(u->collumn, u->row - 1), 20, DamageType::Explosion, 48.0f, 32.0f,
                    u->x - 8.0f, u->y - 8.0f, 200.0f, 300.0f, -1, false, false, false);
            });
    }
    // The grenade was in flight at a whole second, and every peer's log
    // printed it as the owner's did.
    void ExpectTheGrenadeAlikeInEveryLog() {
        int withGrenade = 0;
        const int compared = CompareProjectiles(owner, "Grenade p-1 ", withGrenade);
        EXPECT_GE(withGrenade, 1) << "the grenade was in flight at a whole second\n" << text[0];
        EXPECT_GE(compared, 8);
    }
    // Where the grenadier stands on the host, and his id.
    struct Where {
        NID id;
        float x, y;
    };
    Where WhereTheGrenadierIs() {
        return On(0, [&] { return Where{soldier[0]->Nid(), soldier[0]->x, soldier[0]->y}; });
    }
    // Peer `sender` tells of grenade `serial` of the thrower `thrower`, gone
    // there too, `dx` from `at`.
    void TellGoneGrenade(std::size_t sender, const Where& at, const NID& thrower, int kind,
                         int serial, float dx) {
        On(sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("EnemyGrenadeFromOwnerRPC"),
                            false, static_cast<TestMarvadiAnim*>(nullptr), kind, serial,
                            Connect::Timef(), at.x + dx, at.y + 24.0f, -130.0f, 150.0f, 5, 1.0f,
                            thrower);
            return 0;
        });
    }
    // The copies of grenade `serial` on peer i.
    int CopiesOf(std::size_t i, int serial) {
        return On(i, [&] {
            int n = 0;
            for (Grenade* g : engine::Engine::Current().FindObjectsOfType<Grenade>(false))
                if (!g->gameObject().isTemplate() && !g->isDead &&
                    (g->wordSerial & 0x7fffffffu) == static_cast<std::uint32_t>(serial))
                    ++n;
            return n;
        });
    }
    // Peer `sender` tells the others of grenade `serial` of its copy of the
    // grenadier, of `kind`, `dx` ahead of him at speed `xI`, its fuse `lifeM`.
    void TellGrenade(std::size_t sender, int kind, int serial, float dx, float xI, float lifeM) {
        On(sender, [&] {
            TestMarvadiAnim* u = soldier[sender].get();
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("EnemyGrenadeFromOwnerRPC"),
                            false, u, kind, serial, Connect::Timef(), u->x + dx, u->y + 24.0f, xI,
                            150.0f, 5, lifeM, u->Nid());
            return 0;
        });
    }
};

TEST_F(EnemyGrenadePeers,
       EveryPeerHasTheGrenadiersGrenadeAtItsPlaceEachSecondAndItBurstsAtOneMoment) {
    Step(30);
    HostFires(-6, 0.3f);
    // The first joiner reads the host's clock a whole number of frames behind.
    ExpectOneBurstAtTheOwnersMoment(WatchGrenades(6 * 60), 0, 1);

    ExpectTheGrenadeAlikeInEveryLog();
}

TEST_F(EnemyGrenadePeers, TheGrenadeATornGrenadierDropsFliesOnEveryPeer) {
    // A blast of the ground under the grenadier tears him apart on every peer
    // on one frame (his owner decides the hit and tells its moment), and as
    // he goes his owner drops his grenade: its word reaches the others after
    // their copies of him have gone with the same hit.
    Step(30);
    TearTheGrenadierApart();
    anyThrower = true;
    ExpectOneBurstAtTheOwnersMoment(WatchGrenades(6 * 60), 0, 1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(soldier[i]) << "torn apart on peer " << 6 + i;

    ExpectTheGrenadeAlikeInEveryLog();
}

TEST_F(EnemyGrenadePeers, AGoneGrenadiersGrenadeIsTakenOnlyFromHisOwnerNearWhereHeWent) {
    Step(30);
    const Where at = WhereTheGrenadierIs();
    const NID hero = On(0, [&] { return HeroOn(0, 0)->Nid(); });
    TearTheGrenadierApart();
    Step(20);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_FALSE(soldier[i]) << "torn apart on peer " << 6 + i;
    struct Case {
        const char* name;
        std::size_t sender;
        bool hisId;  // the torn grenadier's id, or the host's hero's
        int kind;
        float dx;
        int wait;  // frames before it is told
        bool taken;
    };
    const Case cases[] = {
        {"a joiner tells of the torn grenadier's grenade", 1, true, 0, -8.0f, 0, false},
        {"the host's grenade of a thrower that did not go", 0, false, 0, -8.0f, 0, false},
        {"the host's grenade far from where he went", 0, true, 0, -400.0f, 0, false},
        {"the host's grenade of a kind he does not throw", 0, true, 2, -8.0f, 0, false},
        {"the host's honest grenade", 0, true, 0, -8.0f, 0, true},
        {"the host's grenade of a thrower gone past the keeping", 0, true, 0, -8.0f, 300, false},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Step(c.wait);
        TellGoneGrenade(c.sender, at, c.hisId ? at.id : hero, c.kind, ++serial, c.dx);
        Step(20);  // past every peer's view of the sender's stamp
        for (std::size_t i = 0; i < 3; ++i)
            if (i != c.sender)
                EXPECT_EQ(CopiesOf(i, serial), c.taken ? 1 : 0) << "on peer " << 6 + i;
    }
}

TEST_F(EnemyGrenadePeers, TheGrenadeAJoinersTornGrenadierDropsBurstsOnEveryPeerAtHisMoment) {
    // The grenadier is the first joiner's now: his tearing apart is that
    // peer's decided hit, and the grenade his body drops is that peer's word,
    // which reaches the host and the second joiner after their copies of him
    // have gone.
    Step(30);
    ASSERT_NO_FATAL_FAILURE(HandTheGrenadierTo(1));
    Step(20);
    TearTheGrenadierApart();
    anyThrower = true;
    // The host reads the joiner's clock a whole number of frames behind.
    ExpectOneBurstAtTheOwnersMoment(WatchGrenades(6 * 60), 1, 0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(soldier[i]) << "torn apart on peer " << 6 + i;

    ExpectTheGrenadeAlikeInEveryLog();
}

TEST_F(EnemyGrenadePeers, AJoinersGoneGrenadiersGrenadeIsTakenOnlyFromThatJoiner) {
    Step(30);
    ASSERT_NO_FATAL_FAILURE(HandTheGrenadierTo(1));
    const Where at = WhereTheGrenadierIs();
    Step(20);
    TearTheGrenadierApart();
    Step(20);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_FALSE(soldier[i]) << "torn apart on peer " << 6 + i;
    struct Case {
        const char* name;
        std::size_t sender;
        bool taken;
    };
    // The host no longer owned him as he went: its copy drops no grenade of
    // his, and its word is another peer's.
    const Case cases[] = {
        {"the host tells of the joiner's torn grenadier's grenade", 0, false},
        {"the second joiner tells of it", 2, false},
        {"the joiner's honest grenade", 1, true},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TellGoneGrenade(c.sender, at, at.id, 0, ++serial, -8.0f);
        Step(20);  // past every peer's view of the sender's stamp
        for (std::size_t i = 0; i < 3; ++i)
            if (i != c.sender)
                EXPECT_EQ(CopiesOf(i, serial), c.taken ? 1 : 0) << "on peer " << 6 + i;
    }
}

TEST_F(EnemyGrenadePeers, AGrenadeIsTakenOnlyFromTheGrenadiersOwnerAndWithinItsBounds) {
    Step(30);
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        int kind;
        float dx, xI, lifeM;
        bool taken;
    };
    const Case cases[] = {
        {"a joiner tells of the host's grenadier's grenade", 1, 1, -8.0f, -130.0f, 1.0f, false},
        {"the owner's grenade of a kind he does not throw", 0, 2, -8.0f, -130.0f, 1.0f, false},
        {"the owner's grenade far from him", 0, 1, -400.0f, -130.0f, 1.0f, false},
        {"the owner's grenade too fast", 0, 1, -8.0f, -5000.0f, 1.0f, false},
        {"the owner's grenade with a fuse longer than its own", 0, 1, -8.0f, -130.0f, 3.0f, false},
        {"the owner's honest grenade", 0, 1, -8.0f, -130.0f, 1.0f, true},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int host = Grenades(0), other = Grenades(2);
        TellGrenade(c.sender, c.kind, ++serial, c.dx, c.xI, c.lifeM);
        // Past every peer's view of the sender's stamp, counting the most at once.
        int most[3] = {0, 0, 0};
        for (int f = 0; f < 20; ++f) {
            Step(1);
            for (std::size_t i : {0u, 2u}) most[i] = std::max(most[i], Grenades(i));
        }
        if (c.sender != 0) {
            EXPECT_EQ(most[0], host) << "on the host";
        }
        EXPECT_EQ(most[2], other + (c.taken ? 1 : 0)) << "on the second joiner";
    }
    // The same count again is a word told before.
    const int before = Grenades(2);
    TellGrenade(0, 1, serial, -8.0f, -130.0f, 1.0f);
    Step(20);
    EXPECT_EQ(Grenades(2), before) << "a repeated count is refused";

    // A turn of a fresh grenade, some steps ahead of the copies: a joiner's
    // is refused, the owner's kept by the second joiner's copy until it gets
    // there.
    TellGrenade(0, 1, ++serial, -8.0f, -130.0f, 1.0f);
    Step(20);
    auto turnsKept = [&] {
        return On(2, [&] {
            std::size_t turns = 0;
            for (Grenade* g : engine::Engine::Current().FindObjectsOfType<Grenade>(false))
                if (g->firedBy.get() == soldier[2].get()) turns += g->wordTurns.size();
            return turns;
        });
    };
    const int step = On(2, [&] {
        int ahead = 0;
        for (Grenade* g : engine::Engine::Current().FindObjectsOfType<Grenade>(false))
            if ((g->wordSerial & 0x7fffffffu) == static_cast<std::uint32_t>(serial))
                ahead = g->wordSteps + 50;
        return ahead;
    });
    auto tellTurn = [&](std::size_t sender) {
        On(sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("GrenadeTurnFromOwnerRPC"),
                            false, soldier[sender].get(), serial, step, soldier[sender]->x - 40.0f,
                            soldier[sender]->y + 40.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.1f, false);
            return 0;
        });
    };
    tellTurn(1);
    Step(12);
    EXPECT_EQ(turnsKept(), 0u) << "a joiner's turn";
    tellTurn(0);
    Step(12);
    EXPECT_EQ(turnsKept(), 1u) << "the owner's turn";
}

TEST_F(EnemyGrenadePeers, AtMostSixteenOfTheGrenadiersGrenadesAreInFlightOnAPeer) {
    Step(30);
    for (int n = 1; n <= ProjectileController::kMaxWordGrenadesInFlight + 4; ++n)
        TellGrenade(0, 1, 2000 + n, -8.0f, -130.0f, 1.0f);
    Step(20);
    EXPECT_EQ(Grenades(2), ProjectileController::kMaxWordGrenadesInFlight);
}

}  // namespace
