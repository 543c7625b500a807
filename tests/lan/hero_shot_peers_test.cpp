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
#include "units/unit_input_source.hpp"

namespace {

using players_test::kTwoSpawnFloor;

class HeroShotPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeers(kTwoSpawnFloor, [](engine::Engine& e) { hero_templates::Register(e); });
        // The players play the rifleman, whose gun fires one shot at a time.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [] {
                HeroController::Instance()->heroList = {
                    {HeroType::Kordath,
                     {"Kordath", hero_templates::TemplateName(HeroType::Kordath)}}};
                return 0;
            });
        // Each peer reads the others' clocks as they are, a tenth of a second
        // behind for its view of their units; the second joiner's view of the
        // first stands a third of a frame further on.
        SetClocks(1, 1.0 / 180.0);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 1), nullptr) << "the joiner's hero is on the host";
        ASSERT_NE(HeroOn(2, 1), nullptr) << "and on the other joiner";
        KeepLogs();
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
};

TEST_F(HeroShotPeers, EveryPeerHasTheJoinersShotsAtTheSamePlacesAtEachSecond) {
    auto gun = std::make_shared<ScriptedUnitInput>();
    UnitButtons fire;
    fire.fire = true;
    gun->Set(fire);
    On(1, [&] {
        HeroOn(1, 1)->player = gun;
        return 0;
    });
    Step(5 * 60);
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> shots;
    for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
    ASSERT_GE(shots[1].size(), 4u) << text[1];
    int compared = 0, withShots = 0;
    for (const auto& [second, items] : shots[1]) {
        if (second == shots[1].begin()->first) continue;  // the logs began within it
        if (!items.empty()) ++withShots;
        for (std::size_t i : {0u, 2u}) {
            if (!shots[i].contains(second)) continue;
            EXPECT_EQ(shots[i].at(second), items) << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
    }
    EXPECT_GE(withShots, 3) << "the joiner's hero had shots in flight at most seconds\n" << text[1];
    EXPECT_GE(compared, 6);  // two peers, three seconds at least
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
                            hero, ++serial, Connect::Timef(), hero->x + c.dx, hero->y + 8.0f, c.xI,
                            0.0f, 0.0f, 5, 3, 3, 3, 0.5f, 0.5f);
            return 0;
        });
        Step(20);  // past every peer's view of the sender's stamp
        EXPECT_EQ(ShotsOfTheJoinersHero(0), host + (c.taken ? 1 : 0)) << "on the host";
        if (c.sender != 2)
            EXPECT_EQ(ShotsOfTheJoinersHero(2), other + (c.taken ? 1 : 0)) << "on the other joiner";
        Step(40);  // the shot's life is out
    }
}

}  // namespace
