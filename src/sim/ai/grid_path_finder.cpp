#include "ai/grid_path_finder.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <functional>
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

// A node before the one being expanded: its cell and mode.
struct Back {
    int c = 0, r = 0;
    Mode m = Mode::Normal;
};

// The node being expanded, with the two before it (the drift rule looks back
// that far) where there are such.
struct Here {
    int c, r;
    float g;
    Mode m;
    bool hasPrev, hasPrevPrev;
    Back prev, prevPrev;
};

template <class Grid>
decltype(auto) Held(const Grid& grid) {
    if constexpr (requires { typename Grid::HeldByValue; })
        return Grid(grid);
    else
        return (grid);
}

// The neighbours of `p`, each handed to `offer(c, r, mode, g, move)` in turn;
// `closed(c, r, mode)` and `open(c, r, mode)` see the sets as the handling of
// the earlier offers has left them.
template <class Grid, class Offer, class Closed, class Open>
void AccessiblePoints(const Grid& in, const Here& p, const PathAgentCapabilities& caps,
                      Offer&& offer, Closed&& closed, Open&& open) {
    // A grid that is a few values (a search's kept answers) is read as a copy
    // of its own, which the offers cannot change under it.
    decltype(auto) grid = Held(in);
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
        const auto launches = [&S](const Back& n) { return S(n.c, n.r - 1) || n.m == Mode::Jump; };
        const bool drift = !p.hasPrev || launches(p.prev) || !p.hasPrevPrev || launches(p.prevPrev);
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
    const int prevCol = p.hasPrev ? p.prev.c : c;
    if (!S(c, r + 1) && S(c - 1, r + 1) && p.hasPrev && prevCol < c) {
        if (!closed(c, r + 1, Mode::WallClimbLeft))
            offer(c, r + 1, Mode::WallClimbLeft, g + 1.2f, PathMove::WallClimbLeft);
    } else if (!S(c, r + 1) && S(c + 1, r + 1) && p.hasPrev && prevCol > c) {
        if (!closed(c, r + 1, Mode::WallClimbRight))
            offer(c, r + 1, Mode::WallClimbRight, g + 1.2f, PathMove::WallClimbRight);
    }
}

// A search node: the route's node (its cell, mode, cost and move, held as
// plain numbers) with its scores, the node it came from and its neighbours
// among the open nodes of its cell (in list order).
struct Node {
    int c = 0, r = 0;
    float g = 0.0f;
    float f = 0.0f;
    int h = 0;
    int prev = -1;
    int prevAt = -1, nextAt = -1;
    Mode mode = Mode::Normal;
    PathMove move = PathMove::Start;
    bool open = false;
};

// What a search keeps besides its nodes, sized for the largest level searched
// on the thread and kept between searches: the open and closed counts of each
// cell and mode, and the first and last open node of each cell, over the grid
// and a ring of one cell round it (asked of as never open nor closed, so the
// neighbours of a cell at the edge need no test of the edge). Every search
// leaves them as it found them (all zero, no open nodes), so a search touches
// only the entries of the nodes it makes.
struct Scratch {
    std::vector<std::uint16_t> inOpen, inClosed;
    std::vector<int> firstAt, lastAt;
    // The grid's answers of each cell asked so far (KeptAnswers), all zero
    // between searches, and the entries a search set.
    std::vector<std::uint8_t> answers;
    std::vector<std::uint32_t> answered;
    std::vector<Node> nodes;
    // The open nodes by (score, number), lowest first, each as one key (see
    // OpenKey); a node no longer open stays until it comes up and is passed
    // over.
    std::vector<std::uint64_t> heap;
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
    // `width` and `height` are the grid's; the ring is added here.
    ScratchLease(int width, int height) : width_(static_cast<std::size_t>(width) + 2) {
        static thread_local Scratch shared;
        if (shared.busy) {
            own_ = std::make_unique<Scratch>();
            s_ = own_.get();
        } else {
            s_ = &shared;
        }
        s_->busy = true;
        s_->Fit(width_ * (static_cast<std::size_t>(height) + 2));
    }
    ~ScratchLease() {
        for (const Node& x : s_->nodes) {
            const std::size_t cell = Cell(x.c, x.r);
            s_->inOpen[Key(x.c, x.r, x.mode)] = 0;
            s_->inClosed[Key(x.c, x.r, x.mode)] = 0;
            s_->firstAt[cell] = -1;
            s_->lastAt[cell] = -1;
        }
        for (std::uint32_t at : s_->answered) s_->answers[at] = 0;
        s_->answered.clear();
        s_->nodes.clear();
        s_->heap.clear();
        s_->closed.clear();
        s_->busy = false;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *s_; }

