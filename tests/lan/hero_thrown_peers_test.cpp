// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. The joiner's hero throws knives at
// a soldier. A knife is its owner's word, as the hero's gunfire is: the joiner
// throws it and tells the others the kind, the moment, the place and the speed
// it left with, and each other peer makes it when its reading of the joiner's
// clock reaches that moment; where the joiner's knife ends (on the soldier,
// or at the end of its flight) the others' end too. When each copy of the
// hero threw its own knife from the button, on its own view of the hero, the
// knives stood apart at the whole seconds and a copy met its own soldier.
// Velkis's barrage and Hurlane's launcher grenades go the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/thrown_knife.hpp"
#include "units/unit_input_source.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A floor with a soldier and a stone block far behind him.
const std::vector<std::string> kSoldierAhead = {
    "........................................",
    "........................................",
    "..X.X...........M...........S...........",
    "########################################",
};

using Kind = ProjectileController::WordShotKind;

class HeroKnifePeers : public lan_test::HashLoggedPeers {
  protected:
    virtual HeroType Played() const { return HeroType::Quennix; }
    virtual const std::vector<std::string>& Level() const { return kSoldierAhead; }
    void SetUp() override {
        AddPeers(Level(), [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(Played());
        // A tenth of a second behind for the view of the others' units; the
        // second joiner's view of the first stands a third of a frame on.
        SetClocks(1, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
    }
    int KnivesOfTheJoinersHero(std::size_t i) {
        return static_cast<int>(OfTheJoinersHero<ThrowingKnife>(i).size());
    }
    // Peer i's view of the joiner's clock (its own on the joiner).
    float ViewOfTheJoiner(std::size_t i) {
        return On(i, [&] {
            return i == 1 ? Connect::Timef() : static_cast<float>(Connect::GetInterpTime(PID(7)));
        });
    }
    // The joiner's hero takes its buttons from `hands`.
    void GiveTheJoinersHero(const std::shared_ptr<ScriptedUnitInput>& hands) {
        On(1, [&] {
            HeroOn(1, 1)->player = hands;
            return 0;
        });
    }
    // What the joiner's hero made, of type T, still there on peer i.
    static bool Alive(Projectile& p) { return !p.gameObject().IsDestroyRequested(); }
    static bool Alive(Grenade& g) { return !g.isDead && !g.gameObject().IsDestroyRequested(); }
    template <class T>
    std::vector<T*> OfTheJoinersHero(std::size_t i) {
        return On(i, [&] {
            std::vector<T*> out;
            TestMarvadiAnim* hero = HeroOn(i, 1);
            for (T* p : engine::Engine::Current().FindObjectsOfType<T>(false))
                if (!p->gameObject().isTemplate() && Alive(*p) && p->firedBy.get() == hero)
                    out.push_back(p);
            return out;
        });
    }
    // Frames on every peer; on each, the view of the joiner's clock at which
    // each of the joiner's hero's objects of type T ended, in order, and the
    // most of them it held at once.
    struct Ends {
        std::vector<float> at[3];
        int most[3] = {0, 0, 0};
    };
    template <class T>
    Ends PlayAndNoteEnds(int frames) {
        Ends ends;
        std::vector<engine::Ref<T>> there[3];
        for (int f = 0; f < frames; ++f) {
            Step(1);
            for (std::size_t i = 0; i < 3; ++i) {
                const float view = ViewOfTheJoiner(i);
                On(i, [&] {
                    std::erase_if(there[i], [&](const engine::Ref<T>& p) {
                        if (p && Alive(*p)) return false;
                        ends.at[i].push_back(view);
                        return true;
                    });
                    return 0;
                });
                for (T* p : OfTheJoinersHero<T>(i))
                    if (std::none_of(there[i].begin(), there[i].end(),
                                     [&](const engine::Ref<T>& r) { return r.get() == p; }))
                        there[i].emplace_back(p);
                ends.most[i] = std::max(ends.most[i], static_cast<int>(there[i].size()));
            }
        }
        return ends;
    }
    // Every other peer's copies ended as many as the joiner's, each at the
    // joiner's moment on its view: the host reads the joiner's clock a whole
    // number of frames behind, the other joiner's view stands a third of a
    // frame off the joiner's frames. A shot's copy ends by the owner's word
    // when its view reaches the owner's end, or by its own life, within a
    // frame of it either way (`slack`); a grenade's flies the owner's frames.
    static void ExpectTheJoinersEnds(const Ends& ends, float slack) {
        for (std::size_t i : {0u, 2u}) {
            SCOPED_TRACE("peer " + std::to_string(6 + i));
            EXPECT_EQ(ends.most[i], ends.most[1]) << "no copy of the hero makes one of its own";
            ASSERT_EQ(ends.at[i].size(), ends.at[1].size()) << "every one ended on every peer";
            const float within = slack + (i == 0 ? 1e-3f : kFrame * 2.0f / 3.0f + 1e-3f);
            for (std::size_t k = 0; k < ends.at[1].size(); ++k)
                EXPECT_NEAR(ends.at[i][k], ends.at[1][k], within) << "the end of number " << k;
        }
    }
    // Every peer's projectiles part of each second printed alike, against the
    // joiner's (only its items with the text `mark`, when `onlyMarked`);
    // fails the test for each that differs. `marked` counts the joiner's
    // seconds holding an item with that text.
    int CompareShots(const std::string& mark, int* marked, bool onlyMarked = false) {
        logs.clear();  // the seconds still waiting print what is known
        std::vector<std::map<long, std::vector<std::string>>> shots;
        for (const std::string& t : text) shots.push_back(lan_test::PartBySecond(t, "projectiles"));
        if (onlyMarked)
            for (auto& peer : shots)
                for (auto& [second, items] : peer)
                    std::erase_if(items, [&](const std::string& item) {
                        return item.find(mark) == std::string::npos;
                    });
        int compared = 0;
        for (const auto& [second, items] : shots[1]) {
            if (second == shots[1].begin()->first) continue;  // the logs began within it
            if (std::any_of(items.begin(), items.end(), [&](const std::string& s) {
                    return s.find(mark) != std::string::npos;
                }))
                ++*marked;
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

TEST_F(HeroKnifePeers, EveryPeerHasTheJoinersKnivesAtTheSamePlacesAndTheirHitsAtOneMoment) {
    // A tough soldier, who cannot harm the heroes: every knife ends on him.
    // The other joiner's copy of him stands two cells nearer, so a copy of a
    // knife that met its own soldier would end there, a tenth of a second
    // early.
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(200, 32.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);

    // The joiner's hero walks on for a second, to some cells short of the
    // soldier (a hero with another player at hand high-fives him in place of
    // his melee), then throws a knife every half second for five seconds.
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons walk, melee;
    walk.right = true;
    hands->Queue(walk, 60);
    hands->Queue(UnitButtons{}, 30);
    melee.highFive = true;
    for (int n = 0; n < 10; ++n) {
        hands->Queue(melee, 2);
        hands->Queue(UnitButtons{}, 28);
    }
    GiveTheJoinersHero(hands);

    const Ends ends = PlayAndNoteEnds<ThrowingKnife>(7 * 60);
    ASSERT_GE(ends.at[1].size(), 5u) << "the joiner's hero threw its knives";
    ExpectTheJoinersEnds(ends, kFrame);
    auto health = [&](std::size_t i) {
        return On(i, [&] { return soldier[i] ? soldier[i]->health : -1000; });
    };
    EXPECT_LT(health(1), 200) << "the joiner's knives hit the soldier";
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(health(i), health(1)) << "peer " << 6 + i;

    // The soldier's own shots are his copies' (the other joiner's fly from
    // where it shows him): only the knives are compared.
    int withKnives = 0;
    const int compared = CompareShots("ThrowingKnife", &withKnives, true);
    EXPECT_GE(withKnives, 2) << "knives were in flight at whole seconds\n" << text[1];
    EXPECT_GE(compared, 8);
}

TEST_F(HeroKnifePeers, AKnifeIsTakenOnlyFromTheHerosOwnerAndAsAShotTheHeroThrows) {
    Step(30);
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        int kind;
        bool taken;
    };
    const Case cases[] = {
        {"the other joiner tells of the joiner's hero's knife", 2, int(Kind::ThrownKnife), false},
        {"the owner tells of a barrage its hero does not fire", 1, int(Kind::Barrage), false},
        {"the owner tells of a kind no hero fires", 1, 7, false},
        {"the owner tells of a kind below every kind", 1, -1, false},
        {"the owner's honest knife", 1, int(Kind::ThrownKnife), true},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int host = KnivesOfTheJoinersHero(0), other = KnivesOfTheJoinersHero(2);
        const std::size_t hostShots = OfTheJoinersHero<Projectile>(0).size();
        On(c.sender, [&] {
            TestMarvadiAnim* hero = HeroOn(c.sender, 1);
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("ShotFromOwnerRPC"), false,
                            hero, c.kind, ++serial, Connect::Timef(), hero->x + 16.0f,
                            hero->y + 10.0f, -250.0f, 0.0f, 0.0f, 5, 5, 5, 5, 0.6f, 0.6f);
            return 0;
        });
        Step(12);  // past every peer's view of the sender's stamp, within the knife's life
        EXPECT_EQ(KnivesOfTheJoinersHero(0), host + (c.taken ? 1 : 0)) << "on the host";
        EXPECT_EQ(OfTheJoinersHero<Projectile>(0).size(), hostShots + (c.taken ? 1u : 0u))
            << "and no shot of another kind";
        if (c.sender != 2)
            EXPECT_EQ(KnivesOfTheJoinersHero(2), other + (c.taken ? 1 : 0))
                << "on the other joiner";
        Step(40);  // the knife's life is out
    }
}

// Velkis's barrage was made over the network, which each other peer made on
// its delayed view a frame late at most and hashed on the frame that crossed
// its own second; in network play each of its shots is her owner's word.
class VelkisBarragePeers : public HeroKnifePeers {
  protected:
    HeroType Played() const override { return HeroType::Velkis; }
};

TEST_F(VelkisBarragePeers, EveryPeerHasTheJoinersBarrageAtTheSamePlacesAtEachSecond) {
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons special;
    special.special = true;
    for (int n = 0; n < 3; ++n) {
        hands->Queue(special, 2);
        hands->Queue(UnitButtons{}, 58);
    }
    GiveTheJoinersHero(hands);
    const Ends ends = PlayAndNoteEnds<Projectile>(5 * 60);
    EXPECT_GE(ends.at[1].size(), 10u) << "her barrage flew";
    ExpectTheJoinersEnds(ends, kFrame);

    int withShots = 0;
    const int compared = CompareShots("Projectile", &withShots);
    EXPECT_GE(withShots, 2) << "her barrage was in flight at whole seconds\n" << text[1];
    EXPECT_GE(compared, 6);
}

// Hurlane's launcher grenades were made over the network: each other peer
// made one when its delayed view reached the owner's stamp and flew it on
// frames of its own; in network play each is his owner's word, as a hero's
// special grenade is, and flies the owner's frames. (On the bare floor, away
// from the other hero: a launcher grenade skims off the units and the shots
// it meets, each peer's own.)
class HurlaneLauncherPeers : public HeroKnifePeers {
  protected:
    HeroType Played() const override { return HeroType::Hurlane; }
    const std::vector<std::string>& Level() const override { return players_test::kTwoSpawnFloor; }
};

TEST_F(HurlaneLauncherPeers, EveryPeerHasTheJoinersGrenadesAtTheirPlacesAndTheyBurstAtOneMoment) {
    // The joiner's hero walks on, away from the host's, then fires three
    // grenades ahead, cooked a sixth of a second, a second, and not at all.
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons walk, fire;
    walk.right = true;
    hands->Queue(walk, 60);
    hands->Queue(UnitButtons{}, 30);
    fire.fire = true;
    for (int held : {10, 60, 2}) {
        hands->Queue(fire, held);
        hands->Queue(UnitButtons{}, 60);
    }
    GiveTheJoinersHero(hands);
    const Ends ends = PlayAndNoteEnds<Grenade>(9 * 60);
    ASSERT_EQ(ends.at[1].size(), 3u) << "the joiner's hero fired three grenades";
    ExpectTheJoinersEnds(ends, 0.0f);

    int withGrenades = 0;
    const int compared = CompareShots("Grenade", &withGrenades);
    EXPECT_GE(withGrenades, 2) << "grenades were in flight at whole seconds\n" << text[1];
    EXPECT_GE(compared, 10);
}

// A pocketed airstrike's marker was made over the network as well; it is its
// thrower's word now, as the hero's own grenades are.
TEST_F(HeroKnifePeers, EveryPeerHasTheJoinersAirstrikeMarkerWhereItIsAndItBurstsAtOneMoment) {
    ASSERT_NE(On(1, [] { return ProjectileController::GetAirstrikeGrenadePrefab(); }), nullptr);
    // The joiner's hero holds a marker in his pocket on every peer (as a
    // pickup would leave it) and throws it.
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            dynamic_cast<VekBase&>(*HeroOn(i, 1))
                .pockettedSpecialAmmo.push_back(PockettedSpecialAmmoType::Airstrike);
            return 0;
        });
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons special;
    special.special = true;
    hands->Queue(special, 2);
    hands->Queue(UnitButtons{}, 1);
    GiveTheJoinersHero(hands);
    const Ends ends = PlayAndNoteEnds<Grenade>(6 * 60);
    ASSERT_EQ(ends.at[1].size(), 1u) << "the joiner's hero threw the marker, and it burst";
    ExpectTheJoinersEnds(ends, 0.0f);
    // The salvo it calls in is the thrower's networked rockets, read as
    // before: only the marker is compared.
    int withMarker = 0;
    const int compared = CompareShots("GrenadeAirstrike", &withMarker, true);
    EXPECT_GE(withMarker, 1) << "the marker was in flight at a whole second\n" << text[1];
    EXPECT_GE(compared, 8);
}

TEST_F(HurlaneLauncherPeers, ALauncherGrenadeIsTakenOnlyFromTheHerosOwnerFuseOrNone) {
    Step(30);
    using GrenadeKind = ProjectileController::WordGrenadeKind;
    struct Case {
        const char* name;
        std::size_t sender;  // the peer index that sends it
        int kind;
        float lifeM;
        bool taken;
    };
    const Case cases[] = {
        {"the other joiner tells of the joiner's hero's grenade", 2, int(GrenadeKind::Launcher),
         1.0f, false},
        {"the owner tells of a kind no hero throws", 1, 9, 1.0f, false},
        {"the owner's grenade with a fuse below none", 1, int(GrenadeKind::Launcher), -0.5f, false},
        {"the owner's grenade cooked through, with no fuse", 1, int(GrenadeKind::Launcher), 0.0f,
         true},
        {"the owner's honest grenade", 1, int(GrenadeKind::Launcher), 1.0f, true},
    };
    int serial = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t made[3] = {0, 0, 0};
        for (std::size_t i : {0u, 2u}) made[i] = OfTheJoinersHero<Grenade>(i).size();
        On(c.sender, [&] {
            TestMarvadiAnim* hero = HeroOn(c.sender, 1);
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("GrenadeFromOwnerRPC"),
                            false, hero, c.kind, ++serial, Connect::Timef(), hero->x + 6.0f,
                            hero->y + 10.0f, 250.0f, 60.0f, 5, c.lifeM);
            return 0;
        });
        // Past every peer's view of the sender's stamp: a grenade with no
        // fuse is there for a frame, so each frame is looked at.
        std::size_t most[3] = {0, 0, 0};
        for (int f = 0; f < 20; ++f) {
            Step(1);
            for (std::size_t i : {0u, 2u})
                most[i] = std::max(most[i], OfTheJoinersHero<Grenade>(i).size());
        }
        EXPECT_EQ(most[0], made[0] + (c.taken ? 1 : 0)) << "on the host";
        if (c.sender != 2) EXPECT_EQ(most[2], made[2] + (c.taken ? 1 : 0)) << "on the other joiner";
        Step(120);  // its fuse is out
    }
}

