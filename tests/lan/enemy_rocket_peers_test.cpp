// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. A bazooka soldier the host owns
// turns to the joiner's hero and fires rockets at him. Each rocket is the
// host's word: the host makes it and tells the others the moment, the place,
// the speed it left with and what it steers at; each other peer makes it when
// its reading of the host's clock reaches that moment, advanced by how far past
// it the reading stands, and ends it where the host's ended. Every peer hashes
// the rockets as they stood at the host's moment of each second on its own
// view, so the three print the same rockets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "enemies/mook_bazooka.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shot_words.hpp"
#include "soldier_peers.hpp"

namespace {

// The bazooka soldier's kind among the jungle's soldiers.
constexpr int kBazookaVariation = 8;

class EnemyRocketPeers : public lan_test::SoldierPeers {
  protected:
    void SetUp() override {
        PlayWithTheSoldierAs(kBazookaVariation);
        for (std::size_t i = 0; i < 3; ++i)
            soldier.emplace_back(
                On(i, [] { return engine::Engine::Current().FindObjectOfType<MookBazooka>(); }));
        ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    }

    // The joiner's hero, on every peer, six cells behind the soldier, out of
    // the way of his rockets.
    void PutTheJoinersHeroBehindTheSoldier() {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                TestMarvadiAnim* hero = HeroOn(i, 1);
                hero->SetXY(soldier[i]->x + 96.0f, hero->y);
                return 0;
            });
    }
    // The soldier's rockets in flight on peer i.
    std::vector<RocketSeeking*> Rockets(std::size_t i) {
        return On(i, [&] {
            std::vector<RocketSeeking*> out;
            for (RocketSeeking* r :
                 engine::Engine::Current().FindObjectsOfType<RocketSeeking>(false))
                if (!r->gameObject().isTemplate() && !r->gameObject().IsDestroyRequested() &&
                    r->wordFirer.get() == soldier[i].get())
                    out.push_back(r);
            return out;
        });
    }
    int RocketCount(std::size_t i) { return static_cast<int>(Rockets(i).size()); }
    // Peer `sender` tells the others of rocket `serial` (as the word says it)
    // of its copy of the soldier, `dx` ahead of him at speed `xI`, aimed at
    // (`aimDx` ahead of him, his height) and player `aimPlayer`; by the gun's
    // call instead with `asGun`.
    void TellRocket(std::size_t sender, int serial, float dx, float xI, float aimDx, int aimPlayer,
                    bool asGun = false) {
        On(sender, [&] {
            TestMarvadiAnim* u = soldier[sender].get();
            if (asGun)
                Networking::RPC(PID::TargetOthers(),
                                RpcSignature::Static<ProjectileController>("EnemyShotFromOwnerRPC"),
                                false, u, serial, Connect::Timef(), u->x + dx, u->y + 8.0f, xI,
                                0.0f, 0.0f, 5);
            else
                Networking::RPC(
                    PID::TargetOthers(),
                    RpcSignature::Static<ProjectileController>("EnemyWeaponShotFromOwnerRPC"),
                    false, u, serial, Connect::Timef(), u->x + dx, u->y + 8.0f, xI, 0.0f, 0.0f, 5,
                    u->x + aimDx, u->y + 8.0f, aimPlayer);
            return 0;
        });
    }
};

std::vector<std::string> Having(const std::vector<std::string>& items, const std::string& what) {
    std::vector<std::string> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [&](const std::string& s) { return s.find(what) != std::string::npos; });
    return out;
}

TEST_F(EnemyRocketPeers, EveryPeerHasTheSoldiersRocketsAtTheSamePlacesAndTheHeroTheSameHealth) {
    // The joiner's hero stands ten cells from the soldier, between him and the
    // host's hero, where a rocket takes more than a second to reach him. The
    // soldier sees him (player 1), so each rocket follows his hero.
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, 1);
            hero->SetXY(soldier[i]->x - 160.0f, hero->y);
            return 0;
        });
    Step(30);
    HostFires(-4, 6.0f, -10);
    auto health = [&](std::size_t i) {
        return On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, 1);
            return hero != nullptr ? hero->health : -1000;
        });
    };
    const int before = health(1);
    int hurt = 0;
    for (int half = 0; half < 16; ++half) {
        Step(30);
        if (health(1) < before) ++hurt;
        for (std::size_t i : {0u, 2u})
            EXPECT_EQ(health(i) > 0, health(1) > 0)
                << "peer " << 6 + i << " after " << half + 1 << " halves";
    }
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> shots;
    for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
    int withRockets = 0, compared = 0;
    for (const auto& [second, items] : shots[0]) {
        if (second == shots[0].begin()->first) continue;  // the logs began within it
        if (!Having(items, "Rocket").empty()) ++withRockets;
        for (std::size_t i : {1u, 2u}) {
            if (!shots[i].contains(second)) continue;
            EXPECT_EQ(shots[i].at(second), items) << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
    }
    // The joiner's hero's health as each peer's log has it at each second: a
    // living hero's exactly, a dead one's as dead (his owner keeps what the
    // last hit left, below 0; the others read the death he told them).
    std::vector<std::map<long, std::vector<std::string>>> units;
    for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
    const std::regex hp(R"( hp (-?\d+))");
    auto herosHealth = [&](const std::vector<std::string>& items) {
        std::vector<std::string> out;
        for (const std::string& item : Having(items, " p1 ")) {
            std::smatch m;
            if (std::regex_search(item, m, hp))
                out.push_back(std::stoi(m[1]) > 0 ? m[1].str() : "dead");
        }
        return out;
    };
    int healthCompared = 0;
    for (const auto& [second, items] : units[0]) {
        if (second == units[0].begin()->first) continue;
        for (std::size_t i : {1u, 2u}) {
            if (!units[i].contains(second)) continue;
            EXPECT_EQ(herosHealth(units[i].at(second)), herosHealth(items))
                << "the hero's health on peer " << 6 + i << " at second " << second;
            ++healthCompared;
        }
    }
    EXPECT_GE(healthCompared, 10);
    EXPECT_GE(withRockets, 2) << "the soldier had rockets in flight at whole seconds\n" << text[0];
    EXPECT_GE(compared, 10);
    EXPECT_GE(hurt, 1) << "the soldier's rockets hit the joiner's hero";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(health(i), 0) << "peer " << 6 + i;
}

