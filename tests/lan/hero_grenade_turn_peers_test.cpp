// Three peers of one process play a level. The joiner's hero throws at a
// soldier whom the other joiner shows two cells nearer. A hero's grenade is
// its owner's word, and so is what a unit or a shot does to it on the way: a
// copy meets none of its own peer's units (a launcher grenade skims off none,
// a molotov shatters on none), and where the owner's skimmed off the soldier
// or shattered on him, the owner tells the others its place and speed after
// that step, which each copy takes at its own step of that number. Before,
// each copy met its own copy of the soldier, and the other joiner's burst or
// shattered where the soldier it showed stood. The knife's hilt in a stabbed
// soldier, a sticky grenade's hold on a unit and a cluster's small grenades
// are the owner's word as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feedback/camera_feedback.hpp"
#include "fixed_view.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "projectiles/grenades/cluster_grenade.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "projectiles/grenades/sticky_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/thrown_knife.hpp"
#include "rules/game_mode_controller.hpp"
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
    virtual const std::vector<std::string>& Level() const { return kSoldierAhead; }
    void SetUp() override {
        AddPeers(Level(), [](engine::Engine& e) { hero_templates::Register(e); });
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
    // The joiner's hero presses `press` for two frames where he stands.
    void PressNow(UnitButtons press) {
        auto hands = std::make_shared<ScriptedUnitInput>();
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
    // The place of `g` among the grenades `seen` so far on a peer, each with
    // its `notes`: a grenade seen for the first time is added to both.
    template <class G, class Note>
    static Note& NotesOf(G* g, std::vector<engine::Ref<G>>& seen, std::vector<Note>& notes) {
        auto at =
            std::find_if(seen.begin(), seen.end(), [&](const auto& r) { return r.get() == g; });
        if (at == seen.end()) {
            seen.emplace_back(g);
            notes.emplace_back();
            at = seen.end() - 1;
        }
        return notes[static_cast<std::size_t>(at - seen.begin())];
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
                    NotesOf(g, seen[i], last[i]) = Last{g->x, g->y, g->wordSteps};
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
    PressNow(fire);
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
    PressNow(fire);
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

// Heroes against heroes on a floor with no one else, where a hero's hit on
// another hero is decided on the victim's peer. On the host, the host's hero
// keeps to a flame of the host's copy of the joiner's bottle while one is in
// the air; on the joiner he stands where the host's states put him, a tenth
// of a second behind, out of the flames' reach. His own peer decides the
// flames' hits on him, so the host's copy of the flames burns him there, and
// every peer then shows him with the health the host's burns left.
class MolotovFlamePeers : public MolotovShatterPeers {
  protected:
    const std::vector<std::string>& Level() const override { return players_test::kTwoSpawnFloor; }
};

TEST_F(MolotovFlamePeers, AHeroInAnotherHerosFlamesIsBurntOnHisOwnPeerAndEveryPeerAgrees) {
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [] { return GameModeController::SetGameMode(GameMode::DeathMatch), 0; });
    engine::Ref<TestMarvadiAnim> hostsHero(HeroOn(0, 0));
    ASSERT_TRUE(hostsHero);
    const int health = On(0, [&] { return hostsHero->health; });
    const float x0 = On(0, [&] { return hostsHero->x; });
    const float y0 = On(0, [&] { return hostsHero->y; });
    UnitButtons special;
    special.special = true;
    PressNow(special);
    int kept = 0;
    for (int f = 0; f < 3 * 60; ++f) {
        Step(1);
        On(0, [&] {
            if (!hostsHero || hostsHero->health <= 0) return 0;
            // The highest flame, in the air well off the ground its bottle
            // set burning; back where he stood while none is.
            GrenadeMolotovFire* flame = nullptr;
            for (GrenadeMolotovFire* g : OfTheJoinersHero<GrenadeMolotovFire>(0))
                if (g->y > y0 + 16.0f && (!flame || g->y > flame->y)) flame = g;
            if (flame) {
                hostsHero->SetXY(flame->x, flame->y - 2.0f);
                ++kept;
            } else {
                hostsHero->SetXY(x0, y0);
            }
            hostsHero->xI = hostsHero->yI = 0.0f;
            return 0;
        });
    }
    ASSERT_GE(kept, 1) << "the host's hero kept to a flame of the host's copy";
    // Half a second more for the host's word of the burns to reach the others.
    Step(30);
    const auto healthOn = [&](std::size_t i) {
        TestMarvadiAnim* hero = HeroOn(i, 0);
        return hero ? On(i, [&] { return std::max(0, hero->health); }) : 0;
    };
    const int burnt = healthOn(0);
    EXPECT_LT(burnt, health) << "the host's copy of the flames burnt the host's hero";
    EXPECT_EQ(healthOn(1), burnt) << "the joiner shows the host's burns";
    EXPECT_EQ(healthOn(2), burnt) << "the other joiner too";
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

// Quennix throws a pocketed alien lure, a sticky grenade, at the soldier: it
// takes hold of him where it touches him and rides on him to its burst.
class StickyHoldPeers : public ThrownAtASoldierPeers {
  protected:
    HeroType Played() const override { return HeroType::Quennix; }
    // The joiner's hero holds a lure in his pocket on every peer.
    void PocketALure() {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                dynamic_cast<VekBase&>(*HeroOn(i, 1))
                    .pockettedSpecialAmmo.push_back(PockettedSpecialAmmoType::AlienPheromones);
                return 0;
            });
    }
    void ThrowNow() {
        UnitButtons special;
        special.special = true;
        PressNow(special);
    }
};

TEST_F(StickyHoldPeers, EveryPeersLureTakesHoldOfTheSoldierAtTheOwnersStepAndRidesOnHim) {
    ASSERT_NE(On(1, [] { return ProjectileController::GetAlienPheromoneGrenadePrefab(); }),
              nullptr);
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(400, 0.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    // The soldier a cell and a half ahead of the hero on every peer, in the
    // lure's way.
    const float at = On(1, [&] { return HeroOn(1, 1)->x; }) + 24.0f;
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            soldier[i]->SetXY(at, soldier[i]->y);
            return 0;
        });
    std::uint64_t soldierKey[3];
    for (std::size_t i = 0; i < 3; ++i)
        soldierKey[i] = On(i, [&] { return Registry::KeyOf(soldier[i]->Nid()); });
    ASSERT_EQ(soldierKey[0], soldierKey[1]);
    PocketALure();
    ThrowNow();
    struct Held {
        int step = -1;  // the lure's step when it first held a unit
        std::uint64_t unit = 0;
        engine::Vector3 local;
        Last last;
        // Where it stood from its peer's copy of the soldier.
        float fromSoldierX = 0.0f, fromSoldierY = 0.0f;
        int lures = 0;
    };
    Held held[3];
    {
        std::vector<engine::Ref<GrenadeSticky>> seen[3];
        for (int f = 0; f < 4 * 60; ++f) {
            Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                for (GrenadeSticky* g : OfTheJoinersHero<GrenadeSticky>(i)) {
                    if (std::none_of(seen[i].begin(), seen[i].end(),
                                     [&](const auto& r) { return r.get() == g; }))
                        seen[i].emplace_back(g);
                    held[i].lures = static_cast<int>(seen[i].size());
                    held[i].last = Last{g->x, g->y, g->wordSteps};
                    if (soldier[i]) {
                        held[i].fromSoldierX = g->x - soldier[i]->x;
                        held[i].fromSoldierY = g->y - soldier[i]->y;
                    }
                    if (held[i].step < 0 && g->stuckToUnit) {
                        held[i].step = g->wordSteps;
                        held[i].unit =
                            On(i, [&] { return Registry::KeyOf(g->stuckToUnit->Nid()); });
                        held[i].local = g->stuckTolocalPos;
                    }
                }
        }
    }
    ASSERT_EQ(held[1].lures, 1) << "the joiner's hero threw one lure";
    ASSERT_GE(held[1].step, 1) << "it took hold of the soldier on the joiner";
    EXPECT_EQ(held[1].unit, soldierKey[1]);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(held[i].lures, 1);
        EXPECT_EQ(held[i].step, held[1].step) << "its copy held on at the owner's step";
        EXPECT_EQ(held[i].unit, held[1].unit) << "on the owner's soldier";
        EXPECT_NEAR(held[i].local.x, held[1].local.x, 1e-3f);
        EXPECT_NEAR(held[i].local.y, held[1].local.y, 1e-3f);
        // It burst riding on its peer's soldier where the owner's rode on
        // him, after the owner's number of steps.
        EXPECT_EQ(held[i].last.steps, held[1].last.steps);
        EXPECT_NEAR(held[i].fromSoldierX, held[1].fromSoldierX, 1.0f);
        EXPECT_NEAR(held[i].fromSoldierY, held[1].fromSoldierY, 1.0f);
    }
}

