// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. A soldier the host owns turns to
// the joiner's hero and fires at him. His shots are the host's word: the host
// makes each one and tells the others the moment, the place and the speed it
// left with, and each other peer makes it when its reading of the host's clock
// reaches that moment, advanced by how far past it the reading stands; where a
// shot ended (on the hero) is the host's word too. Every peer hashes the shots
// as they stood at the host's moment of each second on its own view, so the
// three print the same shots. When each peer fired its copy of the soldier's
// gun on its own frame, the shots stood apart on every peer at every second.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/shot_words.hpp"
#include "soldier_peers.hpp"

namespace {

class EnemyShotPeers : public lan_test::SoldierPeers {
  protected:
    void SetUp() override { PlayBesideTheSoldier(); }
    // The soldier's shots in flight on peer i.
    int SoldiersShots(std::size_t i) {
        return On(i, [&] {
            int n = 0;
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>(false))
                if (!p->gameObject().isTemplate() && p->firedBy.get() == soldier[i].get()) ++n;
            return n;
        });
    }
    // Peer `sender` tells the others of shot `serial` (as the word says it) of
    // its copy of the soldier, `dx` ahead of him at speed `xI`.
    void TellShot(std::size_t sender, int serial, float dx, float xI) {
        On(sender, [&] {
            TestMarvadiAnim* u = soldier[sender].get();
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("EnemyShotFromOwnerRPC"),
                            false, u, serial, Connect::Timef(), u->x + dx, u->y + 8.0f, xI, 0.0f,
                            0.0f, 5);
            return 0;
        });
    }
};

// The items of a part in `items` that contain `what`.
std::vector<std::string> Having(const std::vector<std::string>& items, const std::string& what) {
    std::vector<std::string> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [&](const std::string& s) { return s.find(what) != std::string::npos; });
    return out;
}

TEST_F(EnemyShotPeers, EveryPeerHasTheSoldiersShotsAtTheSamePlacesAndTheHeroTheSameHealth) {
    // The joiner's hero stands four cells from the soldier, between him and
    // the host's hero. A hero's health is its owner's: the soldier's hits,
    // which the host decides, wound him on the joiner, and the death they
    // end in is told to every peer.
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(soldier[1]->x - 64.0f, hero->y);
        return 0;
    });
    Step(30);
    const int before = On(1, [&] { return HeroOn(1, 1)->health; });
    HostFires(-4, 4.0f);
    auto alive = [&](std::size_t i) {
        return On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, 1);
            return hero != nullptr && hero->health > 0;
        });
    };
    int hurt = 0;
    for (int half = 0; half < 10; ++half) {
        Step(30);
        if (On(1, [&] { return HeroOn(1, 1)->health; }) < before) ++hurt;
        for (std::size_t i : {0u, 2u})
            EXPECT_EQ(alive(i), alive(1)) << "peer " << 6 + i << " after " << half + 1 << " halves";
    }
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> shots;
    for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
    int withShots = 0, compared = 0;
    for (const auto& [second, items] : shots[0]) {
        if (second == shots[0].begin()->first) continue;  // the logs began within it
        if (!Having(items, " p-1 ").empty()) ++withShots;
        for (std::size_t i : {1u, 2u}) {
            if (!shots[i].contains(second)) continue;
            EXPECT_EQ(shots[i].at(second), items) << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
    }
    // Every copy of the joiner's hero stands where its owner put it, so the
    // shots end at it within the second they are fired in on every peer.
    EXPECT_GE(withShots, 2) << "the soldier had shots in flight in two seconds\n" << text[0];
    EXPECT_GE(compared, 6);
    EXPECT_GE(hurt, 1) << "the soldier's shots hit the joiner's hero";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(alive(i)) << "peer " << 6 + i;
}

TEST_F(EnemyShotPeers, AShotIsTakenOnlyFromTheSoldiersOwnerAndWithinItsBounds) {
    // The soldier fires nothing by himself; every word below is forged or honest.
    Step(30);
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        int kind;            // the gun; -1, a count without an enemy's mark
        float dx, xI;
        bool taken;
    };
    const Case cases[] = {
        {"a joiner tells of the host's soldier's shot", 1, 0, -10.0f, -250.0f, false},
        {"the host's shot of a gun the soldier does not carry", 0, 1, -10.0f, -250.0f, false},
        {"the host's shot counted as a hero's", 0, -1, -10.0f, -250.0f, false},
        {"the host's shot far from the soldier", 0, 0, -400.0f, -250.0f, false},
        {"the host's shot too fast", 0, 0, -10.0f, -5000.0f, false},
        {"the host's honest shot", 0, 0, -10.0f, -250.0f, true},
    };
    std::uint32_t count = 1000;
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> before;
        for (std::size_t i = 0; i < 3; ++i) before.push_back(SoldiersShots(i));
        ++count;
        serial = c.kind < 0 ? static_cast<int>(count)
                            : static_cast<int>(shot_words::EnemySerial(count, c.kind));
        TellShot(c.sender, serial, c.dx, c.xI);
        Step(20);  // past every peer's view of the sender's stamp
        for (std::size_t i = 0; i < 3; ++i)
            if (i != c.sender)
                EXPECT_EQ(SoldiersShots(i), before[i] + (c.taken ? 1 : 0)) << "on peer " << 6 + i;
    }
    // The honest shot's end, told by a joiner, is refused; the host's ends it.
    const int host = SoldiersShots(0), joiner = SoldiersShots(1), other = SoldiersShots(2);
    ASSERT_EQ(joiner, host + 1);
    TellEnd(1, serial, 20.0f);
    Step(20);
    EXPECT_EQ(SoldiersShots(2), other) << "the other joiner kept the shot";
    TellEnd(0, serial, 20.0f);
    Step(20);
    EXPECT_EQ(SoldiersShots(1), joiner - 1) << "the owner's end ends it on the joiner";
    EXPECT_EQ(SoldiersShots(2), other - 1) << "and on the other joiner";
}

}  // namespace
