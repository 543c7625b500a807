// A climber's routes over small drawn grids: up a wall into the ceiling's
// corner, along a ceiling over a pit, round a ceiling's end and up onto the
// block's top, round a wall's lower end onto its underside, and a jump up to a
// low ceiling. The routes are the cheapest by the moves' costs (wall up 2,
// along a ceiling 1, a corner 1.2, walking 1, a jump of one cell 3), so each
// case has one best route.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/grid_path_finder.hpp"

namespace {

// A grid drawn in text, top row first: '#' solid, '.' free. Outside is solid.
class TextGrid : public PathGrid {
  public:
    explicit TextGrid(std::vector<std::string> rows) : rows_(std::move(rows)) {}
    int Width() const override { return static_cast<int>(rows_[0].size()); }
    int Height() const override { return static_cast<int>(rows_.size()); }
    bool Solid(int c, int r) const override {
        return c < 0 || r < 0 || c >= Width() || r >= Height() ||
               rows_[rows_.size() - 1 - static_cast<std::size_t>(r)][c] == '#';
    }
    bool Ladder(int, int) const override { return false; }
    void Set(int c, int r, char v) { rows_[rows_.size() - 1 - static_cast<std::size_t>(r)][c] = v; }

  private:
    std::vector<std::string> rows_;
};

PathAgentCapabilities Climber() {
    PathAgentCapabilities caps;
    caps.canWallClimb = caps.canRoofClimb = true;
    caps.canUseLadders = false;
    caps.jumpHeight = 2;
    return caps;
}

using M = PathMoveMode;
struct Step {
    int c, r;
    M move;
    bool operator==(const Step&) const = default;
};

struct Case {
    const char* name;
    std::vector<std::string> grid;
    GridPoint start, goal;
    std::vector<Step> route;
};

std::ostream& operator<<(std::ostream& o, const Step& s) {
    return o << "(" << s.c << "," << s.r << " " << static_cast<int>(s.move) << ")";
}

const Case kCases[] = {
    {"along a ceiling over a pit rather than down, across and up the far wall",
     {
         "#########",  // 4
         "#.......#",  // 3
         "#.......#",  // 2
         "#.......#",  // 1
         "#########",  // 0
     },
     GridPoint(1, 3),
     GridPoint(7, 3),
     {{1, 3, M::RoofClimb},
      {2, 3, M::RoofClimb},
      {3, 3, M::RoofClimb},
      {4, 3, M::RoofClimb},
      {5, 3, M::RoofClimb},
      {6, 3, M::RoofClimb},
      {7, 3, M::RoofClimb}}},
    {"up the near wall, into the ceiling's corner and along it",
     {
         "#######",  // 5
         "#.....#",  // 4
         "#.....#",  // 3
         "#.....#",  // 2
         "#.....#",  // 1
         "#######",  // 0
     },
     GridPoint(1, 1),
     GridPoint(3, 4),
     // No wall is taken from the floor: a jump of one cell (3), up the wall
     // from the jump (2), into the corner (1.2), along the ceiling (1, 1).
     {{1, 1, M::Normal},
      {1, 2, M::Jump},
      {1, 3, M::WallClimbLeft},
      {1, 4, M::RoofClimb},
      {2, 4, M::RoofClimb},
      {3, 4, M::RoofClimb}}},
    {"round the ceiling's end, up the block's side and over onto its top",
     {
         "........",  // 6
         "........",  // 5
         "..####..",  // 4 a slab in the air
         "........",  // 3
         "........",  // 2
         "........",  // 1
         "########",  // 0
     },
     GridPoint(3, 3),
     GridPoint(3, 5),
     {{3, 3, M::RoofClimb},
      {2, 3, M::RoofClimb},
      {1, 3, M::RoofClimb},
      {1, 4, M::WallClimbRight},
      {2, 5, M::WallClimbRight},
      {3, 5, M::Normal}}},
    {"down a wall, round its lower end onto the underside and along it",
     {
         "........",  // 5
         "####....",  // 4 an overhang
         "####....",  // 3
         "........",  // 2
         "........",  // 1
         "########",  // 0
     },
     GridPoint(4, 4),
     GridPoint(1, 2),
     {{4, 4, M::WallClimbLeft},
      {4, 3, M::WallClimbLeft},
      {4, 2, M::WallClimbLeft},
      {3, 2, M::RoofClimb},
      {2, 2, M::RoofClimb},
      {1, 2, M::RoofClimb}}},
    {"a jump up to a low ceiling",
     {
         "#####",  // 3
         "##.##",  // 2
         "##.##",  // 1
         "#####",  // 0
     },
     GridPoint(2, 1),
     GridPoint(2, 2),
     // The jump's own node is the goal: it comes up first, at 3.
     {{2, 1, M::Normal}, {2, 2, M::Jump}}},
};

std::vector<Step> Steps(const NavPath& p) {
    std::vector<Step> out;
    for (const PathNode& n : p.nodes) out.push_back({n.cell.collumn, n.cell.row, n.mode});
    return out;
}

TEST(ClingRoutes, AClimberTakesTheCheapestRouteAlongWallsAndCeilings) {
    const PathAgentCapabilities caps = Climber();
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        const TextGrid grid(k.grid);
        const NavPath p = GridPathFinder::FindPath(grid, k.start, k.goal, caps);
        EXPECT_TRUE(p.reachesTarget);
        EXPECT_EQ(Steps(p), k.route);
        // Each step is one the grid allows from the step before it.
        for (std::size_t i = 1; i < p.nodes.size(); ++i)
            EXPECT_TRUE(GridPathFinder::StepStillValid(grid, p.nodes, i, caps)) << i;
        // The same question gets the same answer (no clock, no pointers).
        EXPECT_EQ(Steps(GridPathFinder::FindPath(grid, k.start, k.goal, caps)), Steps(p));
    }
}

// The ceiling over a pit loses a block: the crawl along it is broken past the
// hole (into the hole's cell is still a move, round the ceiling's end, but on
// along a ceiling that is not there is not), and the new route lets go, goes
// down into the pit and up the far wall into the corner.
TEST(ClingRoutes, ACeilingBlockShotAwayBreaksTheCrawlAndTheRouteGoesRound) {
    const PathAgentCapabilities caps = Climber();
    TextGrid grid({
        "#########",  // 5
        "#.......#",  // 4
        "#.......#",  // 3
        "#.......#",  // 2
        "#.......#",  // 1
        "#########",  // 0
    });
    const NavPath before = GridPathFinder::FindPath(grid, GridPoint(1, 4), GridPoint(7, 4), caps);
    ASSERT_EQ(before.nodes.size(), 7u);
    for (const PathNode& n : before.nodes) EXPECT_EQ(n.mode, M::RoofClimb);
    grid.Set(4, 5, '.');
    EXPECT_TRUE(GridPathFinder::StepStillValid(grid, before.nodes, 3, caps));
    EXPECT_FALSE(GridPathFinder::StepStillValid(grid, before.nodes, 4, caps));
    const NavPath after = GridPathFinder::FindPath(grid, GridPoint(1, 4), GridPoint(7, 4), caps);
    ASSERT_TRUE(after.reachesTarget);
    bool dropped = false;
    for (const PathNode& n : after.nodes) dropped |= n.move == PathMove::Drop;
    EXPECT_TRUE(dropped) << "it lets go before the gap";
    for (std::size_t i = 1; i < after.nodes.size(); ++i)
        EXPECT_TRUE(GridPathFinder::StepStillValid(grid, after.nodes, i, caps)) << i;
}

}  // namespace
