// Three peers of one process play a level. The joiner's hero throws at a
// soldier whom the other joiner shows two cells nearer. A hero's grenade is
// its owner's word, and so is what a unit or a shot does to it on the way: a
// copy meets none of its own peer's units (a launcher grenade skims off none,
// a molotov shatters on none), and where the owner's skimmed off the soldier
// or shattered on him, the owner tells the others its place and speed after
// that step, which each copy takes at its own step of that number. Before,
// each copy met its own copy of the soldier, and the other joiner's burst or
// shattered where the soldier it showed stood. The knife's hilt in a stabbed
// soldier, and a cluster's small grenades, are the owner's word as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/grenades/cluster_grenade.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/thrown_knife.hpp"
#include "units/unit.hpp"
#include "units/unit_input_source.hpp"

namespace {

// A floor with a soldier, the heroes some cells behind him.
const std::vector<std::string> kSoldierAhead = {
    "........................................",
    "........................................",
    "..X.X...........M...........S...........",
    "########################################",
};

class ThrownAtASoldierPeers : public lan_test::HashLoggedPeers {
  protected:
    virtual HeroType Played() const = 0;
    void SetUp() override {
        AddPeers(kSoldierAhead, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(Played());
        // The second joiner's view of the first stands a third of a frame on.
        SetClocks(1, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
    }
    void GiveTheJoinersHero(const std::shared_ptr<ScriptedUnitInput>& hands) {
        On(1, [&] {
            HeroOn(1, 1)->player = hands;
            return 0;
        });
    }
    // The joiner's hero walks right for a second, stands half a second, then
    // presses `press` for two frames.
    void WalkThenPress(UnitButtons press) {
        auto hands = std::make_shared<ScriptedUnitInput>();
        UnitButtons walk;
        walk.right = true;
        hands->Queue(walk, 60);
        hands->Queue(UnitButtons{}, 30);
        hands->Queue(press, 2);
        hands->Queue(UnitButtons{}, 1);
        GiveTheJoinersHero(hands);
    }
    template <class T>
    std::vector<T*> OfTheJoinersHero(std::size_t i) {
        return On(i, [&] {
            std::vector<T*> out;
            TestMarvadiAnim* hero = HeroOn(i, 1);
            for (T* g : engine::Engine::Current().FindObjectsOfType<T>(false))
                if (!g->gameObject().isTemplate() && !g->isDead &&
                    !g->gameObject().IsDestroyRequested() && g->firedBy.get() == hero)
                    out.push_back(g);
            return out;
        });
    }
    // Where a grenade stood at the end of a frame, after how many steps.
    struct Last {
        float x = 0.0f, y = 0.0f;
        int steps = 0;
    };
    // Every peer's grenades of the joiner's hero (the items with `mark`) in
    // the projectiles part of each second printed alike; returns the seconds
    // compared, `marked` the joiner's seconds holding one.
    int CompareGrenades(const std::string& mark, int* marked) {
        logs.clear();
        std::vector<std::map<long, std::vector<std::string>>> items;
        for (const std::string& t : text) {
            items.push_back(lan_test::PartBySecond(t, "projectiles"));
            for (auto& [second, list] : items.back())
                std::erase_if(
                    list, [&](const std::string& s) { return s.find(mark) == std::string::npos; });
        }
        int compared = 0;
        for (const auto& [second, list] : items[1]) {
            if (second == items[1].begin()->first) continue;  // the logs began within it
            if (!list.empty()) ++*marked;
            for (std::size_t i : {0u, 2u}) {
                if (!items[i].contains(second)) continue;
                EXPECT_EQ(items[i].at(second), list) << "peer " << 6 + i << " at second " << second;
                ++compared;
            }
        }
        return compared;
    }
};

// Hurlane's launcher grenade flies fast and level, and skims off the enemies
// it passes.
class LauncherTurnPeers : public ThrownAtASoldierPeers {
  protected:
    HeroType Played() const override { return HeroType::Hurlane; }
};

TEST_F(LauncherTurnPeers, EveryPeersGrenadeSkimsOffTheSoldierWhereTheOwnersDidAndBurstsThere) {
    ASSERT_TRUE(AToughSoldier(400, 32.0f)[2]);
    UnitButtons fire;
    fire.fire = true;
    WalkThenPress(fire);
    // Every peer flies its grenade on the same frames as the others: the
    // notes of each are taken in one pass.
    std::vector<Last> last[3];
    bool skimmed = false;
    {
        std::vector<engine::Ref<GrenadePrimaryFire>> seen[3];
        for (int f = 0; f < 5 * 60; ++f) {
            Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                for (GrenadePrimaryFire* g : OfTheJoinersHero<GrenadePrimaryFire>(i)) {
                    auto at = std::find_if(seen[i].begin(), seen[i].end(),
                                           [&](const auto& r) { return r.get() == g; });
                    if (at == seen[i].end()) {
                        seen[i].emplace_back(g);
                        last[i].emplace_back();
                        at = seen[i].end() - 1;
                    }
                    last[i][static_cast<std::size_t>(at - seen[i].begin())] =
                        Last{g->x, g->y, g->wordSteps};
                    if (i == 1 && !g->alreadyBouncedOffUnits.empty()) skimmed = true;
                }
        }
    }
    ASSERT_EQ(last[1].size(), 1u) << "the joiner's hero fired one grenade";
    ASSERT_TRUE(skimmed) << "the joiner's grenade skimmed off the soldier";
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(last[i].size(), 1u) << "its copy, and no grenade of its own";
        // The owner's steps, one by one: the copy bursts after as many, where
        // the owner's burst.
        EXPECT_EQ(last[i][0].steps, last[1][0].steps);
        EXPECT_NEAR(last[i][0].x, last[1][0].x, 1e-3f);
        EXPECT_NEAR(last[i][0].y, last[1][0].y, 1e-3f);
    }
    int marked = 0;
    const int compared = CompareGrenades("GrenadePrimaryFire", &marked);
    EXPECT_GE(marked, 1) << "the grenade was in flight at a whole second\n" << text[1];
    EXPECT_GE(compared, 6);
}

TEST_F(LauncherTurnPeers, ACopySkimsOffNoSoldierOfItsOwn) {
    // The soldier stands far off on the host and the joiner, out of the
    // grenade's reach; the other joiner shows him three cells ahead of the
    // hero, in the grenade's way.
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(400, 0.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            const float x = i == 2 ? HeroOn(i, 1)->x + 48.0f : soldier[i]->x + 300.0f;
            soldier[i]->SetXY(x, soldier[i]->y);
            return 0;
        });
    UnitButtons fire;
    fire.fire = true;
    auto hands = std::make_shared<ScriptedUnitInput>();
    hands->Queue(fire, 2);
    hands->Queue(UnitButtons{}, 1);
    GiveTheJoinersHero(hands);
    std::vector<engine::Ref<GrenadePrimaryFire>> seen[3];
    Last last[3];
    bool skimmed[3] = {false, false, false};
    for (int f = 0; f < 3 * 60; ++f) {
        Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            for (GrenadePrimaryFire* g : OfTheJoinersHero<GrenadePrimaryFire>(i)) {
                if (seen[i].empty()) seen[i].emplace_back(g);
                last[i] = Last{g->x, g->y, g->wordSteps};
                if (!g->alreadyBouncedOffUnits.empty()) skimmed[i] = true;
            }
    }
    ASSERT_EQ(seen[1].size(), 1u) << "the joiner's hero fired a grenade";
    ASSERT_FALSE(skimmed[1]) << "it met no soldier on the joiner";
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(seen[i].size(), 1u);
        EXPECT_FALSE(skimmed[i]);
        EXPECT_EQ(last[i].steps, last[1].steps);
        EXPECT_NEAR(last[i].x, last[1].x, 1e-3f);
        EXPECT_NEAR(last[i].y, last[1].y, 1e-3f);
    }
}

