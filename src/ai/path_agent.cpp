/*
 * Follows a route of grid cells by turning it into button presses. GetPath searches from the
 * unit's present cell and either extends the held route or replaces it. Each GetMove then skips
 * the nodes already reached, checks the steps that remain, searches again if one is broken, and
 * presses toward the next node. step_ is the index of that node and is at least 1 while a route is
 * held, so the node before it can always be read; onStep_ is the time spent trying to reach it.
 */
#include "ai/path_agent.hpp"

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(PathAgent) {}

Unit* PathAgent::Owner() const {
    return GetComponent<Unit>();
}

void PathAgent::SetCurrentPath(const NavPath& path) {
    // A new route replaces the old one whole, and its step counting starts
    // afresh: an index carried over from the old route would point into the
    // wrong cells.
    path_ = path;
    step_ = 1;
    onStep_ = 0.0f;
    // Node 0 is the start, so a route of fewer than two nodes has no step to take and counts as no
    // route.
    if (path_->nodes.size() < 2) path_.reset();
}

// Joins the routes where the new one passes the old one's last node, matching both cell and move.
// Old A B C with new B C D E gives A B C D E. Without such a node there is no merge.
std::optional<NavPath> PathAgent::MergePaths(const NavPath& oldPath, const NavPath& newPath) {
    if (oldPath.nodes.empty()) return std::nullopt;
    const PathNode& last = oldPath.nodes.back();
    auto same = std::find_if(newPath.nodes.begin(), newPath.nodes.end(), [&](const PathNode& n) {
        return n.cell == last.cell && n.move == last.move;
    });
    if (same == newPath.nodes.end()) return std::nullopt;
    NavPath merged = oldPath;
    merged.nodes.insert(merged.nodes.end(), std::next(same), newPath.nodes.end());
    merged.TargetPoint = newPath.TargetPoint;
    merged.reachesTarget = newPath.reachesTarget;
    return merged;
}

void PathAgent::GetPath(int c, int r, float) {
    Unit* u = Owner();
    if (u == nullptr) return;
    const MapPathGrid grid;
    GridPoint start(Map::GetCollumn(u->x), Map::GetRow(u->y));
    NavPath found = GridPathFinder::FindPath(grid, start, GridPoint(c, r), capabilities);
    // A search that finds fewer than two nodes skips the merge, and SetCurrentPath then drops the
    // held route too.
    if (path_ && found.nodes.size() >= 2) {
        // The current route is the head of the merged one, so the step index
        // and the time on it still point at the same cell.
        if (std::optional<NavPath> merged = MergePaths(*path_, found)) {
            path_ = std::move(merged);
            return;
        }
    }
    SetCurrentPath(found);
}

bool PathAgent::StillValid() const {
    const MapPathGrid grid;
    // Starts at the step being taken, so a change to cells already passed does not break the
    // route.
    for (std::size_t i = step_; i < path_->nodes.size(); ++i)
        if (!GridPathFinder::StepStillValid(grid, path_->nodes[i - 1].cell, path_->nodes[i],
                                            capabilities))
            return false;
    return true;
}

void PathAgent::Advance(const Unit& u) {
    const int c = Map::GetCollumn(u.x), r = Map::GetRow(u.y);
    while (path_ && step_ < path_->nodes.size()) {
        const PathNode& n = path_->nodes[step_];
        // Being in the cell is not enough: the unit must also be within 5 units of its middle
        // line. For column 3 that is x between 43 and 53.
        const bool there = n.cell.collumn == c && n.cell.row == r &&
                           std::abs(u.x - 16.0f * static_cast<float>(c)) < 5.0f;
        if (!there) break;
        ++step_;
        onStep_ = 0.0f;
    }
    if (path_ && step_ >= path_->nodes.size()) path_.reset();  // finished
}

void PathAgent::GetMove(bool& left, bool& right, bool& up, bool& down, bool& jump,
                        bool& climbButton) {
    left = right = up = down = jump = false;
    Unit* u = Owner();
    if (u == nullptr || !path_) return;
    Advance(*u);
    if (!path_) return;
    if (!StillValid()) {
        ++replans_;
        // The target is copied first because the reset destroys it. With no route held, GetPath
        // cannot merge the new one onto the broken one.
        const GridPoint target = path_->TargetPoint;
        path_.reset();  // broken: nothing of it is kept
        GetPath(target.collumn, target.row, 10.0f);
        if (!path_) return;
        Advance(*u);
        if (!path_) return;
    }
    onStep_ += engine::Time::deltaTime();
    // The time runs from the last node reached, and a merge does not restart it. A stuck unit gets
    // no buttons and stays without a route until a new one is asked for.
    if (onStep_ > stuckTime) {
        path_.reset();
        return;
    }
    const PathNode& next = path_->nodes[step_];
    const PathNode& prev = path_->nodes[step_ - 1];
    const float tx = 16.0f * static_cast<float>(next.cell.collumn);
    const float dx = tx - u->x;
    const bool onLadderCol = u->actionState() == ActionState::ClimbingLadder;
    switch (next.move) {
        case PathMove::Climb:
            // Line up with the ladder, then climb.
            if (std::abs(dx) > 3.0f && !onLadderCol) {
                left = dx < 0.0f;
                right = dx > 0.0f;
            }
            up = next.cell.row > prev.cell.row;
            down = next.cell.row < prev.cell.row;
            climbButton = up;
            break;
        case PathMove::Jump:
        case PathMove::Leap:
            left = dx < 0.0f;
            right = dx > 0.0f;
            // Jump from the start cell once lined up at its middle, and hold it
            // while rising.
            jump = u->yI > 0.0f || (Map::GetCollumn(u->x) == prev.cell.collumn &&
                                    std::abs(u->x - 16.0f * prev.cell.collumn) < 4.0f);
            // A plain jump lets go once the unit is nearly level with the target row: for row 5,
            // above 80 - 8 + 2 = 74. A Leap keeps holding while it rises.
            if (next.move == PathMove::Jump && u->y > 16.0f * next.cell.row - 8.0f + 2.0f)
                jump = false;
            break;
        case PathMove::Walk:
        case PathMove::Drop:
        case PathMove::Start:
            // The 1-unit band keeps the unit from swapping between left and right around the
            // middle of the cell.
            if (std::abs(dx) > 1.0f) {
                left = dx < 0.0f;
                right = dx > 0.0f;
            }
            break;
    }
}
