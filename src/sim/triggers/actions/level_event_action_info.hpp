#pragma once
// The stored record of a level event: which of the events it performs (end the
// level, go on to another, arm a trigger, shake the camera, ...) and the
// parameters each event reads in its own way.

#include <cstdint>

#include "triggers/trigger_info.hpp"

enum class LevelEventActionType : std::int32_t {
    LevelEndSuccess = 0,
    LevelEndFail = 1,
    Cutscene = 2,
    SwitchToBossMusic = 3,
    ActivateTrigger = 4,
    DeactivateTrigger = 5,
    GoToLevelSilent = 6,
    LevelEndSuccessSilent = 7,
    CallHelicopter = 8,
    TimeSlowdown = 9,
    ShowHealthBar = 10,
    FadeInMusic = 11,
    FadeOutMusic = 12,
    TextDisplaySubtitle = 13,
    TextDisplayCenter = 14,
    StopTriggerAction = 15,
    TextDisplayContinuous = 16,
    SwitchToOminousMusic = 17,
    ChangeImageEffectsIntensity = 18,
    CallHellPortal = 19,
    CallFakeHelicopter = 20,
    CallLaserBeam = 21,
    SetCameraZoom = 22,
    DamageUnit = 23,
    StartFireworks = 24,
    TeleportVeks = 25,
    FadeFromBlack = 26,
    FadeToBlack = 27,
    SilentlyFinishWorldMapCampaign = 28,
    RestartLevelOnHardcoreMode = 29,
    SatanLaugh = 30,
    CollapseToSteel = 31,
    ReleaseCamera = 32,
    RetreatHelicopter = 33,
    TeleportHelicopter = 34,
    CameraShake = 35,
    CallExplosionChaser = 36,
};

const char* LevelEventName(LevelEventActionType type);

class LevelEventActionInfo : public TriggerActionInfo {
  public:
    LevelEventActionInfo() { type = TriggerActionType::LevelEvent; }

    LevelEventActionType levelActionType = LevelEventActionType::LevelEndSuccess;
    std::int32_t cutsceneNumber = 0;  // the level number of GoToLevelSilent
    std::optional<std::string> triggerName;
    GridPointPtr pos;
    float value1 = 0.0f;
    float value2 = 0.0f;
    std::int32_t integerValue1 = 0;
    bool fadeInMusic = false;
    bool transitionInstantly = true;
    GridPointPtr pos2;
    bool targetHelicopter = false;
    bool displayDecimals = false;
    std::int32_t cutscene = 0;

    // "Level Event (CameraShake)".
    std::string ToString() const override;
    TRIGGER_ACTION_RECORD(LevelEventActionInfo)
};
