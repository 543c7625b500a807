// Terrain placement rules: which template each cell gets and how it is
// recorded; cages that become crates.

#include <set>

#include "../map/level_fixture.hpp"
#include "net/registry.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

using level_test::Draw;
using level_test::LevelFixture;
using G = GroundType;

namespace {

class PlacementFixture : public LevelFixture {
  protected:
    PlacementFixture() { level_test::RegisterCityTheme(engine_); }
    void TearDown() override { LevelRules::Current() = LevelRules{}; }
};

}  // namespace

TEST_F(PlacementFixture, LadderPiecesFollowTheFloorBesideThem) {
    // The ladders read the record above them and the blocks already placed
    // beside them (columns are placed left to right).
    Map& map = Load(Draw(
        {
            "............",
            "............",
            ".......H..H.",
            "#H..H.#H..H.",
            "############",
        },
        LevelTheme::City));
    EXPECT_EQ(NameAt(1, 1), "City Ladder Top Left");   // floor on the left only
    EXPECT_EQ(NameAt(4, 1), "City Ladder Top Alone");  // no floor beside it
    EXPECT_EQ(NameAt(7, 1), "City Ladder Top Left");   // a ladder above, but floor at x - 1
    EXPECT_EQ(NameAt(7, 2), "City Ladder Top Alone");
    EXPECT_EQ(NameAt(10, 1), "Jungle Ladder");  // a ladder above and no floor: plain
    auto& blocks = *Map::State().blocks;
    map.PlaceGround(G::Earth, 3, 1, blocks);
    map.PlaceGround(G::Earth, 5, 1, blocks);
    EXPECT_EQ(map.PlaceGround(G::Ladder, 4, 1, blocks)->gameObject().name(),
              "City Ladder Top Middle");
    map.PlaceGround(G::Empty, 3, 1, blocks);
    EXPECT_EQ(map.PlaceGround(G::Ladder, 4, 1, blocks)->gameObject().name(),
              "City Ladder Top Right");
}

TEST_F(PlacementFixture, CellsRecordWhatWasPlaced) {
    Map& map = Load(Draw({"....", "....", "####"}));
    auto& blocks = *Map::State().blocks;
    // An empty kind overwrites the cell with nothing.
    map.PlaceGround(G::Empty, 1, 0, blocks);
    EXPECT_EQ(Front(1, 0), nullptr);
    EXPECT_EQ(Kind(1, 0), G::Empty);
    // A background kind lands in the background grid and is what comes back.
    Block* back = map.PlaceGround(G::BrickBehind, 2, 1, blocks);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Back(2, 1), back);
    EXPECT_EQ(Front(2, 1), nullptr);
    EXPECT_EQ(Kind(2, 1), G::BrickBehind);
    EXPECT_EQ(map.PlaceGround(G::BrickTop, 1, 2, blocks)->transform().position().z, 5.0f);
    EXPECT_EQ(map.PlaceGround(G::EarthTop, 3, 2, blocks)->transform().position().z, 4.8f);
    EXPECT_EQ(Map::State().highestSolidBlock, 2);
    EXPECT_EQ(Map::State().highestSolidBlockLadder, 7);
}

TEST_F(PlacementFixture, BarrelsAndCratesComeFromTheCounters) {
    auto record = Draw(std::vector<std::string>(21, std::string(6, '.')));
    record->propaneTankSpawnProbability = 0.5f;
    Map& map = Load(record);
    auto& blocks = *Map::State().blocks;
    MapState& s = Map::State();
    // n = 19 * 3 * 1 = 57: r(57) = 0 < 0.5 and the cell above is empty.
    s.barrelBlockCount = 0;
    EXPECT_EQ(map.PlaceGround(G::Barrel, 3, 19, blocks)->gameObject().name(),
              "Jungle Propane Barrel");
    EXPECT_EQ(s.barrelBlockCount, 1);
    // In the top row no propane: n = 20 * 3 * 2 = 120, r(67) = 53/66 > 0.5: plain.
    EXPECT_EQ(map.PlaceGround(G::Barrel, 3, 20, blocks)->gameObject().name(), "Jungle Barrel");
    // Every 23rd wooden block is an ammo crate, and moves the count on by (y * x) mod 8.
    s.woodBlockCount = 22;
    EXPECT_EQ(map.PlaceGround(G::WoodenBlock, 3, 5, blocks)->gameObject().name(),
              "Jungle Ammo Crate");
    EXPECT_EQ(s.woodBlockCount, 23 + 15 % 8);
    EXPECT_EQ(map.PlaceGround(G::WoodenBlock, 4, 5, blocks)->gameObject().name(), "Jungle Wood");
    s.woodBlockCount = 4;  // the fifth is plain wood
    EXPECT_EQ(map.PlaceGround(G::WoodenBlock, 4, 5, blocks)->gameObject().name(), "Jungle Wood");
    // No crates in a world-map campaign before any pickup is unlocked.
    LevelRules::Current().inWorldMapCampaign = true;
    s.woodBlockCount = 4;
    EXPECT_EQ(map.PlaceGround(G::WoodenBlock, 1, 1, blocks)->gameObject().name(), "Jungle Wood");
}

