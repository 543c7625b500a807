// Every level object a level's cells can name comes out of its theme as its own
// class, from its own template; the objects the game makes by name (the
// portals, the money) come out of theirs; and two registrations of one name are
// refused. The cells' kinds and variations are the level format's.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_traps.hpp"
#include "objects/check_point.hpp"
#include "objects/clone_pod.hpp"
#include "objects/doodad.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/exit_portal.hpp"
#include "objects/hanging_things.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/mook_door.hpp"
#include "objects/pickupable.hpp"
#include "objects/slime_and_webs.hpp"
#include "objects/switches.hpp"
#include "objects/tortured_villager.hpp"
#include "objects/zip_line.hpp"
#include "players/hero_level_enter_portal.hpp"

namespace {

using level_test::LevelFixture;

// Whether the object holds a component of exactly this class (a fence is a
// destroyable doodad, not a plain one).
bool Holds(const engine::GameObject& go, const std::type_info& type) {
    for (const auto& c : go.components())
        if (typeid(*c) == type) return true;
    return false;
}

struct Cell {
    DoodadType cell;
    int variation;
    const char* templateName;
    const std::type_info& object;
};

const Cell kCells[] = {
    {DoodadType::CheckPoint, 0, "Jungle Checkpoint", typeid(CheckPoint)},
    {DoodadType::HorizontalCheckPoint, 0, "Jungle Super Checkpoint", typeid(SuperCheckpoint)},
    {DoodadType::Fence, 0, "Jungle Fence", typeid(DoodadDestroyable)},
    {DoodadType::Switch, 0, "Jungle Switch", typeid(Switch)},
    {DoodadType::HangingDoodads, 0, "Jungle Hanging Body", typeid(HangingDudeSpawner)},
    {DoodadType::HangingDoodads, 1, "Jungle Torture Post", typeid(TorturedVillager)},
    {DoodadType::Zipline, 0, "Jungle Zipline Pole", typeid(ZiplinePoint)},
    {DoodadType::Zipline, 1, "Jungle Washing Line Pole", typeid(ZiplinePoint)},
    {DoodadType::MookDoor, 0, "Jungle Mook Door", typeid(MookDoor)},
    {DoodadType::Crate, 0, "Jungle Crate Decoration", typeid(Doodad)},
    {DoodadType::OutdoorDoodad, 0, "Jungle Sign", typeid(Doodad)},
    {DoodadType::SpawnPoint, 1, "Spawn Point Invisible", typeid(SpawnPoint)},
    {DoodadType::SpawnPoint, 0, "Spawn Point", typeid(SpawnPoint)},
    // The alien caves' traps, nests and corner decorations.
    {DoodadType::TrapAlien, 0, "Alien Mouth Trap", typeid(AlienMouthTrap)},
    {DoodadType::TrapAlien, 1, "Alien Wind Sack", typeid(AlienWindSack)},
    {DoodadType::TrapAlien, 2, "Alien Earthquake Trap", typeid(AlienEarthquakeTrap)},
    {DoodadType::AlienSpawner, 0, "Alien Spawner Face Huggers", typeid(AlienSpawner)},
    {DoodadType::AlienSpawner, 1, "Alien Spawner Snakes", typeid(AlienSpawner)},
    {DoodadType::AlienSpawner, 2, "Alien Spawner Climbers", typeid(AlienSpawner)},
    {DoodadType::AlienTerrainDecoration, 0, "Alien Slime Drip", typeid(JigglySlimeDoodad)},
    {DoodadType::AlienTerrainDecoration, 1, "Alien Cobweb", typeid(CobWebDoodad)},
    {DoodadType::AlienTerrainDecoration, 2, "Alien Cobweb Framed", typeid(CobWebDoodad)},
    {DoodadType::AlienTerrainDecoration, 3, "Alien Tendril", typeid(JigglyBit)},
    // The pod of cloned soldiers, a vehicle cell's variation 6.
    {DoodadType::Vehicle, 6, "Clone Pod", typeid(ClonePod)},
};

TEST_F(LevelFixture, EveryLevelObjectALevelNamesComesOutOfItsThemeAsItsClass) {
    std::vector<std::string> rows(10, std::string(80, '.'));
    rows.back() = std::string(80, '#');
    for (LevelTheme theme : {LevelTheme::Jungle, LevelTheme::Hell}) {
        Map& map = Load(level_test::Draw(rows, theme));
        int column = 2;
        for (const Cell& c : kCells) {
            SCOPED_TRACE(c.templateName);
            DoodadInfo cell(GridPoint::New(column, 4), c.cell, c.variation);
            column += 3;
            engine::GameObject* placed = map.PlaceDoodad(cell);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->name(), c.templateName);
            EXPECT_TRUE(Holds(*placed, c.object)) << "not a " << c.object.name();
        }
    }
}

// The objects the game makes by their names, not from a level's cells.
struct Named {
    const char* templateName;
    const std::type_info& object;
};

const Named kNamed[] = {
    {"Hero Level Exit Portal", typeid(HeroLevelExitPortal)},
    {"Hero Level Enter Portal", typeid(HeroLevelEnterPortal)},
    {"Pickup Coin", typeid(Pickupable)},
    {"Pickup Cash", typeid(Pickupable)},
    // What the hanging body and the torture post hang and free.
    {"Jungle Burnt Body", typeid(Doodad)},
    {"Jungle Skull", typeid(Doodad)},
    {"Jungle Villager Woman", typeid(Villager)},
};

TEST_F(LevelFixture, TheObjectsMadeByNameHaveTheirTemplates) {
    Load(level_test::Draw(std::vector<std::string>(4, std::string(8, '.'))));
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.templateName);
        engine::GameObject* made = engine_.FindTemplate(n.templateName);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(Holds(*made, n.object)) << "not a " << n.object.name();
    }
    // The shared objects name the enter portal.
    auto* shared =
        engine_.Template("Shared Level Objects").GetComponent<SharedLevelObjectsHolder>();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->heroLevelEnterPortalPrefab, "Hero Level Enter Portal");
}

void Nothing(engine::Engine&, const std::string&) {}

TEST(LevelObjectRegistry, TakesTheObjectsInTheOrderOfTheirNamesAndRefusesTwoOfOneName) {
    const auto sorted = level_object_registry::Sorted(
        {{"Jungle Switch", Nothing}, {"Jungle Checkpoint", Nothing}, {"Spawn Point", Nothing}});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_STREQ(sorted[0].name, "Jungle Checkpoint");
    EXPECT_STREQ(sorted[1].name, "Jungle Switch");
    EXPECT_STREQ(sorted[2].name, "Spawn Point");
    EXPECT_THROW(
        level_object_registry::Sorted(
            {{"Jungle Fence", Nothing}, {"Jungle Sign", Nothing}, {"Jungle Fence", Nothing}}),
        std::logic_error);
    // What the game registers has no name twice.
    EXPECT_NO_THROW(level_object_registry::All());
}

}  // namespace
