#include "ai/grid_path_finder.hpp"

#include <algorithm>
#include <cstdlib>
#include <queue>

#include "map/map.hpp"
#include "terrain/block.hpp"

int MapPathGrid::Width() const {
    return Map::Width();
}
int MapPathGrid::Height() const {
    return Map::Height();
}
bool MapPathGrid::Solid(int c, int r) const {
    return Map::IsBlockSolid(c, r);
}
bool MapPathGrid::Ladder(int c, int r) const {
    // The live block, not the level's record: a ladder shot away is gone.
    if (!Map::IsWithinBounds(c, r)) return false;
    const Block* block = Map::GetBlock(c, r);
    return block != nullptr && Map::IsLadderKind(block->groundType) && block->NotBroken();
}

namespace {

bool Free(const PathGrid& g, int c, int r) {
    return !g.Solid(c, r);
}

// A free cell with a free cell above it (a soldier is a little more than a
// cell tall).
bool Room(const PathGrid& g, int c, int r) {
    return Free(g, c, r) && Free(g, c, r + 1);
}

int Cost(PathMove m, int extent) {
    switch (m) {
        case PathMove::Walk:
        case PathMove::Climb:
            return 10;
        case PathMove::Jump:
            return 20 + 5 * extent;
        case PathMove::Leap:
            return 30;
        case PathMove::Drop:
            return 10 + 2 * extent;
        case PathMove::Start:
            return 0;
        case PathMove::WallClimbLeft:
        case PathMove::WallClimbRight:
        case PathMove::RoofClimb:
            return extent;  // a clinging step's offer carries its own cost
    }
    return 10;
}

// How the unit is in a cell it has reached: standing (or falling), on a wall
// on its left or right, or under a ceiling. A route's search keeps one node per
// cell and way.
constexpr int kModes = 4;
int ModeOf(PathMove m) {
    switch (m) {
        case PathMove::WallClimbLeft:
            return 1;
        case PathMove::WallClimbRight:
            return 2;
        case PathMove::RoofClimb:
            return 3;
        default:
            return 0;
    }
}

int Heuristic(int c, int r, const GridPoint& goal) {
    return 10 * (std::abs(c - goal.collumn) + std::abs(r - goal.row));
}

struct Open {
    int f, g, index;
    bool operator>(const Open& o) const {
        // Ties by cell index keep the order the same on every machine.
        return f != o.f ? f > o.f : (g != o.g ? g < o.g : index > o.index);
    }
};

// The sides a search of the moves from a cell looks to: the moves that walk,
// drop, leap or jump to the left, those to the right, or both. A check of one
// known step passes by the side it cannot lie on (the offers are pure, so
// leaving some out changes nothing but the work).
constexpr int kLeftSide = 1, kRightSide = 2, kBothSides = kLeftSide | kRightSide;

// The moves from a cell a unit stands in, each offered to `take`, which
// returns true to stop (the offers are pure: stopping early changes nothing
// but the work). Whether it stopped. Only the moves to `sides` (and the
// climbs, which stay in the column) are offered.
template <class F>
bool StandingMoves(const PathGrid& g, int c, int r, const PathAgentCapabilities& caps, F&& take,
                   int sides = kBothSides) {
    for (int d : {-1, 1}) {
        if ((sides & (d < 0 ? kLeftSide : kRightSide)) == 0) continue;
        const int n = c + d;
        if (Room(g, n, r)) {
            if (GridPathFinder::CanStand(g, n, r, caps)) {
                if (take(n, r, PathMove::Walk, 1)) return true;
            } else {
                // Off the edge: fall to the first standing place below.
                for (int k = 1; k <= caps.maxDropDistance + 1; ++k) {
                    if (!Free(g, n, r - k)) break;
                    if (GridPathFinder::CanStand(g, n, r - k, caps)) {
                        if (take(n, r - k, PathMove::Drop, k)) return true;
                        break;
                    }
                }
                // Over a one-cell gap to the floor beyond.
                if (caps.canJump && Room(g, c, r + 1) && Room(g, n, r + 1) &&
                    Room(g, c + 2 * d, r) && GridPathFinder::CanStand(g, c + 2 * d, r, caps))
                    if (take(c + 2 * d, r, PathMove::Leap, 2)) return true;
            }
        }
        // Up onto a ledge: the column above the start must be free to the height.
        if (caps.canJump && !Room(g, n, r)) {
            for (int h = 1; h <= caps.jumpHeight; ++h) {
                if (!Free(g, c, r + h + 1)) break;
                if (Room(g, n, r + h) && GridPathFinder::CanStand(g, n, r + h, caps)) {
                    if (take(n, r + h, PathMove::Jump, h)) return true;
                    break;
                }
            }
        }
    }
    if (caps.canUseLadders) {
        if (g.Ladder(c, r) && Free(g, c, r + 1) &&
            (g.Ladder(c, r + 1) || GridPathFinder::CanStand(g, c, r + 1, caps)) &&
            take(c, r + 1, PathMove::Climb, 1))
            return true;
        if (g.Ladder(c, r - 1) && Free(g, c, r - 1) && take(c, r - 1, PathMove::Climb, 1))
            return true;
        // Up to a ladder overhead: a jump that takes hold of its lowest rung.
        if (caps.jumpsToLadders && caps.canJump && !g.Ladder(c, r) &&
            GridPathFinder::CanStand(g, c, r, caps)) {
            for (int h = 1; h <= caps.jumpHeight; ++h) {
                if (!Free(g, c, r + h)) break;
                if (g.Ladder(c, r + h)) {
                    if (take(c, r + h, PathMove::Jump, h)) return true;
                    break;
                }
            }
        }
    }
    return false;
}

// Costs of the clinging steps, in the tenths the walking steps count in.
constexpr int kWallUp = 20, kWallDown = 10, kWallPastEnd = 20, kCorner = 12, kRoofAlong = 10,
              kRoofAlongPreferred = 3;

// The steps of a climber that clings: up and down walls, along ceilings, and
// round their corners. `mode` is how the unit is in (c, r) (see ModeOf), and
// `prevCol` the column of the cell it came from (its own when none).
template <class F>
bool ClingMoves(const PathGrid& g, int c, int r, int mode, int prevCol,
                const PathAgentCapabilities& caps, F&& take) {
    const auto S = [&g](int x, int y) { return g.Solid(x, y); };
    const auto F_ = [&g](int x, int y) { return !g.Solid(x, y); };
    const bool onWallL = mode == 1, onWallR = mode == 2, onRoof = mode == 3;
    // Walls. A climber standing beside a wall takes it from the floor.
    if (c >= 1 && c <= g.Width() - 2 && !(caps.canUseLadders && g.Ladder(c, r))) {
        if (S(c - 1, r) && S(c - 1, r + 1) && F_(c, r + 1) && F_(c, r + 2)) {
            // Up a shaft it stays on the wall it holds.
            if (!(onWallR && S(c + 1, r + 1)) && take(c, r + 1, PathMove::WallClimbLeft, kWallUp))
                return true;
        } else if (S(c - 1, r) && F_(c - 1, r + 1) && F_(c, r + 1) && F_(c - 1, r + 2)) {
            // Over the wall's top, onto it.
            if (take(c - 1, r + 1, PathMove::WallClimbLeft, kWallUp)) return true;
        }
        if (S(c + 1, r) && S(c + 1, r + 1) && F_(c, r + 1) && F_(c, r + 2)) {
            if (!(onWallL && S(c - 1, r + 1)) && take(c, r + 1, PathMove::WallClimbRight, kWallUp))
                return true;
        } else if (S(c + 1, r) && F_(c + 1, r + 1) && F_(c, r + 1) && F_(c + 1, r + 2)) {
            if (take(c + 1, r + 1, PathMove::WallClimbRight, kWallUp)) return true;
        }
        if (S(c - 1, r) && S(c - 1, r - 1) && F_(c, r - 1) && F_(c, r - 2) &&
            take(c, r - 1, PathMove::WallClimbLeft, kWallDown))
            return true;
        if (S(c + 1, r) && S(c + 1, r - 1) && F_(c, r - 1) && F_(c, r - 2) &&
            take(c, r - 1, PathMove::WallClimbRight, kWallDown))
            return true;
        // Down past the wall's lower end.
        if (onWallR && S(c + 1, r) && F_(c + 1, r - 1) && F_(c, r - 1)) {
            if (take(c, r - 1, PathMove::WallClimbRight, kWallPastEnd)) return true;
        } else if (onWallL && S(c - 1, r) && F_(c - 1, r - 1) && F_(c, r - 1)) {
            if (take(c, r - 1, PathMove::WallClimbLeft, kWallPastEnd)) return true;
        }
    }
    // Letting go of a wall or ceiling: down to the first standing place, however
    // far (climbers drop from ceilings onto their prey).
    if (mode != 0 && F_(c, r - 1)) {
        for (int k = 1; k <= r; ++k) {
            if (S(c, r - k)) break;
            if (GridPathFinder::CanStand(g, c, r - k, caps)) {
                if (take(c, r - k, PathMove::Drop, k)) return true;
                break;
            }
        }
    }
    // Along a ceiling.
    const int along = caps.preferRoofWalking ? kRoofAlongPreferred : kRoofAlong;
    if (F_(c, r - 1) && S(c, r + 1)) {
        for (int d : {-1, 1})
            if (S(c + d, r + 1) && F_(c + d, r) && F_(c + d, r - 1) &&
                take(c + d, r, PathMove::RoofClimb, along))
                return true;
    }
    // From a wall onto the ceiling above it (an inner corner), or round the
    // wall's lower end onto the block's underside.
    if (onWallL && F_(c, r + 1) && S(c - 1, r + 1) && S(c, r + 2) &&
        take(c, r + 1, PathMove::RoofClimb, kCorner))
        return true;
    if (onWallR && F_(c, r + 1) && S(c + 1, r + 1) && S(c, r + 2) &&
        take(c, r + 1, PathMove::RoofClimb, kCorner))
        return true;
    if (onWallL && S(c - 1, r + 1) && F_(c - 1, r) && take(c - 1, r, PathMove::RoofClimb, kCorner))
        return true;
    if (onWallR && S(c + 1, r + 1) && F_(c + 1, r) && take(c + 1, r, PathMove::RoofClimb, kCorner))
        return true;
    if (!onRoof) return false;
    // Past the ceiling's end (an outer corner), then up the block's side.
    for (int d : {-1, 1})
        if (F_(c + d, r) && F_(c + d, r + 1) && S(c, r + 1) &&
            take(c + d, r, PathMove::RoofClimb, kCorner))
            return true;
    if (F_(c, r + 1) && S(c - 1, r + 1) && prevCol < c) {
        if (take(c, r + 1, PathMove::WallClimbLeft, kCorner)) return true;
    } else if (F_(c, r + 1) && S(c + 1, r + 1) && prevCol > c) {
        if (take(c, r + 1, PathMove::WallClimbRight, kCorner)) return true;
    }
    return false;
}

bool Clings(const PathAgentCapabilities& caps) {
    return caps.canWallClimb && caps.canRoofClimb;
}

// Every move from (c, r) for a unit that is there in `mode`.
template <class F>
bool Neighbours(const PathGrid& g, int c, int r, int mode, int prevCol,
                const PathAgentCapabilities& caps, F&& take, int sides = kBothSides) {
    if (!Clings(caps)) return StandingMoves(g, c, r, caps, take, sides);
    if ((mode == 0 || GridPathFinder::CanStand(g, c, r, caps)) &&
        StandingMoves(g, c, r, caps, take, sides))
        return true;
    // Up to a ceiling close overhead: a jump with the climb held.
    if (caps.canJump && GridPathFinder::CanStand(g, c, r, caps)) {
        for (int i = 1; i <= caps.jumpHeight - 1; ++i) {
            if (g.Solid(c, r + i)) break;
            if (g.Solid(c, r + i + 1)) {
                if (take(c, r + i, PathMove::RoofClimb, Cost(PathMove::Jump, i))) return true;
                break;
            }
        }
    }
    return ClingMoves(g, c, r, mode, prevCol, caps, take);
}

}  // namespace

