// The passes that put a state on the units of an area, on a small fixture of
// units of each side around one point.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hit_dummy.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_effects.hpp"

namespace {
using namespace units_test;

class AreaPasses : public UnitHits {
  protected:
    // Around (100, 100), their lifted middles level with it: a living enemy, an
    // enemy corpse, player 0's hero, an alien (player number -2); an enemy far
    // off, and one standing exactly on the point (taken to be the caller).
    HitDummy *enemy, *corpse, *hero, *alien, *far, *onPoint;
    void SetUp() override {
        UnitHits::SetUp();
        enemy = &Dummy(100.0f, 93.0f, 5);
        corpse = &Dummy(102.0f, 93.0f, 0);
        hero = &Dummy(98.0f, 93.0f, 5, 0);
        alien = &Dummy(104.0f, 93.0f, 5, -2);
        far = &Dummy(300.0f, 93.0f, 5);
        onPoint = &Dummy(100.0f, 100.0f, 5);
    }
    void Clear() {
        for (HitDummy* d : {enemy, corpse, hero, alien, far, onPoint}) d->log.clear();
    }
    static std::string Last(const HitDummy& d) { return d.log.empty() ? "" : d.log.back(); }
};

TEST_F(AreaPasses, WhoEachPassTakesAndWhatItDoes) {
    using E = MapUnitEffects;
    const float x = 100.0f, y = 100.0f;
    struct Case {
        const char* name;
        std::function<void()> pass;
        // What the enemy, the corpse, the hero and the alien hear ("" for nothing).
        std::string enemy, corpse, hero, alien;
    } cases[] = {
        {"stun (player 0)", [&] { E::StunUnits(0, x, y, 10, 1); }, "Stun 1", "Stun 1", "",
         "Stun 1"},
        {"freeze", [&] { E::FreezeUnits(nullptr, 0, x, y, 10, 1); }, "Freeze", "Freeze", "",
         "Freeze"},
        {"blind", [&] { E::BlindUnits(0, x, y, 10, 1); }, "Blind", "Blind", "", "Blind"},
        {"tear gas", [&] { E::TearGasUnits(0, x, y, 10, 1); }, "TearGas", "TearGas", "", "TearGas"},
        {"attract", [&] { E::AttractMooks(x, y, 10, 10); }, "Attract", "Attract", "", "Attract"},
        {"stun enemies", [&] { E::StunMooks(x, y, 10, 10, 2); }, "Stun 2", "Stun 2", "", "Stun 2"},
        {"dance", [&] { E::MakeMooksDance(x, y, 10, 10, 1); }, "Dance", "Dance", "", "Dance"},
        {"attract aliens", [&] { E::AttractAliens(x, y, 10, 10); }, "", "", "", "Attract"},
        {"alert, from a start point", [&] { E::AlertNearbyMooks(x, y, 10, 10, 0, 3, 3); }, "Alert",
         "Alert", "", "Alert"},
        {"alert", [&] { E::AlertNearbyMooks(x, y, 10, 10, 0); }, "Alert", "", "", "Alert"},
        {"bother", [&] { E::BotherNearbyMooks(x, y, 10, 10, 0); }, "Hear", "", "", "Hear"},
        {"panic away", [&] { E::PanicUnits(x, y, 10, false); }, "Panic 1", "Panic 1", "",
         "Panic 1"},
        {"panic of player 0", [&] { E::PanicUnits(0, x, y, 10, false); }, "Panic 1", "Panic 1", "",
         "Panic 1"},
        {"panic anywhere", [&] { E::PanicUnits(x, y, 10, 1, false, true); }, "Panic any",
         "Panic any", "", "Panic any"},
        {"panic one way", [&] { E::PanicUnits(x, y, 10, 10, -1, 1, false); }, "Panic -1",
         "Panic -1", "", "Panic -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        c.pass();
        EXPECT_EQ(Last(*enemy), c.enemy);
        EXPECT_EQ(Last(*corpse), c.corpse);
        EXPECT_EQ(Last(*hero), c.hero);
        EXPECT_EQ(Last(*alien), c.alien);
        EXPECT_TRUE(far->log.empty());
        EXPECT_TRUE(onPoint->log.empty());
    }
}

TEST_F(AreaPasses, AUnitThatCannotFreezeIsHurtByTheColdAndStillCounts) {
    enemy->freezes = false;
    EXPECT_TRUE(MapUnitEffects::FreezeUnits(nullptr, 0, 100.0f, 100.0f, 10.0f, 1.0f));
    EXPECT_EQ(enemy->log, std::vector<std::string>{"Damage 8"});
    EXPECT_FLOAT_EQ(enemy->lastYI, 10.0f);
    EXPECT_FALSE(MapUnitEffects::FreezeUnits(nullptr, 0, 400.0f, 400.0f, 10.0f, 1.0f));
}

TEST_F(AreaPasses, RevivalCountsItsTriesInVisitOrderWithinTheCircle) {
    // Two corpses: the newest is visited first, and one try is all there is.
    auto& older = Dummy(101.0f, 93.0f, 0);
    auto& newer = Dummy(99.0f, 93.0f, 0);
    EXPECT_TRUE(MapUnitEffects::ReviveDeadUnits(100.0f, 100.0f, 10.0f, 0, 1, true, nullptr, true));
    EXPECT_EQ(Last(newer), "Revive");
    EXPECT_TRUE(older.log.empty());
    EXPECT_TRUE(corpse->log.empty());
    // Without heroes: a hero corpse is left alone and not counted.
    Clear();
    hero->health = 0;
    hero->isHero = true;
    older.log.clear();
    EXPECT_TRUE(MapUnitEffects::ReviveDeadUnits(100.0f, 100.0f, 10.0f, 0, 1, true, nullptr, false));
    EXPECT_TRUE(hero->log.empty());
    EXPECT_EQ(Last(older), "Revive");
    // Acid comes off the living without a try; a corpse in the square's corner,
    // outside the circle, stays dead.
    enemy->acid = true;
    auto& corner = Dummy(109.0f, 85.0f, 0);  // dx 9, dy -8: 145 > 100
    corpse->health = 1;
    EXPECT_FALSE(
        MapUnitEffects::ReviveDeadUnits(100.0f, 100.0f, 10.0f, 0, 5, true, nullptr, false));
    EXPECT_EQ(Last(*enemy), "RemoveAcid");
    EXPECT_TRUE(corner.log.empty());
}

TEST_F(AreaPasses, HighFivesNeedAnotherPlayerFacingTheOtherWay) {
    hero->highFives = true;
    // Player 0's hero faces right, its hand 8 ahead at 106; player 1 reaches
    // for it from 105.
    EXPECT_FALSE(MapUnitEffects::CheckHighFive(-1, 105.0f, 93.0f, 4.0f, 4.0f, -1));
    EXPECT_FALSE(MapUnitEffects::CheckHighFive(1, 105.0f, 93.0f, 4.0f, 4.0f, 1));
    EXPECT_TRUE(MapUnitEffects::CheckHighFive(1, 105.0f, 93.0f, 4.0f, 4.0f, -1));
    EXPECT_FALSE(MapUnitEffects::CheckHighFive(0, 105.0f, 93.0f, 4.0f, 4.0f, -1));  // itself
}

TEST_F(AreaPasses, ABlockRollsOntoLightUnitsOnly) {
    MakeLevel(32, 16);  // an empty registry
    // The cell (4, 3): its point is (56, 40).
    auto& light = Dummy(57.0f, 40.0f, 5);
    EXPECT_TRUE(MapUnitEffects::CanRollOntoUnits(4, 3, 1));
    auto& heavy = Dummy(58.0f, 40.0f, 5);
    heavy.heavy = true;
    EXPECT_FALSE(MapUnitEffects::CanRollOntoUnits(4, 3, -1));
    MapUnitEffects::RollOntoUnits(4, 3, 1);
    EXPECT_EQ(Last(light), "RollOnto");
    EXPECT_TRUE(heavy.log.empty());
    Map::State().units.Drop();
    EXPECT_FALSE(MapUnitEffects::CanRollOntoUnits(4, 3, 1));  // no registry between levels
}

}  // namespace
