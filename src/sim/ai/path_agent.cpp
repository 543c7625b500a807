#include "ai/path_agent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ai/path_cells.hpp"
#include "ai/route_grid.hpp"
#include "map/map.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(PathAgent) {}

using route_check::kLadder;
using route_check::kLadderKnown;
using route_check::kSolid;
using route_check::kSolidKnown;
using route_check::RouteGrid;

Unit* PathAgent::Owner() const {
    return GetComponent<Unit>();
}

void PathAgent::SetCurrentPath(const NavPath& path) {
    // A new route replaces the old one whole, and its step counting starts
    // afresh: an index carried over from the old route would point into the
    // wrong cells.
    path_ = path;
    ++route_;
    step_ = 1;
    legStep_ = 0;
    onStep_ = 0.0f;
    if (path_->nodes.size() < 2) path_.reset();
}

std::optional<NavPath> PathAgent::MergePaths(const NavPath& oldPath, const NavPath& newPath) {
    if (oldPath.nodes.empty()) return std::nullopt;
    const PathNode& last = oldPath.nodes.back();
    auto same = std::find_if(newPath.nodes.begin(), newPath.nodes.end(), [&](const PathNode& n) {
        return n.cell == last.cell && n.mode == last.mode;
    });
    if (same == newPath.nodes.end()) return std::nullopt;
    NavPath merged = oldPath;
    merged.nodes.insert(merged.nodes.end(), std::next(same), newPath.nodes.end());
    merged.TargetPoint = newPath.TargetPoint;
    merged.reachesTarget = newPath.reachesTarget;
    return merged;
}

engine::Vector3 PathAgent::Position() const {
    if (const Unit* u = Owner()) return {u->x, u->y, 0.0f};
    return transform().position();
}