bool GridPathFinder::CanStand(const PathGrid& g, int c, int r, const PathAgentCapabilities& caps) {
    if (c < 0 || r < 0 || c >= g.Width() || r >= g.Height() || !Room(g, c, r)) return false;
    if (g.Solid(c, r - 1)) return true;
    return caps.canUseLadders && (g.Ladder(c, r) || g.Ladder(c, r - 1));
}

NavPath GridPathFinder::FindPath(const PathGrid& g, GridPoint start, GridPoint goal,
                                 const PathAgentCapabilities& caps, int budget) {
    NavPath path;
    path.TargetPoint = goal;
    const int w = g.Width(), h = g.Height();
    if (start.collumn < 0 || start.row < 0 || start.collumn >= w || start.row >= h ||
        g.Solid(start.collumn, start.row))
        return path;
    // One node per cell and way of being there (a climber's cell on a wall is
    // not the same place as that cell under a ceiling).
    const int nodes = w * h * kModes;
    std::vector<int> best(nodes, -1), from(nodes, -1);
    std::vector<PathMove> how(nodes, PathMove::Start);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    auto index = [w](int c, int r, int mode) { return (r * w + c) * kModes + mode; };
    // A climber that starts off the ground starts on what it clings to (the
    // later surface wins: a ceiling over a wall).
    PathMove startMove = PathMove::Start;
    if (Clings(caps) && !g.Solid(start.collumn, start.row - 1)) {
        if (g.Solid(start.collumn - 1, start.row)) startMove = PathMove::WallClimbLeft;
        if (g.Solid(start.collumn + 1, start.row)) startMove = PathMove::WallClimbRight;
        if (g.Solid(start.collumn, start.row + 1)) startMove = PathMove::RoofClimb;
    }
    const int s = index(start.collumn, start.row, ModeOf(startMove));
    best[s] = 0;
    how[s] = startMove;
    open.push({Heuristic(start.collumn, start.row, goal), 0, s});
    int nearest = s, nearestH = Heuristic(start.collumn, start.row, goal);
    int goalIndex = -1;
    for (int expanded = 0; !open.empty() && expanded < budget;) {
        const Open cur = open.top();
        open.pop();
        if (cur.g != best[cur.index]) continue;  // a stale entry
        ++expanded;
        const int cell = cur.index / kModes, mode = cur.index % kModes;
        const int c = cell % w, r = cell / w;
        if (c == goal.collumn && r == goal.row) {
            goalIndex = cur.index;
            break;
        }
        const int hh = Heuristic(c, r, goal);
        if (hh < nearestH && CanStand(g, c, r, caps)) nearestH = hh, nearest = cur.index;
        const int prevCol = from[cur.index] >= 0 ? (from[cur.index] / kModes) % w : c;
        Neighbours(g, c, r, mode, prevCol, caps, [&](int nc, int nr, PathMove m, int extent) {
            if (nc < 0 || nr < 0 || nc >= w || nr >= h) return false;
            const int ni = index(nc, nr, ModeOf(m));
            const int ng = cur.g + Cost(m, extent);
            if (best[ni] >= 0 && best[ni] <= ng) return false;
            best[ni] = ng;
            from[ni] = cur.index;
            how[ni] = m;
            open.push({ng + Heuristic(nc, nr, goal), ng, ni});
            return false;
        });
    }
    const int end = goalIndex >= 0 ? goalIndex : nearest;
    path.reachesTarget = goalIndex >= 0;
    for (int i = end; i >= 0; i = from[i]) {
        const int cell = i / kModes;
        path.nodes.push_back({GridPoint(cell % w, cell / w), how[i]});
        if (i == s) break;
    }
    std::reverse(path.nodes.begin(), path.nodes.end());
    return path;
}

bool GridPathFinder::StepStillValid(const PathGrid& g, const GridPoint& from, const PathNode& node,
                                    const PathAgentCapabilities& caps) {
    return StepStillValid(g, PathNode{from, PathMove::Start}, node, caps, nullptr);
}

bool GridPathFinder::StepStillValid(const PathGrid& g, const PathNode& from, const PathNode& node,
                                    const PathAgentCapabilities& caps, const PathNode* before) {
    // The step's own move among the cell's: the offers stop once it is found.
    const int c = from.cell.collumn, r = from.cell.row;
    const int prevCol = before != nullptr ? before->cell.collumn : c;
    // A standing move to the left or right lands in another column on that side.
    const int to = node.cell.collumn;
    const int sides = (to < c ? kLeftSide : 0) | (to > c ? kRightSide : 0);
    return Neighbours(
        g, c, r, ModeOf(from.move), prevCol, caps,
        [&](int nc, int nr, PathMove m, int) {
            return nc == node.cell.collumn && nr == node.cell.row && m == node.move;
        },
        sides);
}
