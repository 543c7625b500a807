/*
 * Names the level events and lists the fields of their stored record. One record layout serves
 * every event: all fields are visited whatever the type, and LevelEventAction decides which of
 * them matter.
 */
#include "triggers/actions/level_event_action_info.hpp"

#include "map/record_fields.hpp"
#include "triggers/actions/action_fields.hpp"

// The enum's value is the index into the table, so the names must stay in the enum's order. A name
// put in the middle without the same change to the enum would mislabel every event after it.
const char* LevelEventName(LevelEventActionType type) {
    static const char* const names[] = {"LevelEndSuccess",
                                        "LevelEndFail",
                                        "Cutscene",
                                        "SwitchToBossMusic",
                                        "ActivateTrigger",
                                        "DeactivateTrigger",
                                        "GoToLevelSilent",
                                        "LevelEndSuccessSilent",
                                        "CallHelicopter",
                                        "TimeSlowdown",
                                        "ShowHealthBar",
                                        "FadeInMusic",
                                        "FadeOutMusic",
                                        "TextDisplaySubtitle",
                                        "TextDisplayCenter",
                                        "StopTriggerAction",
                                        "TextDisplayContinuous",
                                        "SwitchToOminousMusic",
                                        "ChangeImageEffectsIntensity",
                                        "CallHellPortal",
                                        "CallFakeHelicopter",
                                        "CallLaserBeam",
                                        "SetCameraZoom",
                                        "DamageUnit",
                                        "StartFireworks",
                                        "TeleportVeks",
                                        "FadeFromBlack",
                                        "FadeToBlack",
                                        "SilentlyFinishWorldMapCampaign",
                                        "RestartLevelOnHardcoreMode",
                                        "SatanLaugh",
                                        "CollapseToSteel",
                                        "ReleaseCamera",
                                        "RetreatHelicopter",
                                        "TeleportHelicopter",
                                        "CameraShake",
                                        "CallExplosionChaser"};
    const auto i = static_cast<std::int32_t>(type);
    // Values outside the table, negative ones included, give "Unknown": 8 gives "CallHelicopter",
    // 37 is already past the end. The bound is the number of names and has to change with the
    // table; set too high, it would read beyond the last entry.
    return i >= 0 && i < 37 ? names[i] : "Unknown";
}

template <class Self, class F>
void LevelEventActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    // Both points may be absent, which is why LevelEventAction tests them before use.
    f.Field("pos", a.pos, level::OptionalCell{});
    f.Field("pos2", a.pos2, level::OptionalCell{});
    // Also holds the number of the level that GoToLevelSilent leads to, not just a cutscene's.
    f.Field("cutsceneNumber", a.cutsceneNumber);
    f.Field("value1", a.value1);
    f.Field("value2", a.value2);
    f.Field("integerValue1", a.integerValue1);
    f.Field("fadeInMusic", a.fadeInMusic);
    f.Field("transitionInstantly", a.transitionInstantly);
    f.Field("targetHelicopter", a.targetHelicopter);
    f.Field("displayDecimals", a.displayDecimals);
    f.Field("triggerName", a.triggerName);
    // The type comes after most of the fields it gives meaning to, so none of those can be left
    // out depending on the event.
    f.Field("levelActionType", a.levelActionType);
    f.Field("cutscene", a.cutscene);
}

TRIGGER_ACTION_RECORD_IO(LevelEventActionInfo)

std::string LevelEventActionInfo::ToString() const {
    return std::string("Level Event (") + LevelEventName(levelActionType) + ")";
}
