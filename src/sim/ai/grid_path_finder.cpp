#include "ai/grid_path_finder.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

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
    return Ladder(Map::State(), c, r);
}
bool MapPathGrid::Solid(const MapState& s, int c, int r) {
    return Map::IsBlockSolid(s, c, r);
}
bool MapPathGrid::Ladder(const MapState& s, int c, int r) {
    // The live block, not the level's record: a ladder shot away is gone.
    const Block* block = Map::GetBlock(s, c, r);
    return block != nullptr && Map::IsLadderKind(block->groundType) && block->NotBroken();
}

namespace {

using Mode = PathMoveMode;
constexpr int kModes = 5;

// The node being expanded, with the two before it (the drift rule looks back
// that far).
struct Here {
    int c, r;
    float g;
    Mode m;
    const PathNode* prev;
    const PathNode* prevPrev;
};

// The neighbours of `p`, each handed to `offer(c, r, mode, g, move)` in turn;
// `closed(c, r, mode)` and `open(c, r, mode)` see the sets as the handling of
// the earlier offers has left them.
template <class Offer, class Closed, class Open>
void AccessiblePoints(const PathGrid& grid, const Here& p, const PathAgentCapabilities& caps,
                      Offer&& offer, Closed&& closed, Open&& open) {
    const auto S = [&grid](int x, int y) { return grid.Solid(x, y); };
    const auto L = [&grid](int x, int y) { return grid.Ladder(x, y); };
    const int c = p.c, r = p.r;
    const float g = p.g;
    const Mode m = p.m;
    constexpr float kPleaseDoJump = 0.3f;
    const float roofBuff = caps.preferRoofWalking ? 0.3f : 1.0f;
    const bool jumpToRoof = caps.preferRoofWalking && caps.canRoofClimb;

    if (caps.flying) {
        if (!S(c, r + 1)) offer(c, r + 1, Mode::Normal, g + 1.0f, PathMove::Walk);
        if (!S(c, r - 1)) offer(c, r - 1, Mode::Normal, g + 1.0f, PathMove::Walk);
        if (!S(c - 1, r)) offer(c - 1, r, Mode::Normal, g + 1.0f, PathMove::Walk);
        if (!S(c + 1, r)) offer(c + 1, r, Mode::Normal, g + 1.0f, PathMove::Walk);
        if (caps.canPathThroughWalls) {
            offer(c, r + 1, Mode::Normal, g + 1.0f, PathMove::Walk);
            offer(c - 1, r, Mode::Normal, g + 1.0f, PathMove::Walk);
            offer(c + 1, r, Mode::Normal, g + 1.0f, PathMove::Walk);
        }
        return;
    }

    if (S(c, r - 1) || L(c, r - 1)) {
        // Standing: walk, or jump straight up or diagonally.
        if (!S(c + 1, r) && !closed(c + 1, r, Mode::Normal))
            offer(c + 1, r, Mode::Normal, g + 1.0f, PathMove::Walk);
        if (!S(c - 1, r) && !closed(c - 1, r, Mode::Normal))
            offer(c - 1, r, Mode::Normal, g + 1.0f, PathMove::Walk);
        if (caps.canJump) {
            if (!L(c, r)) {
                for (int i = 1; i < caps.jumpHeight; ++i) {
                    if (S(c, r + i)) break;
                    const float fi = static_cast<float>(i);
                    const float cost =
                        jumpToRoof && S(c, r + i + 1) ? kPleaseDoJump * (fi + 2.0f) : 2.0f + fi;
                    offer(c, r + i, Mode::Jump, g + cost, PathMove::Jump);
                }
            }
            // A wall right beside the unit leaves room for a one-cell hop only.
            for (int d : {-1, 1}) {
                const int reach = S(c + d, r) ? std::min(caps.jumpHeight, 2) : caps.jumpHeight;
                for (int j = 1; j < reach; ++j) {
                    const bool a = S(c + d * j, r + j), above = S(c + d * j, r + j + 1),
                               inner = S(c + d * (j - 1), r + j);
                    const float cost = 1.5f * static_cast<float>(j) + 1.5f;
                    if (jumpToRoof && !a && above && !inner)
                        offer(c + d * j, r + j, Mode::Jump, g + kPleaseDoJump * cost,
                              PathMove::Jump);
                    else if (!a && !above && !inner)
                        offer(c + d * j, r + j, Mode::Jump, g + cost, PathMove::Jump);
                    else
                        break;
                }
            }
        }
    } else {
        // In the air: drifting sideways while falling, for two steps after
        // leaving the ground or the top of a jump.
        const auto launches = [&S](const PathNode* n) {
            return S(n->cell.collumn, n->cell.row - 1) || n->mode == Mode::Jump;
        };
        const bool drift =
            p.prev == nullptr || launches(p.prev) || p.prevPrev == nullptr || launches(p.prevPrev);
        if (drift) {
            if (!S(c - 1, r) && !S(c - 1, r - 1) && !open(c - 1, r - 1, Mode::Normal))
                offer(c - 1, r - 1, Mode::Normal, g + 1.5f, PathMove::Drop);
            if (!S(c + 1, r) && !S(c + 1, r - 1) && !open(c + 1, r - 1, Mode::Normal))
                offer(c + 1, r - 1, Mode::Normal, g + 1.5f, PathMove::Drop);
        }
    }

    if (caps.canUseLadders && L(c, r) && !closed(c, r + 1, Mode::Normal))
        offer(c, r + 1, Mode::Normal, g + 0.8f, PathMove::Climb);

    // Walls are not climbed from a ladder's cell by a unit that takes the
    // ladder instead; to one that takes no ladders the cell is open air.
    if (caps.canJump && caps.canWallClimb && c >= 1 && c <= grid.Width() - 2 &&
        !(caps.canUseLadders && L(c, r)) &&
        !((m == Mode::Normal || m == Mode::RoofClimb) && S(c, r - 1))) {
        // Up a wall on the left, or over its top onto it.
        if (S(c - 1, r) && S(c - 1, r + 1) && !S(c, r + 1) && !S(c, r + 2)) {
            if (!(m == Mode::WallClimbRight && S(c + 1, r + 1)))
                offer(c, r + 1, Mode::WallClimbLeft, g + 2.0f, PathMove::WallClimbLeft);
        } else if (S(c - 1, r) && !S(c - 1, r + 1)) {
            offer(c - 1, r + 1, Mode::WallClimbLeft, g + 2.0f, PathMove::WallClimbLeft);
        }
        if (S(c + 1, r) && S(c + 1, r + 1) && !S(c, r + 1) && !S(c, r + 2)) {
            if (!(m == Mode::WallClimbLeft && S(c - 1, r + 1)))
                offer(c, r + 1, Mode::WallClimbRight, g + 2.0f, PathMove::WallClimbRight);
        } else if (S(c + 1, r) && !S(c + 1, r + 1)) {
            offer(c + 1, r + 1, Mode::WallClimbRight, g + 2.0f, PathMove::WallClimbRight);
        }
        if (caps.canRoofClimb) {
            // Down a wall, and down past its lower end.
            if (S(c - 1, r) && S(c - 1, r - 1) && !S(c, r - 1) && !S(c, r - 2))
                offer(c, r - 1, Mode::WallClimbLeft, g + 1.0f, PathMove::WallClimbLeft);
            if (S(c + 1, r) && S(c + 1, r - 1) && !S(c, r - 1) && !S(c, r - 2))
                offer(c, r - 1, Mode::WallClimbRight, g + 1.0f, PathMove::WallClimbRight);
            if (m == Mode::WallClimbRight && S(c + 1, r) && !S(c + 1, r - 1) && !S(c, r - 1))
                offer(c, r - 1, Mode::WallClimbRight, g + 2.0f, PathMove::WallClimbRight);
            else if (m == Mode::WallClimbLeft && S(c - 1, r) && !S(c - 1, r - 1) && !S(c, r - 1))
                offer(c, r - 1, Mode::WallClimbLeft, g + 2.0f, PathMove::WallClimbLeft);
        }
    }

    if (caps.canUseLadders && L(c, r - 1) && !closed(c, r - 1, Mode::Normal))
        offer(c, r - 1, Mode::Normal, g + 1.0f, PathMove::Climb);

    if (!(S(c, r - 1) || L(c, r - 1))) {
        // Falling straight down: a wall climber may fall any height, others
        // only where the ground is near.
        if (caps.canWallClimb && !closed(c, r - 1, Mode::Normal))
            offer(c, r - 1, Mode::Normal, g + 1.0f, PathMove::Drop);
        int dropDist = 1;
        while (!S(c, r - dropDist) && dropDist < r) ++dropDist;
        if (dropDist < caps.maxDropDistance && !closed(c, r - 1, Mode::Normal))
            offer(c, r - 1, Mode::Normal, g + 1.0f, PathMove::Drop);
    }

    if (!caps.canRoofClimb) return;
    const auto roof = [&](int x, int y, float cost) {
        if (!closed(x, y, Mode::RoofClimb)) offer(x, y, Mode::RoofClimb, cost, PathMove::RoofClimb);
    };
    if (!S(c, r - 1) && S(c, r + 1)) {
        // Along the ceiling.
        if (S(c - 1, r + 1) && !S(c - 1, r) && !S(c - 1, r - 1)) roof(c - 1, r, g + roofBuff);
        if (S(c + 1, r + 1) && !S(c + 1, r) && !S(c + 1, r - 1)) roof(c + 1, r, g + roofBuff);
    }
    if (m == Mode::RoofClimb && !S(c, r - 1) && !closed(c, r - 1, Mode::Normal))
        offer(c, r - 1, Mode::Normal, g + 1.0f, PathMove::Drop);  // letting go
    // From a wall onto the ceiling above it, or under an overhang beside it.
    if (m == Mode::WallClimbLeft && !S(c, r + 1) && S(c - 1, r + 1) && S(c, r + 2))
        roof(c, r + 1, g + 1.2f);
    if (m == Mode::WallClimbRight && !S(c, r + 1) && S(c + 1, r + 1) && S(c, r + 2))
        roof(c, r + 1, g + 1.2f);
    if (m == Mode::WallClimbLeft && S(c - 1, r + 1) && !S(c - 1, r)) roof(c - 1, r, g + 1.2f);
    if (m == Mode::WallClimbRight && S(c + 1, r + 1) && !S(c + 1, r)) roof(c + 1, r, g + 1.2f);
    if (m != Mode::RoofClimb) return;
    // Past the ceiling's end, and round it up the block's side.
    if (!S(c - 1, r) && !S(c - 1, r + 1) && S(c, r + 1)) roof(c - 1, r, g + 1.2f);
    if (!S(c + 1, r) && !S(c + 1, r + 1) && S(c, r + 1)) roof(c + 1, r, g + 1.2f);
    const int prevCol = p.prev != nullptr ? p.prev->cell.collumn : c;
    if (!S(c, r + 1) && S(c - 1, r + 1) && p.prev != nullptr && prevCol < c) {
        if (!closed(c, r + 1, Mode::WallClimbLeft))
            offer(c, r + 1, Mode::WallClimbLeft, g + 1.2f, PathMove::WallClimbLeft);
    } else if (!S(c, r + 1) && S(c + 1, r + 1) && p.prev != nullptr && prevCol > c) {
        if (!closed(c, r + 1, Mode::WallClimbRight))
            offer(c, r + 1, Mode::WallClimbRight, g + 1.2f, PathMove::WallClimbRight);
    }
}

// A search node: the route's node with its scores and the node it came from.
struct Node {
    PathNode n;
    float f = 0.0f;
    int h = 0;
    int prev = -1;
};

}  // namespace