TEST_F(StickyHoldPeers, AHoldIsTakenOnlyFromTheHerosOwnerAndWithinItsBounds) {
    std::vector<engine::Ref<Unit>> soldier = AToughSoldier(400, 0.0f);
    ASSERT_TRUE(soldier[0] && soldier[1] && soldier[2]);
    // The lure lands some cells short of the soldier; its fuse is made long
    // on every peer, for the cases to come.
    PocketALure();
    ThrowNow();
    Step(20);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<GrenadeSticky*> made = OfTheJoinersHero<GrenadeSticky>(i);
        ASSERT_EQ(made.size(), 1u) << "the lure on peer " << 6 + i;
        ASSERT_FALSE(made[0]->stuckToUnit) << "it holds no unit on peer " << 6 + i;
        // Holding on cuts its fuse to a second, and a quarter more for each
        // place in a swarm: the lure's is made the 120th.
        On(i, [&] {
            made[0]->stickGrenadeSwarmIndex = 120;
            return made[0]->life = 30.0f;
        });
    }
    struct Case {
        const char* name;
        std::size_t sender;
        bool takes;
        float localY;
        bool holds;  // whether the host's copy holds the soldier after it
    };
    const Case cases[] = {
        {"the other joiner makes the joiner's hero's lure hold on", 2, true, 4.0f, false},
        {"the owner lets go of a unit it holds not", 1, false, 4.0f, false},
        {"the owner holds on far off the unit", 1, true, 40.0f, false},
        {"the owner's honest hold", 1, true, 4.0f, true},
        {"the owner holds on again", 1, true, 4.0f, true},
        {"the owner's honest letting go", 1, false, 4.0f, false},
        {"the owner holds on once it let go", 1, true, 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GrenadeSticky*> lure = OfTheJoinersHero<GrenadeSticky>(0);
        ASSERT_EQ(lure.size(), 1u) << "the host's copy of the lure";
        GrenadeSticky* copy = lure[0];
        const int before = On(0, [&] { return static_cast<int>(copy->wordTurns.size()); });
        const float x = On(0, [&] { return copy->x; });
        const float y = On(0, [&] { return copy->y; });
        const int step = On(0, [&] { return copy->wordSteps; }) + 4;
        const int serial = On(0, [&] { return static_cast<int>(copy->wordSerial & 0xffffu); });
        const float life = On(0, [&] { return copy->life; });
        On(c.sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("GrenadeHoldFromOwnerRPC"),
                            false, HeroOn(c.sender, 1), serial, step, soldier[c.sender].get(),
                            c.takes, engine::Vector3{0.0f, c.localY, 0.0f}, x, y, 0.0f, 0.0f, 0.0f,
                            0.0f, life);
            return 0;
        });
        // Past the host's view of the sender's stamp and the hold's step.
        Step(14);
        EXPECT_EQ(On(0, [&] { return copy->stuckToUnit.get() == soldier[0].get(); }), c.holds);
        EXPECT_EQ(On(0, [&] { return static_cast<int>(copy->wordTurns.size()); }), before)
            << "nothing is kept past its step";
    }
}

