#pragma once
// A unit's path follower on the block grid: it asks for a path to a cell and
// turns the current path into buttons. The path finder fills GetPath and GetMove;
// the base has no path finder, so it never has a path and never presses anything.

#include <memory>

#include "engine/engine.hpp"
#include "map/grid_point.hpp"

struct PathAgentCapabilities {
    bool canWallClimb = false, canJump = true, canUseLadders = true, flying = false;
    int jumpHeight = 4, maxDropDistance = 5;
};

struct NavPath {
    GridPoint TargetPoint;
};

class PathAgent : public engine::Behaviour {
    KAVOX_COMPONENT(PathAgent, engine::Behaviour)

  public:
    float agentSize = 0.0f;
    PathAgentCapabilities capabilities;

    // The current path, or null.
    virtual const NavPath* CurrentPath() const { return nullptr; }
    // Searches a path to the cell within `timeLimit` seconds and makes it current.
    virtual void GetPath(int, int, float) {}
    // The buttons that follow the current path.
    virtual void GetMove(bool&, bool&, bool&, bool&, bool&, bool&) {}
};
