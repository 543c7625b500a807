// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. The joiner's hero throws its
// special grenade. The grenade is its owner's word: the joiner makes it and
// tells the others the moment, the place and the speed it left with, and each
// other peer makes it when its reading of the joiner's clock reaches that
// moment, made up for how far past it the reading stands. So every peer's
// grenade stands where the joiner's stood at each moment of the joiner's
// clock on that peer's view, its fuse burns out at the same moment of that
// view, and the hash log reads it at the joiner's moment of each second.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "grenade_watching_peers.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using players_test::kTwoSpawnFloor;

class HeroGrenadePeers : public lan_test::GrenadeWatchingPeers<lan_test::HashLoggedPeers> {
  protected:
    // The hero every player plays: the rifleman, whose special is the plain
    // grenade.
    virtual HeroType Played() const { return HeroType::Kordath; }
    // How far on the second joiner reads the first joiner's clock.
    virtual double SecondJoinersViewOn() const { return 1.0 / 180.0; }
    void SetUp() override {
        AddPeers(kTwoSpawnFloor, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(Played());
        // A tenth of a second behind for the view of the others' units; the
        // second joiner's view of the first stands a third of a frame on.
        SetClocks(1, SecondJoinersViewOn());
        PlayTheJoinersHeroEverywhere();
    }
    int GrenadesWatched(std::size_t i) override { return GrenadesOfTheJoinersHero(i); }
    float ViewOfTheOwner(std::size_t i) override { return ViewOfTheJoiner(i); }
    // The grenades of the joiner's hero on peer i.
    int GrenadesOfTheJoinersHero(std::size_t i) {
        return On(i, [&] {
            int n = 0;
            TestMarvadiAnim* hero = HeroOn(i, 1);
            for (Grenade* g : engine::Engine::Current().FindObjectsOfType<Grenade>(false))
                if (!g->gameObject().isTemplate() && !g->isDead && g->firedBy.get() == hero) ++n;
            return n;
        });
    }
    // Peer i's view of the joiner's clock (its own on the joiner).
    float ViewOfTheJoiner(std::size_t i) {
        return On(i, [&] {
            return i == 1 ? Connect::Timef() : static_cast<float>(Connect::GetInterpTime(PID(7)));
        });
    }
    // The joiner's player presses special for three frames.
    void TheJoinerThrowsHisSpecial() {
        auto hands = std::make_shared<ScriptedUnitInput>();
        On(1, [&] {
            HeroOn(1, 1)->player = hands;
            return 0;
        });
        UnitButtons special;
        special.special = true;
        hands->Set(special);
        Step(3);
        hands->Set(UnitButtons{});
    }
};

TEST_F(HeroGrenadePeers, EveryPeerHasTheJoinersGrenadeAtItsPlaceEachSecondAndItBurstsAtOneMoment) {
    TheJoinerThrowsHisSpecial();

    // The host reads the joiner's clock a whole number of frames behind. (A
    // copy that flew a frame of its own before the owner's first burst a
    // frame early.)
    ExpectOneBurstAtTheOwnersMoment(WatchGrenades(6 * 60), 1, 0);

    int withGrenade = 0;
    const int compared = CompareProjectiles(1, "Grenade p1 ", withGrenade);
    EXPECT_GE(withGrenade, 1) << "the grenade was in flight at a whole second\n" << text[1];
    EXPECT_GE(compared, 8);
}

TEST_F(HeroGrenadePeers, AGrenadeIsTakenOnlyFromTheHerosOwnerAndWithinItsBounds) {
    Step(30);
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        int kind;
        float dx, xI, lifeM;
        bool taken;
    };
    const Case cases[] = {
        {"the other joiner tells of the joiner's hero's grenade", 2, 0, 8.0f, 200.0f, 1.0f, false},
        {"the owner's grenade of a kind its hero does not throw", 1, 1, 8.0f, 200.0f, 1.0f, false},
        {"the owner's grenade far from its hero", 1, 0, 400.0f, 200.0f, 1.0f, false},
        {"the owner's grenade too fast", 1, 0, 8.0f, 5000.0f, 1.0f, false},
        {"the owner's grenade with a fuse longer than its own", 1, 0, 8.0f, 200.0f, 3.0f, false},
        {"the owner's honest grenade", 1, 0, 8.0f, 200.0f, 1.0f, true},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int host = GrenadesOfTheJoinersHero(0), other = GrenadesOfTheJoinersHero(2);
        On(c.sender, [&] {
            TestMarvadiAnim* hero = HeroOn(c.sender, 1);
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("GrenadeFromOwnerRPC"),
                            false, hero, c.kind, ++serial, Connect::Timef(), hero->x + c.dx,
                            hero->y + 8.0f, c.xI, 150.0f, 5, c.lifeM);
            return 0;
        });
        // Past every peer's view of the sender's stamp, counting the most at
        // once (a grenade thrown too fast would soon be gone).
        int most[3] = {0, 0, 0};
        for (int f = 0; f < 20; ++f) {
            Step(1);
            for (std::size_t i : {0u, 2u}) most[i] = std::max(most[i], GrenadesOfTheJoinersHero(i));
        }
        EXPECT_EQ(most[0], host + (c.taken ? 1 : 0)) << "on the host";
        if (c.sender != 2) {
            EXPECT_EQ(most[2], other + (c.taken ? 1 : 0)) << "on the other joiner";
        }
    }
    // The same count again is a word told before.
    const int host = GrenadesOfTheJoinersHero(0);
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("GrenadeFromOwnerRPC"), false,
                        hero, 0, serial, Connect::Timef(), hero->x + 8.0f, hero->y + 8.0f, 200.0f,
                        150.0f, 5, 1.0f);
        return 0;
    });
    Step(20);
    EXPECT_EQ(GrenadesOfTheJoinersHero(0), host) << "a repeated count is refused";
}

