// The level map's grid: cell arithmetic, cell access, block predicates and edits.

#include <limits>

#include "map_fixture.hpp"

using map_test::MapFixture;
using G = GroundType;
using T = TerrainType;

// The expected values fit one rule: add 8, divide by 16 and drop the fraction toward zero. A cell
// is 16 units wide and centred on a multiple of 16, so cell 2 runs from 24 up to 40.
TEST(MapGeometry, CellArithmetic) {
    struct Case {
        float x;
        int collumn;
    };
    // Dropping the fraction toward zero makes cell 0 wider than its neighbours on the negative
    // side. -23.9 gives -15.9 / 16, which becomes 0, while -24 gives exactly -1. Rounding down
    // instead would put -9 in cell -1 and change which cell a place just left of the level belongs
    // to.
    for (Case c : {Case{7.99f, 0}, Case{8.0f, 1}, Case{-9.0f, 0}, Case{-23.9f, 0}, Case{-24.0f, -1},
                   Case{0.0f, 0}, Case{24.0f, 2}}) {
        EXPECT_EQ(Map::GetCollumn(c.x), c.collumn) << c.x;
        EXPECT_EQ(Map::GetRow(c.x), c.collumn) << c.x;
    }
    // The lower edge of a cell is 16 * index - 8, so column 3 starts at 40 and row 0 at -8.
    EXPECT_EQ(Map::GetBlocksX(3), 40.0f);
    EXPECT_EQ(Map::GetBlocksY(0), -8.0f);
    // The centre of cell (2, 5) is 16 times its indices; GetPosition gives the lower left corner,
    // 8 less on both axes.
    EXPECT_EQ(Map::GetCenterPosition(2, 5), (engine::Vector3{32, 80, 0}));
    EXPECT_EQ(Map::GetPosition(2, 5), (engine::Vector3{24, 72, 0}));
    float x = 0, y = 0;
    // The row comes before the column here, unlike in the calls above: row 1 gives y = 8 and
    // column 2 gives x = 24.
    Map::GetBlocksXY(x, y, 1, 2);
    EXPECT_EQ(x, 24.0f);
    EXPECT_EQ(y, 8.0f);
    int row = 0, collumn = 0;
    // The place is passed x first, but the results come back row first: y = 9 gives 17 / 16, row
    // 1, and x = 40 gives 48 / 16, column 3.
    Map::GetRowCollumn(40.0f, 9.0f, row, collumn);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(collumn, 3);
    // x = -5 still falls in column 0, and y = 300 gives 308 / 16 = 19.25, row 19. No level is
    // loaded, so the result is not cut to any bounds.
    EXPECT_EQ(*Map::GetGridPoint(engine::Vector3{-5, 300, 0}), GridPoint(0, 19));
}

