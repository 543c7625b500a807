#pragma once
// A scripted camera move: the camera leaves the players, pans from where it
// stands to the target cell and on through the further cells (each segment on
// its own timer, or along a rail driven by the heroes' progress), zooming as it
// goes, and hands itself back when the last segment ends. With a letter box the
// players' displays hide; a move that holds the players keeps their heroes still
// and unhurt, and fire held plays it faster. Every peer runs it on its own
// camera and its own players; nothing is sent. Beside the camera it moves the
// view heroes are left behind by, which starts from no peer's camera.

#include "engine/math/vector.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/trigger_action.hpp"

class CameraMoveAction : public TriggerActionOf<CameraActionInfo> {
  public:
    engine::Vector3 startPos, targetPos;
    float startZoom = 1;
    float timeLeft = 0;
    double timeStart = 0;
    int currentPos = -1;  // -1: towards targetPoint; i: towards posList[i]
    bool endInNextUpdate = false;
    float lerpAmt = 0, lastLerpAmt = 0;
    // The same move as the level's own view, which is one on every peer: it
    // starts where the last scripted camera was taken (where the heroes stand
    // on average at the level's first) at its zoom (1 at the first), and goes
    // to the same goals as the camera. The heroes it leaves behind are
    // measured from it in network play (TriggerManager::OffscreenEdges).
    engine::Vector3 viewStart;
    float viewStartZoom = 1;

    void Start() override;
    void Update() override;
    // Keeps the remaining time offset: a re-armed move starts at once.
    void Reset() override;
    float CurrentZoom() const;
    // The next Update ends the move at once.
    void SnapToTargetPosition() { endInNextUpdate = true; }

  private:
    static engine::Vector3 CellPoint(const GridPoint& cell, float z);
    float SegmentTime(int i) const;
    void Finish(bool snapped);
    // One frame of holding the players: still, unhurt, fire fast-forwards.
    void HoldPlayers();
};