// The molotov's flames were made over the network by the thrower's peer where
// its bottle shattered; each is its owner's word now, as the bottle is.
class HesparoMolotovPeers : public HurlaneLauncherPeers {
  protected:
    HeroType Played() const override { return HeroType::Hesparo; }
};

TEST_F(HesparoMolotovPeers,
       EveryPeerHasTheJoinersMolotovFlamesWhereTheyAreAndTheyGoOutAtOneMoment) {
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons walk, special;
    walk.right = true;
    hands->Queue(walk, 60);
    hands->Queue(UnitButtons{}, 30);
    special.special = true;
    hands->Queue(special, 2);
    hands->Queue(UnitButtons{}, 1);
    GiveTheJoinersHero(hands);
    const Ends ends = PlayAndNoteEnds<Grenade>(6 * 60);
    ASSERT_EQ(ends.at[1].size(), 5u) << "the bottle shattered and its four flames went out";
    ExpectTheJoinersEnds(ends, 0.0f);

    int withFlames = 0;
    const int compared = CompareShots("GrenadeMolotovFire", &withFlames, true);
    EXPECT_GE(withFlames, 1) << "the flames were out at a whole second\n" << text[1];
    EXPECT_GE(compared, 8);
}

TEST_F(HesparoMolotovPeers, AFlameIsTakenOnlyNearTheHerosMolotov) {
    // No bottle of the hero's is in flight: the owner's word of a flame at
    // the hero's feet names no place a bottle shattered.
    Step(30);
    const std::size_t host = OfTheJoinersHero<Grenade>(0).size();
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("GrenadeFromOwnerRPC"), false,
                        hero, int(ProjectileController::WordGrenadeKind::MolotovFlame), 1000,
                        Connect::Timef(), hero->x, hero->y + 10.0f, 100.0f, 100.0f, 5, 1.0f);
        return 0;
    });
    std::size_t most = host;
    for (int f = 0; f < 20; ++f) {
        Step(1);
        most = std::max(most, OfTheJoinersHero<Grenade>(0).size());
    }
    EXPECT_EQ(most, host) << "no flame on the host";
}

}  // namespace
