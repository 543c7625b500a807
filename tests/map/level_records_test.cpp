// Level, doodad, trigger and campaign records: defaults, golden bytes, round trips.

#include <gtest/gtest.h>

#include "map/campaign.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "record_test_support.hpp"
#include "triggers/trigger_info.hpp"

using map_test::Hex;
using map_test::Read;
using map_test::Write;

namespace {

// The 81 bytes of fixed settings of a default level, then two empty strings,
// nine ints (forced hero 1000, weather NoChange 1, ambience None 1), no cells and
// three zero counts.
const std::string kDefaultLevel =
    Hex("00 00000042 6666E63E 9A99193E CDCC4C3E CDCC4C3E 0000003F CDCCCC3E 00000000"
        "CDCCCC3E CDCCCC3E 00000000 01 01 0000803F 00000000 00 00 0000803F 0000803F 00"
        "00000000 01 00004040 00 00 00 01 00 00"
        "0100 0100"
        "00000000 00000000 00000000 E8030000 00000000 01000000 01000000 00000000 00000000"
        "00000000 00000000 00000000");

// A default trigger: corners, flags, value, counts, null name, empty variable
// name, null tag, type Area and no actions.
const std::string kDefaultTrigger =
    Hex("00000000 00000000 00000000 00000000 01 0000803F 00 01 00 00 00000000 00000000 00"
        "00 0100 00 00000000 00000000");

}  // namespace

// Checks both directions against one fixed byte string, so a field that moves in the writer and
// the reader alike still fails here, which a plain round trip would miss.
TEST(LevelRecords, DefaultLevelWritesItsGoldenBytes) {
    MapData record;
    std::string bytes = Write(record);
    // The total is 81 bytes of fixed settings, 4 for two empty strings, 36 for nine ints, nothing
    // for cells, and 12 for three counts.
    EXPECT_EQ(bytes.size(), 133u);
    EXPECT_EQ(bytes, kDefaultLevel);
    // A null string takes one byte (00) and an empty one takes two (01 00), so each of the two
    // present strings adds one byte to the minimum.
    EXPECT_EQ(bytes.size(), MapData::MinStoredBytes() + 2);  // the two strings are present

    MapData back;
    Read(back, kDefaultLevel);
    EXPECT_EQ(Write(back), kDefaultLevel);
    // A stored count of zero must come back as a present, empty list rather than as no list.
    // Likewise the grid below exists with no columns.
    ASSERT_TRUE(back.forcedVeks.has_value());
    EXPECT_TRUE(back.forcedVeks->empty());
    ASSERT_TRUE(back.foregroundBlocks.has_value());
    EXPECT_EQ(back.foregroundBlocks->GetLength0(), 0);
}

TEST(LevelRecords, DefaultTriggerIsFortySixBytes) {
    TriggerInfo trigger;
    EXPECT_EQ(Write(trigger), kDefaultTrigger);
    EXPECT_EQ(kDefaultTrigger.size(), 46u);
    TriggerInfo back;
    // A stale value goes in first, so the null name in the bytes has to clear it. Into a fresh
    // record, a reader that skipped nulls would pass unnoticed.
    back.name = "old";
    Read(back, kDefaultTrigger);
    EXPECT_FALSE(back.name.has_value());
    EXPECT_EQ(back.variableName, std::string());
    EXPECT_FALSE(back.tag.has_value());
}