// Hurlane's special is a cluster, which bursts into three small grenades
// thrown from its seed where it burst.
TEST_F(LauncherTurnPeers, EveryPeerHasTheClustersSmallGrenadesAtTheOwnersPlacesAtEachSecond) {
    // One cluster, from where the hero stands.
    UnitButtons special;
    special.special = true;
    PressNow(special);
    // Each small grenade's place after each step of its flight, on each peer.
    using Path = std::map<int, std::pair<float, float>>;
    std::vector<Path> path[3];
    {
        std::vector<engine::Ref<GrenadeSmall>> seen[3];
        for (int f = 0; f < 6 * 60; ++f) {
            Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                for (GrenadeSmall* g : OfTheJoinersHero<GrenadeSmall>(i))
                    NotesOf(g, seen[i], path[i])[g->wordSteps] = {g->x, g->y};
        }
    }
    ASSERT_EQ(path[1].size(), 3u) << "the joiner's cluster burst into three";
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(path[i].size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("small grenade " + std::to_string(k));
            const Path& owners = path[1][k];
            const Path& copy = path[i][k];
            ASSERT_FALSE(owners.empty() || copy.empty());
            // The copy flies every step of the owner's flight where the owner's
            // flew it, and bursts by the owner's word, which reaches it at
            // most a few frames after its own step of that number.
            const int last = owners.rbegin()->first;
            EXPECT_GE(copy.rbegin()->first, last);
            EXPECT_LE(copy.rbegin()->first, last + 6);
            for (const auto& [step, at] : owners) {
                if (!copy.contains(step)) continue;
                EXPECT_NEAR(copy.at(step).first, at.first, 1e-3f) << "at step " << step;
                EXPECT_NEAR(copy.at(step).second, at.second, 1e-3f) << "at step " << step;
            }
        }
    }
    // And the hash reads them at the owner's moments of each second.
    int marked = 0;
    const int compared = CompareGrenades("GrenadeSmall", &marked);
    EXPECT_GE(marked, 1) << "a small grenade was in flight at a whole second\n" << text[1];
    EXPECT_GE(compared, 6);
}

