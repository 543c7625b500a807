#include "map/campaign.hpp"

#include "map/record_io.hpp"

std::string Campaign::ToString() const {
    const std::optional<std::string>& shown = header ? header->name : name;
    return "Campaign: " + shown.value_or("") + ". levels: " + std::to_string(levels.size());
}

void Campaign::Serialize(LevelRecordWriter& writer) const {
    writer.WriteNullableString(name);
    writer.WriteInt32(vekdownLevel);
    writer.WriteInt32(static_cast<std::int32_t>(levels.size()));
    for (const auto& level : levels) level->Serialize(writer);
}

void Campaign::Deserialize(LevelRecordReader& reader) {
    name = reader.ReadNullableString();
    vekdownLevel = reader.ReadInt32();
    std::size_t count = reader.CheckedCount(reader.ReadInt32(), MapData::kMinStoredBytes, "level");
    std::vector<std::unique_ptr<MapData>> read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) read.push_back(std::make_unique<MapData>());
    for (auto& level : read) level->Deserialize(reader);
    levels = std::move(read);
}