TEST(LevelRecords, DoodadGoldenBytesAndSharedPosition) {
    DoodadInfo doodad(GridPoint::New(3, 4), DoodadType::Cage, 2);
    doodad.onlyInHardMode = true;
    doodad.SetTagAsGridPoint(GridPoint(1, 2));
    // The tag set from grid point (1, 2) is stored as plain text: a presence byte 01, the length
    // 07, then seven characters holding both coordinates.
    EXPECT_EQ(Write(doodad), Hex("03000000 04000000 02000000 01 01 07 433A3120523A32 01 00"));

    // Copying a doodad copies the pointer to its position, not the grid point. Moving the copy to
    // column 9 therefore moves the original as well.
    DoodadInfo copy(doodad);
    copy.position->collumn = 9;
    EXPECT_EQ(doodad.position->collumn, 9);
    ASSERT_NE(copy.TagAsGridPoint(), nullptr);
    EXPECT_EQ(*copy.TagAsGridPoint(), GridPoint(1, 2));

    // Reading fills the grid point the record already holds.
    GridPointPtr held = copy.position;
    // The pointer taken beforehand must still be the record's own after the read and show (7, 8).
    // Replacing the grid point would cut off everyone else who shares it.
    Read(copy, Write(DoodadInfo(GridPoint::New(7, 8), DoodadType::Mook)));
    EXPECT_EQ(held.get(), copy.position.get());
    EXPECT_EQ(*held, GridPoint(7, 8));
    // The record written here was built without a variation, so its default of -1 overwrites the 2
    // that the copy carried.
    EXPECT_EQ(copy.variation, -1);
}

TEST(LevelRecords, CellsAreWrittenColumnByColumnForegroundFirst) {
    MapData record(2, 3);
    // Each cell gets a value that names its place: column 1, row 2 holds 13 in front and 112
    // behind. Any swap of columns, rows or layers changes the expected bytes.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) {
            (*record.foregroundBlocks)(c, r) = static_cast<TerrainType>(10 * c + r + 1);
            (*record.backgroundBlocks)(c, r) = static_cast<TerrainType>(100 + 10 * c + r);
        }
    std::string bytes = Write(record);
    std::size_t cells = 133 - 12;  // after the fixed part, the strings and the nine ints
    // Rows run fastest, and each cell gives its foreground byte, then its background byte. Cell
    // (0, 0) is 01 64 and cell (1, 0), the fourth pair, is 0B 6E.
    EXPECT_EQ(bytes.substr(cells, 12), Hex("01 64 02 65 03 66 0B 6E 0C 6F 0D 70"));
}

TEST(LevelRecords, FullLevelRoundTripKeepsStoredFieldsOnly) {
    MapData record(3, 2);
    record.cameraSpeed = 40;
    record.theme = LevelTheme::Desert;
    record.levelDescription = "Sunrise";
    record.themeScene = std::nullopt;
    record.forcedVeks = std::vector<HeroType>{static_cast<HeroType>(4), HeroType::Random};
    record.procGenLevelNumber = 9;                          // XML form only
    (*record.foregroundBlocks)(2, 1) = TerrainType::Metal;  // the last named kind
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->name = "door";
    trigger->upperRight->collumn = 5;
    auto action = std::make_shared<ZandrelBombardmentActionInfo>();
    action->startBombardment = true;
    trigger->actions->push_back(action);
    record.TriggerList().push_back(trigger);
    auto doodad = std::make_shared<DoodadInfo>(GridPoint::New(1, 1), DoodadType::CheckPoint);
    doodad->triggerInfo = std::make_shared<TriggerInfo>();
    doodad->triggerInfo->type = TriggerType::Entity;
    record.DoodadList().push_back(doodad);
    // Entity triggers are not part of the stored form. This one is added so that the empty list
    // found after reading proves it was left out.
    record.AddTriggerToEntityTriggers(std::make_shared<TriggerInfo>());

    std::string bytes = Write(record);
    MapData back;
    Read(back, bytes);
    // Equal bytes cover what the writer stores, but cannot reveal a field it leaves out. The
    // checks that follow look at the fields themselves for that reason.
    EXPECT_EQ(Write(back), bytes);
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.theme, LevelTheme::Desert);
    EXPECT_EQ(back.levelDescription, "Sunrise");
    EXPECT_FALSE(back.themeScene.has_value());
    EXPECT_EQ(static_cast<int>((*back.foregroundBlocks)(2, 1)), 85);
    // The 9 set above is lost and the reader's record keeps its default of 1.
    EXPECT_EQ(back.procGenLevelNumber, 1);
    ASSERT_TRUE(back.entityTriggers.has_value());
    EXPECT_TRUE(back.entityTriggers->empty());
    ASSERT_EQ(back.TriggerList().size(), 1u);
    const auto& actions = *back.TriggerList()[0]->actions;
    ASSERT_EQ(actions.size(), 1u);
    // The list holds base pointers, so the cast shows that the reader built the derived action
    // from its type number. A base record would have nowhere to keep the two bombardment flags.
    auto* read = dynamic_cast<ZandrelBombardmentActionInfo*>(actions[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->startBombardment);
    // The stop flag was never set in this test, so true is its default and has to survive beside
    // the start flag.
    EXPECT_TRUE(read->stopBombardment);
    ASSERT_EQ(back.DoodadList().size(), 1u);
    ASSERT_NE(back.DoodadList()[0]->triggerInfo, nullptr);
    EXPECT_EQ(back.DoodadList()[0]->triggerInfo->type, TriggerType::Entity);
    EXPECT_EQ(back.forcedVeks, record.forcedVeks);
}

