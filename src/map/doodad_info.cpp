#include "map/doodad_info.hpp"

#include "map/record_io.hpp"
#include "map/stored_values.hpp"
#include "triggers/trigger_info.hpp"

DoodadInfo::DoodadInfo(const DoodadInfo& other)
    : position(other.position),
      type(other.type),
      variation(other.variation),
      tag(other.tag),
      onlyInHardMode(other.onlyInHardMode) {}

void DoodadInfo::Serialize(LevelRecordWriter& writer) const {
    writer.WriteInt32(position->collumn);
    writer.WriteInt32(position->row);
    writer.WriteInt32(variation);
    writer.WriteBoolean(onlyInHardMode);
    writer.WriteNullableString(tag);
    writer.WriteByte(static_cast<std::uint8_t>(type));
    writer.WriteBoolean(triggerInfo != nullptr);
    if (triggerInfo) triggerInfo->Serialize(writer);
}

void DoodadInfo::Deserialize(LevelRecordReader& reader) {
    position->collumn = reader.ReadInt32();
    position->row = reader.ReadInt32();
    variation = reader.ReadInt32();
    onlyInHardMode = reader.ReadBoolean();
    tag = reader.ReadNullableString();
    type = static_cast<DoodadType>(reader.ReadByte());
    CheckStoredValues(*this);
    if (reader.ReadBoolean()) {
        auto trigger = std::make_shared<TriggerInfo>();
        trigger->Deserialize(reader);
        triggerInfo = std::move(trigger);
    } else {
        triggerInfo = nullptr;
    }
}
