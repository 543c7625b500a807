// The route search examines its nodes in one fixed order: over a few drawn
// levels, every budget from none to a few hundred nodes (and some large ones)
// gives one route, and the routes of all the budgets together are summed into
// one number per case. A search cut short after n nodes ends at the best
// standing place among the nodes the first n examinations made, so the sum
// changes when the order of examination, the nodes offered, their costs or
// the choice of the best place change.
//
// The expected sums were recorded from the search as it stood before its
// open and closed sets, its node store and its cell answers were reworked
// for speed: the point here is that such work changes no route.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ai/grid_path_finder.hpp"
#include "engine/math/seeded_stream.hpp"

namespace {

// A level drawn in code, row 0 at the bottom, its pattern repeated every 72
// columns: rolling ground, a pit, floating ledges, a ladder up through one of
// them, a wall to climb, a low ceiling over a corridor and a block to hang
// under.
class DrawnLevel : public PathGrid {
  public:
    static constexpr int kH = 18;
    explicit DrawnLevel(int width) : w_(width), cells_(static_cast<std::size_t>(w_ * kH), '.') {
        for (int c = 0; c < w_; ++c) {
            static const int kSteps[] = {3, 3, 4, 5, 5, 4, 3, 2};
            const int x = c % 72;
            const int top = kSteps[(x / 5) % 8];
            if (!(x >= 30 && x < 33))  // a pit to the bottom
                for (int r = 0; r <= top; ++r) Set(c, r, '#');
            if (x >= 8 && x < 16) Set(c, 9, '#');  // a ledge
            if (x == 12)
                for (int r = 4; r <= 10; ++r) Set(c, r, 'H');  // a ladder up through it
            if (x == 40)
                for (int r = 5; r < 14; ++r) Set(c, r, '#');  // a tall wall
            if (x >= 46 && x < 58) Set(c, 7, '#');            // a low ceiling
            if (x >= 60 && x < 64) Set(c, 12, '#');           // a block in the air
            if (x == 22 || x == 23) Set(c, 8, '#');
        }
    }
    int Width() const override { return w_; }
    int Height() const override { return kH; }
    bool Solid(int c, int r) const override { return !Inside(c, r) || At(c, r) == '#'; }
    bool Ladder(int c, int r) const override { return Inside(c, r) && At(c, r) == 'H'; }

  private:
    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < w_ && r < kH; }
    char At(int c, int r) const { return cells_[static_cast<std::size_t>(r * w_ + c)]; }
    void Set(int c, int r, char v) { cells_[static_cast<std::size_t>(r * w_ + c)] = v; }
    int w_;
    std::string cells_;
};

// FNV-1a over the bytes of each value.
struct Sum {
    std::uint64_t v = 1469598103934665603ull;
    template <class T>
    void Add(T x) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &x, sizeof(T));
        for (unsigned char c : b) v = (v ^ c) * 1099511628211ull;
    }
};

struct OrderCase {
    const char* name;
    int width;
    GridPoint start, goal;
    PathAgentCapabilities caps;
    // Draws for the scores' random factor from this seed; 0 for none.
    int seed;
    std::uint64_t expected;
};

PathAgentCapabilities Walker() {
    return {};
}
PathAgentCapabilities Bot() {
    PathAgentCapabilities caps;
    caps.canWallClimb = true;
    caps.jumpHeight = 6;
    return caps;
}
PathAgentCapabilities Climber() {
    PathAgentCapabilities caps;
    caps.canWallClimb = caps.canRoofClimb = caps.preferRoofWalking = true;
    caps.jumpHeight = 3;
    return caps;
}
PathAgentCapabilities Flyer(bool throughWalls) {
    PathAgentCapabilities caps;
    caps.flying = true;
    caps.canPathThroughWalls = throughWalls;
    return caps;
}
PathAgentCapabilities Fudged() {
    PathAgentCapabilities caps;
    caps.fudge = true;
    return caps;
}

const OrderCase kCases[] = {
    // The goal past the grid's right edge: no budget reaches it.
    {"a wall climber, the goal past the grid", 72, GridPoint(2, 4), GridPoint(200, 6), Bot(), 0,
     0x46057ca5b7959601ull},
    {"a walker, a goal it reaches", 72, GridPoint(2, 4), GridPoint(26, 5), Walker(), 0,
     0x4072accd295aa995ull},
    {"a walker from the ledge down the ladder", 72, GridPoint(9, 10), GridPoint(3, 4), Walker(), 0,
     0x8f3d3431ec6ee205ull},
    {"a ceiling climber under the low ceiling", 72, GridPoint(44, 6), GridPoint(70, 13), Climber(),
     0, 0xc60507c47bd8f688ull},
    {"a flyer round the walls", 72, GridPoint(5, 12), GridPoint(66, 3), Flyer(false), 0,
     0xf19c610d7eeecda8ull},
    {"a flyer through them", 72, GridPoint(5, 12), GridPoint(66, 3), Flyer(true), 0,
     0x8da87b070ffa6c34ull},
    // Twenty times as wide: the whole of the usual budget is spent.
    {"a wall climber over a wide level", 1440, GridPoint(2, 4), GridPoint(1500, 6), Bot(), 0,
     0x4b8bbd555d50a9ccull},
    {"a walker whose scores are scaled", 72, GridPoint(2, 4), GridPoint(70, 6), Fudged(), 7,
     0x091359335d40c1bcull},
};

std::uint64_t RoutesSum(const OrderCase& k) {
    const DrawnLevel grid(k.width);
    std::vector<int> budgets;
    for (int b = 0; b <= 300; ++b) budgets.push_back(b);
    for (int b : {450, 700, 1000, 1600, 2500, 5000, GridPathFinder::kDefaultBudget})
        budgets.push_back(b);
    Sum sum;
    for (int budget : budgets) {
        engine::SeededStream stream(k.seed);
        const NavPath p = GridPathFinder::FindPath(grid, k.start, k.goal, k.caps, budget, [&] {
            return static_cast<float>(stream.NextDouble());
        });
        sum.Add(budget);
        sum.Add(p.reachesTarget);
        sum.Add(p.nodes.size());
        for (const PathNode& n : p.nodes) {
            sum.Add(n.cell.collumn);
            sum.Add(n.cell.row);
            sum.Add(n.move);
            sum.Add(n.mode);
            sum.Add(n.gValue);
        }
    }
    return sum.v;
}

TEST(GridPathFinder, EveryBudgetGivesTheRouteItAlwaysGave) {
    for (const OrderCase& k : kCases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(RoutesSum(k), k.expected) << std::hex << "0x" << RoutesSum(k);
    }
}

}  // namespace
