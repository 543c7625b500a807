#include "map/level_selection.hpp"

#include "core/singletons/singleton.hpp"
#include "engine/engine.hpp"

#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/level_rules.hpp"
#include "map/map_data.hpp"

LevelRules& LevelRules::Current() {
    return Singleton<LevelRules>::Instance();
}

LevelSelectionController& LevelSelectionController::Current() {
    return Singleton<LevelSelectionController>::Instance();
}

std::shared_ptr<MapData> LevelSelectionController::GetCurrentMap() {
    LevelSelectionController& s = Current();
    switch (s.loadMode) {
        case MapLoadMode::Campaign: {
            if (!s.currentCampaign || s.CurrentLevelNum < 0 ||
                s.CurrentLevelNum >= s.currentCampaign->Length())
                return nullptr;
            const MapData& level = *s.currentCampaign->levels[s.CurrentLevelNum];
            return std::shared_ptr<MapData>(
                LevelFile::Decode(LevelFile::Encode(level), "campaign level"));
        }
        case MapLoadMode::LoadFromMapdata:
            return s.mapDataInMemory;
        case MapLoadMode::LoadFromFile:
            if (!s.levelFile) return nullptr;
            return std::shared_ptr<MapData>(LevelFile::TryRead(*s.levelFile));
        default:
            return nullptr;
    }
}

void LevelSelectionController::LoadFromFile(std::filesystem::path path) {
    Current().loadMode = MapLoadMode::LoadFromFile;
    Current().levelFile = std::move(path);
}

void LevelSelectionController::LoadFromMapData(std::shared_ptr<MapData> record) {
    Current().loadMode = MapLoadMode::LoadFromMapdata;
    Current().mapDataInMemory = std::move(record);
}

void LevelSelectionController::LoadCampaign(std::shared_ptr<Campaign> campaign, int levelNum) {
    Current().loadMode = MapLoadMode::Campaign;
    Current().currentCampaign = std::move(campaign);
    Current().CurrentLevelNum = levelNum;
}