namespace {

// The level's grid as one route search reads it, from the map's state fetched
// once (the search keeps each cell's answers itself).
class SearchGrid final : public PathGrid {
  public:
    SearchGrid() : s_(Map::State()), width_(s_.Width), height_(s_.Height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Solid(int c, int r) const override { return path_cells::Solid(s_, c, r); }
    bool Ladder(int c, int r) const override { return path_cells::Ladder(s_, c, r); }
    void Answers(int c, int r, bool& solid, bool& ladder) const override {
        path_cells::Both(s_, c, r, solid, ladder);
    }

  private:
    const MapState& s_;
    int width_, height_;
};

}  // namespace

void PathAgent::GetPath(int c, int r, float) {
    // Without a unit (a guided shot) only a flyer has a route to follow.
    if (Owner() == nullptr && !capabilities.flying) return;
    const SearchGrid grid;
    const engine::Vector3 at = Position();
    GridPoint start(Map::GetCollumn(at.x), Map::GetRow(at.y));
    NavPath found = GridPathFinder::FindPath(grid, start, GridPoint(c, r), capabilities);
    if (path_ && found.nodes.size() >= 2) {
        // The current route is the head of the merged one, so the step index
        // and the time on it still point at the same cell.
        if (std::optional<NavPath> merged = MergePaths(*path_, found)) {
            path_ = std::move(merged);
            ++route_;  // longer: its new steps are not checked yet
            return;
        }
    }
    SetCurrentPath(found);
}

namespace {

// A known answer's bit lies one above the bit that says it was asked.
static_assert(kSolid == kSolidKnown << 1 && kLadder == kLadderKnown << 1);
std::uint8_t Asked(std::uint8_t answers) {
    return static_cast<std::uint8_t>((answers & (kSolidKnown | kLadderKnown)) << 1);
}

// Both answers of a live cell's block, as path_cells::Solid and
// path_cells::Ladder give them: solid unless a ladder, a ladder when one; an
// empty or broken cell neither.
std::uint8_t AnswersOf(const Block* block) {
    if (block == nullptr || !block->NotBroken()) return 0;
    return Map::IsLadderKind(block->groundType) ? kLadder : kSolid;
}

}  // namespace

bool PathAgent::CheckedCellsUnchanged() const {
    const MapState& s = Map::State();
    const engine::Ref<Block>* grid = s.blocks ? s.blocks->cells().data() : nullptr;
    if (grid != nullptr && grid == checked_.grid &&
        s.blocks->GetLength0() == checked_.gridColumns &&
        s.blocks->GetLength1() == checked_.gridRows) {
        // The grid the cells were read from, of the same size, and a level of
        // the same size: each cell's block is read from its place, and a cell
        // outside the level or the grid answers as it did.
        for (const CheckedCell& k : checked_.cells)
            if (k.at >= 0 && ((AnswersOf(grid[k.at].get()) ^ k.answers) & Asked(k.answers)) != 0)
                return false;
        return true;
    }
    for (const CheckedCell& k : checked_.cells) {
        // Both answers of the cell from one look at it: outside the level
        // solid and no ladder.
        const bool outside = k.c < 0 || k.c >= s.Width || k.r < 0 || k.r >= s.Height;
        const std::uint8_t now = outside ? kSolid : AnswersOf(Map::GetBlock(s, k.c, k.r));
        if (((now ^ k.answers) & Asked(k.answers)) != 0) return false;
    }
    return true;
}

bool PathAgent::StillValid() {
    // The steps from the one checked last on held then; a later step of the
    // same route is among them.
    if (checked_.route == route_ && step_ >= checked_.from &&
        checked_.capabilities == capabilities && checked_.width == Map::Width() &&
        checked_.height == Map::Height() && CheckedCellsUnchanged())
        return true;
    checked_.route = 0;
    checked_.cells.clear();
    RouteGrid grid(path_->nodes, step_ - 1, capabilities, checkBox_, checked_.cells);
    const std::vector<PathNode>& nodes = path_->nodes;
    for (std::size_t i = step_; i < nodes.size(); ++i) {
        grid.NextStep();
        if (!GridPathFinder::StepStillValid(grid, nodes, i, capabilities)) return false;
    }
    grid.Collect(checked_.cells);
    // Where each cell lies in the block grid, for the checks that find the
    // same grid.
    const MapState& s = Map::State();
    checked_.grid = s.blocks ? s.blocks->cells().data() : nullptr;
    checked_.gridColumns = s.blocks ? s.blocks->GetLength0() : 0;
    checked_.gridRows = s.blocks ? s.blocks->GetLength1() : 0;
    for (CheckedCell& k : checked_.cells)
        k.at = checked_.grid != nullptr && k.c >= 0 && k.c < s.Width && k.r >= 0 &&
                       k.r < s.Height && s.blocks->Contains(k.c, k.r)
                   ? k.c * checked_.gridRows + k.r
                   : -1;
    checked_.route = route_;
    checked_.from = step_;
    checked_.capabilities = capabilities;
    checked_.width = grid.Width();
    checked_.height = grid.Height();
    return true;
}

namespace {
bool ClingsToAWall(const Unit& u) {
    return u.wallAttachDirection == DirectionEnum::Left ||
           u.wallAttachDirection == DirectionEnum::Right;
}
}  // namespace

bool PathAgent::Reached(const Unit& u, const PathNode& prev, const PathNode& n) const {
    const int c = Map::GetCollumn(u.x), r = Map::GetRow(u.y);
    const float tx = 16.0f * static_cast<float>(n.cell.collumn);
    const float ty = 16.0f * static_cast<float>(n.cell.row);
    const bool inCell = n.cell.collumn == c && n.cell.row == r;
    const bool sameColumn = n.cell.collumn == prev.cell.collumn;
    if (n.move == PathMove::Jump && ClingsToAWall(u) && c == n.cell.collumn) {
        // A climber that caught the wall on its way up a jump climbs on to
        // the jump's height, as up a wall.
        return u.y + 8.0f > ty + 12.0f;
    }
    if ((n.move == PathMove::WallClimbLeft || n.move == PathMove::WallClimbRight) && sameColumn &&
        c == n.cell.collumn) {
        // Along a wall the middle of the unit (its feet raised by half a cell)
        // passes the cell's middle: well past it going up, a little below it
        // going down.
        const float y = u.y + 8.0f;
        return n.cell.row > prev.cell.row ? y > ty + 12.0f : y < ty - 10.0f;
    }
    if (n.move == PathMove::RoofClimb) {
        // Under a ceiling: up from a wall or a jump below it, it counts once
        // it hangs there; along the ceiling, once near the cell's middle.
        if (sameColumn) return inCell && u.wallAttachDirection == DirectionEnum::Up;
        return inCell && std::abs(u.x - tx) < std::max(agentSize, 5.0f);
    }
    if (u.actionState() == ActionState::Jumping) {
        // In the air, at the node's height or above it, and past its middle
        // on the way from the node before: on to the next (the top of a jump
        // is seldom in the very cell, and a drift is passed over from above).
        const float sx = 16.0f * static_cast<float>(prev.cell.collumn);
        if (u.y + 8.0f >= ty && ((sx < tx && tx <= u.x) || (sx > tx && tx >= u.x))) return true;
    }
    return inCell && std::abs(u.x - tx) < 5.0f;
}

void PathAgent::Advance(const Unit& u) {
    while (path_ && step_ < path_->nodes.size()) {
        if (!Reached(u, path_->nodes[step_ - 1], path_->nodes[step_])) break;
        ++step_;
        onStep_ = 0.0f;
    }
    if (path_ && step_ < path_->nodes.size()) {
        // A unit that comes to a later cell of its route early (it fell past
        // the cells of a drift onto it, a climber fell off a ceiling onto it,
        // or a corner move carried it past) heads on from there.
        const GridPoint here(Map::GetCollumn(u.x), Map::GetRow(u.y));
        const std::vector<PathNode>& nodes = path_->nodes;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!(nodes[i].cell == here)) continue;
            if (i > step_) {
                step_ = i;
                onStep_ = 0.0f;
            }
            break;
        }
    }
    if (path_ && step_ >= path_->nodes.size()) path_.reset();  // finished
}

