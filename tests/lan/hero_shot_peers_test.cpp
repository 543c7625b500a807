// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. The joiner's hero stands and fires
// its gun. Its shots are its owner's word: the joiner makes each one and tells
// the others the moment, the place and the speed it left with, and each other
// peer makes it when its reading of the joiner's clock reaches that moment,
// advanced by how far past it the reading stands. Every peer hashes the shots
// as they stood at the joiner's moment of each second on its own view, so the
// three print the same shots. When each peer fired its copy of the hero's gun
// from the held button, at its own cadence and from where it showed the hero,
// the shots stood a quarter of a cell and more apart on every peer.
//
// The joiner also tells where and when each shot ended, and the others' copies
// end there: a copy meets no soldier of its own, so one whose copy of a
// soldier stood elsewhere held shots the joiner's had ended on him.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using players_test::kTwoSpawnFloor;

// The same floor with a soldier in the line of fire and, behind him, a stone
// block that stops the shots that pass him.
const std::vector<std::string> kSoldierAndWall = {
    "........................................",
    "........................................",
    "..X.X..........M...........S............",
    "########################################",
};

class HeroShotPeers : public lan_test::HashLoggedPeers {
  protected:
    // The level the peers play (set before SetUp).
    const std::vector<std::string>* level = &kTwoSpawnFloor;

    void SetUp() override {
        AddPeers(*level, [](engine::Engine& e) { hero_templates::Register(e); });
        // The players play the rifleman, whose gun fires one shot at a time.
        EveryonePlays(HeroType::Kordath);
        // Each peer reads the others' clocks as they are, a tenth of a second
        // behind for its view of their units; the second joiner's view of the
        // first stands a third of a frame further on.
        SetClocks(1, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
    }
    // The shots of the joiner's hero on peer i.
    int ShotsOfTheJoinersHero(std::size_t i) {
        return On(i, [&] {
            int n = 0;
            TestMarvadiAnim* hero = HeroOn(i, 1);
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>(false))
                if (!p->gameObject().isTemplate() && p->firedBy.get() == hero) ++n;
            return n;
        });
    }
    // Peer `sender` tells the others of shot `serial` of its copy of `heroes`,
    // a slow one with a long life just ahead of the hero.
    void TellShot(std::size_t sender, const std::vector<TestMarvadiAnim*>& heroes, int serial) {
        On(sender, [&] {
            TestMarvadiAnim* hero = heroes[sender];
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("ShotFromOwnerRPC"), false,
                            hero, 0, serial, Connect::Timef(), hero->x + 10.0f, hero->y + 8.0f,
                            100.0f, 0.0f, 0.0f, 5, 3, 3, 3, 5.0f, 5.0f);
            return 0;
        });
    }
    // Peer `sender` tells the others that shot `serial` of `heroes` ended.
    void TellEnd(std::size_t sender, const std::vector<TestMarvadiAnim*>& heroes, int serial) {
        On(sender, [&] {
            TestMarvadiAnim* hero = heroes[sender];
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("ShotEndFromOwnerRPC"),
                            false, hero, serial, Connect::Timef(), hero->x + 20.0f, hero->y + 8.0f);
            return 0;
        });
    }
    std::vector<TestMarvadiAnim*> TheJoinersHero() {
        return {HeroOn(0, 1), HeroOn(1, 1), HeroOn(2, 1)};
    }
    // The seconds every peer's log printed alike, against the joiner's log,
    // for the projectiles part; fails the test for each that differs.
    int CompareShots(int* withShots) {
        std::vector<std::map<long, std::vector<std::string>>> shots;
        for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
        int compared = 0;
        for (const auto& [second, items] : shots[1]) {
            if (second == shots[1].begin()->first) continue;  // the logs began within it
            if (!items.empty()) ++*withShots;
            for (std::size_t i : {0u, 2u}) {
                if (!shots[i].contains(second)) continue;
                EXPECT_EQ(shots[i].at(second), items)
                    << "peer " << 6 + i << " at second " << second;
                ++compared;
            }
        }
        return compared;
    }
};

class HeroShotSoldierPeers : public HeroShotPeers {
  protected:
    void SetUp() override {
        level = &kSoldierAndWall;
        HeroShotPeers::SetUp();
    }
};

