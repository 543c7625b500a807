// Blasts, fire and crushers against the units around them, and the queries on
// grenades, shots and nearby soldiers.

#include <gtest/gtest.h>

#include "hit_dummy.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"

namespace {
using namespace units_test;
using B = MapUnitBlasts;

// A blast at (100, 100): a dummy of height 8 at y 96 has its middle level with it.
constexpr float kLevel = 96.0f;

TEST_F(UnitHits, FriendsAreShovedNotHurtAndTheSenderOnlyWhenAsked) {
    // Player 1's blast in the campaign; player 0's hero 10 away.
    auto& hero = Dummy(110.0f, kLevel, 5, 0);
    for (bool knockFriendlies : {true, false}) {
        hero.log.clear();
        B::ExplodeUnits(nullptr, 3, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f, 100.0f,
                        50.0f, 1, false, false, knockFriendlies);
        EXPECT_EQ(hero.log,
                  knockFriendlies ? std::vector<std::string>{"Knock"} : std::vector<std::string>{});
        EXPECT_EQ(hero.health, 5);
    }
    for (bool knockSelf : {true, false}) {
        hero.log.clear();
        B::ExplodeUnits(&hero, 3, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f, 100.0f,
                        50.0f, 1, false, knockSelf, true);
        EXPECT_EQ(hero.log.size(), knockSelf ? 1u : 0u);
    }
}

// Units close to the blast fly higher: each by half again, no more. (The lift
// used to grow from one unit to the next, 1.5 then 2.25 times.)
TEST_F(UnitHits, TheLiftOfABlastDoesNotCompoundFromUnitToUnit) {
    auto& second = Dummy(110.0f, kLevel, 5);
    auto& first = Dummy(110.0f, kLevel, 5);
    EXPECT_EQ(B::ExplodeUnits(nullptr, 1, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f,
                              100.0f, 50.0f, 0, false, false, false),
              0);
    for (HitDummy* d : {&first, &second}) {
        EXPECT_NEAR(d->lastXI, 66.0f, 1e-3f);  // 0.66 x force: close in
        EXPECT_FLOAT_EQ(d->lastYI, 75.0f);     // 1.5 x the lift, dy 0
        EXPECT_EQ(d->lastDirection, 1);
    }
}

TEST_F(UnitHits, TheOuterRingKnocksTwiceWithTumbleAndHurtsNobody) {
    auto& u = Dummy(145.0f, kLevel, 5);
    B::ExplodeUnits(nullptr, 3, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f, 100.0f, 50.0f,
                    0, true, false, false);
    EXPECT_EQ(u.log, (std::vector<std::string>{"Knock", "Knock", "Damage 0"}));
    EXPECT_EQ(u.health, 5);
}

TEST_F(UnitHits, ABlastCountsTheDeadCorpsesIncluded) {
    Dummy(105.0f, kLevel, 0);
    EXPECT_EQ(B::ExplodeUnits(nullptr, 3, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f,
                              100.0f, 50.0f, 0, false, false, false),
              1);
    Dummy(95.0f, kLevel, 2);  // killed by the blast
    Dummy(92.0f, kLevel, 9);  // survives
    EXPECT_EQ(B::ExplodeUnits(nullptr, 3, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f,
                              100.0f, 50.0f, 0, false, false, false),
              2);
    Map::State().units.Drop();
    EXPECT_EQ(B::ExplodeUnits(nullptr, 3, DamageType::Explosion, 50.0f, 40.0f, 100.0f, 100.0f,
                              100.0f, 50.0f, 0, false, false, false),
              0);
}

TEST_F(UnitHits, FireBurnsWhatItMayOnlyOnceOneSurvivesUnlessItPenetrates) {
    auto& second = Dummy(104.0f, 93.0f, 5);
    auto& first = Dummy(102.0f, 93.0f, 5);
    B::BurnUnitsAround_Local(nullptr, 0, 2, 10.0f, 100.0f, 100.0f, false, false);
    EXPECT_EQ(first.log, std::vector<std::string>{"Burn 2"});
    EXPECT_TRUE(second.log.empty());
    B::BurnUnitsAround_Local(nullptr, 0, 2, 10.0f, 100.0f, 100.0f, true, false);
    EXPECT_EQ(second.log.size(), 1u);
    // Without damage only units that are not burning already (burn time 0.5 or
    // less) catch fire.
    first.burnTime = 1.0f;
    second.log.clear();
    first.log.clear();
    B::BurnUnitsAround_Local(nullptr, 0, 0, 10.0f, 100.0f, 100.0f, true, false);
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(second.log, std::vector<std::string>{"Burn 0"});
}

TEST_F(UnitHits, CrushersCrushOnlyAgainstAWallBeyondTheUnit) {
    // A crusher moving right, a unit 10 ahead of it, and a wall face (x 104) 12
    // or 8 ahead of the crusher.
    for (float crusher : {92.0f, 96.0f}) {
        MakeLevel(32, 16);
        Put(engine_, 7, 6);
        auto& u = Dummy(crusher + 10.0f, 92.0f, 30);
        B::CrushUnitsAgainstWallsHorizontal(nullptr, crusher, 96.0f, 8.0f, 1);
        B::CrushUnitsAgainstWallsHorizontal(nullptr, crusher, 96.0f, 8.0f, 0);  // no way: nobody
        EXPECT_EQ(u.health, crusher == 92.0f ? 10 : 30) << crusher;
    }
    // A downward crusher at y 100 takes a unit at 95 (95 + 0.66 x 15 >= 100)
    // when the ground is within a head's height below.
    MakeLevel(32, 16);
    Put(engine_, 6, 5);  // top at 88
    auto& under = Dummy(100.0f, 95.0f, 30);
    B::CrushUnitsAgainstWallsVertical(nullptr, 100.0f, 100.0f, 4.0f, -1);
    EXPECT_EQ(under.health, 10);
}

// ---- grenades, shots and soldiers ----

TEST_F(UnitHits, GrenadesAndShotsInReach) {
    Map::State().grenades.Create();
    Map::State().shootableGrenades.Create();
    Map::State().projectiles.Create();
    Map::State().damageableProjectiles.Create();
    auto grenade = [&](float x, float y) -> Grenade& {
        auto& g = engine_.CreateObject("grenade").AddComponent<Grenade>();
        g.SetXY(x, y);
        Map::RegisterGrenade(&g);
        Map::RegisterShootableGrenade(&g);
        return g;
    };
    // Sum 50 (below 51) is found; sum 60 is not, though both axes are in reach.
    auto& g1 = grenade(130.0f, 120.0f);
    EXPECT_EQ(MapProjectileQueries::GetNearbyGrenade(50.0f, 100.0f, 100.0f), &g1);
    g1.SetXY(130.0f, 130.0f);
    EXPECT_EQ(MapProjectileQueries::GetNearbyGrenade(50.0f, 100.0f, 100.0f), nullptr);
    // A shot hits the first in list order only.
    g1.SetXY(101.0f, 100.0f);
    auto& g2 = grenade(99.0f, 100.0f);
    float gx = 0, gy = 0;
    EXPECT_TRUE(MapProjectileQueries::HitGrenades(0, 4.0f, 100.0f, 100.0f, 50.0f, 20.0f, gx, gy));
    EXPECT_FLOAT_EQ(gx, 101.0f);
    EXPECT_FLOAT_EQ(g1.xI, 50.0f * 50.0f / 400.0f * 0.05f);  // the knock's share of the push
    EXPECT_FLOAT_EQ(g2.xI, 0.0f);

    auto shot = [&](float xI, int playerNum, bool damageable) -> Projectile& {
        auto& p = engine_.CreateObject("shot").AddComponent<Projectile>();
        p.SetXY(105.0f, 100.0f);
        p.xI = xI;
        p.playerNum = playerNum;
        Map::RegisterProjectile(&p);
        if (damageable) Map::RegisterDamageableProjectile(&p);
        return p;
    };
    // A deflection with no way given turns every enemy shot; one with a way
    // leaves a shot flying that way on its course, but makes it the deflector's.
    auto& coming = shot(-300.0f, -1, false);
    auto& going = shot(300.0f, -1, false);
    auto& own = shot(-300.0f, 0, false);
    EXPECT_TRUE(
        MapProjectileQueries::DeflectProjectiles(nullptr, 0, 20.0f, 100.0f, 100.0f, 1.0f, false));
    EXPECT_FLOAT_EQ(coming.xI, 300.0f);
    EXPECT_EQ(coming.damage, 5);
    EXPECT_FLOAT_EQ(going.xI, 300.0f);
    EXPECT_EQ(going.playerNum, 0);
    EXPECT_FLOAT_EQ(own.xI, -300.0f);  // its own side's shot is left alone
    auto& back = shot(300.0f, -1, false);
    EXPECT_TRUE(
        MapProjectileQueries::DeflectProjectiles(nullptr, 0, 20.0f, 100.0f, 100.0f, 0.0f, false));
    EXPECT_FLOAT_EQ(back.xI, -300.0f);
    // Only the damageable list is hit.
    EXPECT_FALSE(MapProjectileQueries::HitProjectiles(0, 1, DamageType::Bullet, 20.0f, 100.0f,
                                                      100.0f, 0, 0, 0));
    shot(-300.0f, -1, true);
    EXPECT_TRUE(MapProjectileQueries::HitProjectiles(0, 1, DamageType::Bullet, 20.0f, 100.0f,
                                                     100.0f, 0, 0, 0));
}

}  // namespace