// The second joiner reads the first joiner's clock a fifth of a second on,
// so its view of him stands a tenth of a second ahead of his own clock: its
// copy of his grenade flies that far ahead of his, and on past his end until
// his word of it comes.
class GrenadeAheadPeers : public HeroGrenadePeers {
  protected:
    double SecondJoinersViewOn() const override { return 0.2; }
};

// The joiner's grenade bursts on his peer just before a whole second of his
// level (here it is set off by hand): at that second no peer has it in
// flight, though the ahead copy flew through it before his word came.
TEST_F(GrenadeAheadPeers, AGrenadeEndedJustBeforeASecondIsGoneAtItOnAPeerWhoseCopyFlewOn) {
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            for (int p = 0; p < 2; ++p) HeroOn(i, p)->SetInvulnerable(true);
            return 0;
        });
    TheJoinerThrowsHisSpecial();
    for (int f = 0; f < 60 && GrenadesOfTheJoinersHero(2) == 0; ++f) Step(1);
    ASSERT_EQ(GrenadesOfTheJoinersHero(2), 1) << "the other joiner's copy flies";
    // On to the last frame of the joiner's before a whole second of his level.
    const auto levelTime = [&] {
        return On(1, [] { return StatisticsController::PeekStats()->elapsedTime; });
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (int f = 0; f < 90 && std::floor(levelTime() + kFrame) == std::floor(levelTime()); ++f)
        Step(1);
    ASSERT_EQ(GrenadesOfTheJoinersHero(1), 1) << "still in flight on the joiner";
    const long second = static_cast<long>(std::floor(levelTime())) + 1;
    // The joiner's grenade on peer i (null when there is none).
    const auto grenadeOn = [&](std::size_t i) {
        return On(i, [&]() -> Grenade* {
            for (Grenade* g : engine::Engine::Current().FindObjectsOfType<Grenade>(false))
                if (!g->gameObject().isTemplate() && !g->isDead && g->firedBy.get() == HeroOn(i, 1))
                    return g;
            return nullptr;
        });
    };
    Grenade* const own = grenadeOn(1);
    Grenade* const copy = grenadeOn(2);
    ASSERT_TRUE(own && copy);
    EXPECT_GT(On(2, [&] { return copy->wordSteps; }), On(1, [&] { return own->wordSteps; }))
        << "the other joiner's copy flies ahead of the joiner's grenade";
    On(1, [&] {
        own->Death();
        return 0;
    });
    Step(3 * 60);
    EXPECT_EQ(GrenadesOfTheJoinersHero(2), 0) << "the copy ended with the joiner's word";

    int withGrenade = 0;
    const int compared = CompareProjectiles(1, "Grenade p1 ", withGrenade);
    EXPECT_GE(compared, 4);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lan_test::PartBySecond(text[i], "projectiles")[second],
                  std::vector<std::string>{})
            << "peer " << 6 + i << " at second " << second << ", the first after the end";
}

// Velkis's gun made its shot over the network, which each other peer made on
// its delayed view a frame late at most and hashed on the frame that crossed
// its own second; in network play it is her owner's word as every hero's gun's.
class VelkisShotPeers : public HeroGrenadePeers {
  protected:
    HeroType Played() const override { return HeroType::Velkis; }
};

TEST_F(VelkisShotPeers, EveryPeerHasTheJoinersShotsAtTheSamePlacesAtEachSecond) {
    HoldFireOnTheJoinersHero();
    Step(5 * 60);
    int withShots = 0;
    const int compared = CompareProjectiles(1, "", withShots);
    EXPECT_GE(withShots, 3) << "her shots were in flight at most seconds\n" << text[1];
    EXPECT_GE(compared, 6);
}

}  // namespace