TEST(LevelRecords, ActionTypeStandsTwiceAndUnknownNumbersAddNothing) {
    TriggerInfo trigger;
    trigger.actions->push_back(
        std::make_shared<
            World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>());
    std::string bytes = Write(trigger);
    // ... count 1, type 19, then time offset, hard-mode flag, null name and type 19 again.
    EXPECT_EQ(bytes.substr(42), Hex("01000000 13000000 00000000 00 00 13000000"));

    // A type number outside the table adds no action and no record is read for it.
    std::string unknown = kDefaultTrigger.substr(0, 42) + Hex("01000000 63000000");
    // The input ends right after type number 99 (hex 63), so a reader that tried to read an action
    // record for it would run out of bytes.
    TriggerInfo back;
    Read(back, unknown);
    EXPECT_TRUE(back.actions->empty());
}

TEST(LevelRecords, BombardmentActionAndCampaignGoldenBytes) {
    ZandrelBombardmentActionInfo action;
    action.name = "go";
    action.timeOffset = 1.0f;
    // Written alone, an action has no leading type number; that one is added by the trigger's
    // list. Only the type inside the common part appears here.
    action.startBombardment = true;
    // The common part (time offset, hard-mode flag, name, type 21), then start and stop.
    EXPECT_EQ(Write(action), Hex("0000803F 00 01 02 676F 15000000 01 01"));

    Campaign campaign;
    campaign.name = "C";
    campaign.vekdownLevel = 2;
    campaign.levels.push_back(std::make_unique<MapData>());
    // Name, tie-break level, level count, then each level record.
    std::string bytes = Write(campaign);
    // The level follows the count directly, with no length or marker before it, so a level record
    // has to be read in full for the next one to start in the right place.
    EXPECT_EQ(bytes, Hex("01 01 43 02000000 01000000") + kDefaultLevel);
    Campaign back;
    Read(back, bytes);
    EXPECT_EQ(Write(back), bytes);
}

TEST(LevelRecords, TriggerCopySharesCornersAndActions) {
    TriggerInfo source;
    TriggerInfo copy(source);
    // The corners are filled in place, so the source, which shares them, sees column 4 too. The
    // action list is replaced instead, which leaves the source's list alone.
    Read(copy, Write([] {
             TriggerInfo t;
             t.bottomLeft->collumn = 4;
             t.upperRight->collumn = 5;
             return t;
         }()));
    EXPECT_EQ(source.bottomLeft->collumn, 4);
    EXPECT_NE(copy.actions.get(), source.actions.get());  // reading gives a new list
}

