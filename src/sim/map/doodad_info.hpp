#pragma once
// A placed object of a level record: an enemy, a cage, a checkpoint, a piece of
// decoration, at one cell, with its variation, tag and optional trigger.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "map/grid_point.hpp"
#include "map/level_kinds.hpp"

class LevelRecordReader;
class LevelRecordWriter;
class TriggerInfo;

class DoodadInfo {
  public:
    GridPointPtr position = GridPoint::New();
    DoodadType type = DoodadType::Empty;
    // The scene object made from this record at load; never stored.
    engine::Ref<engine::GameObject> entity;
    // -1: the placement picks one.
    std::int32_t variation = -1;
    std::shared_ptr<TriggerInfo> triggerInfo;
    std::optional<std::string> tag;
    bool onlyInHardMode = false;

    DoodadInfo() = default;
    // Takes the other record's grid point itself (both then share it), its type,
    // variation, tag and hard-mode flag; no entity and no trigger.
    DoodadInfo(const DoodadInfo& other);
    DoodadInfo& operator=(const DoodadInfo&) = delete;
    DoodadInfo(GridPointPtr pos, DoodadType type_, std::int32_t variation_ = -1)
        : position(std::move(pos)), type(type_), variation(variation_) {}

    GridPointPtr TagAsGridPoint() const { return GridPoint::FromString(tag); }
    void SetTagAsGridPoint(const GridPoint& point) { tag = point.ToString(); }

    void Serialize(LevelRecordWriter& writer) const;
    // Reads into the existing position object.
    void Deserialize(LevelRecordReader& reader);
    // The stored fields in file order (see map/record_fields.hpp).
    template <class Self, class F>
    static void Fields(Self& record, F& f);

    // The smallest stored doodad: no tag and no trigger.
    static std::size_t MinStoredBytes();
};