// Each kind of grenade the heroes throw, thrown by the joiner's hero where he
// stands, while one peer's camera looks away from it from some frames after
// the throw on. A grenade out of its peer's sight ends there; the owner's end
// is every copy's: where the owner's camera looks away, its grenade ends and
// every copy ends at its step and place by its word; where a copy's camera
// looks away, the copy flies on and ends where the owner's does. The hash
// reads every copy as it reads the owner's at each second.
struct GrenadeEnd {
    const char* name;
    HeroType hero;
    bool special;            // the special button, else fire
    bool pocketedAirstrike;  // the hero throws a pocketed airstrike's marker
    std::size_t blind;       // the peer whose camera looks away
    int blindAfter;          // frames after the throw
};

class GrenadeEndPeers : public ThrownAtASoldierPeers,
                        public ::testing::WithParamInterface<GrenadeEnd> {
  protected:
    HeroType Played() const override { return GetParam().hero; }
    void TearDown() override {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&blind_), 0; });
        ThrownAtASoldierPeers::TearDown();
    }
    test_views::FixedView blind_{false};
};

TEST_P(GrenadeEndPeers, EveryCopyEndsAtTheOwnersEndWhicheverCameraLooksAway) {
    const GrenadeEnd& c = GetParam();
    if (c.pocketedAirstrike)
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                dynamic_cast<VekBase&>(*HeroOn(i, 1))
                    .pockettedSpecialAmmo.push_back(PockettedSpecialAmmoType::Airstrike);
                return 0;
            });
    UnitButtons press;
    (c.special ? press.special : press.fire) = true;
    PressNow(press);
    // The first grenade of the hero on each peer (the one thrown: what it
    // throws at its end comes later), its place after each step it flew.
    using Path = std::map<int, std::pair<float, float>>;
    engine::Ref<Grenade> thrown[3];
    std::uint64_t hero[3] = {0, 0, 0};
    std::uint32_t serial[3] = {0, 0, 0};
    Path path[3];
    int madeAt = -1;
    for (int f = 0; f < 6 * 60; ++f) {
        Step(1);
        for (std::size_t i = 0; i < 3; ++i) {
            if (hero[i] == 0) {
                const std::vector<Grenade*> made = OfTheJoinersHero<Grenade>(i);
                if (made.empty()) continue;
                thrown[i] = made.front();
                hero[i] = made.front()->wordHero;
                serial[i] = made.front()->wordSerial;
                if (i == 1) madeAt = f;
            }
            Grenade* g = thrown[i].get();
            if (g && !g->isDead && !g->gameObject().IsDestroyRequested())
                path[i][g->wordSteps] = {g->x, g->y};
        }
        if (madeAt >= 0 && f == madeAt + c.blindAfter)
            On(c.blind, [&] { return CameraFeedback::Install(&blind_), 0; });
    }
    ASSERT_GE(madeAt, 0) << "the joiner's hero threw";
    // The step each peer's grenade ended in, as the peer noted it.
    std::optional<int> end[3];
    for (std::size_t i = 0; i < 3; ++i)
        end[i] = On(i, [&] { return Grenade::WordEndStep(hero[i], serial[i]); });
    ASSERT_TRUE(end[1]) << "the owner's grenade ended";
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(serial[i], serial[1]) << "its copy of the owner's grenade";
        EXPECT_EQ(end[i], end[1]) << "it ended at the owner's step";
        // Every step before the end flown where the owner's flew it (a copy
        // made late catches up on its first steps at once); a copy the
        // owner's word reaches a frame late flies one step past it, no more.
        ASSERT_TRUE(path[i].contains(path[1].rbegin()->first)) << "the owner's last step";
        for (const auto& [step, at] : path[1]) {
            if (!path[i].contains(step)) continue;
            EXPECT_NEAR(path[i].at(step).first, at.first, 1e-3f) << "at step " << step;
            EXPECT_NEAR(path[i].at(step).second, at.second, 1e-3f) << "at step " << step;
        }
        EXPECT_LE(path[i].rbegin()->first, *end[1]);
    }
    int marked = 0;
    EXPECT_GE(CompareGrenades(" p1 ", &marked), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GrenadeEndPeers,
    ::testing::Values(
        GrenadeEnd{"GrenadeOutOfTheOwnersSight", HeroType::Kordath, true, false, 1, 10},
        GrenadeEnd{"GrenadeOutOfACopysSight", HeroType::Kordath, true, false, 2, 10},
        GrenadeEnd{"LauncherGrenadeOutOfTheOwnersSight", HeroType::Hurlane, false, false, 1, 8},
        GrenadeEnd{"ClusterOutOfTheOwnersSight", HeroType::Hurlane, true, false, 1, 10},
        GrenadeEnd{"ClusterOutOfACopysSight", HeroType::Hurlane, true, false, 0, 10},
        GrenadeEnd{"MolotovOutOfTheOwnersSight", HeroType::Hesparo, true, false, 1, 6},
        GrenadeEnd{"MolotovOutOfACopysSight", HeroType::Hesparo, true, false, 2, 6},
        GrenadeEnd{"AirstrikeMarkerOutOfTheOwnersSight", HeroType::Quennix, true, true, 1, 10}),
    [](const ::testing::TestParamInfo<GrenadeEnd>& info) { return std::string(info.param.name); });

}  // namespace