void PathAgent::ClingLeg(Unit& u, const PathNode& from, const PathNode& to, bool& left, bool& right,
                         bool& up, bool& down, bool& jump, bool& climbButton) {
    using D = DirectionEnum;
    const float tx = 16.0f * static_cast<float>(to.cell.collumn);
    const float dx = tx - u.x;
    const D holding = u.wallAttachDirection;
    const auto steer = [&](float deadZone) {
        left = dx < -deadZone;
        right = dx > deadZone;
    };
    climbButton = true;
    if (to.move == PathMove::RoofClimb) {
        if (holding == D::Up) {
            // Along the ceiling; past its end the climber turns the corner
            // by itself.
            steer(0.9f);
        } else if (holding == D::Left || holding == D::Right) {
            // From the wall it holds: up into the ceiling's corner, or down
            // round the wall's lower end onto the block's underside.
            (holding == D::Left ? left : right) = true;
            (to.cell.row > from.cell.row ? up : down) = true;
        } else {
            // Up to a ceiling overhead: a jump with the climb held.
            up = true;
            jump = u.IsOnGround() || u.yI > 0.0f;
            steer(3.0f);
        }
        return;
    }
    const bool onLeft = to.move == PathMove::WallClimbLeft;
    if (to.cell.collumn != from.cell.collumn) {
        // Over the wall's top: up and towards it until the climber stands on
        // the top, then on to the cell.
        if (holding == D::None && u.IsOnGround()) {
            climbButton = false;
            steer(1.0f);
        } else {
            (onLeft ? left : right) = true;
            up = true;
            // A hero climbs by the jump held against the wall.
            jump = holding == D::None && !capabilities.canRoofClimb;
        }
        return;
    }
    (onLeft ? left : right) = true;
    if (to.cell.row > from.cell.row) {
        up = true;
        // Not clinging (a hero, a wall climber that does not cling): the jump
        // held against the wall is what climbs it.
        jump = holding == D::None;
    } else if (to.cell.row < from.cell.row) {
        down = true;
    }
}

void PathAgent::StartLeg() {
    legStep_ = step_;
    haveReachedCenter = false;
    walkedBack_ = false;
}