TEST(LevelRecords, GroundKindsFromTerrain) {
    using T = TerrainType;
    using G = GroundType;
    // Earth and stone are named by how much solid ground lies above them: nothing gives the top
    // kind, one block the middle kind, two the plain kind. Stone over earth counts as cover, and a
    // number without a name passes through unchanged.
    struct Case {
        std::vector<T> column;  // row 0 first
        int row;
        G expected;
    };
    const Case cases[] = {
        {{T::Earth}, 0, G::EarthTop},
        {{T::Earth, T::Earth}, 0, G::EarthMiddle},
        {{T::Earth, T::Earth, T::Earth}, 0, G::Earth},
        {{T::Stone}, 0, G::BrickTop},
        {{T::Stone, T::Stone}, 0, G::BrickMiddle},
        {{T::Stone, T::Stone, T::Stone}, 0, G::Brick},
        {{T::Earth, T::Stone}, 0, G::EarthMiddle},  // brick top above earth
        {{T::Earth}, -1, G::Earth},                 // below the grid
        {{T::Earth}, 1, G::Empty},                  // above it
        {{T::Air}, 0, G::Empty},
        {{T::Door}, 0, G::Empty},
        {{T::Wood}, 0, G::WoodenBlock},
        {{T::SmallCage}, 0, G::SmallCageBlock},
        {{T::DesertEarth}, 0, G::DesertEarth},
        {{T::Sandbag}, 0, G::Sandbag},
        {{T::Metal}, 0, G::Metal},
        {{static_cast<T>(90)}, 0, static_cast<G>(90)},
    };
    for (const auto& c : cases) {
        TerrainGrid grid(1, static_cast<int>(c.column.size()));
        for (std::size_t r = 0; r < c.column.size(); ++r)
            grid(0, static_cast<int>(r)) = c.column[r];
        EXPECT_EQ(MapData::GetGroundType(grid, 0, c.row), c.expected) << "row " << c.row;
        // A whole column at once gives the same kinds, row by row.
        std::vector<G> column;
        // The single-cell and whole-column forms must agree on every row, so a change to the rules
        // of one has to be made in the other.
        MapData::GetColumnGroundTypes(grid, 0, column);
        ASSERT_EQ(column.size(), c.column.size());
        for (int r = 0; r < static_cast<int>(column.size()); ++r)
            EXPECT_EQ(column[static_cast<std::size_t>(r)], MapData::GetGroundType(grid, 0, r));
    }
    TerrainGrid one(1, 1, T::Empty);
    EXPECT_EQ(MapData::GetGroundType(one, -1, 0), G::Earth);  // left of the grid
    EXPECT_EQ(MapData::GetGroundType(one, 1, 0), G::Earth);   // right of it
    std::vector<G> outside;
    MapData::GetColumnGroundTypes(one, 1, outside);
    // A column outside the grid still gets one entry per row of the grid, here a single Earth,
    // matching the single-cell answer beside the grid.
    EXPECT_EQ(outside, std::vector<G>{G::Earth});
    // Air, wood and changes between earth and stone break up the runs, so cover counted from the
    // top has to restart in the right places. Row 9, for example, is earth directly under the
    // topmost stone, as in the two-cell case above.
    const std::vector<T> mixed = {T::Earth, T::Stone, T::Earth, T::Earth, T::Air,  T::Stone,
                                  T::Wood,  T::Earth, T::Earth, T::Earth, T::Stone};
    TerrainGrid stack(1, static_cast<int>(mixed.size()));
    for (std::size_t r = 0; r < mixed.size(); ++r) stack(0, static_cast<int>(r)) = mixed[r];
    std::vector<G> kinds;
    MapData::GetColumnGroundTypes(stack, 0, kinds);
    for (int r = 0; r < static_cast<int>(mixed.size()); ++r)
        EXPECT_EQ(kinds[static_cast<std::size_t>(r)], MapData::GetGroundType(stack, 0, r)) << r;

    // A very tall column of earth needs no deep recursion.
    TerrainGrid tall(1, 200000, T::Earth);
    EXPECT_EQ(MapData::GetGroundType(tall, 0, 0), G::Earth);
}

