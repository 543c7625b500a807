/*
 * Turns one stored choice of level into the map record that the next level load works on. The Load
 * calls read nothing: they store a mode and its source, and the work waits until GetCurrentMap
 * switches on that mode. A campaign looked up by name on the way becomes the current campaign, so
 * later calls reuse it and the name and length queries answer for it. Readers and campaign sources
 * have to be installed before a choice that needs them is resolved, because a missing one ends in
 * a logged message and a null record.
 */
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

namespace {
struct NamedFileReaders {
    LevelSelectionController::NamedCampaignReader campaign;
    LevelSelectionController::NamedLevelReader level;
};
engine::EngineLocal<NamedFileReaders> g_named;

// Copies by a round trip through the level file's encoding, so the result shares no blocks or
// doodads with the campaign's own record.
std::shared_ptr<MapData> CopyOf(const MapData& level) {
    return std::shared_ptr<MapData>(LevelFile::Decode(LevelFile::Encode(level), "campaign level"));
}

// The name as a campaign first, then as a single level.
std::shared_ptr<MapData> MapDataFromNamedFile(LevelSelectionController& s) {
    const std::string& name = s.levelFileNameToLoad;
    if (name.empty()) return nullptr;
    std::string campaignError = "there is no campaign reader";
    if (g_named->campaign) {
        try {
            std::shared_ptr<Campaign> campaign = g_named->campaign(name);
            const int length = campaign ? campaign->Length() : 0;
            if (length > 0) {
                // Made current for the name and length queries. The load mode stays LoadFromFile,
                // so the next request reads the file again and picks by the level number of that
                // moment.
                s.currentCampaign = campaign;
                // In C++ the remainder of a negative number is negative, hence the second step:
                // with 5 levels, number 7 gives index 2 and -1 gives 4. CurrentLevelNum itself is
                // not wrapped.
                const int index = (s.CurrentLevelNum % length + length) % length;
                return CopyOf(*campaign->levels[static_cast<std::size_t>(index)]);
            }
            campaignError = "the campaign has no level";
        } catch (const std::exception& e) {
            // Kept instead of logged, since the name may still turn out to be a single level. Both
            // reasons go into one warning once both attempts have failed.
            campaignError = e.what();
        }
    }
    std::string levelError = "there is no level reader";
    if (g_named->level) {
        try {
            if (std::shared_ptr<MapData> level = g_named->level(name)) {
                // Not a copy, unlike a campaign level: the caller and mapDataInMemory share this
                // one record.
                s.mapDataInMemory = level;
                return level;
            }
            levelError = "it holds no level";
        } catch (const std::exception& e) {
            levelError = e.what();
        }
    }
    engine::Console::LogWarning("The level file \"" + name + "\" is neither a campaign (" +
                                campaignError + ") nor a level (" + levelError + ").");
    return nullptr;
}
}  // namespace

void LevelSelectionController::SetNamedFileReaders(NamedCampaignReader campaign,
                                                   NamedLevelReader level) {
    g_named->campaign = std::move(campaign);
    g_named->level = std::move(level);
}

void LevelSelectionController::LoadFromFileName(std::string name) {
    Current().loadMode = MapLoadMode::LoadFromFile;
    // GetCurrentMap prefers a path to a name, so a path left from an earlier choice would hide the
    // new name.
    Current().levelFile.reset();
    Current().levelFileNameToLoad = std::move(name);
}