// A damaged level file can place a thing at a huge or not-a-number place: its
// cell is one outside every grid, not an overflowed conversion.
TEST_F(MapFixture, PlacesFarOutsideTheLevelFallOnNoCell) {
    MakeLevel(5, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Besides the values that are not finite, 1.0e12 is an ordinary float whose cell number, about
    // 6.25e10, does not fit in a 32-bit int. Converting such a value directly is undefined
    // behaviour in C++.
    for (float v : {nan, inf, -inf, 3.0e38f, -3.0e38f, 1.0e12f}) {
        EXPECT_FALSE(Map::IsWithinBounds(Map::GetCollumn(v), 1)) << v;
        EXPECT_FALSE(Map::IsWithinBounds(1, Map::GetRow(v))) << v;
        // Outside the level is solid, as beyond its edges.
        EXPECT_TRUE(Map::IsBlockSolid(v, v)) << v;
        // One good coordinate does not help: x = 10 is column 1, inside the level, but the row
        // decides.
        EXPECT_TRUE(Map::IsBlockSolid(10.0f, v)) << v;
    }
    // The sign survives for far finite places, so comparing cell numbers still tells left from
    // right and below from above.
    EXPECT_LT(Map::GetCollumn(-1.0e12f), 0);
    EXPECT_GT(Map::GetRow(1.0e12f), 1000000);
}

// Follows the size of the level through its life: zero before a record is set, the record's size
// while it is there, and zero again once the record is taken away.
TEST_F(MapFixture, BoundsFollowTheRecord) {
    EXPECT_EQ(Map::Width(), 0);
    EXPECT_FALSE(Map::IsForegroundBlock(0, 0));  // before the grids exist
    EXPECT_TRUE(Map::IsBlockEmpty(0, 0));
    MakeLevel(5, 4);
    EXPECT_EQ(Map::GetMaxCollumns(), 5);
    EXPECT_EQ(Map::GetMaxRows(), 4);
    EXPECT_TRUE(Map::IsWithinBounds(4, 3));
    EXPECT_FALSE(Map::IsWithinBounds(5, 0));
    EXPECT_FALSE(Map::IsWithinBounds(0, -1));
    // Negative zero compares equal to zero and passes. y = 55.9 gives 63.9 / 16, still row 3, the
    // top one of four.
    EXPECT_TRUE(Map::IsWithinBounds(engine::Vector3{-0.0f, 55.9f, 0}));
    // The position form is stricter than the cell arithmetic: GetCollumn puts x = -1 in column 0,
    // yet the place itself counts as outside.
    EXPECT_FALSE(Map::IsWithinBounds(engine::Vector3{-1.0f, 0, 0}));
    // 72 is the first x past the level: 80 / 16 = 5, which equals the width.
    EXPECT_FALSE(Map::IsWithinBounds(engine::Vector3{72.0f, 0, 0}));
    Map::SetMapData(nullptr);
    EXPECT_EQ(Map::Width(), 0);
}

// Reads the last column, then one past it. The fallback kind handed to the lookups is the answer
// outside the grid, not for a cell that holds a block.
TEST_F(MapFixture, CellAccessAtTheEdges) {
    MakeLevel(5, 4);
    Block& last = Put(4, 2, G::Brick);
    EXPECT_EQ(Map::GetBlock(4, 2), &last);
    EXPECT_EQ(Map::GetBlock(5, 2), nullptr);
    EXPECT_EQ(Map::GetBlock(engine::Vector2{64, 32}), &last);
    EXPECT_EQ(Map::GetGroundType(4, 2, G::Wall), G::Brick);
    EXPECT_EQ(Map::GetGroundType(5, 2, G::Wall), G::Wall);
    // Nothing has been put in the background yet, so the foreground's kind is the answer. Once a
    // background block is there, it takes precedence.
    EXPECT_EQ(Map::GetBackgroundGroundType(4, 2, G::Wall), G::Brick);
    PutBackground(4, 2, G::BrickBehind);
    EXPECT_EQ(Map::GetBackgroundGroundType(4, 2, G::Wall), G::BrickBehind);
    EXPECT_TRUE(Map::IsOverBackground(64, 32));
    EXPECT_FALSE(Map::IsOverBackground(-100, 32));
    // The flag alone hides the block from this lookup; its game object has not been destroyed and
    // the cell has not been cleared.
    last.destroyed = true;
    EXPECT_EQ(Map::GetBlockExcludingDestroyed(engine::Vector2{64, 32}), nullptr);
}

// Nothing here clears the cell. The entry itself must read as empty once the engine has removed
// the object, so code that walks the grid has to expect a block to vanish between frames.
TEST_F(MapFixture, DestroyedBlockReadsEmptyOnceTheFrameEnds) {
    MakeLevel(3, 3);
    Block& block = Put(1, 1, G::Earth);
    engine::Destroy(block.gameObject());
    EXPECT_TRUE(Map::IsForegroundBlock(1, 1));  // destruction takes effect at the frame's end
    engine_.Step();
    EXPECT_TRUE(Map::IsBlockEmpty(1, 1));
    EXPECT_FALSE(Map::IsBlockSolid(1, 1));
}

// Row 0 holds one block of each interesting kind and the rows above stay empty, so each predicate
// can be asked about a neighbour with a known answer.
TEST_F(MapFixture, SolidityOfCells) {
    MakeLevel(8, 4);
    Put(0, 0, G::Earth);
    Put(1, 0, G::Ladder, T::Ladder);
    Put(2, 0, G::AlienLadder, T::AlienLadder);
    Put(3, 0, G::MetalLadder, T::MetalLadder);
    Put(4, 0, G::CityLadder, T::CityLadder);
    Put(5, 0, G::DesertLadder, T::DesertLadder);
    // Zero health is enough to stop being solid, without the destroyed flag being set.
    Put(6, 0, G::Brick).health = 0;
    Put(7, 0, G::Bridge, T::Bridge);
    // Cells beyond the edges count as solid, here left of column 0 and in row 4, one above the
    // top.
    EXPECT_TRUE(Map::IsBlockSolid(-1, 0));
    EXPECT_TRUE(Map::IsBlockSolid(0, 4));
    EXPECT_TRUE(Map::IsBlockSolid(0, 0));
    EXPECT_FALSE(Map::IsBlockSolid(0, 1));
    for (int c = 1; c <= 5; ++c) {
        EXPECT_FALSE(Map::IsBlockSolid(c, 0)) << c;
        EXPECT_TRUE(Map::IsBlockLadder(c, 0)) << c;
    }
    EXPECT_FALSE(Map::IsBlockSolid(6, 0));  // broken
    EXPECT_TRUE(Map::IsBlockSolid(7, 0));
    // A bridge carries units but lets water through, so the two solidity tests must not be swapped
    // for each other.
    EXPECT_FALSE(Map::IsBlockSolidToWater(7, 0));
    EXPECT_FALSE(Map::IsBlockSolidToWater(1, 0));
    EXPECT_TRUE(Map::IsBlockSolidToWater(0, 0));
    EXPECT_TRUE(Map::IsBlockSolid(GridPoint(0, 0)));
    // Float arguments pick the form that takes a place: (4, -7) lies in cell (0, 0). The same
    // numbers as ints would name a cell outside the level.
    EXPECT_TRUE(Map::IsBlockSolid(4.0f, -7.0f));
    EXPECT_TRUE(Map::IsBlockFloor(0, 0));
    EXPECT_TRUE(Map::IsBlockFacingOpen(0, 0, DirectionEnum::Up));
    EXPECT_TRUE(Map::IsBlockFacingOpen(0, 0, DirectionEnum::Right));
    EXPECT_FALSE(Map::IsBlockFacingOpen(0, 0, DirectionEnum::Left));  // the border is a wall
    // Any does not mean "at least one side": the block is open upwards and to the right, where a
    // ladder stands, and the answer is still no.
    EXPECT_FALSE(Map::IsBlockFacingOpen(0, 0, DirectionEnum::Any));
    EXPECT_FALSE(Map::IsCollumnEmpty(0, 3, -4));
    EXPECT_TRUE(Map::IsCollumnEmpty(0, 1, 10));  // rows past the top are skipped
}

// Kinds are grouped differently by each predicate, and each has its own answer for cells outside
// the grid.
TEST_F(MapFixture, SolidTerrainSetsAndCompatibility) {
    EXPECT_FALSE(Map::IsBlockSolidTerrain(0, 0));  // no grids yet
    MakeLevel(4, 2);
    Put(0, 0, G::EarthTop);
    Put(1, 0, G::EarthMiddle);
    Put(2, 0, G::Pipe);
    EXPECT_TRUE(Map::IsBlockSolidTerrain(0, 0));
    EXPECT_FALSE(Map::IsBlockSolidTerrain(1, 0));
    EXPECT_TRUE(Map::IsBlockSolidTerrain(G::Empty, 2, 0));  // the block's own kind counts
    // Without a kind passed in, the same pipe does not count as solid terrain.
    EXPECT_FALSE(Map::IsBlockSolidTerrain(2, 0));
    EXPECT_TRUE(Map::IsBlockSolidTerrain(9, 0));
    EXPECT_TRUE(Map::IsTerrainTheSame(G::Pipe, 2, 0));
    // Outside the grid the terrain is never "the same", though it is solid terrain above and
    // compatible below.
    EXPECT_FALSE(Map::IsTerrainTheSame(G::Pipe, -1, 0));

    // Compatibility has a direction: brick accepts the brick behind it, but not the other way
    // round, so the order of the arguments matters.
    EXPECT_TRUE(Map::IsTerrainCompatible(G::Brick, G::BrickBehind));
    EXPECT_FALSE(Map::IsTerrainCompatible(G::BrickBehind, G::Brick));
    EXPECT_TRUE(Map::IsTerrainCompatible(G::BrickBehind, G::CityAssMouth));
    EXPECT_TRUE(Map::IsTerrainCompatible(G::CaveEarth, G::HellEarth));
    EXPECT_TRUE(Map::IsTerrainCompatible(G::Sand, G::Sand));
    EXPECT_FALSE(Map::IsTerrainCompatible(G::Sand, G::DesertSand));
    EXPECT_TRUE(Map::IsBlockCompatible(G::Earth, 0, 0));
    EXPECT_TRUE(Map::IsBlockCompatible(G::Earth, -1, 0));
    EXPECT_FALSE(Map::IsBlockCompatible(G::Earth, 3, 0));

    // The two enums are judged by separate overloads that disagree on Roof; converting one enum to
    // the other before the call could change the answer.
    EXPECT_FALSE(Map::DoesForegroundBlockHaveBackground(G::Roof));
    EXPECT_TRUE(Map::DoesForegroundBlockHaveBackground(T::Roof));
    EXPECT_FALSE(Map::DoesForegroundBlockHaveBackground(T::Air));
    EXPECT_TRUE(Map::DoesForegroundBlockHaveBackground(G::Earth));
    EXPECT_FALSE(Map::DoesForegroundBlockHaveBackground(G::Empty));
    EXPECT_FALSE(Map::DoesForegroundBlockHaveBackground(G::Sandbag));
    EXPECT_FALSE(Map::DoesForegroundBlockHaveBackground(T::OilTank));
    // A kind no level names stands in front of a background.
    EXPECT_TRUE(Map::DoesForegroundBlockHaveBackground(static_cast<GroundType>(-1)));
    EXPECT_TRUE(Map::DoesForegroundBlockHaveBackground(static_cast<GroundType>(100000)));
}

// The record keeps the whole level as designed, while the block grid holds what was loaded. These
// predicates read the record, so a loaded column must first be shifted by the load offset.
TEST_F(MapFixture, RecordPredicatesUseTheLoadOffsets) {
    MapData& record = MakeLevel(6, 4);
    (*record.foregroundBlocks)(3, 1) = T::Quicksand;
    (*record.foregroundBlocks)(4, 1) = T::Sandbag;
    (*record.foregroundBlocks)(5, 1) = T::DesertRoof;
    (*record.backgroundBlocks)(2, 1) = T::BackgroundStone;
    (*record.backgroundBlocks)(1, 1) = T::WoodBackground;
    (*record.foregroundBlocks)(0, 1) = T::Earth;
    (*Map::State().blocks)(3, 1) = &MakeBlock(G::Quicksand);
    EXPECT_TRUE(Map::IsBlockQuicksand(3, 1));
    // No block was put at (4, 1); the record alone answers.
    EXPECT_TRUE(Map::IsBlockSandbag(4, 1));
    EXPECT_TRUE(Map::WasBlockEarth(5, 1));   // desert roof on no background
    EXPECT_TRUE(Map::WasBlockEarth(2, 1));   // a background kind of earth
    EXPECT_FALSE(Map::WasBlockEarth(1, 1));  // another background kind
    EXPECT_TRUE(Map::WasBlockEarth(0, 1));
    EXPECT_FALSE(Map::WasBlockEarth(0, 2));
    EXPECT_TRUE(Map::WasBlockEarth(-1, 0));  // outside the record
    EXPECT_TRUE(Map::WasBlockOriginallySolid(3, 1));
    EXPECT_FALSE(Map::WasBlockOriginallySolid(4, 1));
    EXPECT_TRUE(Map::WasBlockOriginallyAir(2, 2));
    // Outside the record a cell counts as air here, but as earth for WasBlockEarth, so neither
    // answer implies the opposite of the other.
    EXPECT_TRUE(Map::WasBlockOriginallyAir(9, 9));

    // Started from a super checkpoint two columns in: loaded cell 1 is record cell 3.
    Map::State().lastXLoadOffset = 2;
    // Six record columns less the offset of two leave four loaded ones; the grid and Width have to
    // be changed together with the offset.
    Map::State().blocks = BlockGrid(4, 4);
    Map::State().Width = 4;
    (*Map::State().blocks)(1, 1) = &MakeBlock(G::Quicksand);
    EXPECT_TRUE(Map::IsBlockQuicksand(1, 1));
    // Loaded column 2 is record column 4, where the sandbag was written.
    EXPECT_TRUE(Map::IsBlockSandbag(2, 1));
    EXPECT_FALSE(Map::IsBlockLadder(3, 0));  // record cell (5, 0) exists but is empty
    (*record.foregroundBlocks)(5, 0) = T::Ladder;
    // Loaded column 3 reaches the record's last column, 5. A bounds test of the shifted column
    // against the loaded width of 4 would miss this ladder.
    EXPECT_TRUE(Map::IsBlockLadder(3, 0));
}

TEST_F(MapFixture, AssignEmptyAndClear) {
    MakeLevel(4, 3);
    Block& brick = Put(1, 1, G::Brick);
    Block& other = MakeBlock(G::Earth);
    // A cell held by a live brick refuses a new block and keeps the old one.
    EXPECT_FALSE(Map::AssignBlock(&other, 1, 1));
    EXPECT_EQ(Map::GetBlock(1, 1), &brick);
    brick.destroyed = true;
    EXPECT_TRUE(Map::AssignBlock(&other, 1, 1));
    Put(2, 1, G::Ladder, T::Ladder);
    // A ladder gives way although it is not destroyed. The block being assigned is not tested
    // either: brick still carries its destroyed flag.
    EXPECT_TRUE(Map::AssignBlock(&brick, 2, 1));
    EXPECT_FALSE(Map::AssignBlock(&brick, 4, 1));

    EXPECT_TRUE(Map::SetBlockEmpty(&brick, 0, 0));   // already empty
    // A block can empty only a cell that it holds itself, so a late call from a replaced block
    // cannot remove its successor.
    EXPECT_FALSE(Map::SetBlockEmpty(&brick, 1, 1));  // holds another block
    EXPECT_TRUE(Map::SetBlockEmpty(&other, 1, 1));
    // Unlike the foreground call on an empty cell, this one reports false when there is no such
    // background block.
    EXPECT_FALSE(Map::SetBackgroundBlockEmpty(&brick, 0, 0));
    Block& back = PutBackground(0, 0, G::BrickBehind);
    EXPECT_TRUE(Map::SetBackgroundBlockEmpty(&back, 0, 0));

    Block& tall = Put(3, 1, G::BigBlock);
    // A tall block is entered in each cell it covers, here rows 1 and 2, and clearing the lower
    // cell must clear both.
    tall.height = 2;
    (*Map::State().blocks)(3, 2) = &tall;
    Map::ClearForegroundBlock(3, 1);
    EXPECT_TRUE(Map::IsBlockEmpty(3, 1));
    EXPECT_TRUE(Map::IsBlockEmpty(3, 2));
}

// Edits at the level's edges never write outside the grid (they used to for the
// emptying and rotating edits, which did not test the cell).
TEST_F(MapFixture, EditsOutsideTheGridWriteNothing) {
    MakeLevel(3, 2);
    Block& block = MakeBlock(G::Earth);
    // One step past each side of a 3 x 2 grid, and past the upper right corner. The first pair
    // names the element type for the rest of the list.
    for (auto [c, r] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {3, 2}}) {
        EXPECT_FALSE(Map::SetBlockEmpty(&block, c, r)) << c << "," << r;
        EXPECT_FALSE(Map::SetBackgroundBlockEmpty(&block, c, r));
        EXPECT_FALSE(Map::AssignBlock(&block, c, r));
        Map::RotateBlock(c, r, 1);
        Map::ClearForegroundBlock(c, r);
        Map::ClearBackgroundBlock(c, r);
        EXPECT_FALSE(Map::PushBlock(c, r, 1.0f));
        EXPECT_FALSE(Map::IsBlockInvulnerable(c, r));
    }
    // A two-high block in the top row clears only itself.
    Block& top = Put(1, 1, G::BigBlock);
    // Height 2 from row 1 would reach row 2, which this grid does not have.
    top.height = 2;
    Map::ClearForegroundBlock(1, 1);
    EXPECT_TRUE(Map::IsBlockEmpty(1, 1));
    // Edits before any level was loaded do nothing either.
    Map::State().blocks.reset();
    // Only the block grid is gone while the record is still set, so a test against the level's
    // size would not be enough here.
    EXPECT_FALSE(Map::SetBlockEmpty(&block, 0, 0));
}