TEST(LevelRecords, ForegroundTypesAndJaggedGrids) {
    EXPECT_FALSE(MapData::IsForegroundType(TerrainType::BackgroundEarth));
    EXPECT_FALSE(MapData::IsForegroundType(TerrainType::CityBackgroundBrick));
    EXPECT_TRUE(MapData::IsForegroundType(TerrainType::Earth));
    // The number 250 has no named kind here and still counts as foreground.
    EXPECT_TRUE(MapData::IsForegroundType(static_cast<TerrainType>(250)));

    MapData record(2, 2);
    (*record.foregroundBlocks)(1, 0) = TerrainType::Ladder;
    // The outer index is the column and the inner one the row, the same order as the grid's own
    // (column, row).
    auto jagged = record.ForegroundBlocksJagged();
    ASSERT_EQ(jagged.size(), 2u);
    EXPECT_EQ(jagged[1][0], TerrainType::Ladder);
    jagged[1][0] = TerrainType::Steel;  // a copy
    EXPECT_EQ((*record.foregroundBlocks)(1, 0), TerrainType::Ladder);
    record.SetForegroundBlocksJagged(
        {{TerrainType::Earth, TerrainType::Earth, TerrainType::Earth}});
    EXPECT_EQ(record.foregroundBlocks->GetLength0(), 1);
    EXPECT_EQ(record.foregroundBlocks->GetLength1(), 3);
    // The new grid is one column by three rows while Width() stays 2. After this call, take loop
    // bounds from the grid's own lengths, not from the record's size.
    EXPECT_EQ(record.Width(), 2);  // the size is not touched
}

TEST(LevelRecords, DoodadsAtACellInListOrder) {
    MapData record(4, 4);
    auto a = std::make_shared<DoodadInfo>(GridPoint::New(1, 2), DoodadType::Mook);
    auto b = std::make_shared<DoodadInfo>(GridPoint::New(0, 0), DoodadType::Cage);
    auto c = std::make_shared<DoodadInfo>(GridPoint::New(1, 2), DoodadType::Tree);
    record.DoodadList() = {a, b, c};
    auto at = record.GetDoodadsAt(1, 2);
    // Both coordinates must match, so b at (0, 0) is left out. The result holds the same shared
    // objects as the list, and changes made through it reach the level.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], a);
    EXPECT_EQ(at[1], c);
    // Resetting the map to a new size also empties the doodad list; the doodads live on here only
    // through a, b and c.
    record.ResetMap(1, 1);
    EXPECT_TRUE(record.DoodadList().empty());
}

TEST(LevelRecords, CampaignRoundTripAndText) {
    Campaign campaign;
    EXPECT_EQ(campaign.vekdownLevel, -1);
    campaign.name = "Own";
    campaign.header->name = "Shown";
    campaign.levels.push_back(std::make_unique<MapData>(2, 2));
    campaign.levels.push_back(std::make_unique<MapData>());
    EXPECT_EQ(campaign.ToString(), "Campaign: Shown. levels: 2");
    // The text prefers the header's name and falls back to the campaign's own when there is no
    // header, so a null header must be allowed for.
    campaign.header = nullptr;
    EXPECT_EQ(campaign.ToString(), "Campaign: Own. levels: 2");

    std::string bytes = Write(campaign);
    // The prefix is 5 bytes of name, 4 for the level number -1 (FFFFFFFF) and 4 for the count of
    // 2, making 13. The name stored is the campaign's own, not the header's.
    EXPECT_EQ(bytes.substr(0, 13), Hex("01 03 4F776E FFFFFFFF 02000000"));
    Campaign back;
    Read(back, bytes);
    EXPECT_EQ(back.Length(), 2);
    // The two levels differ in size, so a width of 2 at index 0 shows that their order was kept.
    EXPECT_EQ(back.levels[0]->Width(), 2);
    EXPECT_EQ(Write(back), bytes);
    EXPECT_TRUE(CampaignHeader().hasTimeScoreBoard);
}
