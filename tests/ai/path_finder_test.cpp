// Routes over small drawn grids (a gap, a wall, drops, a ladder), worked out by
// hand from the moves' costs; a route merged into the one being followed; and
// soldiers who follow their routes, plan again when the ladder on one is shot
// away, and jump out of a hole.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "ai/grid_path_finder.hpp"
#include "ai/path_agent.hpp"
#include "ai_fixture.hpp"
#include "engine/math/seeded_stream.hpp"

namespace {
using namespace ai_test;

// A grid drawn in text, top row first: '#' solid, 'H' ladder, '.' free.
class TextGrid : public PathGrid {
  public:
    explicit TextGrid(std::vector<std::string> rows) : rows_(std::move(rows)) {}
    int Width() const override { return static_cast<int>(rows_[0].size()); }
    int Height() const override { return static_cast<int>(rows_.size()); }
    bool Solid(int c, int r) const override {
        return c < 0 || r < 0 || c >= Width() || r >= Height() || At(c, r) == '#';
    }
    bool Ladder(int c, int r) const override {
        return c >= 0 && r >= 0 && c < Width() && r < Height() && At(c, r) == 'H';
    }
    void Set(int c, int r, char v) { rows_[rows_.size() - 1 - r][c] = v; }

  private:
    char At(int c, int r) const { return rows_[rows_.size() - 1 - r][c]; }
    std::vector<std::string> rows_;
};

using Mode = PathMoveMode;
struct Step {
    int c, r;
    Mode mode;
    float g;
};

std::ostream& operator<<(std::ostream& o, const Step& s) {
    return o << "(" << s.c << "," << s.r << " mode " << static_cast<int>(s.mode) << " g " << s.g
             << ")";
}

struct RouteCase {
    const char* name;
    std::vector<std::string> grid;
    GridPoint start, goal;
    PathAgentCapabilities caps;
    bool reaches;
    std::vector<Step> route;
};

PathAgentCapabilities DropOf(int cells) {
    PathAgentCapabilities caps;
    caps.maxDropDistance = cells;
    return caps;
}

// Each route is the search worked through by hand, node by node: the node of
// the lowest f = g + the Manhattan distance to the goal is examined first (the
// earlier one in the open list on a tie), its neighbours are offered in the
// order walk right, walk left, jumps straight up, up-left, up-right, drifts,
// ladder up, ladder down, fall; an offer already open in its mode with an f no
// greater is dropped; and the route is the chain that reached the goal when
// the goal's node came up. The comments give the deciding costs.
const RouteCase kRoutes[] = {
    // Across the gap: walk 1, the diagonal jump of one cell over it 1.5 + 1.5,
    // a drift down onto the far side 1.5, walk 1. The walk into the gap's
    // mouth (3, 1) comes first (f 4) but only falls in (f 6); the jump's top
    // (3, 2) at f 7 drifts to (4, 1) at f 6.5, and the walk from there reaches
    // the goal at f 6.5, before the jumps out of the gap (f 7 and more).
    {"a one-cell gap",
     {
         ".......",  // 3
         ".......",  // 2
         ".......",  // 1
         "###.###",  // 0
     },
     GridPoint(1, 1),
     GridPoint(5, 1),
     {},
     true,
     {{1, 1, Mode::Normal, 0.0f},
      {2, 1, Mode::Normal, 1.0f},
      {3, 2, Mode::Jump, 4.0f},
      {4, 1, Mode::Normal, 5.5f},
      {5, 1, Mode::Normal, 6.5f}}},
    // Onto a wall two cells high: one diagonal jump of two cells, 1.5 * 2 + 1.5,
    // lands on its top at f 5.5 (it stands there); the walk on is f 5.5 too and
    // comes up before anything else (all f 6 and more).
    {"a wall two cells high",
     {
         "......",  // 4
         "......",  // 3
         "...###",  // 2
         "...###",  // 1
         "######",  // 0
     },
     GridPoint(1, 1),
     GridPoint(4, 3),
     {},
     true,
     {{1, 1, Mode::Normal, 0.0f}, {3, 3, Mode::Jump, 4.5f}, {4, 3, Mode::Normal, 5.5f}}},
    // Right against the wall the diagonal reach is one cell, into the wall: the
    // unit steps back a cell (1) and jumps from there (4.5), for 6.5 in all,
    // before the jump straight up three cells (2 + 3) and the drift onto the
    // top (1.5) would come up at 6.5 + 1 for the walk.
    {"a wall two cells high, from right beside it",
     {
         "......",  // 4
         "......",  // 3
         "...###",  // 2
         "...###",  // 1
         "######",  // 0
     },
     GridPoint(2, 1),
     GridPoint(4, 3),
     {},
     true,
     {{2, 1, Mode::Normal, 0.0f},
      {1, 1, Mode::Normal, 1.0f},
      {3, 3, Mode::Jump, 5.5f},
      {4, 3, Mode::Normal, 6.5f}}},
    // Down a shaft whose floor is four cells below the cell over it: walk 1,
    // then three falls of 1, each at f 4. The ground under (2, 4) is four
    // cells down, less than the drop limit of 5; no drift fits beside the
    // shaft.
    {"a drop of four cells",
     {
         ".....",  // 5
         ".....",  // 4
         "##.##",  // 3
         "##.##",  // 2
         "##.##",  // 1
         "#####",  // 0
     },
     GridPoint(1, 4),
     GridPoint(2, 1),
     {},
     true,
     {{1, 4, Mode::Normal, 0.0f},
      {2, 4, Mode::Normal, 1.0f},
      {2, 3, Mode::Normal, 2.0f},
      {2, 2, Mode::Normal, 3.0f},
      {2, 1, Mode::Normal, 4.0f}}},
    // The same with the floor five cells below: out of a default walker's
    // drop. Everything reachable examined, the route ends at the standing place
    // nearest the goal: not (2, 5), nearer but landed on from a jump, but (3, 5)
    // beyond it. The jump over the shaft's mouth is 1.5 + 1.5, the drift 1.5,
    // the walk 1.
    {"a drop of five cells, too deep",
     {
         "......",  // 7
         "......",  // 6
         "......",  // 5
         "#.####",  // 4
         "#.####",  // 3
         "#.####",  // 2
         "#.####",  // 1
         "######",  // 0
     },
     GridPoint(0, 5),
     GridPoint(1, 1),
     {},
     false,
     {{0, 5, Mode::Normal, 0.0f},
      {1, 6, Mode::Jump, 3.0f},
      {2, 5, Mode::Normal, 4.5f},
      {3, 5, Mode::Normal, 5.5f}}},
    // With a drop of six allowed the five cells are fallen: walk 1, four falls.
    {"a drop of five cells, allowed",
     {
         "......",  // 7
         "......",  // 6
         "......",  // 5
         "#.####",  // 4
         "#.####",  // 3
         "#.####",  // 2
         "#.####",  // 1
         "######",  // 0
     },
     GridPoint(0, 5),
     GridPoint(1, 1),
     DropOf(6),
     true,
     {{0, 5, Mode::Normal, 0.0f},
      {1, 5, Mode::Normal, 1.0f},
      {1, 4, Mode::Normal, 2.0f},
      {1, 3, Mode::Normal, 3.0f},
      {1, 2, Mode::Normal, 4.0f},
      {1, 1, Mode::Normal, 5.0f}}},
    // Up a ladder through the upper floor: walk 1, 1, three rungs of 0.8, walk
    // 1. The diagonal jump off the ladder's top onto the floor (3.6 + 3) comes
    // up later than the rung and the walk.
    {"a ladder",
     {
         "......",  // 5
         "......",  // 4
         "###H##",  // 3
         "...H..",  // 2
         "...H..",  // 1
         "######",  // 0
     },
     GridPoint(1, 1),
     GridPoint(4, 4),
     {},
     true,
     {{1, 1, Mode::Normal, 0.0f},
      {2, 1, Mode::Normal, 1.0f},
      {3, 1, Mode::Normal, 2.0f},
      {3, 2, Mode::Normal, 2.8f},
      {3, 3, Mode::Normal, 3.6f},
      {3, 4, Mode::Normal, 4.4f},
      {4, 4, Mode::Normal, 5.4f}}},
    // A ladder whose two lowest rungs are gone hangs over the start: a jump
    // straight up two cells into its lowest rung (2 + 2), up two rungs (0.8
    // each, the second to the cell over the ladder's top), and a walk onto the
    // upper floor (1, 1). The jump of three cells to the upper rung costs 5,
    // more than 4 + 0.8, and a jump never reaches the floor's top.
    {"a ladder whose foot is gone",
     {
         ".....",  // 5
         "..H##",  // 4
         "..H..",  // 3
         ".....",  // 2
         ".....",  // 1
         "#####",  // 0
     },
     GridPoint(2, 1),
     GridPoint(4, 5),
     {},
     true,
     {{2, 1, Mode::Normal, 0.0f},
      {2, 3, Mode::Jump, 4.0f},
      {2, 4, Mode::Normal, 4.8f},
      {2, 5, Mode::Normal, 5.6f},
      {3, 5, Mode::Normal, 6.6f},
      {4, 5, Mode::Normal, 7.6f}}},
};

void ExpectRoute(const RouteCase& k) {
    SCOPED_TRACE(k.name);
    const TextGrid grid(k.grid);
    const NavPath p = GridPathFinder::FindPath(grid, k.start, k.goal, k.caps);
    EXPECT_EQ(p.reachesTarget, k.reaches);
    ASSERT_EQ(p.nodes.size(), k.route.size());
    for (std::size_t i = 0; i < k.route.size(); ++i) {
        const Step& s = k.route[i];
        EXPECT_EQ(p.nodes[i].cell, GridPoint(s.c, s.r)) << i << " " << s;
        EXPECT_EQ(p.nodes[i].mode, s.mode) << i << " " << s;
        EXPECT_NEAR(p.nodes[i].gValue, s.g, 1e-4f) << i << " " << s;
        // Each step is one the grid still allows from the ones before it.
        if (i > 0) {
            EXPECT_TRUE(GridPathFinder::StepStillValid(grid, p.nodes, i, k.caps)) << i;
        }
    }
}

TEST(GridPathFinder, RoutesOverSmallGridsAreTheOnesTheCostsGive) {
    for (const RouteCase& k : kRoutes) ExpectRoute(k);
}

// A search leaves nothing of itself to the next: after searches cut short by
// their budget (open nodes left over) on grids of other widths, each small
// grid's route is the one worked out by hand above.
TEST(GridPathFinder, ASearchCutShortLeavesNothingToTheNext) {
    const TextGrid wide({std::string(40, '.'), std::string(40, '.'), std::string(40, '#')});
    const TextGrid narrow({"...", "...", "...", "###"});
    for (const RouteCase& k : kRoutes) {
        for (const TextGrid* other : {&wide, &narrow}) {
            const NavPath cut = GridPathFinder::FindPath(
                *other, GridPoint(1, 1), GridPoint(other->Width() - 1, other->Height() - 1), {}, 2);
            EXPECT_FALSE(cut.reachesTarget);
        }
        const TextGrid grid(k.grid);
        GridPathFinder::FindPath(grid, k.start, k.goal, k.caps, 3);
        ExpectRoute(k);
    }
}

std::vector<GridPoint> Cells(const NavPath& p) {
    std::vector<GridPoint> out;
    for (const PathNode& n : p.nodes) out.push_back(n.cell);
    return out;
}

// A unit already on its goal has a route of its own cell alone.
TEST(GridPathFinder, AUnitOnItsGoalHasAOneCellRoute) {
    const TextGrid grid({"....", "....", "####"});
    const NavPath p = GridPathFinder::FindPath(grid, GridPoint(2, 1), GridPoint(2, 1), {});
    EXPECT_TRUE(p.reachesTarget);
    EXPECT_EQ(Cells(p), std::vector<GridPoint>{GridPoint(2, 1)});
}

// Drifting a cell down and aside is open to a falling unit for two steps after
// it left the ground or the top of a jump, and no further. Each chain is a
// route's nodes up to the node that drifts; the last entry is the drift.
TEST(GridPathFinder, DriftingSidewaysLastsTwoStepsAfterTheGroundOrAJumpsTop) {
    const TextGrid grid({
        "..........",  // 8
        "..........",  // 7
        "..........",  // 6
        "##........",  // 5 a ledge two cells wide
        "##........",  // 4
        "##........",  // 3
        "##........",  // 2
        "##........",  // 1
        "##########",  // 0
    });
    PathAgentCapabilities high;  // jumps five cells up and falls them
    high.jumpHeight = 6;
    high.maxDropDistance = 10;
    struct Chain {
        const char* name;
        std::vector<PathNode> nodes;
        bool drifts;
    };
    const auto N = [](int c, int r) { return PathNode{GridPoint(c, r), PathMove::Walk}; };
    const auto J = [](int c, int r) {
        return PathNode{GridPoint(c, r), PathMove::Jump, Mode::Jump};
    };
    // Off the ledge at (1, 6): the step into the air, then two drifts.
    const Chain kChains[] = {
        {"the first drift off the ledge", {N(1, 6), N(2, 6), N(3, 5)}, true},
        {"the second", {N(1, 6), N(2, 6), N(3, 5), N(4, 4)}, true},
        {"the third", {N(1, 6), N(2, 6), N(3, 5), N(4, 4), N(5, 3)}, false},
        // Straight up five cells from the floor, then falling straight down.
        {"two steps into the fall from a jump",
         {N(6, 1), J(6, 6), N(6, 5), N(6, 4), N(7, 3)},
         true},
        {"three steps into it", {N(6, 1), J(6, 6), N(6, 5), N(6, 4), N(6, 3), N(7, 2)}, false},
    };
    for (const Chain& k : kChains) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(GridPathFinder::StepStillValid(grid, k.nodes, k.nodes.size() - 1, high),
                  k.drifts);
    }
}

