/*
 * Checks which units a shot, blast or blow reaches and what it does to them. Most cases place
 * HitDummy units around a point, call one form of MapUnitHits and compare the strings that each
 * dummy logged, so both the choice of unit and the order of effects show. The order of creation
 * matters in several of them, because the newest unit is visited first. The rest check plain
 * geometry, the table of sides per game mode, and one hit seen by two networked engines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hit_dummy.hpp"
#include "net/ids.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(HitDummy) {}

namespace {
using namespace units_test;

TEST_F(UnitHits, FullFormStopsAfterTheFirstLivingUnitButHitsCorpsesOnTheWay) {
    auto& second = Dummy(100.0f, 100.0f, 5);
    auto& first = Dummy(102.0f, 100.0f, 5);
    auto& corpse = Dummy(98.0f, 100.0f, 0);  // newest: visited first
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, nullptr, 0, 2, DamageType::Bullet, 10.0f, 100.0f,
                                      104.0f, 10.0f, 0.0f, false, false));
    // The corpse takes its damage without using up the shot, which goes on to the next unit.
    EXPECT_EQ(corpse.log, std::vector<std::string>{"Damage 2"});
    EXPECT_EQ(first.log, std::vector<std::string>{"Damage 2"});
    // This one stands exactly at the shot's x, yet is spared: the order of visiting decides, not
    // the distance.
    EXPECT_TRUE(second.log.empty());
    // Penetrating: everyone in reach.
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, nullptr, 0, 1, DamageType::Bullet, 10.0f, 100.0f,
                                      104.0f, 10.0f, 0.0f, true, false));
    // The log was empty until now, so its one entry comes from the penetrating shot, which did not
    // stop at the living unit visited before it.
    EXPECT_EQ(second.log.size(), 1u);
    // Out of reach and on the same side: nothing.
    EXPECT_FALSE(MapUnitHits::HitUnits(nullptr, nullptr, 0, 1, DamageType::Bullet, 10.0f, 300.0f,
                                       104.0f, 10.0f, 0.0f, false, false));
    EXPECT_FALSE(MapUnitHits::HitUnits(nullptr, nullptr, -1, 1, DamageType::Bullet, 10.0f, 100.0f,
                                       104.0f, 10.0f, 0.0f, false, false));
}

TEST_F(UnitHits, EveryoneFormSparesTheLivingOnceOneSurvives) {
    auto& corpse = Dummy(100.0f, 100.0f, 0);
    auto& later = Dummy(100.0f, 100.0f, 5);
    auto& survivor = Dummy(100.0f, 100.0f, 5);
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, 1, DamageType::Explosion, 10.0f, 10.0f, 100.0f,
                                      100.0f, 0.0f, 0.0f, false, false));
    // Visited first, it drops from 5 health to 4 and lives, which spares the next living unit but
    // not the corpse.
    EXPECT_EQ(survivor.log.size(), 1u);
    EXPECT_TRUE(later.log.empty());
    EXPECT_EQ(corpse.log.size(), 1u);
    // When the first hit kills, the next living unit is hit too.
    survivor.health = 1;
    // One damage now takes the survivor from 1 to 0, so nobody living has stopped the blast when
    // the next unit is visited.
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, 1, DamageType::Explosion, 10.0f, 10.0f, 100.0f,
                                      100.0f, 0.0f, 0.0f, false, false));
    EXPECT_EQ(later.log.size(), 1u);
}

TEST_F(UnitHits, HealthCapHeadZoneAndFriendlyCatch) {
    auto& boss = Dummy(100.0f, 100.0f, 1000000);
    // With 1000000 health the boss is passed over by this form, even though the shot penetrates;
    // HitLivingUnits below does take it.
    EXPECT_FALSE(MapUnitHits::HitUnits(nullptr, nullptr, 0, 1, DamageType::Bullet, 10.0f, 100.0f,
                                       104.0f, 0.0f, 0.0f, true, false));
    EXPECT_TRUE(MapUnitHits::HitLivingUnits(nullptr, 0, 1, DamageType::Bullet, 10.0f, 10.0f, 100.0f,
                                            104.0f, 0.0f, 0.0f, true, false, false, false));
    // One entry after two calls: the refused one left no trace in the log.
    EXPECT_EQ(boss.log.size(), 1u);

    // A point more than one height above the lifted centre (y + 4 + 4) is a head shot.
    auto& mook = Dummy(200.0f, 100.0f, 5);
    // For y 100 the lifted centre is 108, and 117 lies 9 above it.
    MapUnitHits::HitUnits(nullptr, nullptr, 0, 2, DamageType::Bullet, 10.0f, 10.0f, 200.0f, 117.0f,
                          0.0f, 0.0f, false, false, true, true);
    EXPECT_EQ(mook.log, std::vector<std::string>{"HeadShot 2"});

    // Same side, but it catches friendly bullets: the full form takes it, the
    // hit-list form does not.
    auto& shield = Dummy(300.0f, 100.0f, 5);
    shield.catches = true;
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, nullptr, -1, 1, DamageType::Bullet, 10.0f, 300.0f,
                                      104.0f, 0.0f, 0.0f, false, false));
    std::vector<Unit*> hitList;
    EXPECT_FALSE(MapUnitHits::HitUnits(nullptr, -1, 1, 1, DamageType::Bullet, 10.0f, 10.0f, 300.0f,
                                       104.0f, 0.0f, 0.0f, false, false, true, hitList, false,
                                       false));
}

TEST_F(UnitHits, HitListFormHitsEachUnitOnce) {
    auto& a = Dummy(100.0f, 100.0f, 5);
    auto& corpse = Dummy(104.0f, 100.0f, 0);
    // The list must outlive the loop. Units already in it are skipped, so a fresh list for each
    // pass would let all three passes land.
    std::vector<Unit*> hit;
    for (int i = 0; i < 3; ++i)
        MapUnitHits::HitUnits(nullptr, 0, 2, 7, DamageType::Melee, 10.0f, 10.0f, 102.0f, 104.0f,
                              0.0f, 0.0f, true, false, true, hit, false, false);
    EXPECT_EQ(a.log, std::vector<std::string>{"Damage 2"});
    EXPECT_EQ(corpse.log, std::vector<std::string>{"Damage 7"});  // corpses take corpseDamage
    // The corpse is listed as well, which keeps it from being struck again on the later passes.
    EXPECT_EQ(hit.size(), 2u);
}

TEST_F(UnitHits, PolicyRefusalStillKnocksAndNotANumberBecomesZero) {
    auto& target = Dummy(100.0f, 100.0f, 5);
    auto& remote = Dummy(0.0f, 0.0f, 5);  // another peer's enemy soldier
    remote.SetOwner(PID(std::uint8_t{9}));
    // The damage is refused but the knock is not, so the log holds the knock alone.
    MapUnitHits::KnockAndDamageUnit(&remote, &target, 3, DamageType::Bullet, 10.0f, 0.0f, 1, true);
    EXPECT_EQ(target.log, std::vector<std::string>{"Knock"});
    MapUnitHits::HeadShotUnit(&remote, &target, 3, DamageType::Bullet, 10.0f, 0.0f, 1, true, 0, 0);
    // The single entry is the knock from the call before.
    EXPECT_EQ(target.log.size(), 1u);  // no knock, no head shot

    MapUnitHits::KnockAndDamageUnit(nullptr, &target, 1, DamageType::Bullet,
                                    std::numeric_limits<float>::quiet_NaN(), 0.0f, -1, false);
    // NaN compares unequal to everything, itself included, so this fails if the value gets through
    // unchanged.
    EXPECT_EQ(target.lastXI, 0.0f);
    // Nothing to compare here: with neither shooter nor target, the call only has to return.
    MapUnitHits::KnockAndDamageUnit(nullptr, nullptr, 1, DamageType::Bullet, 0, 0, 1, true);
}

TEST_F(UnitHits, ClosestHitSkipsUnitsBehindTheGround) {
    // Column 8 is centred on 8 * 16 = 128, and half a cell to either side gives the edges.
    Fill(engine_, 8, 8, 0, 10);  // a wall at x 120..136
    auto& hidden = Dummy(150.0f, 8.0f, 5);
    auto& corpse = Dummy(110.0f, 8.0f, 0);
    Unit* hit =
        MapUnitHits::HitClosestUnit(nullptr, 0, 4, DamageType::Bullet, 100.0f, 40.0f, 100.0f, 8.0f,
                                    1.0f, 0.0f, false, false, true, true, true);
    EXPECT_EQ(hit, &corpse);
    // The call passes 4 damage, but the corpse is struck with 0 and is still returned as the unit
    // hit.
    EXPECT_EQ(corpse.log, std::vector<std::string>{"Damage 0"});
    EXPECT_TRUE(hidden.log.empty());
}

// The line form tells whether it hit: it used to answer false whatever it met.
TEST_F(UnitHits, LineFormHitsWhatLiesAlongTheSegmentAndSaysSo) {
    auto& near = Dummy(50.0f, 3.0f, 5);
    auto& far = Dummy(50.0f, 30.0f, 5);
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, nullptr, 0, 2, DamageType::Bullet, {0, 0, 0},
                                      {100, 0, 0}, 4.0f));
    // The knock is logged before the damage, and the comparison holds that order too.
    EXPECT_EQ(near.log, (std::vector<std::string>{"Knock", "Damage 2"}));
    EXPECT_TRUE(far.log.empty());
    // This segment runs at y 60, well above both dummies, so the answer must be false.
    EXPECT_FALSE(MapUnitHits::HitUnits(nullptr, nullptr, 0, 2, DamageType::Bullet, {0, 60, 0},
                                       {100, 60, 0}, 4.0f));
}

TEST(LineToPoint, DistanceToLineAndSegment) {
    // The endless line passes through (15, 0), straight below the point, hence 5.
    EXPECT_FLOAT_EQ(MapUnitHits::LineToPointDistance2D({0, 0}, {10, 0}, {15, 5}, false), 5.0f);
    // As a segment it ends at (10, 0), which leaves an offset of (5, 5).
    EXPECT_NEAR(MapUnitHits::LineToPointDistance2D({0, 0}, {10, 0}, {15, 5}, true),
                std::sqrt(50.0f), 1e-5f);
    // Here the nearest place is the start of the segment, and the offset (-3, 4) has length 5.
    EXPECT_FLOAT_EQ(MapUnitHits::LineToPointDistance2D({0, 0}, {10, 0}, {-3, 4}, true), 5.0f);
    // A segment of no length has no direction to project on, so the distance is to its one point:
    // (3, 4) gives 5.
    EXPECT_FLOAT_EQ(MapUnitHits::LineToPointDistance2D({2, 2}, {2, 2}, {5, 6}, true), 5.0f);
}

TEST(PlayerNumDamage, SidesByMode) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    struct Case {
        GameMode mode;
        int from, to;
        // Negative numbers are not one single side: in Campaign -1 cannot hurt -1, but can hurt
        // -2. The pair 0 and 1 is refused in Campaign and allowed in DeathMatch.
        bool expected;
    } cases[] = {
        {GameMode::Campaign, 0, -1, true},   {GameMode::Campaign, -1, 0, true},
        {GameMode::Campaign, 0, 1, false},   {GameMode::Campaign, -1, -1, false},
        {GameMode::Campaign, -6, -1, true},  {GameMode::Campaign, -1, -2, true},
        {GameMode::DeathMatch, 0, 1, true},  {GameMode::DeathMatch, 2, 2, false},
        {GameMode::DeathMatch, 6, 0, false}, {GameMode::NotSet, 1, 1, true},
        {GameMode::Cutscene, 0, -6, true},   {GameMode::Cutscene, 0, -1, false},
    };
    for (const Case& c : cases) {
        GameModeController::SetGameMode(c.mode);
        // All rows share this check, so the streamed values tell which one failed.
        EXPECT_EQ(GameModeController::DoesPlayerNumDamage(c.from, c.to), c.expected)
            << static_cast<int>(c.mode) << " " << c.from << " " << c.to;
    }
}

}  // namespace

#include "peer_group.hpp"

namespace {

// A hero's shot seen on both peers: the shooter's peer decides it and tells the
// other, which skips its own sighting and runs the forwarded hit once. Both
// land it at one moment, the decision delay after the decision, the shooter's
// peer too.
TEST(UnitHitsAcrossPeers, TheShootersPeerDecidesAndTheOtherIsTold) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    auto mooks = peers.OnEach<HitDummy>("mook");
    auto heroes = peers.OnEach<TestMarvadiAnim>("hero");
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            mooks[i]->health = 5;
            // Both copies of the hero belong to peer 6, so the same call is the decision at index
            // 0 and a mere sighting at index 1.
            heroes[i]->SetOwner(PID(std::uint8_t{6}));
            heroes[i]->isHero = true;
            heroes[i]->SetPlayerNum(0);  // a player's hero, which may hurt soldiers
            MapUnitHits::KnockAndDamageUnit(heroes[i], mooks[i], 3, DamageType::Bullet, 50.0f, 0.0f,
                                            1, false);
            return 0;
        });
    // No frame has run since the shots, so neither copy may have lost health yet.
    EXPECT_EQ(mooks[0]->health, 5) << "held to its moment on the decider too";
    EXPECT_EQ(mooks[1]->health, 5);
    peers.Step(12);
    // 5 - 3 = 2 on each peer; a peer that also applied its own sighting would be at -1.
    EXPECT_EQ(mooks[0]->health, 2);
    EXPECT_EQ(mooks[1]->health, 2);
    EXPECT_EQ(mooks[0]->log.size(), 1u);
    EXPECT_EQ(mooks[1]->log.size(), 1u);
}

}  // namespace