void PathAgent::JumpLeg(Unit& u, const PathNode& from, const PathNode& to, bool& left, bool& right,
                        bool& up, bool& jump) {
    // Heights are the feet's, raised by half a cell: a cell's middle is where
    // the feet of a unit standing in it are, plus 8.
    const float y = u.y + 8.0f, ty = 16.0f * static_cast<float>(to.cell.row);
    const float sx = 16.0f * static_cast<float>(from.cell.collumn);
    const float tx = 16.0f * static_cast<float>(to.cell.collumn);
    const int direction =
        (to.cell.collumn > from.cell.collumn) - (to.cell.collumn < from.cell.collumn);
    const int col = Map::GetCollumn(u.x);
    const ActionState state = u.actionState();
    if (state == ActionState::ClimbingLadder) {
        // Off a ladder: nobody jumps from one, so the unit climbs to the
        // ledge's height and steps across to it.
        up = y < ty + 2.0f;
        if (!up) {
            left = direction < 0;
            right = direction > 0;
        }
        return;
    }
    if (!haveReachedCenter) {
        // First back to the middle of the cell the jump starts from, so that
        // the take-off is the same however the unit came in, and the jump
        // button is let go for a frame at least: each jump is a fresh press.
        if (direction > 0 && u.x > sx) {
            left = true;
        } else if (direction < 0 && u.x < sx) {
            right = true;
        } else {
            haveReachedCenter = true;
            left = direction < 0;
            right = direction > 0;
        }
        // Near the middle counts in the air too: a unit that slides down in
        // a narrow shaft, or treads the oil of a pool, jumps from there.
        if (std::abs(u.x - sx) < 5.0f || (col == to.cell.collumn && u.IsOnGround()))
            haveReachedCenter = true;
        // Held back on its way there (the edge of the view that keeps the
        // heroes together, another unit): it jumps from where it stands.
        const bool walking = left || right;
        if (walking && u.IsOnGround() && walkedBack_ && u.x == walkBackX_) haveReachedCenter = true;
        walkedBack_ = walking;
        walkBackX_ = u.x;
        return;
    }
    if (u.x - tx < -0.9f) right = true;
    if (u.x - tx > 0.9f) left = true;
    const bool jumping = state == ActionState::Jumping;
    if (!jumping) {
        // Off the ground when the way ahead is a wall, once past the middle,
        // or when already under the goal.
        const bool wallAhead =
            direction != 0 && Map::IsBlockSolid(col + direction, Map::GetRow(u.y));
        jump = wallAhead || std::abs(u.x - sx) > 0.75f * agentSize || col == to.cell.collumn;
    } else {
        jump = y < ty;  // held up to the jump's height
        // Straight up to a ladder overhead: up takes hold of it on the way.
        up = direction == 0 && MapPathGrid().Ladder(to.cell.collumn, to.cell.row);
    }
}

void PathAgent::FlyingMove(bool& left, bool& right, bool& up, bool& down) {
    const engine::Vector3 at = Position();
    const auto middle = [this](std::size_t i) {
        const GridPoint& cell = path_->nodes[i].cell;
        return engine::Vector2{16.0f * static_cast<float>(cell.collumn),
                               16.0f * static_cast<float>(cell.row)};
    };
    // A node is reached within half the agent's size of its cell's middle,
    // across and up alike.
    while (step_ < path_->nodes.size()) {
        const engine::Vector2 t = middle(step_);
        if (std::abs(at.x - t.x) >= 0.5f * agentSize || std::abs(at.y - t.y) >= 0.5f * agentSize)
            break;
        ++step_;
        onStep_ = 0.0f;
    }
    if (step_ >= path_->nodes.size()) {
        path_.reset();  // there
        return;
    }
    // Towards the middle, with a dead zone of 3 on each axis.
    const engine::Vector2 t = middle(step_);
    right = at.x - t.x < -3.0f;
    left = at.x - t.x > 3.0f;
    up = at.y - t.y < -3.0f;
    down = at.y - t.y > 3.0f;
}

