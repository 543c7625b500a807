#pragma once
// The helicopter boss's brain. It does not think for itself: the level's
// trigger commands steer it. A move gives it a cell to fly to and further
// cells after it, and switches turn its chaingun and its bombs on and off. It
// presses the boss's up or down towards the cell's height and left or right
// towards its column (with 8 units of slack), takes the next cell once within
// 16 of it on both axes and, past the last, holds at the last. Before the
// chaingun's first burst it plays the gun's unfolding.
//
// A scene that shows the gun unfolding puts the brain in `WaitingForAnim`;
// once the unfolding has played, the host tells every peer the wait is over
// (`FinishedWaitingRPC`, taken only from the host): the boss shoots down at
// the heroes, the camera moves again and, in hard mode, its grenade launcher
// joins in. Every peer runs its own copy of the boss from the same commands.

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

    std::vector<GridPoint> posList;
    int posIndex = -1;
    // The cell it flies to, in world units.
    float targetX = 0.0f, targetY = 0.0f;
    ThinkState mamKopterThinkState = ThinkState::Waiting;
    float moveUpDelay = 0.0f;
    bool movingUp = false;
    bool gunsActive = false;
    bool bombsActive = false;
    engine::Ref<MammothKopter> kopter;
    // This peer has told the others the wait is over (it tells them once).
    bool sentFinishedWaiting = false;

    void Update() override;
    void Think();
    void GetInput(UnitBrainButtons& buttons) override;
    void SetMoveTarget(GridPoint point, const std::vector<GridPoint>* list);
    void SetGunsActive(bool active);
    void SetBombsActive(bool active) { bombsActive = active; }
    // The scene's entry points: the boss comes in from the lower left; the
    // stage turns horizontal; the camera actions stop.
    void StartApproach();
    void SwitchToHorizontal();
    void DisableCamera();
    // The host's word to every peer that the gun's unfolding has played.
    static void FinishedWaitingRPC();
    void FinishedWaiting();
};
