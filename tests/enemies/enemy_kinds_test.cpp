// Every enemy a level's cells can name comes out of its theme as its own class,
// from its own template, and tells the kind the game records its deaths by.
// The cells' numbers are the level format's (an enemy cell's variation); the
// kinds' are the numbers the death list and the saved death counts hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "../map/level_fixture.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/field/citizen.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/field/scout_mook.hpp"
#include "enemies/field/villager.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/hell/satan.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/mook_bazooka.hpp"
#include "enemies/mook_big_guy.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_general.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemies/mook_ninja.hpp"
#include "enemies/mook_riot_shield.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "map/doodad_info.hpp"
#include "units/disable_when_off_camera.hpp"
// The flying aliens.
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/hell/hell_lost_soul.hpp"
// The heavy aliens.
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_melter.hpp"

namespace {

using level_test::LevelFixture;

struct Case {
    LevelTheme theme;
    DoodadType cell;
    int variation;  // the level's number for the enemy
    const char* templateName;
    const std::type_info& unit;
    std::int32_t kind;  // the number its deaths are recorded with
};

// The rifle soldier's kind (0) is the kind of every soldier the game builds on
// him; the suicide soldier's is 1, the dog's 5, the grenadier's 9.
const Case kCases[] = {
    {LevelTheme::Jungle, DoodadType::Mook, 0, "Jungle Mook", typeid(MookTrooper), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 1, "Jungle Suicide Mook", typeid(MookSuicide), 1},
    {LevelTheme::Jungle, DoodadType::Mook, 2, "Jungle Riot Shield Mook", typeid(MookRiotShield), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 3, "Jungle Big Mook", typeid(MookBigGuy), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 4, "Jungle Scout Mook", typeid(ScoutMook), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 5, "Jungle Dog", typeid(MookDog), 5},
    {LevelTheme::Jungle, DoodadType::Mook, 7, "Jungle Grenadier", typeid(MookGrenadier), 9},
    {LevelTheme::Jungle, DoodadType::Mook, 8, "Jungle Bazooka Mook", typeid(MookBazooka), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 9, "Jungle Ninja Mook", typeid(MookNinja), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 10, "Jungle Jetpack Mook", typeid(MookJetpack), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 14, "Jungle Jetpack Bazooka Mook",
     typeid(MookJetpackBazooka), 0},
    {LevelTheme::Jungle, DoodadType::Mook, 20, "Jungle Big Mook Elite", typeid(MookBigGuyElite), 0},
    // The evil one at a level's end, by its third variation: a soldier who calls
    // paratroopers, of the rifle soldier's kind.
    {LevelTheme::Jungle, DoodadType::PureEvil, 2, "Jungle Mook General", typeid(MookGeneral), 0},
    // The armoured suit: kind 21.
    {LevelTheme::Jungle, DoodadType::Mook, 6, "Jungle Armoured Mook", typeid(MookArmouredGuy), 21},
    // The hell's big guys are its demons, its rifle and suicide soldiers undead
    // and its dog the hell dog; its other soldiers are the jungle's.
    {LevelTheme::Hell, DoodadType::Mook, 3, "Hell Big Mook", typeid(MookHellBigGuy), 0},
    {LevelTheme::Hell, DoodadType::Mook, 20, "Hell Armoured Big Mook",
     typeid(MookHellArmouredBigGuy), 0},
    {LevelTheme::Hell, DoodadType::Mook, 0, "Hell Undead Mook", typeid(UndeadTrooper), 0},
    {LevelTheme::Hell, DoodadType::Mook, 5, "Hell Dog", typeid(HellDog), 5},
    {LevelTheme::Hell, DoodadType::Mook, 1, "Hell Undead Suicide Mook", typeid(MookSuicideUndead),
     1},
    {LevelTheme::Hell, DoodadType::PureEvil, 0, "Hell Satan", typeid(Satan), 0},
    {LevelTheme::Hell, DoodadType::Mook, 12, "Hell Skinned Mook", typeid(SkinnedMook), 0},
    // The village's people and animals, by their own cells: no enemy's kind.
    {LevelTheme::Jungle, DoodadType::Villager, 0, "Jungle Villager Man", typeid(Villager), -1},
    {LevelTheme::Jungle, DoodadType::Villager, 1, "Jungle Villager Woman", typeid(Villager), -1},
    {LevelTheme::Jungle, DoodadType::Villager, 2, "Jungle Citizen", typeid(Citizen), -1},
    {LevelTheme::Jungle, DoodadType::Animal, 0, "Jungle Cow", typeid(Animal), -1},
    {LevelTheme::Jungle, DoodadType::Animal, 1, "Jungle Rotten Cow", typeid(Animal), -1},
    // The warlock is the hell's strong soldier; the boomer (kind 18) its big
    // suicide soldier, and the soul catcher, a boomer too, its scientist.
    {LevelTheme::Hell, DoodadType::Mook, 17, "Hell Warlock", typeid(Warlock), 0},
    {LevelTheme::Hell, DoodadType::Mook, 23, "Hell Boomer", typeid(MookHellBoomer), 18},
    {LevelTheme::Hell, DoodadType::Mook, 21, "Hell Soul Catcher", typeid(MookHellSoulCatcher), 18},
    // The alien cell's fifth variation: the jungle's mosquito, the hell's lost
    // soul; both of the rifle soldier's kind.
    {LevelTheme::Jungle, DoodadType::Alien, 4, "Alien Mosquito", typeid(AlienMosquito), 0},
    {LevelTheme::Hell, DoodadType::Alien, 4, "Hell Lost Soul", typeid(HellLostSoul), 0},
    // The alien cell's third and fourth variations: the brute and the melter,
    // both of the dog's kind.
    {LevelTheme::Jungle, DoodadType::Alien, 2, "Alien Brute", typeid(AlienBrute), 5},
    {LevelTheme::Jungle, DoodadType::Alien, 3, "Alien Melter", typeid(AlienMelter), 5},
};

TEST_F(LevelFixture, EveryEnemyALevelNamesComesOutOfItsThemeAsItsKind) {
    std::vector<std::string> rows(8, std::string(24, '.'));
    rows.back() = std::string(24, '#');
    for (LevelTheme theme : {LevelTheme::Jungle, LevelTheme::Hell}) {
        Map& map = Load(level_test::Draw(rows, theme));
        int column = 1;
        for (const Case& c : kCases) {
            if (c.theme != theme) continue;
            SCOPED_TRACE(c.templateName);
            DoodadInfo cell(GridPoint::New(column++, 1), c.cell, c.variation);
            engine::GameObject* placed = map.PlaceDoodad(cell);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->name(), c.templateName);
            auto* unit = placed->GetComponent<TestMarvadiAnim>();
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(typeid(*unit), c.unit);
            EXPECT_EQ(static_cast<std::int32_t>(unit->GetMookType()), c.kind);
            EXPECT_TRUE(placed->GetComponent<DisableWhenOffCamera>() != nullptr)
                << "an enemy sleeps far off screen";
        }
    }
}

// The registrations are taken in their names' order, whatever order the files
// started in, and each theme field is filled by one enemy.
TEST(EnemyRegistry, TakesTheEnemiesInTheOrderOfTheirNames) {
    const std::vector<enemy_registry::EnemyTemplate> all = enemy_registry::All();
    ASSERT_EQ(all.size(), 43u) << "the jungle's sixteen enemies, the hell's two demons, its two "
                                  "undead, its dog, its skinned mook and the hanging one, "
                                  "Satan, Malvorn, the "
                                  "warlock and the guided orb's warlock, the boomer and the soul "
                                  "catcher, and the village's "
                                  "two villagers, its citizen and two cows, "
                                  "the aliens' climber, face-hugger and xenomorph (and the one "
                                  "with the brain box), the mosquito "
                                  "and the lost soul, the brute and the melter, and the "
                                  "jungle's snake";
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(std::string_view(all[i - 1].name), std::string_view(all[i].name));
    EXPECT_STREQ(all.front().name, "Alien Brute");
    EXPECT_STREQ(all.back().name, "Jungle Villager Woman");
}

}  // namespace