TEST_F(PlacementFixture, TwoCellEarthCoversItsSquareInsideTheGrid) {
    Map& map = Load(Draw({"......", "......", "......"}, LevelTheme::City));
    auto& blocks = *Map::State().blocks;
    Block* old = map.PlaceGround(G::Brick, 3, 1, blocks);
    ASSERT_NE(old, nullptr);
    Block* big = map.PlaceGround(G::Earth, 2, 2, blocks);
    ASSERT_NE(big, nullptr);
    for (auto [c, r] : {std::pair{2, 2}, {3, 2}, {2, 1}, {3, 1}}) EXPECT_EQ(Front(c, r), big);
    // In the last column, or in row 0, it stays one cell.
    Block* edge = map.PlaceGround(G::Earth, 5, 1, blocks);
    EXPECT_EQ(Front(5, 1), edge);
    EXPECT_EQ(Front(5, 0), nullptr);
    map.PlaceGround(G::Earth, 0, 0, blocks);
    EXPECT_EQ(Front(1, 0), nullptr);
}

TEST_F(PlacementFixture, LoneWolfCagesBecomeFourCratesAndTheThemeStays) {
    LevelRules::Current().useProcGenRules = true;
    LevelRules::Current().loneWolf = 1.0f;
    Map& map = Load(Draw(std::vector<std::string>(8, std::string(14, '.')), LevelTheme::City));
    ThemeHolder* city = map.activeTheme.get();
    ASSERT_NE(city, nullptr);
    auto& blocks = *Map::State().blocks;
    const std::size_t cagesBefore = Map::State().cages.Count();
    EXPECT_EQ(map.PlaceGround(G::Cage, 10, 5, blocks), nullptr);
    EXPECT_EQ(Map::State().cages.Count(), cagesBefore);
    EXPECT_EQ(NameAt(10, 4), "Shared Revive Crate");
    EXPECT_EQ(NameAt(11, 4), "Shared Damage Crate");
    // The crates are the jungle's, but the level keeps its own theme.
    EXPECT_EQ(NameAt(10, 5), "Jungle Ammo Crate");
    EXPECT_EQ(NameAt(11, 5), "Jungle Ammo Crate");
    EXPECT_EQ(map.activeTheme.get(), city);
    EXPECT_EQ(map.PlaceGround(G::WoodenBlock, 1, 1, blocks)->gameObject().name(), "Jungle Wood");
    Block* crate = Front(10, 5);
    EXPECT_FALSE(Registry::GetNID(*crate) == NID::NoID());
    EXPECT_FALSE(crate->isSetup);  // the loader sets terrain crates up afterwards
    // A cage in row 0 and the last column: only the crates inside the grid.
    map.PlaceGround(G::Cage, 13, 0, blocks);
    EXPECT_EQ(NameAt(13, 0), "Jungle Ammo Crate");
    // At run time the standing cages give way to set-up crates.
    LevelRules::Current() = LevelRules{};
    Block* cage = map.PlaceGround(G::Cage, 4, 3, blocks);
    ASSERT_NE(dynamic_cast<Cage*>(cage), nullptr);
    map.ReplaceCagesWithAmmoAndRevives();
    EXPECT_EQ(NameAt(4, 3), "Jungle Ammo Crate");
    EXPECT_TRUE(Front(4, 3)->isSetup && Front(4, 3)->hasDoneFirstFrame);
    EXPECT_EQ(Map::State().cages.Count(), 0u);
    EXPECT_EQ(map.activeTheme.get(), city);
}