std::shared_ptr<MapData> LevelSelectionController::GetCurrentMap() {
    LevelSelectionController& s = Current();
    switch (s.loadMode) {
        case MapLoadMode::Campaign: {
            // The name is looked up only while no campaign is current. Changing campaignToLoad
            // alone therefore has no effect until currentCampaign is cleared.
            if (!s.currentCampaign && !s.campaignToLoad.empty())
                s.currentCampaign = FindBuiltInCampaign(s.campaignToLoad);
            if (!s.currentCampaign) return nullptr;
            // A duel replaces just this local index and leaves CurrentLevelNum as it was. With 3
            // levels, 5 duellists get (5 - 2) % 3, the first level.
            int index = s.CurrentLevelNum;
            const int length = s.currentCampaign->Length();
            // A duel in a campaign without a duel level of its own plays the
            // level for its number of duellists: two the first, three the
            // second, four the third, wrapped by the campaign's length.
            if (GameModeController::GetGameMode() == GameMode::VekDown &&
                s.currentCampaign->vekdownLevel == -1 && length > 0)
                index = ((GameModeController::GetVekdownVekCount() - 2) % length + length) % length;
            // Outside a duel the number is not wrapped, so the number after the last level yields
            // null. The test also covers a campaign of length 0.
            if (index < 0 || index >= length) return nullptr;
            return CopyOf(*s.currentCampaign->levels[static_cast<std::size_t>(index)]);
        }
        case MapLoadMode::LoadFromMapdata:
            return s.mapDataInMemory;
        case MapLoadMode::LoadFromFile:
            if (s.levelFile) return std::shared_ptr<MapData>(LevelFile::TryRead(*s.levelFile));
            return MapDataFromNamedFile(s);
        default:
            return nullptr;
    }
}

void LevelSelectionController::LoadFromFile(std::filesystem::path path) {
    Current().loadMode = MapLoadMode::LoadFromFile;
    Current().levelFile = std::move(path);
    Current().levelFileNameToLoad.clear();
}

void LevelSelectionController::LoadFromMapData(std::shared_ptr<MapData> record) {
    Current().loadMode = MapLoadMode::LoadFromMapdata;
    Current().mapDataInMemory = std::move(record);
}

// The level number is stored unchecked; GetCurrentMap tests the range. Passing a null campaign
// makes the next request fall back on campaignToLoad.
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

engine::EngineLocal<LevelSelectionController::ResourceCampaignReader> g_resourceCampaigns;

// The host names campaigns: only a plain file name is looked up in the resources.
bool IsBareName(const std::string& name) {
    // Separators and the colon would let a name reach into another folder or drive, and "." and
    // ".." are folders without containing either.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

void LevelSelectionController::SetResourceCampaignReader(ResourceCampaignReader reader) {
    g_resourceCampaigns.get() = std::move(reader);
}

void LevelSelectionController::RegisterBuiltInCampaign(const std::string& name,
                                                       CampaignSource source) {
    // Registering a name again replaces its source. An empty source counts as none, because the
    // lookup tests it before the call.
    BuiltIns()[name] = std::move(source);
}

std::shared_ptr<Campaign> LevelSelectionController::FindBuiltInCampaign(const std::string& name) {
    auto it = BuiltIns().find(name);
    // A registered source has the last word: its answer is returned as it is, and the resources
    // are not tried.
    if (it != BuiltIns().end() && it->second) return it->second();
    std::string why;
    if (const ResourceCampaignReader& read = g_resourceCampaigns.get(); read && IsBareName(name)) {
        try {
            if (std::shared_ptr<Campaign> campaign = read(name)) return campaign;
        } catch (const std::exception& e) {
            // A reader's error goes no further than this and ends up in the logged line. A refused
            // name or a null answer leaves the reason empty.
            why = std::string(": ") + e.what();
        }
    }
    engine::Console::LogError("There is no campaign \"" + name + "\"" + why + ".");
    return nullptr;
}

std::string LevelSelectionController::CurrentCampaignName() {
    const auto& c = Current().currentCampaign;
    // Before the first request a campaign may be known by name only; this is how a freshly drawn
    // built-in campaign already has a name to report.
    if (!c) return Current().campaignToLoad;
    if (c->header && c->header->name) return *c->header->name;
    return c->name.value_or("");
}

int LevelSelectionController::GetCurrentCampaignLength() {
    const auto& c = Current().currentCampaign;
    return c ? c->Length() : 0;
}

void LevelSelectionController::CompleteCurrentLevel() {
    // There is no upper bound here: after the last level the number equals the length, which gives
    // null for a campaign but wraps to the first level for a named file.
    ++Current().CurrentLevelNum;
}

bool LevelSelectionController::IsCampaignScene() {
    return engine::Engine::Current().ActiveScene().name == CampaignScene;
}
