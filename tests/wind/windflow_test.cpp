// Wind flows: the traced path and the wind cells laid along it.

#include "wind/windflow.hpp"
#include "wind_fixture.hpp"

using Wind::IntPoint;
using Wind::Windflow;
using wind_test::WindFixture;

namespace {
// A flow may have no path; it then compares as an empty one, so the case fails by name and nothing
// reads through null.
std::vector<IntPoint> Path(const Windflow& f) {
    return f.WindPath() ? *f.WindPath() : std::vector<IntPoint>{};
}
}  // namespace

TEST_F(WindFixture, FlowPathsOverTextGrids) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;  // top row first; '#' a block
        IntPoint origin;
        int direction, perturbation, budget;
        std::vector<IntPoint> path;
    };
    // A path lists the start, the turns and the end, not each cell. The budget counts the starting
    // cell: 5 from column 2 ends at 6. Changing height costs one column more than the rows passed:
    // with 10, one row up ends at 9 and not 11; with 8, two rows up end at 6 and one row down at
    // 7, where flat would be 9. At a wall the last point is the wall's own column, and off the
    // edge it is one past the grid.
    const Case cases[] = {
        {"flat", {"............", "............"}, {2, 0}, 1, 0, 5, {{2, 0}, {6, 0}}},
        {"left off the edge", {"......"}, {1, 0}, -1, 0, 5, {{1, 0}, {-1, 0}}},
        {"climbs one row, two columns short",
         {"............", "...#........"},
         {2, 0},
         1,
         1,
         10,
         {{2, 0}, {2, 1}, {9, 1}}},
        {"flat for that budget",
         {"............", "............"},
         {2, 0},
         1,
         1,
         10,
         {{2, 0}, {11, 0}}},
        {"climbs two rows",
         {".........", "...#.....", "...#.....", "........."},
         {2, 1},
         1,
         2,
         8,
         {{2, 1}, {2, 3}, {6, 3}}},
        {"dips one row",
         {"...#.....", "...#.....", "...#.....", "........."},
         {2, 1},
         1,
         2,
         8,
         {{2, 1}, {2, 0}, {7, 0}}},
        {"stops at a wall", {"...#....."}, {1, 0}, 1, 0, 6, {{1, 0}, {2, 0}, {3, 0}}},
        {"no budget", {"....."}, {1, 0}, 1, 0, 0, {{1, 0}}},
    };
    for (const Case& c : cases) {
        const int h = static_cast<int>(c.rows.size());
        const int w = static_cast<int>(std::string(c.rows[0]).size());
        MakeWindLevel(w, h);
        // The text has its top row first while grid rows count from the bottom, so row r is line h
        // - 1 - r. The blocks go in before Simulate, which traces the path over them.
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x)
                if (c.rows[h - 1 - r][x] == '#') Put(x, r, GroundType::Earth);
        Windflow flow(c.origin, c.direction, c.perturbation, c.budget);
        flow.Simulate();
        EXPECT_EQ(Path(flow), c.path) << c.name;
    }
}

TEST_F(WindFixture, FlowLaysOneCellPerSegmentThatSpreadsOnlyLeft) {
    MakeWindLevel(14, 3);
    Put(3, 0, GroundType::Earth);
    Windflow flow({2, 0}, 1, 1, 10);
    flow.Simulate();
    flow.CreateWindObjects(300);
    const std::vector<WindObject*> cells = flow.WindObjects();
    // The path is (2,0), (2,1), (9,1), so there are two segments. Each cell sits at the start of
    // its segment, and its volume is the segment's length: 1 row up, then 7 columns along.
    ASSERT_EQ(cells.size(), 2u);
    // The climb blows up twice as hard; the run along the top sideways.
    EXPECT_EQ(cells[0], WindController::WindAt(2, 0));
    EXPECT_FLOAT_EQ(cells[0]->xSpeed, 0);
    EXPECT_FLOAT_EQ(cells[0]->ySpeed, 600);
    EXPECT_FLOAT_EQ(cells[0]->volume, 1);
    EXPECT_EQ(cells[1], WindController::WindAt(2, 1));
    EXPECT_FLOAT_EQ(cells[1]->xSpeed, 300);
    EXPECT_FLOAT_EQ(cells[1]->volume, 7);
    EXPECT_FALSE(cells[1]->hideSandstorm);
    // A custom speed of 1: every step of the grid is a step of the cell.
    WindController::RunWinds(0.001f);
    EXPECT_TRUE(WindController::PositionHasWind(1, 1));
    // Column 3 of that row is open air, so only the cell's own flag keeps the wind from spreading
    // there.
    EXPECT_FALSE(WindController::PositionHasWind(3, 1));
}

TEST_F(WindFixture, RefreshingAndClearingAFlow) {
    MakeWindLevel(10, 10);
    Windflow flow({4, 5}, 1, 0, 3);
    flow.Simulate();
    flow.CreateWindObjects(4);
    ASSERT_TRUE(flow.HasWindObjects());
    WindObject* w = flow.WindObjects()[0];
    // Turned by hand into a downward wind, since this flat flow laid a sideways one.
    w->xSpeed = 0;
    w->ySpeed = -8;
    flow.UpdateWindObjects(3);
    // Updating takes the direction from the cell and the size from the argument, doubled for a
    // vertical wind: -8 updated with 3 gives -6. Sideways it is not doubled, so -2 with 5 gives
    // -5.
    EXPECT_FLOAT_EQ(w->ySpeed, -6);
    EXPECT_FLOAT_EQ(w->volume, 3);
    w->xSpeed = -2;
    w->ySpeed = 0;
    flow.UpdateWindObjects(5);
    EXPECT_FLOAT_EQ(w->xSpeed, -5);
    // This only stops the spreading; the cell stays in the grid until the flow is cleared.
    flow.StopWindSpreading();
    EXPECT_FALSE(w->windWillSpread);
    flow.ClearWindObjects();
    EXPECT_FALSE(flow.HasWindObjects());
    EXPECT_TRUE(WindController::WindList().empty());
}

TEST_F(WindFixture, AFlowLeavesACellAloneOnceItServesAnotherSource) {
    MakeWindLevel(10, 3);
    Windflow flow({1, 1}, 1, 0, 3);
    flow.Simulate();
    flow.CreateWindObjects(4);
    WindObject* mine = flow.WindObjects()[0];
    // The cell goes back to the bank without the flow being told, so the flow still points at it
    // when the next wind takes it for column 7.
    WindController::KillAllWinds();
    WindObject* other = WindController::AddWind(7, 1, 9, 0, 20, false, 1, false);
    ASSERT_EQ(other, mine);  // recycled
    flow.UpdateWindObjects(1);
    flow.ClearWindObjects();
    // Neither call may touch the new owner's cell: the update would have changed its volume and
    // the clearing would have taken it off the grid.
    EXPECT_FLOAT_EQ(other->volume, 20);
    EXPECT_TRUE(WindController::PositionHasWind(7, 1));
}
