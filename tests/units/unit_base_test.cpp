/*
 * Checks the rules of a plain Unit: how it dies, faces, counts its health and hides what is
 * attached to it, and who may announce its death. The first tests work on a single unit in one
 * engine, calling it directly and reading its fields back. The death tests run two connected
 * peers, each with its own copy of the unit. There, code for a peer runs inside peers.On, and
 * peers.Step must follow before the other side can have heard of it. Peers are addressed by index:
 * 0 is peer 6, 1 is peer 7.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "net/ids.hpp"
#include "peer_group.hpp"
#include "units/hero_rules.hpp"
#include "units/unit.hpp"

namespace {

class UnitBase : public ::testing::Test {
  protected:
    engine::Engine engine_;
    // Declared after engine_ so that it is destroyed first, while the engine it refers to still
    // exists.
    engine::Engine::Scope scope_{engine_};
    Unit& Make() { return engine_.CreateObject("unit").AddComponent<Unit>(); }
};

// Overkill starts below -10: a bullet at -11 gibs, at -10 it does not. An explosion only gives
// Explode past that limit; at health 0 it counts as a Bullet death.
TEST_F(UnitBase, DeathTypeFollowsDamageKindAndOverkill) {
    struct Case {
        DamageType type;
        int health;
        DeathType expected;
    } cases[] = {
        {DamageType::Explosion, -11, DeathType::Explode},
        {DamageType::Unholy, -11, DeathType::Explode},
        {DamageType::Bullet, -11, DeathType::Gibbed},
        {DamageType::Bullet, -10, DeathType::Bullet},
        {DamageType::Bite, 0, DeathType::Knife},
        {DamageType::Knock, 0, DeathType::Fall},
        {DamageType::Freeze, 0, DeathType::Bullet},
        {DamageType::Fire, 0, DeathType::Fire},
        {DamageType::OutOfBounds, 0, DeathType::Gibbed},
        {DamageType::Explosion, 0, DeathType::Bullet},
    };
    // One unit serves all cases, so _diedFromOOB must also be reset: the Explosion case after
    // OutOfBounds expects it false again.
    Unit& u = Make();
    for (const Case& c : cases) {
        u.SetDeathType(c.type, c.health);
        EXPECT_EQ(u.deathType, c.expected) << static_cast<int>(c.type) << " " << c.health;
        EXPECT_EQ(u._diedFromOOB, c.type == DamageType::OutOfBounds);
    }
}

TEST_F(UnitBase, SyncReadinessFacingAndForcedFacing) {
    Unit& u = Make();
    u.SetXY(-1.0f, 5.0f);
    EXPECT_FALSE(u.ReadyTobeSynced());
    // Zero is still a valid position; the negative x before it was what held the unit back.
    u.SetXY(0.0f, 0.0f);
    EXPECT_TRUE(u.ReadyTobeSynced());

    // The synced form of facing left is 2. The 7 below is not 2 and reads as facing right.
    u.SetDirectionSynced(2);
    EXPECT_EQ(u.Direction(), -1);
    EXPECT_EQ(u.DirectionSynced(), 2);
    u.SetDirectionSynced(7);
    EXPECT_EQ(u.Direction(), 1);

    // Only the sign counts, so -3 becomes -1, and 0 keeps the facing it finds.
    u.ForceFaceDirection(-3);
    EXPECT_EQ(u.Direction(), -1);
    u.ForceFaceDirection(0);
    EXPECT_EQ(u.Direction(), -1);
}

TEST_F(UnitBase, HealthPercentageAndInvulnerability) {
    Unit& u = Make();
    EXPECT_EQ(u.maxHealth, 3);  // copied from health on waking
    // A maximum below zero gives 0 rather than the -5 that dividing 5 by -1 would give.
    u.maxHealth = -1;
    u.health = 5;
    EXPECT_EQ(u.GetHealthPercentage(), 0.0f);
    u.maxHealth = 10;
    EXPECT_FLOAT_EQ(u.GetHealthPercentage(), 0.5f);

    EXPECT_FALSE(u.invulnerable());
    u.isHero = true;
    HeroRules::SetForceInvulnerability(true);
    EXPECT_TRUE(u.invulnerable());
    // The switch is static and would outlast this unit. Turning it off also leaves the inactive
    // object as the only cause in the next check.
    HeroRules::SetForceInvulnerability(false);
    u.gameObject().SetActive(false);
    EXPECT_TRUE(u.invulnerable());
}

TEST_F(UnitBase, IsEnemyIsCachedAtFirstAsk) {
    Unit& u = Make();
    EXPECT_TRUE(u.IsEnemy());
    // Too late to matter: the first answer is kept, so isHero has to be set before anything asks.
    u.isHero = true;
    EXPECT_TRUE(u.IsEnemy());
}

TEST_F(UnitBase, AttachmentsAreHiddenAndGoneOnesSkipped) {
    Unit& u = Make();
    auto& a = engine_.CreateObject("a");
    auto& b = engine_.CreateObject("b");
    u.AttachMe(a.transform());
    u.AttachMe(b.transform());
    engine_.DestroyImmediate(b);
    u.HideOtherAttachments();
    EXPECT_FALSE(a.activeSelf());
    // The destroyed object's entry stays in the list, so code walking the list must expect dead
    // entries.
    EXPECT_EQ(u.otherAttachments().size(), 2u);
}

// A death is announced by the unit's owner (here the host, 6); the others run
// it once and do not send it back. A peer that neither owns the unit nor has a
// unit by it keeps a death it sees to itself: every peer runs the same deaths.
TEST(UnitDeath, AnnouncedOnceOnEveryPeerByItsOwner) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    auto units = peers.OnEach<Unit>("mook");
    peers.Step(2);
    peers.On(1, [&] {
        units[1]->SetXY(40.0f, 20.0f);
        units[1]->Death(10.0f, 5.0f, nullptr);
        return 0;
    });
    // Long enough for an announcement to arrive, had peer 7 wrongly sent one.
    peers.Step(12);
    EXPECT_NE(units[0]->actionState(), ActionState::Dead);
    peers.On(0, [&] {
        units[0]->SetXY(40.0f, 20.0f);
        units[0]->Death(10.0f, 5.0f, nullptr);
        return 0;
    });
    peers.Step(12);
    for (Unit* u : units) {
        EXPECT_EQ(u->actionState(), ActionState::Dead);
        // Expected on the receiving peer as well as on the owner that announced the death.
        EXPECT_TRUE(u->deathNotificationSent);
        EXPECT_FLOAT_EQ(u->x, 40.0f);
    }
    // A late announcement to a unit already dead changes nothing.
    peers.On(0, [&] {
        // The 99s differ from the 40 already set, so a position taken from this late call would
        // show in x.
        units[0]->DeathRPC(0.0f, 0.0f, 99.0f, 99.0f, 0.0f, 0.0f, 0);
        return 0;
    });
    EXPECT_FLOAT_EQ(units[0]->x, 40.0f);
}

// Another peer's hero dies here without telling anybody: its owner announces it.
TEST(UnitDeath, ReplicaHeroDiesSilently) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    auto units = peers.OnEach<Unit>("hero");
    for (std::size_t i = 0; i < units.size(); ++i)
        peers.On(i, [&] {
            units[i]->isHero = true;
            // Ownership is set on each peer's own copy. Index 1 is the owner here, so the host at
            // index 0 holds the replica.
            units[i]->SetOwner(PID(std::uint8_t{7}));
            return 0;
        });
    peers.Step(2);
    peers.On(0, [&] {
        units[0]->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(12);
    EXPECT_EQ(units[0]->actionState(), ActionState::Dead);
    EXPECT_NE(units[1]->actionState(), ActionState::Dead);
}

}  // namespace
