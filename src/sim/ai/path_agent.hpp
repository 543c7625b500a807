#pragma once
// A unit's path follower on the block grid: it asks the grid path finder for a
// route to a cell, turns the current route into pressed buttons step by step,
// re-plans when a block on the route is destroyed or built (a ladder shot away,
// a hole blown in the floor), and drops a route it has finished or is stuck on.
// A flyer (a guided shot, which has no unit) is steered from its own position
// straight at the middle of each cell of its route in turn.

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/grid_path_finder.hpp"
#include "engine/engine.hpp"
#include "map/grid_point.hpp"

class Unit;

class PathAgent : public engine::Behaviour {
    KAVOX_COMPONENT(PathAgent, engine::Behaviour)

  public:
    float agentSize = 0.0f;
    PathAgentCapabilities capabilities;
    // Seconds on one node before the route is given up; between the two
    // marks below every key is let go.
    float stuckTime = 1.0f;
    static constexpr float kLetGoFrom = 0.6f, kLetGoUntil = 0.7f;

    // The current path, or null.
    virtual const NavPath* CurrentPath() const { return path_ ? &*path_ : nullptr; }
    // Searches a path to the cell and makes it current (none when the unit
    // stands nowhere a route can start). When the new route passes through the
    // current route's last cell in the same mode, the current route is kept,
    // extended by the rest of the new one, and the step being made stays as it
    // was; otherwise the new route replaces it. The time limit is kept for
    // callers; the search is bounded by its cell budget instead.
    virtual void GetPath(int c, int r, float timeLimit);
    // `oldPath` extended by what follows its last node in `newPath` (the first
    // node of the same cell and mode), or nothing when `newPath` has no such node.
    static std::optional<NavPath> MergePaths(const NavPath& oldPath, const NavPath& newPath);
    // The buttons that follow the current path, all of them set each call: the
    // climb button is held only on a step onto or along a wall or ceiling.
    virtual void GetMove(bool& left, bool& right, bool& up, bool& down, bool& jump,
                         bool& climbButton);
    void SetCurrentPath(const NavPath& path);
    void ClearCurrentPath() {
        path_.reset();
        legStep_ = 0;
    }
    // The step being made: index into the current path's nodes.
    std::size_t StepIndex() const { return step_; }
    // Re-plans count (for tests and the debug overlay).
    int Replans() const { return replans_; }

    // A cell a passing route check read: which of its two answers it asked
    // (solid, ladder) and what they were.
    struct CheckedCell {
        int c = 0, r = 0;
        std::uint8_t answers = 0;
        // The cell's place in the block grid it was read from; -1 outside the
        // level or the grid, where the answers hold while the sizes do.
        std::int32_t at = -1;
    };

    // On a jump step: the unit has stood at the middle of the cell the jump
    // starts from (it walks back there first).
    bool haveReachedCenter = false;

  private:
    Unit* Owner() const;
    // Where the agent is: its unit's feet, or without a unit (a guided shot)
    // its object's own position.
    engine::Vector3 Position() const;
    // A flyer's buttons: straight towards the middle of the next cell.
    void FlyingMove(bool& left, bool& right, bool& up, bool& down);
    // A new step begins: the jump starts from its middle again.
    void StartLeg();
    // The buttons for a jump from `from` to `to`.
    void JumpLeg(Unit& u, const PathNode& from, const PathNode& to, bool& left, bool& right,
                 bool& up, bool& jump);
    // Whether the unit has come to `n` (the step after `prev`).
    bool Reached(const Unit& u, const PathNode& prev, const PathNode& n) const;
    void Advance(const Unit& u);
    // The buttons for a step onto or along a wall or ceiling.
    void ClingLeg(Unit& u, const PathNode& from, const PathNode& to, bool& left, bool& right,
                  bool& up, bool& down, bool& jump, bool& climbButton);
    // Whether every step from the one being made on can still be made. A
    // check that passes keeps what it read; the next one only reads those
    // cells again while the route, the unit's abilities and the level's size
    // are the same, and walks the route's steps again only when one of them
    // reads otherwise (a step's answer depends on nothing else).
    bool StillValid();
    bool CheckedCellsUnchanged() const;
    // The keys that follow the current node.
    void Steer(Unit* u, bool& left, bool& right, bool& up, bool& down, bool& jump,
               bool& climbButton);
    // A jump keeps to the side it first pressed until it ends.
    void KeepJumpSide(const Unit* u, bool& left, bool& right);
    std::optional<NavPath> path_;
    // Numbers the routes made current, so that a check knows its own.
    std::uint64_t route_ = 0;
    struct RouteCheck {
        std::uint64_t route = 0;  // none passed yet
        std::size_t from = 0;     // the steps from here on held
        PathAgentCapabilities capabilities;
        int width = 0, height = 0;
        std::vector<CheckedCell> cells;
        // The block grid's cells the answers were read from, and its size.
        const void* grid = nullptr;
        int gridColumns = 0, gridRows = 0;
    };
    RouteCheck checked_;
    // The answers of the cells around the route while it is checked, kept
    // between checks so that no check allocates.
    std::vector<std::uint8_t> checkBox_;
    std::size_t step_ = 1;
    // The step whose leg was last started (a path's steps count from 1).
    std::size_t legStep_ = 0;
    float onStep_ = 0.0f;
    // Walking back to a jump's start: pressed on the last frame, from there.
    bool walkedBack_ = false;
    float walkBackX_ = 0.0f;
    // The side the current jump has taken: -1 left, 1 right, 0 none yet.
    int jumpSide_ = 0;
    int replans_ = 0;
};