    std::size_t Cell(int c, int r) const {
        return static_cast<std::size_t>(r + 1) * width_ + static_cast<std::size_t>(c + 1);
    }
    std::size_t Key(int c, int r, PathMoveMode m) const {
        return Cell(c, r) * kModes + static_cast<std::size_t>(m);
    }

    std::size_t Width() const { return width_; }

  private:
    std::size_t width_;
    std::unique_ptr<Scratch> own_;
    Scratch* s_ = nullptr;
};

// The grid's answers as one search reads them: a search asks about the same
// cells many times over and nothing changes a grid while it runs, so each
// answer of a cell is asked of it once and kept. The kept cells reach a margin
// beyond the grid on every side wide enough for every cell a move from a cell
// of the grid looks at (a jump's reach across and up, two cells down), so a
// cell asked for is always a kept one.
class KeptAnswers {
  public:
    using HeldByValue = void;
    KeptAnswers(const PathGrid& grid, int width, int height, const PathAgentCapabilities& caps,
                std::vector<std::uint8_t>& cells, std::vector<std::uint32_t>& answered)
        : grid_(grid), width_(width), answered_(answered) {
        // A jump ends at the first solid cell, and every cell past the grid
        // is solid, so no move looks further out than the grid is wide or
        // high.
        const int margin = std::min(std::max(8, caps.jumpHeight + 2), std::max(width, height) + 2);
        const std::size_t keptWidth = static_cast<std::size_t>(width) + 2u * margin,
                          keptHeight = static_cast<std::size_t>(height) + 2u * margin;
        if (cells.size() < keptWidth * keptHeight) cells.resize(keptWidth * keptHeight, 0);
        stride_ = static_cast<std::ptrdiff_t>(keptWidth);
        base_ = cells.data();
        origin_ = base_ + margin * stride_ + margin;
    }
    int Width() const { return width_; }
    [[gnu::always_inline]] bool Solid(int c, int r) const { return (Answer(c, r) & kSolid) != 0; }
    [[gnu::always_inline]] bool Ladder(int c, int r) const { return (Answer(c, r) & kLadder) != 0; }

  private:
    static constexpr std::uint8_t kKnown = 1, kSolid = 2, kLadder = 4;
    [[gnu::always_inline]] std::uint8_t Answer(int c, int r) const {
        std::uint8_t* cell = origin_ + r * stride_ + c;
        // A cell's first question asks both of the grid: most cells a search
        // reads are asked both in the end.
        if (*cell == 0) [[unlikely]]
            AskBoth(grid_, answered_, base_, c, r, cell);
        return *cell;
    }
    // Static, so that the answers' place is not handed out with `this`.
    [[gnu::noinline]] static void AskBoth(const PathGrid& grid,
                                          std::vector<std::uint32_t>& answered,
                                          const std::uint8_t* base, int c, int r,
                                          std::uint8_t* cell) {
        bool solid = false, ladder = false;
        grid.Answers(c, r, solid, ladder);
        *cell = kKnown | (solid ? kSolid : 0) | (ladder ? kLadder : 0);
        answered.push_back(static_cast<std::uint32_t>(cell - base));
    }
    const PathGrid& grid_;
    int width_;
    std::ptrdiff_t stride_ = 0;
    std::uint8_t* base_ = nullptr;
    std::uint8_t* origin_ = nullptr;
    std::vector<std::uint32_t>& answered_;
};

