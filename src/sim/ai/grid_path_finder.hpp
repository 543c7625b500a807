#pragma once
// Routes over the block grid for a unit's movement abilities: walking along a
// floor, climbing ladders, jumping up a few cells or over a one-cell gap, and
// dropping down a few cells; a climber also clings to walls and hangs under
// ceilings, turning their corners. An A* search with a budget of expanded cells (never
// a wall clock, so the same question always gets the same answer); when the goal
// cannot be reached within it, the route leads to the reached standing place
// nearest the goal.

#include <cstdint>
#include <vector>

#include "map/grid_point.hpp"

// What the finder needs of the grid: which cells are solid and which hold a
// ladder. Cells outside the grid are solid.
class PathGrid {
  public:
    virtual ~PathGrid() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Solid(int c, int r) const = 0;
    virtual bool Ladder(int c, int r) const = 0;
};

// The level's block grid.
class MapPathGrid : public PathGrid {
  public:
    int Width() const override;
    int Height() const override;
    bool Solid(int c, int r) const override;
    bool Ladder(int c, int r) const override;
};

struct PathAgentCapabilities {
    bool canWallClimb = false, canJump = true, canUseLadders = true, flying = false;
    int jumpHeight = 2, maxDropDistance = 5;
    // Clings to walls and ceilings (with `canWallClimb`): climbs walls up and
    // down, crawls along ceilings, takes their corners, and lets go anywhere.
    // A hero's wall jump is no cling, so `canWallClimb` alone adds no steps.
    bool canRoofClimb = false;
    // Crawling along a ceiling costs less than walking.
    bool preferRoofWalking = false;
    // Jumps straight up to a ladder that hangs over its head (within the jump
    // height) and takes hold of it: a ladder whose foot is shot away, or one
    // that ends above the floor.
    bool jumpsToLadders = false;
};

// How a step of a route is made from the step before it. A jump straight up
// (in one column) ends on a ladder that the unit takes hold of. The last three leave
// the unit clinging in the step's cell: to a wall on its left, on its right,
// or under the ceiling above it (a wall step that ends on the wall's top is
// the climb over its edge).
enum class PathMove : std::uint8_t {
    Start,
    Walk,
    Climb,
    Jump,
    Leap,
    Drop,
    WallClimbLeft,
    WallClimbRight,
    RoofClimb
};

inline bool IsClingMove(PathMove m) {
    return m == PathMove::WallClimbLeft || m == PathMove::WallClimbRight ||
           m == PathMove::RoofClimb;
}

struct PathNode {
    GridPoint cell;
    PathMove move = PathMove::Start;
};

struct NavPath {
    GridPoint TargetPoint;
    // From the start cell (first) to the last cell (the target, or the nearest
    // standing place reached).
    std::vector<PathNode> nodes;
    bool reachesTarget = false;
};

class GridPathFinder {
  public:
    // Cells expanded per query at most (a 256 by 64 level has 16384 cells).
    static constexpr int kDefaultBudget = 20000;

    // A cell a unit can stand in: free with free headroom, on solid ground, a
    // ladder, or the top of a ladder.
    static bool CanStand(const PathGrid& grid, int c, int r, const PathAgentCapabilities& caps);
    // The route from `start` to `goal`; nodes empty when the start is outside the
    // grid or solid.
    static NavPath FindPath(const PathGrid& grid, GridPoint start, GridPoint goal,
                            const PathAgentCapabilities& caps, int budget = kDefaultBudget);
    // Whether the step into `node` (from `from`) can still be made on the grid
    // as it is now: blocks destroyed or built since the route was found break it.
    static bool StepStillValid(const PathGrid& grid, const GridPoint& from, const PathNode& node,
                               const PathAgentCapabilities& caps);
    // The same for a step from a route's node (clinging or not); `before` is
    // the node before `from`, when there is one (a corner move looks at the
    // side the unit came from).
    static bool StepStillValid(const PathGrid& grid, const PathNode& from, const PathNode& node,
                               const PathAgentCapabilities& caps, const PathNode* before);
};