TEST_F(EnemyRocketPeers, ARocketIsTakenOnlyFromTheSoldiersOwnerAsAWeaponHeCarries) {
    // The soldier fires nothing by himself; every word below is forged or honest.
    Step(30);
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        int kind;            // the weapon; -1, a count without an enemy's mark
        float dx, xI, aimDx;
        int aimPlayer;
        bool asGun, taken;
    };
    const Case cases[] = {
        {"a joiner tells of the host's soldier's rocket", 1, 2, -12, -100, -800, 1, false, false},
        {"the host's rocket of a weapon the soldier lacks", 0, 3, -12, -100, -800, 1, false, false},
        {"the host's rocket named as his rifle's shot", 0, 0, -12, -100, -800, 1, false, false},
        {"the host's rocket told by the gun's call", 0, 2, -12, -100, -800, 1, true, false},
        {"the host's rocket counted as a hero's", 0, -1, -12, -100, -800, 1, false, false},
        {"the host's rocket far from the soldier", 0, 2, -400, -100, -800, 1, false, false},
        {"the host's rocket too fast", 0, 2, -12, -5000, -800, 1, false, false},
        {"the host's rocket aimed at no player", 0, 2, -12, -100, -800, 4, false, false},
        {"the host's rocket aimed far off", 0, 2, -12, -100, -5000, -1, false, false},
        {"the host's honest rocket", 0, 2, -12, -100, -800, -1, false, true},
    };
    std::uint32_t count = 1000;
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> before;
        for (std::size_t i = 0; i < 3; ++i) before.push_back(RocketCount(i));
        ++count;
        serial = c.kind < 0 ? static_cast<int>(count)
                            : static_cast<int>(shot_words::EnemySerial(count, c.kind));
        TellRocket(c.sender, serial, c.dx, c.xI, c.aimDx, c.aimPlayer, c.asGun);
        Step(20);  // past every peer's view of the sender's stamp
        for (std::size_t i = 0; i < 3; ++i)
            if (i != c.sender)
                EXPECT_EQ(RocketCount(i), before[i] + (c.taken ? 1 : 0)) << "on peer " << 6 + i;
    }
    // The honest rocket steers at the point the host's word gave it.
    for (std::size_t i : {1u, 2u}) {
        const std::vector<RocketSeeking*> rockets = Rockets(i);
        ASSERT_EQ(rockets.size(), 1u) << "on peer " << 6 + i;
        On(i, [&] {
            EXPECT_TRUE(rockets[0]->hasTarget);
            EXPECT_FLOAT_EQ(rockets[0]->targetX, soldier[i]->x - 800.0f);
            EXPECT_EQ(rockets[0]->targettingPlayerNum, -1);
            return 0;
        });
    }
    // Its end, told by a joiner, is refused; the host's ends it.
    TellEnd(1, serial, -10.0f);
    Step(20);
    EXPECT_EQ(RocketCount(2), 1) << "the other joiner kept the rocket";
    TellEnd(0, serial, -10.0f);
    Step(20);
    EXPECT_EQ(RocketCount(1), 0) << "the owner's end ends it on the joiner";
    EXPECT_EQ(RocketCount(2), 0) << "and on the other joiner";
}

TEST_F(EnemyRocketPeers, AtMostSixtyFourOfTheSoldiersRocketsAreInFlightOnAPeer) {
    // Rockets standing still by the soldier, told all at once: the 65th is
    // refused while the 64 fly.
    Step(30);
    for (std::uint32_t n = 1; n <= 65; ++n)
        TellRocket(0, static_cast<int>(shot_words::EnemySerial(2000 + n, 2)), -12.0f, 0.0f, -800.0f,
                   ProjectileController::kNoAim);
    Step(20);
    EXPECT_EQ(RocketCount(1), 64);
    EXPECT_EQ(RocketCount(2), 64);
}