TEST_F(LauncherTurnPeers, ATurnIsTakenOnlyFromTheHerosOwnerAndWithinItsBounds) {
    // The joiner's hero fires a grenade where he stands; its fuse is made
    // long on every peer, for the cases to come.
    UnitButtons fire;
    fire.fire = true;
    auto hands = std::make_shared<ScriptedUnitInput>();
    hands->Queue(fire, 2);
    hands->Queue(UnitButtons{}, 1);
    GiveTheJoinersHero(hands);
    Step(20);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<Grenade*> made = OfTheJoinersHero<Grenade>(i);
        ASSERT_EQ(made.size(), 1u) << "the grenade on peer " << 6 + i;
        On(i, [&] { return made[0]->life = 30.0f; });
    }
    struct Case {
        const char* name;
        std::size_t sender;
        float dx, xI;
        float longer;  // seconds of fuse past the copy's
        int stepsOn;   // the turn's step past the copy's
        bool taken;
    };
    const Case cases[] = {
        {"the other joiner turns the joiner's hero's grenade", 2, 20.0f, 0.0f, 0.0f, 10, false},
        {"the owner turns it faster than any grenade flies", 1, 20.0f, 1200.0f, 0.0f, 10, false},
        {"the owner puts it far from the copy", 1, 600.0f, 0.0f, 0.0f, 10, false},
        {"the owner lengthens its fuse", 1, 20.0f, 0.0f, 1.0f, 10, false},
        {"the owner turns it a hundred steps on", 1, 20.0f, 0.0f, 0.0f, 100, false},
        {"the owner's honest turn", 1, 20.0f, 0.0f, 0.0f, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grenade* copy = OfTheJoinersHero<Grenade>(0).at(0);
        const float x = On(0, [&] { return copy->x; }) + c.dx;
        const float y = On(0, [&] { return copy->y; });
        // Every turn told shortens the fuse by five seconds but the one that
        // lengthens it: a turn taken puts the copy's fuse off its course.
        const float before = On(0, [&] { return copy->life; });
        const float life = before + (c.longer > 0.0f ? c.longer : -5.0f);
        const int step = On(0, [&] { return copy->wordSteps; }) + c.stepsOn;
        const int serial = On(0, [&] { return static_cast<int>(copy->wordSerial & 0xffffu); });
        On(c.sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("GrenadeTurnFromOwnerRPC"),
                            false, HeroOn(c.sender, 1), serial, step, x, y, c.xI, 0.0f, 0.0f, 0.0f,
                            life, false);
            return 0;
        });
        // Past the host's view of the sender's stamp and the turn's step.
        bool turned = false;
        for (int f = 1; f <= 14; ++f) {
            Step(1);
            const float course = before - static_cast<float>(f) / 60.0f;
            if (std::abs(On(0, [&] { return copy->life; }) - course) > 0.5f) turned = true;
        }
        EXPECT_EQ(turned, c.taken);
    }
}