// A flyer moves a cell at a time through free cells; one that goes through
// walls also enters solid cells above and beside it, but never below.
TEST(GridPathFinder, AFlyerKeepsToFreeCellsUnlessItGoesThroughWallsAndNeverDigsDown) {
    PathAgentCapabilities flyer;
    flyer.flying = true;
    const TextGrid pillar({
        ".....",  // 3
        "..#..",  // 2
        "..#..",  // 1
        ".....",  // 0
    });
    // Round the pillar: the cheapest way is under it, a cell down, four
    // across, a cell up, 6 in all.
    NavPath p = GridPathFinder::FindPath(pillar, GridPoint(0, 1), GridPoint(4, 1), flyer);
    ASSERT_TRUE(p.reachesTarget);
    EXPECT_FLOAT_EQ(p.nodes.back().gValue, 6.0f);
    for (const PathNode& n : p.nodes) EXPECT_FALSE(pillar.Solid(n.cell.collumn, n.cell.row));
    // Through it: every step is to the right, 4 in all (worked through: each
    // node on the row has f = 4, every other offer more).
    flyer.canPathThroughWalls = true;
    p = GridPathFinder::FindPath(pillar, GridPoint(0, 1), GridPoint(4, 1), flyer);
    ASSERT_TRUE(p.reachesTarget);
    EXPECT_EQ(Cells(p), (std::vector<GridPoint>{GridPoint(0, 1), GridPoint(1, 1), GridPoint(2, 1),
                                                GridPoint(3, 1), GridPoint(4, 1)}));
    // Under a floor it cannot get through from above: every reachable node
    // examined, the route ends at the nearest place with solid ground under
    // it, (0, 3) before (2, 3) at the same distance (left is offered first).
    const TextGrid floor({
        ".....",  // 3
        "#####",  // 2
        ".....",  // 1
        ".....",  // 0
    });
    p = GridPathFinder::FindPath(floor, GridPoint(1, 3), GridPoint(1, 0), flyer);
    EXPECT_FALSE(p.reachesTarget);
    EXPECT_EQ(Cells(p), (std::vector<GridPoint>{GridPoint(1, 3), GridPoint(0, 3)}));
}

