#include "ai/grid_path_finder.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "ai/path_cells.hpp"
#include "ai/route_grid.hpp"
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
    return path_cells::Solid(s, c, r);
}
bool MapPathGrid::Ladder(const MapState& s, int c, int r) {
    return path_cells::Ladder(s, c, r);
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
template <class Grid, class Offer, class Closed, class Open>
void AccessiblePoints(const Grid& grid, const Here& p, const PathAgentCapabilities& caps,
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

// A search node: the route's node with its scores, the node it came from and
// its neighbours among the open nodes of its cell (in list order).
struct Node {
    PathNode n;
    float f = 0.0f;
    int h = 0;
    int prev = -1;
    int prevAt = -1, nextAt = -1;
    bool open = false;
};

// What a search keeps besides its nodes, sized for the largest level searched
// on the thread and kept between searches: the open and closed counts of each
// cell and mode, and the first and last open node of each cell. Every search
// leaves them as it found them (all zero, no open nodes), so a search touches
// only the entries of the nodes it makes.
struct Scratch {
    std::vector<std::uint16_t> inOpen, inClosed;
    std::vector<int> firstAt, lastAt;
    // The grid's answers of each cell asked so far (KeptAnswers), cleared for
    // each search.
    std::vector<std::uint8_t> answers;
    std::vector<Node> nodes;
    // The open nodes by (score, number), lowest first; a node no longer open
    // stays until it comes up and is passed over.
    std::vector<std::pair<float, int>> heap;
    std::vector<int> closed;
    bool busy = false;

    void Fit(std::size_t cells) {
        if (firstAt.size() < cells) {
            inOpen.resize(cells * kModes, 0);
            inClosed.resize(cells * kModes, 0);
            firstAt.resize(cells, -1);
            lastAt.resize(cells, -1);
        }
    }
};

// Lends the thread's scratch to one search over a grid `width` cells wide and
// tidies it after, however the search ends; a search inside another (none
// does) gets scratch of its own.
class ScratchLease {
  public:
    ScratchLease(std::size_t cells, int width) : width_(static_cast<std::size_t>(width)) {
        static thread_local Scratch shared;
        if (shared.busy) {
            own_ = std::make_unique<Scratch>();
            s_ = own_.get();
        } else {
            s_ = &shared;
        }
        s_->busy = true;
        s_->Fit(cells);
    }
    ~ScratchLease() {
        for (const Node& x : s_->nodes) {
            const std::size_t cell = Cell(x.n);
            s_->inOpen[Key(x.n)] = 0;
            s_->inClosed[Key(x.n)] = 0;
            s_->firstAt[cell] = -1;
            s_->lastAt[cell] = -1;
        }
        s_->nodes.clear();
        s_->heap.clear();
        s_->closed.clear();
        s_->busy = false;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *s_; }

    std::size_t Cell(int c, int r) const {
        return static_cast<std::size_t>(r) * width_ + static_cast<std::size_t>(c);
    }
    std::size_t Cell(const PathNode& n) const { return Cell(n.cell.collumn, n.cell.row); }
    std::size_t Key(int c, int r, PathMoveMode m) const {
        return Cell(c, r) * kModes + static_cast<std::size_t>(m);
    }
    std::size_t Key(const PathNode& n) const { return Key(n.cell.collumn, n.cell.row, n.mode); }

  private:
    std::size_t width_;
    std::unique_ptr<Scratch> own_;
    Scratch* s_ = nullptr;
};

// The grid's answers as one search reads them: a search asks about the same
// cells many times over and nothing changes a grid while it runs, so each
// answer of a cell is asked of it once and kept. The kept cells reach a margin
// beyond the grid on every side (a move looks a few cells past the cell it
// starts from); cells further out are asked each time.
class KeptAnswers {
  public:
    static constexpr int kMargin = 8;
    KeptAnswers(const PathGrid& grid, int width, int height, std::vector<std::uint8_t>& cells)
        : grid_(grid),
          width_(width),
          keptWidth_(static_cast<unsigned>(width) + 2u * kMargin),
          keptHeight_(static_cast<unsigned>(height) + 2u * kMargin),
          cells_(cells) {
        cells_.assign(static_cast<std::size_t>(keptWidth_) * keptHeight_, 0);
    }
    int Width() const { return width_; }
    [[gnu::always_inline]] bool Solid(int c, int r) const {
        return Answer<kSolidKnown, kSolid>(c, r);
    }
    [[gnu::always_inline]] bool Ladder(int c, int r) const {
        return Answer<kLadderKnown, kLadder>(c, r);
    }

  private:
    static constexpr std::uint8_t kSolidKnown = 1, kSolid = 2, kLadderKnown = 4, kLadder = 8;
    template <std::uint8_t kKnown, std::uint8_t kYes>
    [[gnu::always_inline]] bool Answer(int c, int r) const {
        // One unsigned test each way: below the margin wraps round to a large number.
        const unsigned kc = static_cast<unsigned>(c + kMargin),
                       kr = static_cast<unsigned>(r + kMargin);
        if (kc >= keptWidth_ || kr >= keptHeight_) [[unlikely]]
            return Ask<kKnown>(c, r);
        std::uint8_t& cell = cells_[static_cast<std::size_t>(kr) * keptWidth_ + kc];
        // A cell's first question asks both of the grid: most cells a search
        // reads are asked both in the end.
        if (!(cell & kKnown)) [[unlikely]]
            cell = AskBoth(c, r);
        return (cell & kYes) != 0;
    }
    template <std::uint8_t kKnown>
    [[gnu::noinline]] bool Ask(int c, int r) const {
        return kKnown == kSolidKnown ? grid_.Solid(c, r) : grid_.Ladder(c, r);
    }
    [[gnu::noinline]] std::uint8_t AskBoth(int c, int r) const {
        bool solid = false, ladder = false;
        grid_.Answers(c, r, solid, ladder);
        return kSolidKnown | kLadderKnown | (solid ? kSolid : 0) | (ladder ? kLadder : 0);
    }
    const PathGrid& grid_;
    int width_;
    unsigned keptWidth_, keptHeight_;
    std::vector<std::uint8_t>& cells_;
};

// A min-heap of (score, number); an object rather than a function, so that the
// heap's steps take the comparison inline.
struct HeapAfter {
    constexpr bool operator()(const std::pair<float, int>& a,
                              const std::pair<float, int>& b) const {
        return b < a;
    }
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
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const ScratchLease lease(cells, w);
    Scratch& scratch = *lease;
    const KeptAnswers answers(grid, w, h, scratch.answers);
    const auto key = [&lease](int c, int r, Mode m) { return lease.Key(c, r, m); };
    const auto cellOf = [&lease](const PathNode& n) { return lease.Cell(n); };
    const auto keyOf = [&lease](const PathNode& n) { return lease.Key(n); };
    // Nodes in the order they were made. The open set is in list order, which
    // is the order of making (a node joins it as it is made), so the lowest
    // score found first is the first of the lowest (score, number).
    std::vector<Node>& nodes = scratch.nodes;
    std::vector<std::pair<float, int>>& open = scratch.heap;
    std::vector<int>& closed = scratch.closed;
    std::vector<std::uint16_t>&inOpen = scratch.inOpen, &inClosed = scratch.inClosed;
    // The open nodes of each cell, in list order: a list through the nodes.
    std::vector<int>&firstAt = scratch.firstAt, &lastAt = scratch.lastAt;
    const auto addOpen = [&](Node node) {
        const int id = static_cast<int>(nodes.size());
        const std::size_t cell = cellOf(node.n);
        node.open = true;
        node.prevAt = lastAt[cell];
        node.nextAt = -1;
        nodes.push_back(std::move(node));
        const Node& x = nodes.back();
        open.emplace_back(x.f, id);
        std::push_heap(open.begin(), open.end(), HeapAfter{});
        ++inOpen[keyOf(x.n)];
        if (x.prevAt >= 0)
            nodes[static_cast<std::size_t>(x.prevAt)].nextAt = id;
        else
            firstAt[cell] = id;
        lastAt[cell] = id;
    };
    const auto removeOpen = [&](int id) {
        Node& x = nodes[static_cast<std::size_t>(id)];
        x.open = false;
        --inOpen[keyOf(x.n)];
        const std::size_t cell = cellOf(x.n);
        if (x.prevAt >= 0)
            nodes[static_cast<std::size_t>(x.prevAt)].nextAt = x.nextAt;
        else
            firstAt[cell] = x.nextAt;
        if (x.nextAt >= 0)
            nodes[static_cast<std::size_t>(x.nextAt)].prevAt = x.prevAt;
        else
            lastAt[cell] = x.prevAt;
    };
    // The lowest open node, the ones no longer open passed over; -1 when none.
    const auto lowestOpen = [&]() {
        while (!open.empty() && !nodes[static_cast<std::size_t>(open.front().second)].open) {
            std::pop_heap(open.begin(), open.end(), HeapAfter{});
            open.pop_back();
        }
        return open.empty() ? -1 : open.front().second;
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
    // list order, the nearest to the goal first (one pass in that order keeps
    // the first of the nearest).
    const auto fallback = [&](bool roofToo) {
        int best = -1, bestH = 0;
        const auto consider = [&](int id) {
            const Node& x = nodes[static_cast<std::size_t>(id)];
            if (best >= 0 && x.h >= bestH) return;
            if (!(x.n.mode == Mode::Normal || (roofToo && x.n.mode == Mode::RoofClimb))) return;
            if (x.n.cell == start) return;
            if (x.prev >= 0 && nodes[static_cast<std::size_t>(x.prev)].n.mode == Mode::Jump) return;
            if (!grid.Solid(x.n.cell.collumn, x.n.cell.row - 1)) return;
            best = id;
            bestH = x.h;
        };
        for (std::size_t id = 0; id < nodes.size(); ++id)
            if (nodes[id].open) consider(static_cast<int>(id));
        for (int id : closed) consider(id);
        return best;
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
    for (int xi = lowestOpen(); xi >= 0; xi = lowestOpen()) {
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
            answers, here, caps,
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
                    const int oi = firstAt[cellOf(n.n)];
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

namespace {

// Whether AccessiblePoints from the step's first node offers its second.
template <class Grid>
bool StepHolds(const Grid& grid, const std::vector<PathNode>& nodes, std::size_t i,
               const PathAgentCapabilities& caps) {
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
            if (!found && c == to.cell.collumn && r == to.cell.row && m == to.mode) {
                found = true;
                grid.StepFound();
            }
        },
        [](int, int, Mode) { return false; }, [](int, int, Mode) { return false; });
    return found;
}

}  // namespace

bool GridPathFinder::StepStillValid(const PathGrid& grid, const std::vector<PathNode>& nodes,
                                    std::size_t i, const PathAgentCapabilities& caps) {
    return StepHolds(grid, nodes, i, caps);
}

bool GridPathFinder::StepStillValid(const route_check::RouteGrid& grid,
                                    const std::vector<PathNode>& nodes, std::size_t i,
                                    const PathAgentCapabilities& caps) {
    return StepHolds(grid, nodes, i, caps);
}