TEST_F(MapFixture, InvulnerableAboveStopsAtTheGrid) {
    MapData& record = MakeLevel(2, 3);
    Put(1, 2, G::Steel);
    // The arguments are a place, not a cell: x = 16 is column 1, where the steel sits two rows up.
    EXPECT_TRUE(Map::IsInvulnerableAbove(16, 0));
    EXPECT_FALSE(Map::IsInvulnerableAbove(0, 0));
    // The scan upwards has to end at the loaded grid's 3 rows; trusting the record's 50 would read
    // past its end.
    record.SetHeight(50);  // a record taller than the loaded grid
    EXPECT_FALSE(Map::IsInvulnerableAbove(0, 0));
}

TEST_F(MapFixture, SmallValues) {
    EXPECT_NEAR(Map::GetUnitXOffset(), -2.6667f, 1e-3f);
    EXPECT_EQ(Map::GetDescentOffset(true, 7), 7);
    EXPECT_EQ(Map::GetDescentOffset(false, 7), 7);
    // The second vector starts at the middle point: (1, 0) and (3, 2) - (1, 0) = (2, 2) give 2.
    // Measured from the first point it would be 3.
    EXPECT_EQ(Map::DotProduct({0, 0}, {1, 0}, {3, 2}), 2.0f);
    EXPECT_EQ(Map::CrossProduct({0, 0}, {1, 0}, {0, 1}), 1.0f);
    EXPECT_EQ(Map::Distance({0, 0}, {3, 4}), 5.0f);
    // No level has been made in this test, so these are the values the state starts with.
    EXPECT_EQ(Map::State().cagesSinceLastHardcoreCage, 3);
    EXPECT_EQ(Map::State().maxCollumnActive, 256);
    EXPECT_TRUE(Map::State().tryingToReduceLoadingTimes);
}
