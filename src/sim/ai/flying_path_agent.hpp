#pragma once
// The path follower of something that flies through the block grid (a guided
// bullet): routes through free cells only, straight or diagonally (never
// across the corner of a solid cell), found by an A* search with a budget of
// expanded cells, never a wall clock, so the same question always gets the
// same answer on every peer. Its moves are the directions toward the middle
// of the route's next cell; a route that reaches its last cell is done.

#include <optional>

#include "ai/grid_path_finder.hpp"
#include "ai/path_agent.hpp"

class FlyingPathFinder {
  public:
    // The route from `start` to `goal` through free cells; when the goal cannot
    // be reached within the budget, the route leads to the reached cell nearest
    // it. The start cell itself may be solid (a shot grazing a wall).
    static NavPath FindPath(const PathGrid& grid, GridPoint start, GridPoint goal,
                            int budget = GridPathFinder::kDefaultBudget);
};

class FlyingPathAgent : public PathAgent {
    KAVOX_COMPONENT(FlyingPathAgent, PathAgent)

  public:
    const NavPath* CurrentPath() const override { return route_ ? &*route_ : nullptr; }
    void GetPath(int c, int r, float timeLimit) override;
    void GetMove(bool& left, bool& right, bool& up, bool& down, bool& jump,
                 bool& climbButton) override;
    void ClearRoute() { route_.reset(); }

  private:
    std::optional<NavPath> route_;
    std::size_t next_ = 1;
};