// Without `fudge` the draws are never asked for and the same question gets the
// same route; with it each offered node's score is scaled by a draw, so the
// same draws give the same route and other draws may give another.
TEST(GridPathFinder, FudgeScalesScoresByTheCallersDrawsOnly) {
    const TextGrid open({".....", ".....", ".....", ".....", "....."});
    PathAgentCapabilities flyer;
    flyer.flying = true;
    int draws = 0;
    const auto search = [&](PathAgentCapabilities caps, int seed) {
        engine::SeededStream stream(seed);
        return Cells(GridPathFinder::FindPath(open, GridPoint(0, 0), GridPoint(4, 4), caps,
                                              GridPathFinder::kDefaultBudget, [&] {
                                                  ++draws;
                                                  return static_cast<float>(stream.NextDouble());
                                              }));
    };
    const std::vector<GridPoint> plain = search(flyer, 1);
    EXPECT_EQ(search(flyer, 2), plain);
    EXPECT_EQ(draws, 0);
    flyer.fudge = true;
    std::vector<std::vector<GridPoint>> routes;
    for (int seed = 1; seed <= 12; ++seed) {
        const std::vector<GridPoint> route = search(flyer, seed);
        EXPECT_EQ(search(flyer, seed), route) << seed;
        if (std::find(routes.begin(), routes.end(), route) == routes.end()) routes.push_back(route);
    }
    EXPECT_GT(draws, 0);
    EXPECT_GT(routes.size(), 1u);
}

