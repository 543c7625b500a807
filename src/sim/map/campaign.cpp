/*
 * Gives a campaign its one-line text and moves it to and from level storage. The single list in
 * Fields serves writing, reading and the minimum size, so a field added there reaches all three
 * together.
 */
#include "map/campaign.hpp"

#include "map/record_fields.hpp"

std::string Campaign::ToString() const {
    const std::optional<std::string>& shown = header ? header->name : name;
    return "Campaign: " + shown.value_or("") + ". levels: " + std::to_string(levels.size());
}

template <class Self, class F>
void Campaign::Fields(Self& c, F& f) {
    f.Field("name", c.name);
    f.Field("vekdownLevel", c.vekdownLevel);
    f.List("level", c.levels);
}

void Campaign::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}

void Campaign::Deserialize(LevelRecordReader& reader) {
    level::ReadFields(*this, reader);
}

std::size_t Campaign::MinStoredBytes() {
    return level::MinStoredBytesOf<Campaign>();
}
