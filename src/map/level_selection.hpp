#pragma once
// Which level the next level scene loads, one choice per engine: a campaign and
// its level number, a record held in memory, or a level file. The game's flow
// (menus, the world map, the host's level switch) sets it; the map asks for the
// record when it wakes. Generated levels join with their subsystem.

#include <filesystem>
#include <memory>
#include <optional>

#include "flow/game_mode.hpp"

class MapData;
class Campaign;

class LevelSelectionController {
  public:
    MapLoadMode loadMode = MapLoadMode::NotSet;
    std::shared_ptr<Campaign> currentCampaign;
    int CurrentLevelNum = 0;
    std::shared_ptr<MapData> mapDataInMemory;
    std::optional<std::filesystem::path> levelFile;

    static LevelSelectionController& Current();

    // The record of the current choice, or null (nothing chosen, no such
    // campaign level, or a file that cannot be read: the error is logged with the
    // file's name). Campaign levels are handed out as fresh copies, so a load
    // never changes the campaign.
    static std::shared_ptr<MapData> GetCurrentMap();

    static void LoadFromFile(std::filesystem::path path);
    static void LoadFromMapData(std::shared_ptr<MapData> record);
    static void LoadCampaign(std::shared_ptr<Campaign> campaign, int levelNum);
};