// A new route merges into the current one only through the current route's
// last node, met in the same cell in the same mode.
TEST(PathAgentMerge, ARouteIsExtendedOnlyThroughItsLastNodeInTheSameMode) {
    auto path = [](GridPoint target, std::vector<std::pair<int, Mode>> steps) {
        NavPath p;
        p.TargetPoint = target;
        p.reachesTarget = true;
        for (auto [c, mode] : steps) p.nodes.push_back({GridPoint(c, 1), PathMove::Walk, mode});
        return p;
    };
    const Mode N = Mode::Normal;
    const NavPath old = path(GridPoint(3, 1), {{1, N}, {2, N}, {3, N}});
    const auto merged =
        PathAgent::MergePaths(old, path(GridPoint(5, 1), {{2, N}, {3, N}, {4, N}, {5, N}}));
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(Cells(*merged),
              (std::vector<GridPoint>{GridPoint(1, 1), GridPoint(2, 1), GridPoint(3, 1),
                                      GridPoint(4, 1), GridPoint(5, 1)}));
    EXPECT_EQ(merged->TargetPoint, GridPoint(5, 1));
    // The same cell in another mode, or not at all: the new route stands alone.
    EXPECT_FALSE(PathAgent::MergePaths(
        old, path(GridPoint(5, 1), {{2, N}, {3, Mode::Jump}, {4, N}, {5, N}})));
    EXPECT_FALSE(PathAgent::MergePaths(old, path(GridPoint(0, 1), {{2, N}, {0, N}})));
}

// The soldier's brain set busy (no patrol thoughts of his own) and sent along
// a route to `goal`; his path follower, with the route asked for.
PathAgent* SendAlong(PolymorphicAI& b, GridPoint goal) {
    b.mentalState = MentalState::Alerted;
    auto* agent = b.GetComponent<PathAgent>();
    agent->GetPath(goal.collumn, goal.row, 10.0f);
    b.AddAction(EnemyActionType::FollowPath, goal, QueueMode::Clear);
    return agent;
}