// The crate interval by mode and the level's multiplier m: 23 m, 15 m in
// deathmatch, 23 m in hardcore, and 30 less 2 per unlocked pickup (at most 15,
// scaled by m) in a world-map campaign.
TEST_F(PlacementFixture, AmmoCrateFrequencyFollowsTheModeAndTheLevel) {
    struct Case {
        float multiplier;
        bool hardcore, deathMatch, worldMap;
        int unlocked;
        float frequency;
    } cases[] = {
        {1, false, false, false, 0, 23}, {2, false, false, false, 0, 46},
        {1, false, true, false, 0, 15},  {0.5f, false, true, false, 0, 7.5f},
        {2, true, true, true, 0, 46},    {1, false, false, true, 3, 24},
        {2, false, false, true, 3, 18},  {1, false, false, true, 20, 15},
        {2, false, false, true, -1, 30},
    };
    Load(Draw({"....", "####"}));
    for (const Case& c : cases) {
        Map::GetMapData()->ammoCrateFrequencyMultiplier = c.multiplier;
        LevelRules::Current().hardcoreMode = c.hardcore;
        LevelRules::Current().inWorldMapCampaign = c.worldMap;
        LevelRules::Current().unlockedPickupCount = c.unlocked;
        GameModeController::SetGameMode(c.deathMatch ? GameMode::DeathMatch : GameMode::Campaign);
        EXPECT_FLOAT_EQ(Map::GetAmmoCrateFrequency(), c.frequency)
            << c.multiplier << " " << c.hardcore << c.deathMatch << c.worldMap << " " << c.unlocked;
    }
    GameModeController::SetGameMode(GameMode::Campaign);
}

// Every ground kind in the jungle: the kinds that place nothing leave the cell
// empty, the background kinds fill the background grid, the falling block both,
// a cage stands outside the grid, the enemy soldier is a unit, and every other
// kind fills its foreground cell at its depth; nothing fails.
TEST_F(PlacementFixture, EveryGroundKindPlacesItsBlock) {
    const std::set<int> nothing = {4,  9,  13, 14, 15, 17, 20, 21, 22, 23,
                                   24, 25, 28, 30, 31, 34, 35, 36, 37};
    const std::set<int> behind = {3, 8, 39, 45, 46, 50, 53, 59, 67, 76, 78, 92, 94, 95};
    const std::set<int> depth48 = {0, 1, 2, 69};
    const std::set<int> depth49 = {42,  75,  82,  83,  84,  85,  86,  87,  88,  93,
                                   96,  97,  98,  99,  100, 101, 102, 103, 104, 105,
                                   106, 107, 108, 109, 112, 113, 114, 115};
    constexpr int kKinds = 116;
    Map& map = Load(Draw({std::string(kKinds + 1, '.'), std::string(kKinds + 1, '.')}));
    std::vector<std::string> warnings;
    auto id = engine_.console().AddWriter([&](const engine::ConsoleMessage& m) {
        if (m.channel == engine::LogChannel::Warning) warnings.push_back(m.text);
    });
    auto& blocks = *Map::State().blocks;
    const std::size_t unitsBefore = Map::State().units.Count();
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<GroundType>(k);
        Block* placed = nullptr;
        EXPECT_NO_THROW(placed = map.PlaceGround(kind, k, 1, blocks)) << k;
        SCOPED_TRACE(testing::Message() << "kind " << k);
        if (nothing.count(k) || k == 19) {
            EXPECT_EQ(placed, nullptr);
            EXPECT_EQ(Front(k, 1), nullptr);
            EXPECT_EQ(Back(k, 1), nullptr);
        } else if (behind.count(k)) {
            ASSERT_NE(Back(k, 1), nullptr);
            EXPECT_EQ(placed, Back(k, 1));
            EXPECT_EQ(Front(k, 1), nullptr);
        } else if (k == 29) {  // a cage stands outside the grid
            ASSERT_NE(dynamic_cast<Cage*>(placed), nullptr);
            EXPECT_EQ(Front(k, 1), nullptr);
        } else {
            ASSERT_NE(Front(k, 1), nullptr);
            EXPECT_EQ(placed, Front(k, 1));
            EXPECT_EQ(Back(k, 1) != nullptr, k == 32);  // the falling block has both
            const float z = depth48.count(k) ? 4.8f : depth49.count(k) ? 4.9f : 5.0f;
            EXPECT_FLOAT_EQ(placed->transform().position().z, z);
            EXPECT_TRUE(placed->enabled());
        }
        if (k != 29) {
            EXPECT_EQ(Kind(k, 1), kind);
        }
    }
    engine_.console().RemoveWriter(id);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The enemy soldier of its cell stands 6 above the cell's middle.
    ASSERT_EQ(Map::State().units.Count(), unitsBefore + 1);
    Unit* mook = Map::State().units[unitsBefore].get();
    EXPECT_EQ(mook->transform().position(), (engine::Vector3{16.0f * 19, 16.0f + 6.0f, 5.0f}));
    EXPECT_NE(dynamic_cast<TestMarvadiAnim*>(mook), nullptr);
}
