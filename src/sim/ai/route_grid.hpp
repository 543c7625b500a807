#pragma once
// The level's grid as a route check reads it (PathAgent's checks that a route
// it follows can still be walked), kept here beside the route finder so that
// the finder's step check can take its answers inline.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "ai/grid_path_finder.hpp"
#include "ai/path_agent.hpp"

namespace route_check {

// A cell's answers as a search or a check keeps them: whether each was asked,
// and what it was.
constexpr std::uint8_t kSolidKnown = 1, kSolid = 2, kLadderKnown = 4, kLadder = 8;
// A check's mark on a cell of its box: a step asked about it before its move
// was offered.
constexpr std::uint8_t kCounts = 16;

// The level's grid as one check of a whole route reads it: the steps of a route
// ask about the same cells again and again, so each answer inside the route's
// box (widened by the reach of a move) is looked up once; nothing changes the
// level while the route is checked. Cells outside the box are asked each time.
// The answers a step reads before its move is offered are kept for the next
// check: those of the box marked in its buffer, the others in `outside` as
// they come. What a step reads after that cannot change its answer.
class RouteGrid final : public PathGrid {
  public:
    RouteGrid(const std::vector<PathNode>& nodes, std::size_t first,
              const PathAgentCapabilities& caps, std::vector<std::uint8_t>& box,
              std::vector<PathAgent::CheckedCell>& outside)
        : width_(grid_.Width()), height_(grid_.Height()), cells_(box), outside_(outside) {
        c0_ = r0_ = std::numeric_limits<int>::max();
        int c1 = std::numeric_limits<int>::min(), r1 = c1;
        for (std::size_t i = first; i < nodes.size(); ++i) {
            c0_ = std::min(c0_, nodes[i].cell.collumn);
            c1 = std::max(c1, nodes[i].cell.collumn);
            r0_ = std::min(r0_, nodes[i].cell.row);
            r1 = std::max(r1, nodes[i].cell.row);
        }
        cells_.clear();
        if (c1 < c0_) return;
        // A move looks two columns aside, a drop down its distance and a jump up
        // its height, each a cell more.
        c0_ -= 3;
        c1 += 3;
        r0_ -= caps.maxDropDistance + 3;
        r1 += caps.jumpHeight + 3;
        w_ = c1 - c0_ + 1;
        h_ = r1 - r0_ + 1;
        cells_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0);
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // A step's check begins.
    void NextStep() { found_ = false; }
    void StepFound() const override { found_ = true; }
    // A cell of the box already read is answered in place; the first read of
    // a cell and the cells outside the box go to the level's grid out of line.
    bool Solid(int c, int r) const override {
        std::uint8_t* cell = Cell(c, r);
        if (cell == nullptr) [[unlikely]]
            return SolidOutside(c, r);
        if (!(*cell & kSolidKnown)) [[unlikely]]
            ReadSolid(c, r, *cell);
        if (!found_) *cell |= kCounts;
        return *cell & kSolid;
    }
    bool Ladder(int c, int r) const override {
        std::uint8_t* cell = Cell(c, r);
        if (cell == nullptr) [[unlikely]]
            return LadderOutside(c, r);
        if (!(*cell & kLadderKnown)) [[unlikely]]
            ReadLadder(c, r, *cell);
        if (!found_) *cell |= kCounts;
        return *cell & kLadder;
    }
    // Adds the box's cells that a step read before its move was offered to
    // `out`, with their answers.
    void Collect(std::vector<PathAgent::CheckedCell>& out) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (const std::uint8_t a =
                        cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
                               static_cast<std::size_t>(x)];
                    a & kCounts)
                    out.push_back({c0_ + x, r0_ + y, static_cast<std::uint8_t>(a & ~kCounts)});
    }

  private:
    [[gnu::noinline]] bool SolidOutside(int c, int r) const {
        const bool solid = grid_.Solid(c, r);
        if (!found_)
            outside_.push_back(
                {c, r, static_cast<std::uint8_t>(kSolidKnown | (solid ? kSolid : 0))});
        return solid;
    }
    [[gnu::noinline]] bool LadderOutside(int c, int r) const {
        const bool ladder = grid_.Ladder(c, r);
        if (!found_)
            outside_.push_back(
                {c, r, static_cast<std::uint8_t>(kLadderKnown | (ladder ? kLadder : 0))});
        return ladder;
    }
    [[gnu::noinline]] void ReadSolid(int c, int r, std::uint8_t& cell) const {
        cell |= kSolidKnown | (grid_.Solid(c, r) ? kSolid : 0);
    }
    [[gnu::noinline]] void ReadLadder(int c, int r, std::uint8_t& cell) const {
        cell |= kLadderKnown | (grid_.Ladder(c, r) ? kLadder : 0);
    }
    std::uint8_t* Cell(int c, int r) const {
        const int x = c - c0_, y = r - r0_;
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return nullptr;
        return &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
                       static_cast<std::size_t>(x)];
    }
    MapPathGrid grid_;
    int width_, height_;
    int c0_ = 0, r0_ = 0, w_ = 0, h_ = 0;
    std::vector<std::uint8_t>& cells_;
    std::vector<PathAgent::CheckedCell>& outside_;
    mutable bool found_ = false;
};

}  // namespace route_check