// On the level's grid: asked for a farther goal past the end of his route, a
// walking soldier keeps the step he is making; asked for a goal behind him, his
// new route starts from its first step.
TEST_F(BrainTest, AFartherGoalExtendsTheRouteAndKeepsTheStepBeingMade) {
    Level(16, 6);
    auto& b = Soldier(2);
    Frames(2);
    b.mentalState = MentalState::Alerted;  // busy: no patrol thoughts of his own
    auto* agent = soldier->GetComponent<PathAgent>();
    b.AddAction(EnemyActionType::FollowPath, GridPoint(8, 1), QueueMode::Clear);
    for (int frames = 0; agent->StepIndex() < 3 && frames < 200; ++frames) Frames(1);
    ASSERT_NE(agent->CurrentPath(), nullptr);
    const std::size_t step = agent->StepIndex();
    ASSERT_GE(step, 3u);
    const std::size_t before = agent->CurrentPath()->nodes.size();
    agent->GetPath(12, 1, 10.0f);
    ASSERT_NE(agent->CurrentPath(), nullptr);
    EXPECT_EQ(agent->StepIndex(), step);
    EXPECT_EQ(agent->CurrentPath()->nodes.size(), before + 4);
    EXPECT_EQ(agent->CurrentPath()->nodes.back().cell, GridPoint(12, 1));
    EXPECT_EQ(agent->CurrentPath()->nodes.front().cell, GridPoint(2, 1));
    agent->GetPath(0, 1, 10.0f);
    ASSERT_NE(agent->CurrentPath(), nullptr);
    EXPECT_EQ(agent->StepIndex(), 1u);
    EXPECT_EQ(agent->CurrentPath()->nodes.back().cell, GridPoint(0, 1));
}

// A soldier on the level's grid walks to the ladder and climbs; when the ladder
// is shot away under the route, his agent sees the broken step and plans again.
TEST_F(BrainTest, ASoldierFollowsHisRouteAndPlansAgainWhenTheLadderIsShotAway) {
    Level(14, 8);
    for (int r = 1; r <= 4; ++r) Put(engine_, 8, r, GroundType::Ladder);
    Fill(engine_, 9, 13, 4, 4);
    auto& b = Soldier(2);
    Frames(2);
    PathAgent* agent = SendAlong(b, GridPoint(11, 5));
    ASSERT_NE(agent->CurrentPath(), nullptr);
    EXPECT_TRUE(agent->CurrentPath()->reachesTarget);
    int framesToLadder = 0;
    while (Map::GetCollumn(soldier->x) != 8 && framesToLadder < 300) {
        Frames(1);
        ++framesToLadder;
        if (b.actionQueue.empty()) b.AddAction(EnemyActionType::FollowPath, GridPoint(11, 5));
    }
    ASSERT_LT(framesToLadder, 300) << "he walks to the ladder";
    // The ladder goes.
    for (int r = 2; r <= 4; ++r) {
        Block* ladder = Map::GetBlock(8, r);
        (*Map::State().blocks)(8, r) = nullptr;
        engine_.Destroy(ladder->gameObject());
    }
    const int before = agent->Replans();
    Frames(3);
    EXPECT_GT(agent->Replans(), before);
    if (const NavPath* p = agent->CurrentPath()) {
        EXPECT_FALSE(p->reachesTarget);
    }
}

// A search on the level's grid reads a live ladder as a ladder and nothing
// solid, and a ladder broken in its cell as open air. A ladder up the level's left edge (column 0,
// rows 1 to 5) beside a ledge stood on in row 6: a soldier, who jumps three rows at most and climbs
// no walls, jumps from the floor onto the ladder's fourth rung (his moves there look past the
// level's edge), climbs to the ladder's top and walks onto the ledge. With the top rung broken in
// its cell there is no top to climb to, and he hops from the rung below onto the ledge; with every
// rung broken he finds no way up.
TEST_F(BrainTest, ASearchClimbsALiveLadderAtTheLevelsEdgeAndNotABrokenOne) {
    struct Step {
        GridPoint cell;
        PathMove move;
    };
    struct Case {
        const char* name;
        std::vector<int> brokenRungs;
        bool reaches;
        std::vector<Step> last;  // the route's last steps
    };
    const Case kCases[] = {
        {"a live ladder",
         {},
         true,
         {{GridPoint(0, 4), PathMove::Jump},
          {GridPoint(0, 5), PathMove::Climb},
          {GridPoint(0, 6), PathMove::Climb},
          {GridPoint(1, 6), PathMove::Walk}}},
        {"the top rung broken",
         {5},
         true,
         {{GridPoint(0, 4), PathMove::Jump},
          {GridPoint(0, 5), PathMove::Climb},
          {GridPoint(1, 6), PathMove::Jump}}},
        {"every rung broken", {1, 2, 3, 4, 5}, false, {}},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Level(8, 10);
        for (int r = 1; r <= 5; ++r) Put(engine_, 0, r, GroundType::Ladder);
        Fill(engine_, 1, 2, 5, 5);  // the ledge
        for (int r : k.brokenRungs) Map::GetBlock(0, r)->health = 0;
        auto& b = Soldier(5);
        Frames(2);
        b.mentalState = MentalState::Alerted;  // no thoughts of his own
        auto* agent = b.GetComponent<PathAgent>();
        ASSERT_FALSE(agent->capabilities.canWallClimb);
        ASSERT_EQ(agent->capabilities.jumpHeight, 4);
        agent->GetPath(1, 6, 10.0f);
        const NavPath* path = agent->CurrentPath();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->reachesTarget, k.reaches);
        if (!k.reaches) continue;
        ASSERT_GE(path->nodes.size(), k.last.size());
        const std::size_t from = path->nodes.size() - k.last.size();
        for (std::size_t i = 0; i < k.last.size(); ++i) {
            EXPECT_EQ(path->nodes[from + i].cell, k.last[i].cell) << i;
            EXPECT_EQ(path->nodes[from + i].move, k.last[i].move) << i;
        }
    }
}

