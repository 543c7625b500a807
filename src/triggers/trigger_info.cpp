#include "triggers/trigger_info.hpp"

#include "map/level_record_error.hpp"
#include "map/record_io.hpp"
#include "map/stored_values.hpp"

namespace {

// An action record: its type number, then the common part.
constexpr std::size_t kMinActionBytes = 4 + 4 + 1 + 1 + 4;

const char* ActionTypeName(TriggerActionType type) {
    static const char* const names[] = {"CameraMove",
                                        "Explosion",
                                        "System",
                                        "Collapse",
                                        "Burn",
                                        "SpawnResource",
                                        "SpawnMooks",
                                        "LevelEvent",
                                        "Bombardment",
                                        "SpawnBlock",
                                        "Variable",
                                        "Weather",
                                        "ExecuteFunction",
                                        "Character",
                                        "AlienSpawn",
                                        "VekChange",
                                        "CallSandworm",
                                        "MammothKopterCommand",
                                        "ChangeAvailableVeks",
                                        "ProtectAreaFromReplayedDestruction",
                                        "Sandstorm",
                                        "ZandrelBombardmentChange"};
    auto i = static_cast<int>(type);
    return i >= 0 && i < 22 ? names[i] : "Unknown";
}

// The record class of a stored action type. Action kinds whose own fields are not
// part of the game yet cannot be read: their records would be misread, so the
// level is refused rather than loaded wrong.
std::shared_ptr<TriggerActionInfo> MakeActionRecord(std::int32_t t) {
    switch (static_cast<TriggerActionType>(t)) {
        case TriggerActionType::ProtectAreaFromReplayedDestruction:
            return std::make_shared<
                World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>();
        case TriggerActionType::ZandrelBombardmentChange:
            return std::make_shared<ZandrelBombardmentActionInfo>();
        default:
            throw LevelRecordError(std::string("trigger action ") +
                                   ActionTypeName(static_cast<TriggerActionType>(t)) +
                                   " cannot be read by this version of the game");
    }
}

}  // namespace

void TriggerActionInfo::Serialize(LevelRecordWriter& writer) const {
    writer.WriteSingle(timeOffset);
    writer.WriteBoolean(onlyOnHardMode);
    writer.WriteNullableString(name);
    writer.WriteInt32(static_cast<std::int32_t>(type));
}

void TriggerActionInfo::Deserialize(LevelRecordReader& reader) {
    timeOffset = reader.ReadSingle();
    onlyOnHardMode = reader.ReadBoolean();
    name = reader.ReadNullableString();
    type = static_cast<TriggerActionType>(reader.ReadInt32());
}

std::string TriggerActionInfo::ToString() const {
    return ActionTypeName(type);
}

void ZandrelBombardmentActionInfo::Serialize(LevelRecordWriter& writer) const {
    TriggerActionInfo::Serialize(writer);
    writer.WriteBoolean(startBombardment);
    writer.WriteBoolean(stopBombardment);
}

void ZandrelBombardmentActionInfo::Deserialize(LevelRecordReader& reader) {
    TriggerActionInfo::Deserialize(reader);
    startBombardment = reader.ReadBoolean();
    stopBombardment = reader.ReadBoolean();
}

void TriggerInfo::Serialize(LevelRecordWriter& writer) const {
    writer.WriteInt32(bottomLeft->collumn);
    writer.WriteInt32(bottomLeft->row);
    writer.WriteInt32(upperRight->collumn);
    writer.WriteInt32(upperRight->row);
    writer.WriteBoolean(startEnabled);
    writer.WriteSingle(evaluateAgainstValue);
    writer.WriteBoolean(evaluateOnSmallerThan);
    writer.WriteBoolean(isTerrainEmpty);
    writer.WriteBoolean(useDefaultVektality);
    writer.WriteBoolean(useCustomVektality);
    writer.WriteInt32(minVektalityLevel);
    writer.WriteInt32(enemyDeathFrequency);
    writer.WriteBoolean(onlyTriggerOnce);
    writer.WriteNullableString(name);
    writer.WriteNullableString(variableName);
    writer.WriteNullableString(tag);
    writer.WriteInt32(static_cast<std::int32_t>(type));
    writer.WriteInt32(actions ? static_cast<std::int32_t>(actions->size()) : 0);
    if (!actions) return;
    for (const auto& action : *actions) {
        writer.WriteInt32(static_cast<std::int32_t>(action->type));
        action->Serialize(writer);
    }
}

void TriggerInfo::Deserialize(LevelRecordReader& reader) {
    bottomLeft->collumn = reader.ReadInt32();
    bottomLeft->row = reader.ReadInt32();
    upperRight->collumn = reader.ReadInt32();
    upperRight->row = reader.ReadInt32();
    startEnabled = reader.ReadBoolean();
    evaluateAgainstValue = reader.ReadSingle();
    evaluateOnSmallerThan = reader.ReadBoolean();
    isTerrainEmpty = reader.ReadBoolean();
    useDefaultVektality = reader.ReadBoolean();
    useCustomVektality = reader.ReadBoolean();
    minVektalityLevel = reader.ReadInt32();
    enemyDeathFrequency = reader.ReadInt32();
    onlyTriggerOnce = reader.ReadBoolean();
    name = reader.ReadNullableString();
    variableName = reader.ReadNullableString();
    tag = reader.ReadNullableString();
    type = static_cast<TriggerType>(reader.ReadInt32());
    CheckStoredValues(*this);
    auto list = std::make_shared<std::vector<std::shared_ptr<TriggerActionInfo>>>();
    // A type number outside the table stands alone (4 bytes), so that bounds the count.
    std::size_t n = reader.CheckedCount(reader.ReadInt32(), 4, "trigger action");
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t t = reader.ReadInt32();
        if (t < 0 || t > 21) continue;  // no record class: nothing stored for it
        if (reader.Remaining() < kMinActionBytes - 4)
            throw LevelRecordError("a trigger action record is cut short");
        auto record = MakeActionRecord(t);
        record->Deserialize(reader);
        // The record repeats its type; the class was chosen by the first one.
        if (auto inner = static_cast<std::int32_t>(record->type); inner != t)
            throw LevelRecordError(std::string("a trigger action stored as ") +
                                   ActionTypeName(static_cast<TriggerActionType>(t)) +
                                   " says it is of type " + std::to_string(inner));
        list->push_back(std::move(record));
    }
    actions = std::move(list);
}