// Hesparo's molotov shatters on a living enemy in its way.
class MolotovShatterPeers : public ThrownAtASoldierPeers {
  protected:
    HeroType Played() const override { return HeroType::Hesparo; }
};

TEST_F(MolotovShatterPeers, EveryPeersBottleShattersWhereTheOwnersDidAndThrowsItsFlames) {
    ASSERT_TRUE(AToughSoldier(400, 32.0f)[2]);
    UnitButtons special;
    special.special = true;
    WalkThenPress(special);
    std::vector<Last> bottle[3];
    int flames[3] = {0, 0, 0};
    {
        std::vector<engine::Ref<Grenade>> seen[3];
        for (int f = 0; f < 4 * 60; ++f) {
            Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                for (Grenade* g : OfTheJoinersHero<Grenade>(i)) {
                    auto at = std::find_if(seen[i].begin(), seen[i].end(),
                                           [&](const auto& r) { return r.get() == g; });
                    if (at != seen[i].end()) {
                        if (dynamic_cast<GrenadeMolotov*>(g))
                            bottle[i].back() = Last{g->x, g->y, g->wordSteps};
                        continue;
                    }
                    seen[i].emplace_back(g);
                    if (dynamic_cast<GrenadeMolotov*>(g))
                        bottle[i].push_back(Last{g->x, g->y, g->wordSteps});
                    else
                        ++flames[i];
                }
        }
    }
    ASSERT_EQ(bottle[1].size(), 1u) << "the joiner's hero threw one bottle";
    ASSERT_EQ(flames[1], 4) << "and it shattered";
    // On the owner it shattered on the soldier, in the air, well above where
    // the heroes stand (y 8).
    ASSERT_GT(bottle[1][0].y, 24.0f) << "the bottle shattered on the soldier";
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(bottle[i].size(), 1u);
        EXPECT_EQ(bottle[i][0].steps, bottle[1][0].steps) << "it shattered at the owner's step";
        EXPECT_NEAR(bottle[i][0].x, bottle[1][0].x, 1e-3f);
        EXPECT_NEAR(bottle[i][0].y, bottle[1][0].y, 1e-3f);
        EXPECT_EQ(flames[i], 4) << "the owner's flames were taken";
    }
}