// A route found sound is trusted again only while nothing its check read has
// changed: a block on the way broken where it lies or taken out of its cell, a
// block built in the way (on a walk to the left, the last cell is asked only
// after the step's move to the right is offered), a farther goal that lengthens the route
// over a block broken since, or a unit that can no longer make a move of it,
// each send him planning again on his next move. With nothing changed he keeps
// his route.
TEST_F(BrainTest, AKeptRouteIsCheckedAgainWhenACellItReadOrTheUnitsMovesChange) {
    struct Case {
        const char* name;
        bool wall;  // a one-block wall at column 5 to jump onto
        GridPoint goal;
        std::function<void(PathAgent&)> change;
        bool replans;
        int from = 2;  // the soldier's column
    };
    const Case kCases[] = {
        {"nothing changed", false, GridPoint(9, 1), [](PathAgent&) {}, false},
        {"the floor ahead broken in its cell", false, GridPoint(9, 1),
         [](PathAgent&) { Map::GetBlock(7, 0)->health = 0; }, true},
        {"the floor ahead taken out", false, GridPoint(9, 1),
         [](PathAgent&) { (*Map::State().blocks)(7, 0) = nullptr; }, true},
        {"a block built in the last cell of a walk to the left", false, GridPoint(5, 1),
         [this](PathAgent&) { Put(engine_, 5, 1); }, true, 12},
        {"the route lengthened, then its new part broken", false, GridPoint(5, 1),
         [](PathAgent& a) {
             const std::size_t before = a.CurrentPath()->nodes.size();
             a.GetPath(14, 1, 10.0f);
             ASSERT_GT(a.CurrentPath()->nodes.size(), before) << "extended, not replaced";
             Map::GetBlock(12, 0)->health = 0;
         },
         true},
        {"jumping no longer possible", true, GridPoint(9, 1),
         [](PathAgent& a) { a.capabilities.canJump = false; }, true},
        // A grid made anew (another level of the same size) is read afresh.
        {"the grid made anew as it was", false, GridPoint(9, 1),
         [](PathAgent&) { Map::State().blocks = BlockGrid(*Map::State().blocks); }, false},
        {"the grid made anew without the floor ahead", false, GridPoint(9, 1),
         [](PathAgent&) {
             BlockGrid fresh = *Map::State().blocks;
             fresh(7, 0) = nullptr;
             Map::State().blocks = std::move(fresh);
         },
         true},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Level(16, 8);
        if (k.wall) Put(engine_, 5, 1);
        auto& b = Soldier(k.from, k.goal.collumn < k.from ? -1 : 1);
        Frames(2);
        b.mentalState = MentalState::Alerted;  // no thoughts of his own
        auto* agent = b.GetComponent<PathAgent>();
        agent->GetPath(k.goal.collumn, k.goal.row, 10.0f);
        ASSERT_NE(agent->CurrentPath(), nullptr);
        ASSERT_TRUE(agent->CurrentPath()->reachesTarget);
        bool left = false, right = false, up = false, down = false, jump = false, climb = false;
        agent->GetMove(left, right, up, down, jump, climb);
        agent->GetMove(left, right, up, down, jump, climb);
        ASSERT_EQ(agent->Replans(), 0) << "sound when found";
        k.change(*agent);
        agent->GetMove(left, right, up, down, jump, climb);
        EXPECT_EQ(agent->Replans(), k.replans ? 1 : 0);
    }
}

}  // namespace

