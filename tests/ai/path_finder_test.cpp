// Routes over the block grid: around a pit and up a ladder, the nearest
// standing place when the goal is out of reach, and a soldier who follows his
// route and plans again when the ladder on it is shot away.

#include <string>

#include "ai/grid_path_finder.hpp"
#include "ai/path_agent.hpp"
#include "ai_fixture.hpp"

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

// Row 0 is the bottom line. The start is (1, 1); the goal (10, 5) stands on
// the upper floor right of the ladder in column 8. A three-wide pit lies
// between: too wide to leap, so the route drops into it and climbs out.
const std::vector<std::string> kLevel = {
    "............",  // 6
    "............",  // 5
    "........H###",  // 4 upper floor right of the ladder
    "........H...",  // 3
    "........H...",  // 2
    "........H...",  // 1
    "###...######",  // 0 a three-wide pit at columns 3..5
};

std::vector<GridPoint> Cells(const NavPath& p) {
    std::vector<GridPoint> out;
    for (const PathNode& n : p.nodes) out.push_back(n.cell);
    return out;
}

TEST(GridPathFinder, GoesAroundThePitAndUpTheLadder) {
    TextGrid grid(kLevel);
    const PathAgentCapabilities caps;
    const NavPath p = GridPathFinder::FindPath(grid, GridPoint(1, 1), GridPoint(10, 5), caps);
    ASSERT_TRUE(p.reachesTarget);
    ASSERT_FALSE(p.nodes.empty());
    EXPECT_EQ(p.nodes.front().cell, GridPoint(1, 1));
    EXPECT_EQ(p.nodes.back().cell, GridPoint(10, 5));
    // Every step is one the grid allows from the step before it.
    for (std::size_t i = 1; i < p.nodes.size(); ++i)
        EXPECT_TRUE(GridPathFinder::StepStillValid(grid, p.nodes[i - 1].cell, p.nodes[i], caps))
            << i;
    // It climbs the ladder in column 8 (and may jump off it onto the floor).
    int climbs = 0;
    for (const PathNode& n : p.nodes) {
        if (n.move != PathMove::Climb) continue;
        ++climbs;
        EXPECT_EQ(n.cell.collumn, 8);
    }
    EXPECT_GE(climbs, 2);
    // It never stands in the pit's air: each cell is a standing place.
    for (const GridPoint& c : Cells(p))
        EXPECT_TRUE(GridPathFinder::CanStand(grid, c.collumn, c.row, caps));
}

// The ladder's two lowest rungs shot away: it hangs two cells over the floor.
// A unit that jumps to ladders goes up it with a jump straight up to its
// lowest rung; one that does not finds no way up.
TEST(GridPathFinder, AUnitThatJumpsToLaddersTakesOneWhoseFootIsGone) {
    TextGrid grid(kLevel);
    grid.Set(8, 1, '.');
    grid.Set(8, 2, '.');
    PathAgentCapabilities caps;
    EXPECT_FALSE(
        GridPathFinder::FindPath(grid, GridPoint(7, 1), GridPoint(10, 5), caps).reachesTarget);
    caps.jumpsToLadders = true;
    const NavPath p = GridPathFinder::FindPath(grid, GridPoint(7, 1), GridPoint(10, 5), caps);
    ASSERT_TRUE(p.reachesTarget);
    bool jumped = false;
    for (std::size_t i = 1; i < p.nodes.size(); ++i) {
        EXPECT_TRUE(GridPathFinder::StepStillValid(grid, p.nodes[i - 1].cell, p.nodes[i], caps))
            << i;
        if (p.nodes[i].cell == GridPoint(8, 3)) {
            jumped = true;
            EXPECT_EQ(p.nodes[i].move, PathMove::Jump);
            EXPECT_EQ(p.nodes[i - 1].cell, GridPoint(8, 1)) << "straight up from the floor";
        }
    }
    EXPECT_TRUE(jumped);
    // Higher than a jump reaches, the ladder is out of reach again.
    caps.jumpHeight = 1;
    EXPECT_FALSE(
        GridPathFinder::FindPath(grid, GridPoint(7, 1), GridPoint(10, 5), caps).reachesTarget);
}

TEST(GridPathFinder, WithoutTheLadderItStopsAtTheNearestStandingPlace) {
    TextGrid grid(kLevel);
    for (int r = 1; r <= 4; ++r) grid.Set(8, r, '.');
    const PathAgentCapabilities caps;
    const NavPath p = GridPathFinder::FindPath(grid, GridPoint(1, 1), GridPoint(10, 5), caps);
    EXPECT_FALSE(p.reachesTarget);
    ASSERT_FALSE(p.nodes.empty());
    EXPECT_EQ(p.nodes.back().cell.row, 1);  // still on the floor, as near as it gets
    EXPECT_EQ(p.nodes.back().cell.collumn, 10);
    // A start inside a wall has no route at all.
    EXPECT_TRUE(
        GridPathFinder::FindPath(grid, GridPoint(0, 0), GridPoint(5, 1), caps).nodes.empty());
}

TEST(GridPathFinder, ALeapCrossesAOneCellGapAndAJumpClimbsAStep) {
    TextGrid grid({
        "........", "........",
        "......##",  // 1 a step up at column 6
        "###.####",  // 0 a one-cell gap at column 3
    });
    const PathAgentCapabilities caps;
    const NavPath p = GridPathFinder::FindPath(grid, GridPoint(1, 1), GridPoint(7, 2), caps);
    ASSERT_TRUE(p.reachesTarget);
    bool leap = false, jump = false;
    for (const PathNode& n : p.nodes) {
        leap = leap || n.move == PathMove::Leap;
        jump = jump || n.move == PathMove::Jump;
    }
    EXPECT_TRUE(leap);
    EXPECT_TRUE(jump);
    PathAgentCapabilities noJump;
    noJump.canJump = false;
    EXPECT_FALSE(
        GridPathFinder::FindPath(grid, GridPoint(1, 1), GridPoint(7, 2), noJump).reachesTarget);
}

// A new route merges into the current one only through the current route's
// last node, met in the same cell by the same move.
TEST(PathAgentMerge, ARouteIsExtendedOnlyThroughItsLastNodeInTheSameMove) {
    auto path = [](GridPoint target, std::vector<std::pair<int, PathMove>> steps) {
        NavPath p;
        p.TargetPoint = target;
        p.reachesTarget = true;
        for (auto [c, move] : steps) p.nodes.push_back({GridPoint(c, 1), move});
        return p;
    };
    using M = PathMove;
    const NavPath old = path(GridPoint(3, 1), {{1, M::Start}, {2, M::Walk}, {3, M::Walk}});
    const auto merged = PathAgent::MergePaths(
        old, path(GridPoint(5, 1), {{2, M::Start}, {3, M::Walk}, {4, M::Walk}, {5, M::Walk}}));
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(Cells(*merged),
              (std::vector<GridPoint>{GridPoint(1, 1), GridPoint(2, 1), GridPoint(3, 1),
                                      GridPoint(4, 1), GridPoint(5, 1)}));
    EXPECT_EQ(merged->TargetPoint, GridPoint(5, 1));
    // The same cell reached another way, or not at all: the new route stands alone.
    EXPECT_FALSE(PathAgent::MergePaths(
        old, path(GridPoint(5, 1), {{2, M::Start}, {3, M::Drop}, {4, M::Walk}, {5, M::Walk}})));
    EXPECT_FALSE(PathAgent::MergePaths(old, path(GridPoint(0, 1), {{2, M::Start}, {0, M::Walk}})));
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
