// The versus rotation: which campaign a versus game plays next. The deciding
// peer (the host, or the one player offline) draws it from its own run seeds
// and sends the campaign's name on in the game state, so the others never
// draw.

#include "core/random/run_seeds.hpp"
#include "engine/engine.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"

namespace {
struct VersusLoader {
    LevelSelectionController::PublishedCampaignLoader loader;
};
engine::EngineLocal<VersusLoader> g_versus;

// Only names the campaign. Clearing the current one is what makes the name count, as GetCurrentMap
// looks it up only when none is current.
void PlayBuiltIn(LevelSelectionController& s, const char* name, GameMode mode) {
    s.currentCampaign = nullptr;
    s.campaignToLoad = name;
    GameModeController::SetGameMode(mode);
}
}  // namespace

void LevelSelectionController::SetPublishedCampaignLoader(PublishedCampaignLoader loader) {
    g_versus->loader = std::move(loader);
}

bool LevelSelectionController::LoadNextVersusCampaign() {
    LevelSelectionController& s = Current();
    const bool dm = s.defaultDeathmatchCampaignIncludedInRotation;
    const bool race = s.defaultRaceCampaignIncludedInRotation;
    const int count = static_cast<int>(s.versusRotationList.size());
    if (count == 0 && !dm && !race) {
        engine::Console::LogWarning("The versus rotation is empty: nothing to play.");
        return false;
    }
    int index = -2;
    if (count > 0) {
        // Never the same campaign twice running while another can come.
        for (int draw = 0; draw < 50; ++draw) {
            // The built-in deathmatch takes part as -1: with it and 3 files the draw covers -1 to
            // 2. The limit of 50 tries ends the loop when a single file is all there is, and that
            // file then repeats.
            index = RunSeeds::Range(dm ? -1 : 0, count);
            if (index != s.lastVersusCampaign) break;
        }
    } else {
        index = dm ? -1 : -2;
    }
    // Race has a draw of its own that overrides the first one: with 2 files, one value in four
    // picks it. The draw is taken even when the index is already -2.
    if (race && RunSeeds::Range(0, count + 2) == 0) index = -2;
    if (!race && index == -2) index = -1;
    // Stored before the file is read, so a file that fails still counts as the last pick and the
    // next draw tries to avoid it.
    s.lastVersusCampaign = index;
    s.CurrentLevelNum = 0;
    s.loadMode = MapLoadMode::Campaign;
    if (index >= 0) {
        const std::string& name = s.versusRotationList[static_cast<std::size_t>(index)];
        std::shared_ptr<Campaign> campaign;
        if (g_versus->loader) campaign = g_versus->loader(name);
        if (campaign && campaign->Length() > 0) {
            s.currentCampaign = campaign;
            s.campaignToLoad.clear();
            // A file's campaign plays as race only if its header says so; every other mode becomes
            // deathmatch.
            GameModeController::SetGameMode(campaign->header->gameMode == GameMode::Race
                                                ? GameMode::Race
                                                : GameMode::DeathMatch);
        } else {
            engine::Console::LogWarning("The versus campaign \"" + name +
                                        "\" cannot be read; a built-in one plays instead.");
            // Race steps in only when it is in the rotation and deathmatch is not; with neither,
            // deathmatch plays. The negative index leads into the tests below, which is why they
            // follow this branch.
            index = dm || !race ? -1 : -2;
        }
    }
    if (index == -1) PlayBuiltIn(s, DefaultDeathmatch, GameMode::DeathMatch);
    if (index == -2) PlayBuiltIn(s, DefaultRace, GameMode::Race);
    GameState& state = GameState::Current();
    state.gameMode = GameModeController::GetGameMode();
    state.loadMode = MapLoadMode::Campaign;
    // Has to come after the campaign is settled: the name is the file campaign's own, or
    // campaignToLoad for a built-in one that is not loaded yet.
    state.campaignName = CurrentCampaignName();
    state.levelNumber = 0;
    return true;
}