// The logs begin before the level's first second, with the joiner's hero on
// every peer.
class FirstSecondShotPeers : public HeroShotPeers {
  protected:
    void SetUp() override {
        AddPeers(*level, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(HeroType::Kordath);
        SetClocks(1, 1.0 / 180.0);
        HostAndJoinerPlay(0);
        for (int f = 0; f < 60 && !(HeroOn(0, 1) && HeroOn(2, 1)); ++f) peers.Step();
        ASSERT_NE(HeroOn(0, 1), nullptr) << "the joiner's hero is on the host";
        ASSERT_NE(HeroOn(2, 1), nullptr) << "and on the other joiner";
        KeepLogs();
    }
};

TEST_F(HeroShotPeers, EveryPeerHasTheJoinersShotsAtTheSamePlacesAtEachSecond) {
    HoldFireOnTheJoinersHero();
    Step(5 * 60);
    logs.clear();  // the seconds still waiting print what is known

    int withShots = 0;
    const int compared = CompareShots(&withShots);
    EXPECT_GE(withShots, 3) << "the joiner's hero had shots in flight at most seconds\n" << text[1];
    EXPECT_GE(compared, 6);  // two peers, three seconds at least
}

TEST_F(FirstSecondShotPeers, TheShotsInFlightAtTheFirstSecondAreOnEveryPeersLine) {
    // Each peer tells the others its level's zero at its first second, so they
    // learn the joiner's after they made that second's line; its shots then in
    // flight belong in it on every peer all the same.
    auto levelTime = [&] {
        return On(1, [] { return StatisticsController::PeekStats()->elapsedTime; });
    };
    ASSERT_LT(levelTime(), 0.9f) << "the logs began before the first second";
    HoldFireOnTheJoinersHero();
    Step(3 * 60);  // the first second's lines have printed on every peer
    logs.clear();

    std::vector<std::map<long, std::vector<std::string>>> shots;
    for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
    ASSERT_FALSE(shots[1].empty()) << text[1];
    const long first = shots[1].begin()->first;
    ASSERT_FALSE(shots[1].at(first).empty()) << "the joiner's shots flew at its first second\n"
                                             << text[1];
    for (std::size_t i : {0u, 2u}) {
        ASSERT_TRUE(shots[i].contains(first)) << "peer " << 6 + i << "\n" << text[i];
        EXPECT_EQ(shots[i].at(first), shots[1].at(first)) << "peer " << 6 + i;
    }
}

TEST_F(HeroShotSoldierPeers, EveryPeersShotsEndWhereTheOwnersHitASoldierOrAWall) {
    // The joiner's hero fires at a tough soldier, who cannot harm the heroes;
    // the shots that pass him once he is down end against the stone block.
    // The other joiner's copy of the soldier stands six cells nearer: its
    // copies of the shots fly through him, and end only where the joiner's met
    // the joiner's soldier.
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(90, 96.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    HoldFireOnTheJoinersHero();
    Step(5 * 60);
    logs.clear();

    int withShots = 0;
    const int compared = CompareShots(&withShots);
    EXPECT_GE(withShots, 3) << text[1];
    EXPECT_GE(compared, 6);
    // The joiner decided every hit on the soldier, and every peer took them:
    // he is down (or gone) on every peer alike.
    auto health = [&](std::size_t i) {
        return On(i, [&] { return soldier[i] ? soldier[i]->health : -1000; });
    };
    EXPECT_LT(health(1), 90) << "the joiner's shots hit the soldier";
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(health(i) > 0, health(1) > 0) << "peer " << 6 + i;
}

TEST_F(HeroShotPeers, AShotsEndIsTakenOnlyFromTheHerosOwner) {
    Step(30);
    const std::vector<TestMarvadiAnim*> hero = TheJoinersHero();
    const int host = ShotsOfTheJoinersHero(0), other = ShotsOfTheJoinersHero(2);
    TellShot(1, hero, 2000);
    Step(20);
    ASSERT_EQ(ShotsOfTheJoinersHero(0), host + 1);
    ASSERT_EQ(ShotsOfTheJoinersHero(2), other + 1);
    TellEnd(2, hero, 2000);  // the other joiner ends the joiner's hero's shot
    Step(20);
    EXPECT_EQ(ShotsOfTheJoinersHero(0), host + 1) << "the host kept the shot";
    TellEnd(1, hero, 2000);
    Step(20);
    EXPECT_EQ(ShotsOfTheJoinersHero(0), host) << "the owner's end ends it on the host";
    EXPECT_EQ(ShotsOfTheJoinersHero(2), other) << "and on the other joiner";
}

TEST_F(HeroShotPeers, AShotIsTakenOnlyFromTheHerosOwnerAndWithinItsBounds) {
    // The joiner's hero fires nothing; every word below is forged or honest.
    Step(30);
    ASSERT_EQ(ShotsOfTheJoinersHero(0), ShotsOfTheJoinersHero(2));
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        float dx, xI;
        bool taken;
    };
    const Case cases[] = {
        {"the other joiner tells of the joiner's hero's shot", 2, 10.0f, 400.0f, false},
        {"the owner's shot far from its hero", 1, 400.0f, 400.0f, false},
        {"the owner's shot too fast", 1, 10.0f, 5000.0f, false},
        {"the owner's honest shot", 1, 10.0f, 400.0f, true},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int host = ShotsOfTheJoinersHero(0), other = ShotsOfTheJoinersHero(2);
        On(c.sender, [&] {
            TestMarvadiAnim* hero = HeroOn(c.sender, 1);
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("ShotFromOwnerRPC"), false,
                            hero, 0, ++serial, Connect::Timef(), hero->x + c.dx, hero->y + 8.0f,
                            c.xI, 0.0f, 0.0f, 5, 3, 3, 3, 0.5f, 0.5f);
            return 0;
        });
        Step(20);  // past every peer's view of the sender's stamp
        EXPECT_EQ(ShotsOfTheJoinersHero(0), host + (c.taken ? 1 : 0)) << "on the host";
        if (c.sender != 2)
            EXPECT_EQ(ShotsOfTheJoinersHero(2), other + (c.taken ? 1 : 0)) << "on the other joiner";
        Step(40);  // the shot's life is out
    }
}

