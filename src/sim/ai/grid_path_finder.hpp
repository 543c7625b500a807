#pragma once
// Routes over the block grid for one moving unit. A search whose nodes are a
// cell paired with the way the unit is there (walking, on a wall on its left
// or right, rising in a jump, or hanging under a ceiling), and whose moves and
// costs follow what the unit can do: walking, ladders, jumps straight up and
// diagonally, drifting sideways while falling, drops of a few cells, and for a
// climber walls and ceilings. The open and closed sets are ordered lists (ties
// go to the earlier node), so the same question always gets the same answer.
// The search is bounded by a budget of examined nodes, never by a wall clock:
// every peer plans the same route. When the budget is spent, or every
// reachable node has been examined, the route leads to the best standing
// place found so far.

#include <cstdint>
#include <functional>
#include <vector>

#include "map/grid_point.hpp"

struct MapState;
namespace route_check {
class RouteGrid;
}

// What the finder needs of the grid: which cells are solid and which hold a
// ladder. Cells outside the grid are solid and hold no ladder.
class PathGrid {
  public:
    virtual ~PathGrid() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Solid(int c, int r) const = 0;
    virtual bool Ladder(int c, int r) const = 0;
    // Both answers of a cell at once, as Solid and Ladder give them (a grid
    // that reads both from one look at the cell says so here).
    virtual void Answers(int c, int r, bool& solid, bool& ladder) const {
        solid = Solid(c, r);
        ladder = Ladder(c, r);
    }
    // Told by a step check (StepStillValid) once the step's move has been
    // offered: nothing it asks the grid after that can change its answer.
    virtual void StepFound() const {}
};

// The level's block grid.
class MapPathGrid : public PathGrid {
  public:
    int Width() const override;
    int Height() const override;
    bool Solid(int c, int r) const override;
    bool Ladder(int c, int r) const override;
    // The same answers with the map's state in hand (a walk over many cells
    // fetches it once).
    static bool Solid(const MapState& s, int c, int r);
    static bool Ladder(const MapState& s, int c, int r);
};

struct PathAgentCapabilities {
    bool canUseLadders = true;
    // Longest drop walked off, in cells: ground at most this less one below.
    int maxDropDistance = 5;
    // Jumps; also needed for clinging to walls.
    bool canJump = true;
    bool canWallClimb = false;
    // Jumps reach up to one cell less than this.
    int jumpHeight = 4;
    // Flies through free cells up, down, left and right, and nothing else.
    bool flying = false;
    // Hangs under ceilings and climbs down walls.
    bool canRoofClimb = false;
    // Scales each node's score by a random factor between 0.8 and 1.2.
    bool fudge = false;
    // Crawling along a ceiling, and jumping up to one, costs less.
    bool preferRoofWalking = false;
    // A flyer that also goes into solid cells above and beside it.
    bool canPathThroughWalls = false;

    bool operator==(const PathAgentCapabilities&) const = default;
};

// How the unit is in a node's cell.
enum class PathMoveMode : std::int32_t {
    Normal = 0,  // walking, standing, falling straight down, on a ladder
    WallClimbLeft = 1,
    WallClimbRight = 2,
    Jump = 3,  // rising through the air in a jump
    RoofClimb = 4
};

// Which kind of move reached a node, for the path follower: a walk along the
// floor, a ladder rung up or down, a jump (straight up or diagonally), a fall
// (straight down, drifting sideways, or letting go of a ceiling), or a
// clinging move onto a wall or under a ceiling.
enum class PathMove : std::uint8_t {
    Start,
    Walk,
    Climb,
    Jump,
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
    PathMoveMode mode = PathMoveMode::Normal;
    // The route's cost from the start to here.
    float gValue = 0.0f;
};

struct NavPath {
    GridPoint TargetPoint;
    // From the start cell (first) to the last cell (the target, or the best
    // standing place reached).
    std::vector<PathNode> nodes;
    bool reachesTarget = false;
};

class GridPathFinder {
  public:
    // Nodes examined per query at most: enough for a unit's search across a
    // 256 by 64 level.
    static constexpr int kDefaultBudget = 20000;

    // A cell a unit can stand in: free with free headroom, on solid ground, a
    // ladder, or the top of a ladder.
    static bool CanStand(const PathGrid& grid, int c, int r, const PathAgentCapabilities& caps);
    // The Manhattan distance between two cells.
    static int CalcFScore(GridPoint a, GridPoint b);
    // The route from `start` to `goal`; nodes empty when the start is outside the
    // grid or no standing place is reached. With `fudge` set, `draw` gives the
    // random numbers in [0, 1) (from a seeded stream); without it nothing is
    // scaled.
    static NavPath FindPath(const PathGrid& grid, GridPoint start, GridPoint goal,
                            const PathAgentCapabilities& caps, int budget = kDefaultBudget,
                            const std::function<float()>& draw = {});
    // Whether the step into `nodes[i]` can still be made on the grid as it is
    // now: blocks destroyed or built since the route was found break it.
    static bool StepStillValid(const PathGrid& grid, const std::vector<PathNode>& nodes,
                               std::size_t i, const PathAgentCapabilities& caps);
    // The same over a route check's own grid, its answers taken inline.
    static bool StepStillValid(const route_check::RouteGrid& grid,
                               const std::vector<PathNode>& nodes, std::size_t i,
                               const PathAgentCapabilities& caps);
};
