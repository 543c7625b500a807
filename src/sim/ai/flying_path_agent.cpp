/*
 * Finds routes through the block grid and turns them into direction buttons for the object that
 * carries the agent. GetPath runs the A* search from the owner's cell and keeps the result in
 * route_; GetMove, called frame by frame, steers at node next_ and advances it. A finished route
 * is cleared, so CurrentPath returning null tells the caller to ask for a new one.
 */
#include "ai/flying_path_agent.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <vector>

#include "map/map.hpp"
#include "units/kavox_object.hpp"

namespace {

constexpr int kStraight = 10, kDiagonal = 14;
// Near enough to a cell's middle to take the next step: more than half of the
// longest step a fast shot makes, so one of its steps always lands inside.
constexpr float kArrived = 3.0f;
// World size of a cell. GetMove takes the middle of cell c to be at 16 * c, with no half-cell
// offset.
constexpr float kCell = 16.0f;

// The cost of the shortest route on an empty grid: for 5 columns and 2 rows, 10 * 5 + 4 * 2 = 58,
// which is two diagonals and three straight steps. It must not overestimate, or the search could
// settle on a longer route.
int Heuristic(int c, int r, GridPoint goal) {
    const int dc = std::abs(c - goal.collumn), dr = std::abs(r - goal.row);
    return kStraight * std::max(dc, dr) + (kDiagonal - kStraight) * std::min(dc, dr);
}

struct Open {
    int f;
    std::uint32_t order;  // first in, first out among equals: the same route every time
    int cell;
    bool operator>(const Open& o) const { return f != o.f ? f > o.f : order > o.order; }
};

}  // namespace

NavPath FlyingPathFinder::FindPath(const PathGrid& grid, GridPoint start, GridPoint goal,
                                   int budget) {
    NavPath path;
    path.TargetPoint = goal;
    const int w = grid.Width(), h = grid.Height();
    const auto inside = [&](int c, int r) { return c >= 0 && r >= 0 && c < w && r < h; };
    if (!inside(start.collumn, start.row)) return path;
    const auto free = [&](int c, int r) { return inside(c, r) && !grid.Solid(c, r); };
    const int cells = w * h;
    std::vector<int> g(static_cast<std::size_t>(cells), std::numeric_limits<int>::max());
    std::vector<int> from(static_cast<std::size_t>(cells), -1);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    const int s = start.row * w + start.collumn;
    g[static_cast<std::size_t>(s)] = 0;
    std::uint32_t order = 0;
    open.push({Heuristic(start.collumn, start.row, goal), order++, s});
    int best = s, bestH = Heuristic(start.collumn, start.row, goal);
    int expanded = 0;
    while (!open.empty() && expanded < budget) {
        const Open o = open.top();
        open.pop();
        const int c = o.cell % w, r = o.cell / w;
        const int gc = g[static_cast<std::size_t>(o.cell)];
        // A cell is pushed again when a cheaper way to it turns up, and the old entry stays in the
        // queue. If it was pushed at cost 24 and later at 20, the old one gives 24 > 20 and is
        // skipped without using up budget.
        if (o.f - Heuristic(c, r, goal) > gc) continue;  // a stale entry
        ++expanded;
        const int hh = Heuristic(c, r, goal);
        // Tracks the expanded cell nearest the goal, so a search that runs out of budget or cells
        // still has an end for its route.
        if (hh < bestH) {
            best = o.cell;
            bestH = hh;
        }
        if (c == goal.collumn && r == goal.row) break;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (dc == 0 && dr == 0) continue;
                const int nc = c + dc, nr = r + dr;
                if (!free(nc, nr)) continue;
                // Never across a solid cell's corner.
                if (dc != 0 && dr != 0 && (!free(c + dc, r) || !free(c, r + dr))) continue;
                const int n = nr * w + nc;
                const int ng = gc + (dc != 0 && dr != 0 ? kDiagonal : kStraight);
                if (ng >= g[static_cast<std::size_t>(n)]) continue;
                g[static_cast<std::size_t>(n)] = ng;
                from[static_cast<std::size_t>(n)] = o.cell;
                open.push({ng + Heuristic(nc, nr, goal), order++, n});
            }
    }
    path.reachesTarget = best == goal.row * w + goal.collumn;
    std::vector<PathNode> reversed;
    // The links run from the end back to the start, whose own link stays -1 because no step can
    // beat its cost of 0. The list therefore holds at least the start, and its last entry is the
    // one marked Start.
    for (int at = best; at != -1; at = from[static_cast<std::size_t>(at)])
        reversed.push_back({GridPoint(at % w, at / w), PathMove::Walk});
    reversed.back().move = PathMove::Start;
    path.nodes.assign(reversed.rbegin(), reversed.rend());
    return path;
}

KAVOX_REGISTER(FlyingPathAgent) {}

void FlyingPathAgent::GetPath(int c, int r, float) {
    auto* owner = GetComponent<KavoxObject>();
    if (!owner) return;
    const MapPathGrid grid;
    NavPath found = FlyingPathFinder::FindPath(
        grid, GridPoint(Map::GetCollumn(owner->x), Map::GetRow(owner->y)), GridPoint(c, r));
    // Node 0 is the cell the owner is already in, so steering begins at node 1. A route of fewer
    // than two nodes leads nowhere and is dropped.
    next_ = 1;
    if (found.nodes.size() < 2)
        route_.reset();
    else
        route_ = std::move(found);
}

void FlyingPathAgent::GetMove(bool& left, bool& right, bool& up, bool& down, bool& jump,
                              bool& climbButton) {
    left = right = up = down = jump = climbButton = false;
    auto* owner = GetComponent<KavoxObject>();
    if (!owner || !route_) return;
    float dx = 0.0f, dy = 0.0f;
    while (next_ < route_->nodes.size()) {
        const GridPoint& cell = route_->nodes[next_].cell;
        dx = kCell * static_cast<float>(cell.collumn) - owner->x;
        dy = kCell * static_cast<float>(cell.row) - owner->y;
        if (std::abs(dx) > kArrived || std::abs(dy) > kArrived) break;
        ++next_;
    }
    if (next_ >= route_->nodes.size()) {
        route_.reset();  // there
        return;
    }
    // The dead zone of 1 is smaller than kArrived, so a node not yet reached, being more than 3
    // off on some axis, sets at least one direction.
    right = dx > 1.0f;
    left = dx < -1.0f;
    up = dy > 1.0f;
    down = dy < -1.0f;
}
