#pragma once
// The stored record of a scripted camera move: a first target cell with its zoom
// and time, further cells each with their own time and zoom, and the letter-box,
// cut-scene and lock options.

#include <optional>
#include <vector>

#include "triggers/trigger_info.hpp"

class CameraActionInfo : public TriggerActionInfo {
  public:
    CameraActionInfo() { type = TriggerActionType::CameraMove; }

    GridPointPtr targetPoint = GridPoint::New();
    float zoom = 1.0f;
    float time = 1.0f;
    std::optional<std::vector<GridPointPtr>> posList;
    std::optional<std::vector<float>> times;  // one per entry of posList
    std::optional<std::vector<float>> zooms;  // may be shorter than posList
    bool letterbox = false;
    float letterboxAmount = 0.0f;
    bool holdPlayersInCutscene = false;
    bool killOffscreenPlayers = false;
    bool smootherCamMovement = false;
    bool lockCameraX = false;
    bool lockCameraY = false;
    bool lockZoomLevel = false;
    bool unlockMapExtentsClaming = false;
    bool holdLetterBox = false;
    bool rail = false;
    bool allowBackwardsMovement = false;

    // A times list shorter than the cells it times is refused.
    void CheckRead() override;
    TRIGGER_ACTION_RECORD(CameraActionInfo)
};