bool GridPathFinder::CanStand(const PathGrid& g, int c, int r, const PathAgentCapabilities& caps) {
    if (c < 0 || r < 0 || c >= g.Width() || r >= g.Height()) return false;
    if (g.Solid(c, r) || g.Solid(c, r + 1)) return false;
    if (g.Solid(c, r - 1)) return true;
    return caps.canUseLadders && (g.Ladder(c, r) || g.Ladder(c, r - 1));
}

int GridPathFinder::CalcFScore(GridPoint a, GridPoint b) {
    return std::abs(a.row - b.row) + std::abs(a.collumn - b.collumn);
}

NavPath GridPathFinder::FindPath(const PathGrid& grid, GridPoint start, GridPoint goal,
                                 const PathAgentCapabilities& caps, int budget,
                                 const std::function<float()>& draw) {
    NavPath path;
    path.TargetPoint = goal;
    const int w = grid.Width(), h = grid.Height();
    const auto inside = [w, h](int c, int r) { return c >= 0 && r >= 0 && c < w && r < h; };
    if (!inside(start.collumn, start.row)) return path;
    const auto key = [w](int c, int r, Mode m) {
        return (static_cast<std::size_t>(r) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(c)) *
                   kModes +
               static_cast<std::size_t>(m);
    };
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Nodes in the order they were made. The open set is in list order, which
    // is the order of making (a node joins it as it is made), so the lowest
    // score found first is the first of the lowest (score, number).
    std::vector<Node> nodes;
    std::set<std::pair<float, int>> open;
    std::vector<int> closed;
    std::vector<std::uint16_t> inOpen(cells * kModes, 0), inClosed(cells * kModes, 0);
    std::vector<std::vector<int>> openAt(cells);  // open nodes of each cell, in list order
    const auto cellOf = [w](const PathNode& n) {
        return static_cast<std::size_t>(n.cell.row) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(n.cell.collumn);
    };
    const auto keyOf = [&](const PathNode& n) { return key(n.cell.collumn, n.cell.row, n.mode); };
    const auto addOpen = [&](Node node) {
        const int id = static_cast<int>(nodes.size());
        nodes.push_back(std::move(node));
        const Node& x = nodes.back();
        open.insert({x.f, id});
        ++inOpen[keyOf(x.n)];
        openAt[cellOf(x.n)].push_back(id);
    };
    const auto removeOpen = [&](int id) {
        const Node& x = nodes[static_cast<std::size_t>(id)];
        open.erase({x.f, id});
        --inOpen[keyOf(x.n)];
        auto& at = openAt[cellOf(x.n)];
        at.erase(std::find(at.begin(), at.end(), id));
    };
    const auto addClosed = [&](int id) {
        closed.push_back(id);
        ++inClosed[keyOf(nodes[static_cast<std::size_t>(id)].n)];
    };
    const auto construct = [&](int id, bool reaches) {
        for (int i = id; i >= 0; i = nodes[static_cast<std::size_t>(i)].prev)
            path.nodes.push_back(nodes[static_cast<std::size_t>(i)].n);
        std::reverse(path.nodes.begin(), path.nodes.end());
        path.reachesTarget = reaches;
        return path;
    };
    // The best standing place: open nodes first, then closed ones, each in
    // list order, the nearest to the goal first.
    const auto fallback = [&](bool roofToo) {
        std::vector<int> order;
        for (const auto& [f, id] : open) order.push_back(id);
        std::sort(order.begin(), order.end());
        order.insert(order.end(), closed.begin(), closed.end());
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return nodes[static_cast<std::size_t>(a)].h < nodes[static_cast<std::size_t>(b)].h;
        });
        for (int id : order) {
            const Node& x = nodes[static_cast<std::size_t>(id)];
            if (!(x.n.mode == Mode::Normal || (roofToo && x.n.mode == Mode::RoofClimb))) continue;
            if (x.n.cell == start) continue;
            if (x.prev >= 0 && nodes[static_cast<std::size_t>(x.prev)].n.mode == Mode::Jump)
                continue;
            if (!grid.Solid(x.n.cell.collumn, x.n.cell.row - 1)) continue;
            return id;
        }
        return -1;
    };

    // A unit off the ground starts on what it clings to, or in a jump.
    Node s;
    s.n.cell = start;
    const int sc = start.collumn, sr = start.row;
    if (!grid.Solid(sc, sr - 1)) {
        Mode m = Mode::Normal;
        if (caps.canWallClimb && grid.Solid(sc - 1, sr)) m = Mode::WallClimbLeft;
        if (caps.canWallClimb && grid.Solid(sc + 1, sr)) m = Mode::WallClimbRight;
        if (caps.canRoofClimb && grid.Solid(sc, sr + 1)) m = Mode::RoofClimb;
        if (m == Mode::Normal) m = Mode::Jump;
        s.n.mode = m;
    }
    s.h = CalcFScore(start, goal);
    s.f = static_cast<float>(s.h);
    addOpen(s);

    int examined = 0;
    while (!open.empty()) {
        const int xi = open.begin()->second;
        if (nodes[static_cast<std::size_t>(xi)].n.cell == goal) return construct(xi, true);
        if (examined >= budget) {
            const int best = fallback(true);
            return construct(best >= 0 ? best : xi, false);
        }
        ++examined;
        removeOpen(xi);
        addClosed(xi);
        const Node x = nodes[static_cast<std::size_t>(xi)];
        const PathNode* prev = x.prev >= 0 ? &nodes[static_cast<std::size_t>(x.prev)].n : nullptr;
        const int pp = x.prev >= 0 ? nodes[static_cast<std::size_t>(x.prev)].prev : -1;
        // Copies: making nodes may move the list.
        const PathNode prevCopy = prev != nullptr ? *prev : PathNode{};
        const PathNode prevPrevCopy = pp >= 0 ? nodes[static_cast<std::size_t>(pp)].n : PathNode{};
        const Here here{x.n.cell.collumn,
                        x.n.cell.row,
                        x.n.gValue,
                        x.n.mode,
                        prev ? &prevCopy : nullptr,
                        pp >= 0 ? &prevPrevCopy : nullptr};
        AccessiblePoints(
            grid, here, caps,
            [&](int c, int r, Mode m, float g, PathMove move) {
                if (!inside(c, r)) return;  // outside the grid is solid
                if (inClosed[key(c, r, m)] > 0) return;
                Node n;
                n.n = PathNode{GridPoint(c, r), move, m, g};
                n.prev = xi;
                n.h = CalcFScore(n.n.cell, goal);
                n.f = static_cast<float>(n.h) + g;
                if (caps.fudge && draw) n.f *= 0.8f + 0.4f * draw();
                if (inOpen[key(c, r, m)] > 0) {
                    // The first open node of the cell, whatever its mode.
                    const int oi = openAt[cellOf(n.n)].front();
                    const Node& o = nodes[static_cast<std::size_t>(oi)];
                    if (o.n.mode == m) {
                        if (o.f > n.f) {
                            removeOpen(oi);
                            addClosed(oi);
                            addOpen(std::move(n));
                        }
                        return;
                    }
                }
                addOpen(std::move(n));
            },
            [&](int c, int r, Mode m) { return inside(c, r) && inClosed[key(c, r, m)] > 0; },
            [&](int c, int r, Mode m) { return inside(c, r) && inOpen[key(c, r, m)] > 0; });
    }
    const int best = fallback(false);
    if (best < 0) return path;
    return construct(best, false);
}

bool GridPathFinder::StepStillValid(const PathGrid& grid, const std::vector<PathNode>& nodes,
                                    std::size_t i, const PathAgentCapabilities& caps) {
    if (i == 0 || i >= nodes.size()) return false;
    const PathNode& from = nodes[i - 1];
    const PathNode& to = nodes[i];
    const Here here{from.cell.collumn,
                    from.cell.row,
                    from.gValue,
                    from.mode,
                    i >= 2 ? &nodes[i - 2] : nullptr,
                    i >= 3 ? &nodes[i - 3] : nullptr};
    bool found = false;
    AccessiblePoints(
        grid, here, caps,
        [&](int c, int r, Mode m, float, PathMove) {
            found = found || (c == to.cell.collumn && r == to.cell.row && m == to.mode);
        },
        [](int, int, Mode) { return false; }, [](int, int, Mode) { return false; });
    return found;
}