// A jump step: the first frame lets go of the jump button (so that each jump
// is a fresh press, even straight after another), then the unit, at the middle
// of the cell it jumps from, presses it against the wall ahead; in the air he
// holds it while below the ledge's height and lets go at it.
TEST_F(BrainTest, AJumpStepPressesTheButtonAfreshAndHoldsItUpToTheLedge) {
    Level(14, 8);
    Put(engine_, 3, 1);
    auto& b = Soldier(2);
    Frames(2);
    b.mentalState = MentalState::Alerted;  // busy: no patrol thoughts of his own
    auto* agent = soldier->GetComponent<PathAgent>();
    NavPath path;
    path.TargetPoint = GridPoint(3, 2);
    path.nodes = {{GridPoint(2, 1), PathMove::Start}, {GridPoint(3, 2), PathMove::Jump}};
    agent->SetCurrentPath(path);
    bool left = false, right = false, up = false, down = false, jump = true, climb = false;
    agent->GetMove(left, right, up, down, jump, climb);
    EXPECT_FALSE(jump) << "let go first";
    agent->GetMove(left, right, up, down, jump, climb);
    EXPECT_TRUE(jump) << "then pressed, the wall ahead";
    EXPECT_TRUE(right);
    soldier->SetActionState(ActionState::Jumping);
    soldier->y = kFloor + 10.0f;  // rising, below the ledge's top
    agent->GetMove(left, right, up, down, jump, climb);
    EXPECT_TRUE(jump) << "held while below the ledge";
    soldier->y = kFloor + 17.0f;  // level with the ledge's top
    agent->GetMove(left, right, up, down, jump, climb);
    EXPECT_FALSE(jump) << "let go at the ledge's height";
}

// Held still on a node, a unit presses on, lets every key go for the frames
// between 0.6 and 0.7 s on it, presses again, and past 1 s on it gives the
// route up.
TEST_F(BrainTest, AUnitHeldOnANodeLetsGoOfItsKeysThenGivesTheRouteUp) {
    Level(14, 8);
    auto& b = Soldier(2);
    Frames(2);
    b.mentalState = MentalState::Alerted;  // busy: no patrol thoughts of his own
    auto* agent = soldier->GetComponent<PathAgent>();
    NavPath path;
    path.TargetPoint = GridPoint(3, 1);
    path.nodes = {{GridPoint(2, 1), PathMove::Start}, {GridPoint(3, 1), PathMove::Walk}};
    agent->SetCurrentPath(path);
    engine_.time().deltaTime = 0.0625f;  // 16 calls a second; the soldier does not move
    for (int call = 1; call <= 17; ++call) {
        SCOPED_TRACE(call);
        const float onNode = 0.0625f * static_cast<float>(call);
        bool left = true, right = false, up = true, down = true, jump = true, climb = false;
        agent->GetMove(left, right, up, down, jump, climb);
        EXPECT_EQ(right, onNode <= 0.6f || onNode >= 0.7f);
        EXPECT_FALSE(left || up || down || jump);
        EXPECT_EQ(agent->CurrentPath() != nullptr, onNode <= 1.0f);
    }
}

// Once a jump has pressed one side, the other is refused until it lands.
TEST_F(BrainTest, AJumpKeepsToTheSideItFirstPressedUntilItLands) {
    Level(14, 8);
    auto& b = Soldier(2);
    Frames(2);
    b.mentalState = MentalState::Alerted;
    auto* agent = soldier->GetComponent<PathAgent>();
    const auto walkTo = [&](int c) {
        NavPath path;
        path.TargetPoint = GridPoint(c, 1);
        path.nodes = {{GridPoint(2, 1), PathMove::Start}, {GridPoint(c, 1), PathMove::Walk}};
        agent->SetCurrentPath(path);
        bool left = false, right = false, up = false, down = false, jump = false, climb = false;
        agent->GetMove(left, right, up, down, jump, climb);
        return std::pair(left, right);
    };
    soldier->SetActionState(ActionState::Jumping);
    EXPECT_EQ(walkTo(1), std::pair(true, false)) << "left, the first side";
    EXPECT_EQ(walkTo(3), std::pair(false, false)) << "right refused in the same jump";
    soldier->SetActionState(ActionState::Idle);
    EXPECT_EQ(walkTo(3), std::pair(false, true)) << "landed: right again";
}