TEST_F(EnemyRocketPeers, ARocketFollowingTheHeroHeSeesStandsAtOnePlaceOnEveryPeer) {
    // The soldier sees the host's hero, who stands still at the level's left
    // out of the rockets' reach, and each rocket steers at him: the host's
    // word gives every copy the hero to follow. The joiner's hero stands out
    // of the way, behind the soldier.
    PutTheJoinersHeroBehindTheSoldier();
    Step(30);
    HostFires(-4, 3.0f, 0);
    // Frame by frame, each rocket as the host has it at his moments and as
    // each joiner has it at his reading of the host's clock: the same rocket
    // at the same moment stands at the same place, whenever it re-aims and
    // however it wobbles. The second joiner's reading stands a third of a
    // frame past the host's frames: his copies keep to the host's frames, so
    // that each of his stands where the host's stood a third of a frame
    // before.
    using Place = std::pair<float, float>;
    using Places = std::map<std::pair<long, std::uint32_t>, Place>;
    std::vector<Places> places(3);
    const double behind[] = {0.0, 0.0, 1.0 / 180.0};
    for (int f = 0; f < 240; ++f) {
        Step(1);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::vector<RocketSeeking*> rockets = Rockets(i);
            On(i, [&] {
                const double moment =
                    (i == 0 ? Connect::Timef() : Connect::GetInterpTime(PID(6))) - behind[i];
                for (RocketSeeking* r : rockets)
                    places[i][{std::lround(moment * 1000.0), r->wordSerial}] = {r->x, r->y};
                return 0;
            });
        }
    }
    for (std::size_t i : {1u, 2u}) {
        int framesCompared = 0;
        for (const auto& [key, place] : places[i]) {
            const auto host = places[0].find(key);
            if (host == places[0].end()) continue;
            EXPECT_NEAR(place.first, host->second.first, 0.01f)
                << "peer " << 6 + i << "'s rocket " << key.second << " at " << key.first << " ms";
            EXPECT_NEAR(place.second, host->second.second, 0.01f)
                << "peer " << 6 + i << "'s rocket " << key.second << " at " << key.first << " ms";
            ++framesCompared;
            if (HasFailure()) break;  // the first place apart tells it
        }
        EXPECT_GE(framesCompared, 120) << "peer " << 6 + i;
    }
    logs.clear();
    std::vector<std::map<long, std::vector<std::string>>> shots;
    for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
    int compared = 0;
    for (const auto& [second, items] : shots[0]) {
        if (Having(items, "Rocket").empty()) continue;
        for (std::size_t i : {1u, 2u}) {
            if (!shots[i].contains(second)) continue;
            EXPECT_EQ(shots[i].at(second), items) << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
    }
    EXPECT_GE(compared, 4) << text[0];
}

TEST_F(EnemyRocketPeers, EveryCopyOfTheSoldierRecoilsWithHisRocketsAndStandsWhereTheHostsDoes) {
    // The soldier fires at nobody for three seconds, his rockets flying off
    // to the level's left past the host's hero; the joiner's hero stands
    // behind him. Each rocket throws the soldier back a little: every copy of
    // him takes the kick and the launcher's wait on the host's frame of it.
    // Compared from half a second on: the copies stand a few frames behind
    // the host's as the order to fire starts, with the first rocket.
    PutTheJoinersHeroBehindTheSoldier();
    Step(30);
    const float start = On(0, [&] { return soldier[0]->x; });
    HostFires(-4, 3.0f);
    int apartFrames = 0;
    float farthest = 0.0f;
    for (int f = 0; f < 300; ++f) {
        Step(1);
        const float host = On(0, [&] { return soldier[0]->x; });
        for (std::size_t i : {1u, 2u}) {
            const float x = On(i, [&] { return soldier[i]->x; });
            if (f < 30) continue;  // the copies take up the order's first frames late
            if (std::abs(x - host) > 0.01f) ++apartFrames;
            farthest = std::max(farthest, std::abs(x - host));
        }
    }
    const int fired =
        On(0, [&] { return static_cast<MookBazooka*>(soldier[0].get())->rocketsFired; });
    EXPECT_GE(fired, 2) << "the host's soldier fired his rockets";
    EXPECT_GT(On(0, [&] { return soldier[0]->x; }) - start, 4.0f)
        << "the rockets threw the host's soldier back";
    EXPECT_EQ(apartFrames, 0) << "a joiner's soldier stood up to " << farthest
                              << " from the host's";
    for (std::size_t i : {1u, 2u})
        EXPECT_EQ(On(i, [&] { return static_cast<MookBazooka*>(soldier[i].get())->rocketsFired; }),
                  0)
            << "peer " << 6 + i << "'s copy made no rocket of its own";
    logs.clear();
    std::vector<std::map<long, std::vector<std::string>>> units;
    for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
    int compared = 0;
    for (const auto& [second, items] : units[0])
        for (std::size_t i : {1u, 2u}) {
            if (!units[i].contains(second)) continue;
            EXPECT_EQ(Having(units[i].at(second), "MookBazooka"), Having(items, "MookBazooka"))
                << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
    EXPECT_GE(compared, 6);
}

}  // namespace