// Quennix's knife, thrown at a tough soldier, leaves its hilt stuck in him.
class KnifeHiltPeers : public ThrownAtASoldierPeers {
  protected:
    HeroType Played() const override { return HeroType::Quennix; }
    // The hilts stuck in peer i's copy of the soldier.
    int Hilts(std::size_t i, const engine::Ref<Unit>& soldier) {
        return On(i, [&] {
            int n = 0;
            if (!soldier) return -1;
            for (engine::Transform* child : soldier->transform().children())
                if (child->gameObject().name().find(projectile_templates::kThrowingKnifeHilt) !=
                    std::string::npos)
                    ++n;
            return n;
        });
    }
};

TEST_F(KnifeHiltPeers, EveryPeerShowsTheHiltOfEachKnifeTheOwnersStuckInTheSoldier) {
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(200, 32.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    // Three knives, half a second apart, from some cells short of him.
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons walk, melee;
    walk.right = true;
    hands->Queue(walk, 60);
    hands->Queue(UnitButtons{}, 30);
    melee.highFive = true;
    for (int n = 0; n < 3; ++n) {
        hands->Queue(melee, 2);
        hands->Queue(UnitButtons{}, 28);
    }
    GiveTheJoinersHero(hands);
    Step(4 * 60);
    const int stuck = Hilts(1, soldier[1]);
    ASSERT_GE(stuck, 1) << "the joiner's knives stuck in the soldier";
    EXPECT_EQ(Hilts(0, soldier[0]), stuck) << "on the host";
    EXPECT_EQ(Hilts(2, soldier[2]), stuck) << "on the other joiner";
}

TEST_F(KnifeHiltPeers, AHiltIsTakenOnlyFromTheHerosOwnerForAKnifeThatEndedThere) {
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(200, 0.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    // One knife at the soldier, whose hilt every peer shows.
    auto hands = std::make_shared<ScriptedUnitInput>();
    UnitButtons walk, melee;
    walk.right = true;
    hands->Queue(walk, 60);
    hands->Queue(UnitButtons{}, 30);
    melee.highFive = true;
    hands->Queue(melee, 2);
    hands->Queue(UnitButtons{}, 1);
    GiveTheJoinersHero(hands);
    Step(3 * 60);
    ASSERT_EQ(Hilts(1, soldier[1]), 1) << "the joiner's knife stuck in the soldier";
    ASSERT_EQ(Hilts(0, soldier[0]), 1);
    struct Case {
        const char* name;
        std::size_t sender;
        int serial;
        bool taken;
    };
    const Case cases[] = {
        {"the other joiner tells of the joiner's hero's hilt", 2, 1, false},
        {"the owner tells of the same knife's hilt again", 1, 1, false},
        {"the owner tells of a knife whose end was never told", 1, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Hilts(0, soldier[0]);
        On(c.sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("KnifeHiltFromOwnerRPC"),
                            false, HeroOn(c.sender, 1), c.serial, soldier[c.sender].get(), 0.0f);
            return 0;
        });
        Step(12);  // past the host's view of the sender's stamp
        EXPECT_EQ(Hilts(0, soldier[0]), before + (c.taken ? 1 : 0));
    }
}

}  // namespace
