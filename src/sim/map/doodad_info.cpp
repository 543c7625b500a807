/*
 * Copies a doodad record and stores or loads it through the one list in Fields, whose order is the
 * stored order.
 */
#include "map/doodad_info.hpp"

#include "map/record_fields.hpp"
#include "triggers/trigger_info.hpp"

// Because the grid point is shared, reading a record into either the copy or the original changes
// the cell of both.
DoodadInfo::DoodadInfo(const DoodadInfo& other)
    : position(other.position),
      type(other.type),
      variation(other.variation),
      tag(other.tag),
      onlyInHardMode(other.onlyInHardMode) {}

template <class Self, class F>
void DoodadInfo::Fields(Self& d, F& f) {
    f.Field("position", d.position, level::Cell{});
    f.Field("variation", d.variation);
    f.Field("onlyInHardMode", d.onlyInHardMode);
    f.Field("tag", d.tag);
    f.Field("type", d.type, level::AsByte{});
    f.Present("triggerInfo", d.triggerInfo);
}

void DoodadInfo::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}

void DoodadInfo::Deserialize(LevelRecordReader& reader) {
    level::ReadFields(*this, reader);
}

std::size_t DoodadInfo::MinStoredBytes() {
    return level::MinStoredBytesOf<DoodadInfo>();
}
