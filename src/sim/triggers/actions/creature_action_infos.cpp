/*
 * Ties the stored fields of the alien attack, sandworm call and helicopter command to their
 * members, one template for each record. The alien count is also brought into range by CheckRead,
 * and the helicopter record adds its command's name to its text.
 */
#include "triggers/actions/creature_action_infos.hpp"

#include <algorithm>

#include "map/record_fields.hpp"
#include "triggers/actions/action_fields.hpp"

template <class Self, class F>
void AlienSpawnActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("spawnRate", a.spawnRate);
    f.Field("spawnCount", a.spawnCount);
    f.Field("faceHuggers", a.faceHuggers);
    f.Field("melters", a.melters);
    f.Field("xenomorphs", a.xenomorphs);
    f.Field("mosquitoes", a.mosquitoes);
    f.Field("checkScreenExtents", a.checkScreenExtents);
    f.Field("spawnOffScreen", a.spawnOffScreen);
    f.Field("direction", a.direction);
}

TRIGGER_ACTION_RECORD_IO(AlienSpawnActionInfo)

void AlienSpawnActionInfo::CheckRead() {
    // A stored count of -4 becomes 0 and one of 80 becomes 50; an odd count is corrected here, not
    // refused.
    spawnCount = std::clamp(spawnCount, 0, kMaxSpawnCount);
}

template <class Self, class F>
void SandwormCallActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    // This cell has no default point and may stay null, so code using it has to test it first.
    f.Field("targetGridPoint", a.targetGridPoint, level::OptionalCell{});
    f.Field("direction", a.direction);
}

TRIGGER_ACTION_RECORD_IO(SandwormCallActionInfo)

template <class Self, class F>
void MammothKopterCommandActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("point", a.point, level::Cell{});
    f.Field("moveSpeed", a.moveSpeed);
    f.Field("allowPlayerToMoveAhead", a.allowPlayerToMoveAhead);
    f.Field("commandType", a.commandType);
    f.Field("posList", a.posList, level::CellList{});
}

TRIGGER_ACTION_RECORD_IO(MammothKopterCommandActionInfo)

const char* KopterCommandTypeName(KopterCommandType type) {
    // The command's number is the index, so the names must stand in the order of the enum's
    // values, without gaps.
    static const char* const names[] = {"Teleport",
                                        "SetMoveSpeed",
                                        "Move",
                                        "ActivateGuns",
                                        "ActivateBombs",
                                        "DeactivateGuns",
                                        "DeactivateBombs",
                                        "Damage",
                                        "Destroy",
                                        "LockCameraToUpperRight",
                                        "LockCameraToLowerRight",
                                        "UnlockCamera"};
    const auto i = static_cast<int>(type);
    // The number can lie outside the enum, hence the test on both ends. A new command needs a name
    // in the table and a higher bound here.
    return i >= 0 && i < 12 ? names[i] : "Unknown";
}

std::string MammothKopterCommandActionInfo::ToString() const {
    return TriggerActionInfo::ToString() + ", " + KopterCommandTypeName(commandType);
}