void PathAgent::GetMove(bool& left, bool& right, bool& up, bool& down, bool& jump,
                        bool& climbButton) {
    // Every key is the route's, the climb button too: held only on a step
    // onto or along a wall or ceiling, let go everywhere else (and with no
    // route), or a climber that came off a wall would catch the next one.
    left = right = up = down = jump = climbButton = false;
    Unit* u = Owner();
    if (path_ && capabilities.flying) {
        FlyingMove(left, right, up, down);
    } else {
        if (u == nullptr || !path_) return;
        Advance(*u);
        if (!path_) return;
        if (!StillValid()) {
            ++replans_;
            const GridPoint target = path_->TargetPoint;
            path_.reset();  // broken: nothing of it is kept
            GetPath(target.collumn, target.row, 10.0f);
            if (!path_) return;
            Advance(*u);
            if (!path_) return;
        }
        Steer(u, left, right, up, down, jump, climbButton);
    }
    if (!path_) return;
    // No way on from this node: all the keys are let go for a moment (a jump
    // held in vain is pressed afresh after it, a walk into a wall starts
    // again), and a little later the route is given up. Under a ceiling, and
    // on a wall for a climber that clings, the keys are what holds it there.
    onStep_ += engine::Time::deltaTime();
    if (onStep_ > kLetGoFrom && onStep_ < kLetGoUntil) {
        const PathMoveMode mode = path_->nodes[step_].mode;
        const bool clinging = mode == PathMoveMode::RoofClimb ||
                              (capabilities.canRoofClimb && mode != PathMoveMode::Normal &&
                               mode != PathMoveMode::Jump);
        if (!clinging) left = right = up = down = jump = false;
    } else if (onStep_ > stuckTime) {
        path_.reset();
    }
    KeepJumpSide(u, left, right);
}

void PathAgent::KeepJumpSide(const Unit* u, bool& left, bool& right) {
    // Once a jump has taken a side, the other is refused until it lands: a
    // target passed in the air does not turn the unit to and fro.
    if (u == nullptr || u->actionState() != ActionState::Jumping) {
        jumpSide_ = 0;
        return;
    }
    if (left) {
        if (jumpSide_ == 1)
            left = false;
        else
            jumpSide_ = -1;
    }
    if (right) {
        if (jumpSide_ == -1)
            right = false;
        else
            jumpSide_ = 1;
    }
}

void PathAgent::Steer(Unit* u, bool& left, bool& right, bool& up, bool& down, bool& jump,
                      bool& climbButton) {
    const PathNode& next = path_->nodes[step_];
    const PathNode& prev = path_->nodes[step_ - 1];
    if (step_ != legStep_) StartLeg();
    const float tx = 16.0f * static_cast<float>(next.cell.collumn);
    const float dx = tx - u->x;
    const bool onLadderCol = u->actionState() == ActionState::ClimbingLadder;
    if (IsClingMove(next.move)) {
        ClingLeg(*u, prev, next, left, right, up, down, jump, climbButton);
        return;
    }
    if (next.move == PathMove::Jump && ClingsToAWall(*u)) {
        // Caught the wall beside the jump: up the wall to the jump's height.
        PathNode wall = next;
        wall.move = u->wallAttachDirection == DirectionEnum::Left ? PathMove::WallClimbLeft
                                                                  : PathMove::WallClimbRight;
        ClingLeg(*u, prev, wall, left, right, up, down, jump, climbButton);
        return;
    }
    if (IsClingMove(prev.move) && u->wallAttachDirection != DirectionEnum::None) {
        // Letting go of the wall or ceiling: the climb released, and down.
        climbButton = false;
        down = true;
        return;
    }
    switch (next.move) {
        case PathMove::Climb:
            // Line up with the ladder, then climb.
            if (std::abs(dx) > 3.0f && !onLadderCol) {
                left = dx < 0.0f;
                right = dx > 0.0f;
            }
            up = next.cell.row > prev.cell.row;
            down = next.cell.row < prev.cell.row;
            break;
        case PathMove::Jump:
            JumpLeg(*u, prev, next, left, right, up, jump);
            break;
        case PathMove::Walk:
        case PathMove::Drop:
        case PathMove::Start:
        case PathMove::WallClimbLeft:
        case PathMove::WallClimbRight:
        case PathMove::RoofClimb:
            if (std::abs(dx) > 1.0f) {
                left = dx < 0.0f;
                right = dx > 0.0f;
            }
            break;
    }
}