// An open node's place in the heap as one number: its score's bits above its
// number. Scores are never negative (a cost, a distance, and a factor of 0.8
// to 1.2), and the bits of such floats order as the floats do, so the numbers
// order as the (score, number) pairs.
std::uint64_t OpenKey(float f, int id) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)) << 32) |
           static_cast<std::uint32_t>(id);
}
int OpenId(std::uint64_t key) {
    return static_cast<int>(static_cast<std::uint32_t>(key));
}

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
    const ScratchLease lease(w, h);
    Scratch& scratch = *lease;
    const KeptAnswers answers(grid, w, h, caps, scratch.answers, scratch.answered);
    // The grid's width and the scratch's arrays held by value: nothing a
    // search does resizes the arrays, and values of its own need no reading
    // again after each store through the nodes.
    const std::size_t width = lease.Width();
    const auto cellAt = [width](int c, int r) {
        return static_cast<std::size_t>(r + 1) * width + static_cast<std::size_t>(c + 1);
    };
    const auto key = [cellAt](int c, int r, Mode m) {
        return cellAt(c, r) * kModes + static_cast<std::size_t>(m);
    };
    const auto cellOf = [cellAt](const Node& n) { return cellAt(n.c, n.r); };
    const auto keyOf = [key](const Node& n) { return key(n.c, n.r, n.mode); };
    // Nodes in the order they were made. The open set is in list order, which
    // is the order of making (a node joins it as it is made), so the lowest
    // score found first is the first of the lowest (score, number).
    std::vector<Node>& nodes = scratch.nodes;
    std::vector<std::uint64_t>& open = scratch.heap;
    std::vector<int>& closed = scratch.closed;
    std::uint16_t *const inOpen = scratch.inOpen.data(), *const inClosed = scratch.inClosed.data();
    // The open nodes of each cell, in list order: a list through the nodes.
    int *const firstAt = scratch.firstAt.data(), *const lastAt = scratch.lastAt.data();
    // Makes a node and opens it; `at` is its cell's index, `k` its key.
    const auto addOpen = [&](int c, int r, Mode m, float g, PathMove move, int prev, int hScore,
                             float f, std::size_t at, std::size_t k) {
        const int id = static_cast<int>(nodes.size());
        Node& x = nodes.emplace_back();
        x.c = c;
        x.r = r;
        x.g = g;
        x.mode = m;
        x.move = move;
        x.f = f;
        x.h = hScore;
        x.prev = prev;
        x.open = true;
        x.prevAt = lastAt[at];
        x.nextAt = -1;
        open.push_back(OpenKey(f, id));
        std::push_heap(open.begin(), open.end(), std::greater<>{});
        ++inOpen[k];
        if (x.prevAt >= 0)
            nodes[static_cast<std::size_t>(x.prevAt)].nextAt = id;
        else
            firstAt[at] = id;
        lastAt[at] = id;
    };
    const auto removeOpen = [&](int id) {
        Node& x = nodes[static_cast<std::size_t>(id)];
        x.open = false;
        --inOpen[keyOf(x)];
        const std::size_t cell = cellOf(x);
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
        while (!open.empty() && !nodes[static_cast<std::size_t>(OpenId(open.front()))].open) {
            std::pop_heap(open.begin(), open.end(), std::greater<>{});
            open.pop_back();
        }
        return open.empty() ? -1 : OpenId(open.front());
    };
    const auto addClosed = [&](int id) {
        closed.push_back(id);
        ++inClosed[keyOf(nodes[static_cast<std::size_t>(id)])];
    };
    const auto construct = [&](int id, bool reaches) {
        for (int i = id; i >= 0; i = nodes[static_cast<std::size_t>(i)].prev) {
            const Node& x = nodes[static_cast<std::size_t>(i)];
            path.nodes.push_back(PathNode{GridPoint(x.c, x.r), x.move, x.mode, x.g});
        }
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
            if (!(x.mode == Mode::Normal || (roofToo && x.mode == Mode::RoofClimb))) return;
            if (x.c == start.collumn && x.r == start.row) return;
            if (x.prev >= 0 && nodes[static_cast<std::size_t>(x.prev)].mode == Mode::Jump) return;
            if (!grid.Solid(x.c, x.r - 1)) return;
            best = id;
            bestH = x.h;
        };
        for (std::size_t id = 0; id < nodes.size(); ++id)
            if (nodes[id].open) consider(static_cast<int>(id));
        for (int id : closed) consider(id);
        return best;
    };

    // A unit off the ground starts on what it clings to, or in a jump.
    const int sc = start.collumn, sr = start.row;
    Mode startMode = Mode::Normal;
    if (!grid.Solid(sc, sr - 1)) {
        Mode m = Mode::Normal;
        if (caps.canWallClimb && grid.Solid(sc - 1, sr)) m = Mode::WallClimbLeft;
        if (caps.canWallClimb && grid.Solid(sc + 1, sr)) m = Mode::WallClimbRight;
        if (caps.canRoofClimb && grid.Solid(sc, sr + 1)) m = Mode::RoofClimb;
        if (m == Mode::Normal) m = Mode::Jump;
        startMode = m;
    }
    const int startH = CalcFScore(start, goal);
    addOpen(sc, sr, startMode, 0.0f, PathMove::Start, -1, startH, static_cast<float>(startH),
            cellAt(sc, sr), key(sc, sr, startMode));

    const bool fudged = caps.fudge && static_cast<bool>(draw);
    int examined = 0;
    for (int xi = lowestOpen(); xi >= 0; xi = lowestOpen()) {
        if (nodes[static_cast<std::size_t>(xi)].c == goal.collumn &&
            nodes[static_cast<std::size_t>(xi)].r == goal.row)
            return construct(xi, true);
        if (examined >= budget) {
            const int best = fallback(true);
            return construct(best >= 0 ? best : xi, false);
        }
        ++examined;
        removeOpen(xi);
        addClosed(xi);
        const Node& x = nodes[static_cast<std::size_t>(xi)];
        const auto back = [&nodes](int at) {
            const Node& b = nodes[static_cast<std::size_t>(at)];
            return Back{b.c, b.r, b.mode};
        };
        const int pp = x.prev >= 0 ? nodes[static_cast<std::size_t>(x.prev)].prev : -1;
        // Copies: making nodes may move the list.
        const Here here{x.c,
                        x.r,
                        x.g,
                        x.mode,
                        x.prev >= 0,
                        pp >= 0,
                        x.prev >= 0 ? back(x.prev) : Back{},
                        pp >= 0 ? back(pp) : Back{}};
        AccessiblePoints(
            answers, here, caps,
            [&](int c, int r, Mode m, float g, PathMove move) {
                if (!inside(c, r)) return;  // outside the grid is solid
                const std::size_t at = cellAt(c, r);
                const std::size_t k = at * kModes + static_cast<std::size_t>(m);
                if (inClosed[k] > 0) return;
                const int hScore = std::abs(r - goal.row) + std::abs(c - goal.collumn);
                float f = static_cast<float>(hScore) + g;
                if (fudged) f *= 0.8f + 0.4f * draw();
                if (inOpen[k] > 0) {
                    // The first open node of the cell, whatever its mode.
                    const int oi = firstAt[at];
                    const Node& o = nodes[static_cast<std::size_t>(oi)];
                    if (o.mode == m) {
                        if (o.f > f) {
                            removeOpen(oi);
                            addClosed(oi);
                            addOpen(c, r, m, g, move, xi, hScore, f, at, k);
                        }
                        return;
                    }
                }
                addOpen(c, r, m, g, move, xi, hScore, f, at, k);
            },
            // Copies of what they read, each a load away. The sets are asked
            // of cells at most one step from the node, in the grid or its ring.
            [key, inClosed](int c, int r, Mode m) { return inClosed[key(c, r, m)] > 0; },
            [key, inOpen](int c, int r, Mode m) { return inOpen[key(c, r, m)] > 0; });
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
    const auto back = [&nodes](std::size_t at) {
        return Back{nodes[at].cell.collumn, nodes[at].cell.row, nodes[at].mode};
    };
    const Here here{from.cell.collumn,
                    from.cell.row,
                    from.gValue,
                    from.mode,
                    i >= 2,
                    i >= 3,
                    i >= 2 ? back(i - 2) : Back{},
                    i >= 3 ? back(i - 3) : Back{}};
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