// The others' copies of the joiner's hero stand still (a copy hidden and
// disabled, as one whose player has not yet taken its slot, steps through no
// states), and the owner moves it far along before it fires: the copies stand
// where it was. The word's place is judged against where the owner's states
// held here put the hero at its moment of firing too, so the true shot is
// taken on every peer, and a word far from both places is still refused.
TEST_F(HeroShotPeers, AShotIsJudgedByWhereItsOwnersStatesPutTheHeroAsItFired) {
    Step(30);
    const std::vector<TestMarvadiAnim*> hero = TheJoinersHero();
    for (std::size_t i : {0u, 2u})
        On(i, [&] {
            hero[i]->HideAndDisableCharacter();
            return 0;
        });
    On(1, [&] {
        hero[1]->SetXY(hero[1]->x + 240.0f, hero[1]->y);
        return 0;
    });
    Step(12);  // a batch or two of the new place has come
    for (std::size_t i : {0u, 2u})
        ASSERT_GT(std::abs(hero[i]->x - hero[1]->x), 200.0f)
            << "peer " << 6 + i << " still shows the hero where it was";
    struct Case {
        const char* name;
        float dx;
        bool taken;
    };
    const Case cases[] = {
        {"the owner's word far from where its states put the hero", 400.0f, false},
        {"the owner's honest shot", 10.0f, true},
    };
    int serial = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int host = ShotsOfTheJoinersHero(0), other = ShotsOfTheJoinersHero(2);
        On(1, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("ShotFromOwnerRPC"), false,
                            hero[1], 0, ++serial, Connect::Timef(), hero[1]->x + c.dx,
                            hero[1]->y + 8.0f, 100.0f, 0.0f, 0.0f, 5, 3, 3, 3, 2.0f, 2.0f);
            return 0;
        });
        Step(40);  // past every peer's view of the sender's stamp
        EXPECT_EQ(ShotsOfTheJoinersHero(0), host + (c.taken ? 1 : 0)) << "on the host";
        EXPECT_EQ(ShotsOfTheJoinersHero(2), other + (c.taken ? 1 : 0)) << "on the other joiner";
    }
}

}  // namespace
