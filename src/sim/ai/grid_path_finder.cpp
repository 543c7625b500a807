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
    }
    return 10;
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

// The moves from a cell, each offered to `take`, which returns true to stop
// (the offers are pure: stopping early changes nothing but the work). Whether
// it stopped.
template <class F>
bool Neighbours(const PathGrid& g, int c, int r, const PathAgentCapabilities& caps, F&& take) {
    for (int d : {-1, 1}) {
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
    }
    return false;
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
    const int cells = w * h;
    std::vector<int> best(cells, -1), from(cells, -1);
    std::vector<PathMove> how(cells, PathMove::Start);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    auto index = [w](int c, int r) { return r * w + c; };
    const int s = index(start.collumn, start.row);
    best[s] = 0;
    open.push({Heuristic(start.collumn, start.row, goal), 0, s});
    int nearest = s, nearestH = Heuristic(start.collumn, start.row, goal);
    int goalIndex = -1;
    for (int expanded = 0; !open.empty() && expanded < budget;) {
        const Open cur = open.top();
        open.pop();
        if (cur.g != best[cur.index]) continue;  // a stale entry
        ++expanded;
        const int c = cur.index % w, r = cur.index / w;
        if (c == goal.collumn && r == goal.row) {
            goalIndex = cur.index;
            break;
        }
        const int hh = Heuristic(c, r, goal);
        if (hh < nearestH && CanStand(g, c, r, caps)) nearestH = hh, nearest = cur.index;
        Neighbours(g, c, r, caps, [&](int nc, int nr, PathMove m, int extent) {
            if (nc < 0 || nr < 0 || nc >= w || nr >= h) return false;
            const int ni = index(nc, nr);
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
        path.nodes.push_back({GridPoint(i % w, i / w), how[i]});
        if (i == s) break;
    }
    std::reverse(path.nodes.begin(), path.nodes.end());
    return path;
}

bool GridPathFinder::StepStillValid(const PathGrid& g, const GridPoint& from, const PathNode& node,
                                    const PathAgentCapabilities& caps) {
    // The step's own move among the cell's: the offers stop once it is found.
    return Neighbours(g, from.collumn, from.row, caps, [&](int c, int r, PathMove m, int) {
        return c == node.cell.collumn && r == node.cell.row && m == node.move;
    });
}
