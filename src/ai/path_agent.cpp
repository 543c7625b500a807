#include "ai/path_agent.hpp"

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
    if (path_->nodes.size() < 2) path_.reset();
}

void PathAgent::GetPath(int c, int r, float) {
    Unit* u = Owner();
    if (u == nullptr) return;
    const MapPathGrid grid;
    GridPoint start(Map::GetCollumn(u->x), Map::GetRow(u->y));
    SetCurrentPath(GridPathFinder::FindPath(grid, start, GridPoint(c, r), capabilities));
}

bool PathAgent::StillValid() const {
    const MapPathGrid grid;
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
        const GridPoint target = path_->TargetPoint;
        GetPath(target.collumn, target.row, 10.0f);
        if (!path_) return;
        Advance(*u);
        if (!path_) return;
    }
    onStep_ += engine::Time::deltaTime();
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
            if (next.move == PathMove::Jump && u->y > 16.0f * next.cell.row - 8.0f + 2.0f)
                jump = false;
            break;
        case PathMove::Walk:
        case PathMove::Drop:
        case PathMove::Start:
            if (std::abs(dx) > 1.0f) {
                left = dx < 0.0f;
                right = dx > 0.0f;
            }
            break;
    }
}