// The climb button is the route's like the other keys: held on a step up a
// wall, let go on a walking step whatever the caller held before, and let go
// with no route at all.
TEST_F(BrainTest, TheClimbButtonIsHeldOnlyOnAWallOrCeilingStep) {
    Level(14, 8);
    for (int r = 1; r <= 3; ++r) Put(engine_, 3, r);  // a wall on the soldier's right
    auto& b = Soldier(2);
    Frames(2);
    b.mentalState = MentalState::Alerted;
    auto* agent = soldier->GetComponent<PathAgent>();
    agent->capabilities.canWallClimb = true;
    struct Case {
        const char* name;
        PathNode from, next;
        bool heldBefore, held;
    };
    const PathNode standing{GridPoint(2, 1), PathMove::Start, PathMoveMode::Normal};
    const Case kCases[] = {
        {"up the wall from a jump",
         {GridPoint(2, 2), PathMove::Jump, PathMoveMode::Jump},
         {GridPoint(2, 3), PathMove::WallClimbRight, PathMoveMode::WallClimbRight},
         false,
         true},
        {"a walk", standing, {GridPoint(1, 1), PathMove::Walk, PathMoveMode::Normal}, true, false},
        {"a jump", standing, {GridPoint(2, 2), PathMove::Jump, PathMoveMode::Jump}, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NavPath path;
        path.TargetPoint = c.next.cell;
        path.nodes = {c.from, c.next};
        agent->SetCurrentPath(path);
        bool left = false, right = false, up = false, down = false, jump = false,
             climb = c.heldBefore;
        agent->GetMove(left, right, up, down, jump, climb);
        ASSERT_NE(agent->CurrentPath(), nullptr);
        EXPECT_EQ(agent->Replans(), 0) << "the step can be made";
        EXPECT_EQ(climb, c.held);
    }
    agent->ClearCurrentPath();
    bool left = false, right = false, up = false, down = false, jump = false, climb = true;
    agent->GetMove(left, right, up, down, jump, climb);
    EXPECT_FALSE(climb) << "no route: let go";
}

// A one-cell hole in the floor on the way: the soldier drops into it and jumps
// out of it on the far side from its middle.
TEST_F(BrainTest, ASoldierJumpsOutOfAHoleHeDroppedInto) {
    Level(14, 8);
    Fill(engine_, 0, 5, 1, 1);
    Fill(engine_, 7, 13, 1, 1);
    Put(engine_, 6, 4);  // no room to leap over the hole
    auto& b = Soldier(2);
    soldier->SetXY(32.0f, kFloor + 16.0f);
    soldier->SetPosition();
    Frames(2);
    PathAgent* agent = SendAlong(b, GridPoint(10, 2));
    ASSERT_NE(agent->CurrentPath(), nullptr);
    ASSERT_TRUE(agent->CurrentPath()->reachesTarget);
    int frames = 0;
    for (; Map::GetCollumn(soldier->x) != 10 && frames < 400; ++frames) {
        Frames(1);
        if (b.actionQueue.empty()) b.AddAction(EnemyActionType::FollowPath, GridPoint(10, 2));
    }
    EXPECT_LT(frames, 400) << "out of the hole and on";
    EXPECT_EQ(Map::GetRow(soldier->y), 2);
}

// A guided shot has no unit: its route starts from its own position, and it is
// steered straight at the middle of each cell in turn, with a dead zone of 3,
// heading on within half its size (2) of a middle on both axes.
TEST_F(BrainTest, AFlyerWithoutAUnitFliesItsRouteFromItsOwnPosition) {
    Level(10, 6);
    auto& go = engine::GameObject::Create("shot");
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 4.0f;
    agent.capabilities.flying = true;
    go.transform().SetPosition({32.0f, 32.0f, 0.0f});  // the middle of (2, 2)
    agent.GetPath(6, 2, 10.0f);
    ASSERT_NE(agent.CurrentPath(), nullptr);
    // Every node on the row has f = 4, every other offer 6.
    EXPECT_EQ(Cells(*agent.CurrentPath()),
              (std::vector<GridPoint>{GridPoint(2, 2), GridPoint(3, 2), GridPoint(4, 2),
                                      GridPoint(5, 2), GridPoint(6, 2)}));
    struct Frame {
        float x, y;
        bool left, right, up, down;
        std::size_t step;
    };
    const Frame kFrames[] = {
        {32.0f, 32.0f, false, true, false, false, 1},   // towards (3, 2)
        {46.5f, 32.0f, false, true, false, false, 2},   // 1.5 short of it: on to (4, 2)
        {64.0f, 36.0f, false, false, false, true, 2},   // over (4, 2), 4 too high
        {60.5f, 34.5f, false, true, false, false, 2},   // 3.5 short across, 2.5 high
        {62.0f, 32.0f, false, false, false, false, 2},  // 2 short: in the dead zone, not there
        {63.0f, 33.0f, false, true, false, false, 3},   // there: on to (5, 2)
        {83.0f, 30.0f, false, false, false, false, 3},  // 3 past it, 2 low: in the dead zone
        {80.0f, 32.0f, false, true, false, false, 4},   // there: on to (6, 2)
    };
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.x);
        go.transform().SetPosition({f.x, f.y, 0.0f});
        bool left = true, right = true, up = true, down = true, jump = true, climb = true;
        agent.GetMove(left, right, up, down, jump, climb);
        EXPECT_EQ(left, f.left);
        EXPECT_EQ(right, f.right);
        EXPECT_EQ(up, f.up);
        EXPECT_EQ(down, f.down);
        EXPECT_FALSE(jump);
        EXPECT_EQ(agent.StepIndex(), f.step);
    }
    // At the last cell's middle the route is done.
    go.transform().SetPosition({96.0f, 32.0f, 0.0f});
    bool left, right, up, down, jump, climb;
    agent.GetMove(left, right, up, down, jump, climb);
    EXPECT_EQ(agent.CurrentPath(), nullptr);
}
