#pragma once
// A campaign: a named run of level records, and the header that describes it
// for browsing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/map_data.hpp"
#include "rules/game_mode.hpp"

class LevelRecordReader;
class LevelRecordWriter;

class CampaignHeader {
  public:
    std::optional<std::string> name;
    std::optional<std::string> author;
    std::optional<std::string> description;
    std::int32_t length = 0;
    std::optional<std::string> md5;
    bool hasVektalityScoreboard = false;
    bool hasTimeScoreBoard = true;
    bool isPublished = false;
    GameMode gameMode = GameMode::Campaign;

    void PrintEverything() const {}
};

class Campaign {
  public:
    std::optional<std::string> name;
    std::vector<std::unique_ptr<MapData>> levels;
    std::shared_ptr<CampaignHeader> header = std::make_shared<CampaignHeader>();
    // -1: no tie-break level.
    std::int32_t vekdownLevel = -1;

    int Length() const { return static_cast<int>(levels.size()); }
    // "Campaign: <header name, else own name>. levels: <count>".
    std::string ToString() const;

    void Serialize(LevelRecordWriter& writer) const;
    void Deserialize(LevelRecordReader& reader);
    // The stored fields in file order (see map/record_fields.hpp).
    template <class Self, class F>
    static void Fields(Self& record, F& f);
    static std::size_t MinStoredBytes();
};
