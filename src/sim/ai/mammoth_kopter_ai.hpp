#pragma once
// The helicopter boss's brain. The level's trigger commands steer it: a move
// gives it a cell to fly to and further cells after it, and switches turn its
// chaingun and its bombs on and off. It presses the boss's direction buttons
// towards the cell it flies to (with 8 units of slack on each axis), takes the
// next cell once within 16 of it and, with no cell left, holds there and
// shoots down at the heroes. Before the chaingun's first burst it plays the
// gun's unfolding.
//
// Every peer runs its own copy from the same commands, so no call passes
// between peers.

#include <vector>

#include "engine/engine.hpp"
#include "map/grid_point.hpp"
#include "units/unit_brain.hpp"

class MammothKopter;

class MammothKopterAI : public engine::Behaviour, public UnitBrain {
    KAVOX_COMPONENT(MammothKopterAI, engine::Behaviour)

  public:
    enum class ThinkState : int {
        Waiting = 0,
        Approaching = 1,
        MoveToMiddleAndShoot = 2,
        ShootAtBottom = 3,
        MovingToZiplinePoint = 4,
        DeployMooks = 5,
        Bomb = 6,
        WaitingForAnim = 7,
    };

    ThinkState mamKopterThinkState = ThinkState::ShootAtBottom;
    bool gunsActive = false;
    bool bombsActive = false;
    engine::Ref<MammothKopter> kopter;
    // The cell it flies to (in world units) and the cells after it.
    float targetX = 0.0f, targetY = 0.0f;
    bool hasTarget = false;
    std::vector<GridPoint> posList;
    int posIndex = -1;

    void GetInput(UnitBrainButtons& buttons) override;
    void SetMoveTarget(GridPoint point, const std::vector<GridPoint>* list);
    void SetGunsActive(bool active);
    void SetBombsActive(bool active) { bombsActive = active; }

    // A cell's middle in the world, with the map's load offsets taken off.
    static void CellToWorld(const GridPoint& cell, float& x, float& y);
};
