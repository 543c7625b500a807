#include "map/level_selection.hpp"

#include "core/singletons/singleton.hpp"
#include "engine/engine.hpp"

#include <map>

#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/level_rules.hpp"
#include "map/map_data.hpp"
#include "rules/game_mode_controller.hpp"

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
            if (!s.currentCampaign && !s.campaignToLoad.empty())
                s.currentCampaign = FindBuiltInCampaign(s.campaignToLoad);
            if (!s.currentCampaign) return nullptr;
            int index = s.CurrentLevelNum;
            const int length = s.currentCampaign->Length();
            // A duel in a campaign without a duel level of its own plays the
            // level for its number of duellists: two the first, three the
            // second, four the third, wrapped by the campaign's length.
            if (GameModeController::GetGameMode() == GameMode::VekDown &&
                s.currentCampaign->vekdownLevel == -1 && length > 0)
                index = ((GameModeController::GetVekdownVekCount() - 2) % length + length) % length;
            if (index < 0 || index >= length) return nullptr;
            const MapData& level = *s.currentCampaign->levels[static_cast<std::size_t>(index)];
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

namespace {
// The built-in campaigns each engine (peer) was given.
std::map<std::string, LevelSelectionController::CampaignSource>& BuiltIns() {
    static engine::EngineLocal<std::map<std::string, LevelSelectionController::CampaignSource>>
        sources;
    return sources.get();
}
}  // namespace

void LevelSelectionController::RegisterBuiltInCampaign(const std::string& name,
                                                       CampaignSource source) {
    BuiltIns()[name] = std::move(source);
}

std::shared_ptr<Campaign> LevelSelectionController::FindBuiltInCampaign(const std::string& name) {
    auto it = BuiltIns().find(name);
    if (it == BuiltIns().end() || !it->second) {
        engine::Console::LogError("There is no campaign \"" + name + "\".");
        return nullptr;
    }
    return it->second();
}

std::string LevelSelectionController::CurrentCampaignName() {
    const auto& c = Current().currentCampaign;
    if (!c) return Current().campaignToLoad;
    if (c->header && c->header->name) return *c->header->name;
    return c->name.value_or("");
}

int LevelSelectionController::GetCurrentCampaignLength() {
    const auto& c = Current().currentCampaign;
    return c ? c->Length() : 0;
}

void LevelSelectionController::CompleteCurrentLevel() {
    ++Current().CurrentLevelNum;
}

bool LevelSelectionController::IsCampaignScene() {
    return engine::Engine::Current().ActiveScene().name == CampaignScene;
}
