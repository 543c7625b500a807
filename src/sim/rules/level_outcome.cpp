// What a finished level means under the running mode: who won, what the
// level-over and score screens show, which scene and level come next and how
// long the switch waits. Every peer works it out from the same shared result.

#include <algorithm>
#include <string>

#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/world_texts.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/saved_progress.hpp"
#include "rules/campaign_tally.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "rules/mission_screens.hpp"
#include "rules/mode_state.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/cutscene_state.hpp"

namespace {

bool AnyPlayerAlive() {
    return HeroController::GetPlayersAliveCount() > 0;
}

// The outcome's words in the player's language, with the slot or count.
std::string Said(const char* key, const char* english, int value) {
    return WorldTexts::Format(key, english, std::to_string(value));
}
std::string Said(const char* key, const char* english) {
    return WorldTexts::Text(key, english);
}
std::string MatchWin(int slot) {
    return Said("RESULT_WINS_MATCH", "PLAYER {0} WINS THE MATCH!", slot + 1);
}

void ScoreFor4s(const std::string& text, bool showScores, bool showWinner, int winner,
                bool hideKills) {
    LevelFlowFeedback::Get().ShowScore(4.0f, text, showScores, showWinner, winner, hideKills);
}

// A versus level is done: the campaign's next one, and past its last the
// deciding peer draws the rotation's next campaign (the others take it from the
// game state it sends with the switch).
void CompleteVersusLevel() {
    LevelSelectionController::CompleteCurrentLevel();
    LevelSelectionController& sel = LevelSelectionController::Current();
    if (sel.CurrentLevelNum < LevelSelectionController::GetCurrentCampaignLength()) return;
    const GameMode mode = GameModeController::GetGameMode();
    if (!Connect::IsHost() || !LevelSelectionController::LoadNextVersusCampaign()) {
        sel.CurrentLevelNum = 0;
        GameModeController::SetGameMode(mode);
    }
}

// The next level comes from the built-in campaign of this name, from its
// start (a run or a versus rotation of its own, or the duel's).
void LoadBuiltInCampaign(const char* name) {
    LevelSelectionController& sel = LevelSelectionController::Current();
    GameState& state = GameState::Current();
    sel.loadMode = state.loadMode = MapLoadMode::Campaign;
    sel.currentCampaign = nullptr;
    state.loadCustomCampaign = false;
    sel.campaignToLoad = name;
}

// Whether the round just won ends the match: the winner has the wins a match
// needs, and the game goes back to the main menu.
bool WinsTheMatch(int winner) {
    return winner >= 0 &&
           GameModeController::GetPlayerRoundWins(winner) >= GameModeController::kWinsForMatch;
}

}  // namespace

void GameModeController::DetermineLevelOutcome() {
    switchLevelDelay = 3.0f;
    switchingLevel = true;
    nextScene.clear();
    // The outcome's screens take over: the players' displays go, and a
    // cutscene still playing ends with them.
    HudFeedback::Get().SetPlayerHudsEnabled(false);
    CutsceneState::SetInCutscene(false);
    switch (GetGameMode()) {
        case GameMode::Campaign:
            CampaignOutcome();
            break;
        case GameMode::ExplosionRun:
        case GameMode::Race:
            RunOutcome();
            break;
        case GameMode::DeathMatch:
            DeathMatchOutcome();
            break;
        case GameMode::VekDown:
            DuelOutcome();
            break;
        case GameMode::SuicideHorde:
            nextScene = engine::Engine::Current().ActiveScene().name;
            LevelSelectionController::CompleteCurrentLevel();
            LevelSelectionController::Current().CurrentLevelNum = engine::Random::Range(0, 3);
            break;
        default:
            switchingLevel = false;
            break;
    }
}

void GameModeController::CampaignOutcome() {
    nextScene = LevelSelectionController::CampaignScene;
    Map::State().havePlacedCageForHardcore = false;
    const LevelResult result = GetLevelResult();
    if (result == LevelResult::Fail && AnyPlayerAlive()) {
        // A hero is still standing: the finish is withdrawn and the level goes on.
        switchLevelDelay = 3.0f;
        SetLevelFinished(false);
        switchingLevel = false;
        winTimer = 2.0f;
        HudFeedback::Get().SetPlayerHudsEnabled(true);
        Modes().result = LevelResult::Unknown;
        ++Modes().failCount;
        return;
    }
    const bool success = result != LevelResult::Fail && result != LevelResult::ForcedFail &&
                         (AnyPlayerAlive() || HeroController::AtLeastOnePlayerStillHasALife() ||
                          result == LevelResult::Success);
    if (success) {
        GameState::ClearSuperCheckPointStatus();
        Modes().failCount = 0;
        // A level won is left for good: the next load builds its own blocks.
        if (Map::TryingToReduceLoadingTimes()) Map::DontPersistBlocks();
        if (HeroController::GetPlayersOnHelicopterAmount() == 0 && result != LevelResult::Success)
            return;
        LevelSelectionController::CompleteCurrentLevel();
        const GameState& state = GameState::Current();
        const bool arcade = !state.loadCustomCampaign && !state.returnToWorldMap;
        if (arcade) {
            // The built-in campaign: the players go on from the next level
            // from now on, and some of its levels open with their mission
            // screen, which then goes on to the level.
            const int next = LevelSelectionController::Current().CurrentLevelNum;
            SavedProgress::SetLastArcadeFinishedLevel(next);
            const MissionScreen* screen = MissionScreenBefore(next);
            if (screen) {
                LevelFlowFeedback::Get().SetMissionVariables("", screen->weather,
                                                             RainType::NoChange);
                nextScene = screen->scene;
                LevelFlowFeedback::Get().SetFaderScenes(LevelSelectionController::CampaignScene,
                                                        LevelSelectionController::CampaignScene);
            }
        }
        if (switchSilently()) {
            switchLevelDelay = 2.0f;
        } else {
            LevelFlowFeedback::Get().ShowLevelOver(true);
            switchLevelDelay = 100.0f;
        }
        if (LevelSelectionController::Current().CurrentLevelNum >=
            LevelSelectionController::GetCurrentCampaignLength()) {
            // A save slot's campaign ends in its trophy room, which closes it;
            // a finished arcade starts afresh next time.
            nextScene = GameState::Current().returnToWorldMap
                            ? campaign_tally::kTrophyRoomScene
                            : LevelSelectionController::VictoryScene;
            if (arcade) SavedProgress::SetLastArcadeFinishedLevel(-1);
        }
        if (arcade) SavedProgress::Save();
        return;
    }
    if (IsHardcoreMode()) {
        HardcoreFailure();
    } else {
        ++Modes().failCount;
        LevelFlowFeedback::Get().AnnounceFailure(0.12f, 1.0f);
        LevelFlowFeedback::Get().ShowLevelOver(false);
        // A lost level moves on half a second later, behind the level-over
        // screen's fade when there is one.
        switchLevelDelay = 0.5f;
    }
    // A lost level is played again: its blocks still standing are kept for it.
    if (Map::TryingToReduceLoadingTimes()) Map::PersistBlocks();
}

void GameModeController::HardcoreFailure() {
    WorldMapProgressSaveSlot& save = *GameState::Current().currentWorldmapSave;
    // A level that starts again on a death, lost with a shared life left, is
    // simply played again.
    if (save.hardcoreLives > 0) return;
    // The last life is gone: the campaign ends and its save slot with it.
    save.hardcoreModeAvailableVeks.clear();
    save.hardcoreModeDeadVeks.clear();
    LevelFlowFeedback::Get().AnnounceFailure(0.12f, 1.0f);
    nextScene = LevelSelectionController::GameOverScene;
    LevelFlowFeedback::Get().ShowLevelOver(false);
    // A lost level moves on half a second later, behind the level-over
    // screen's fade when there is one.
    switchLevelDelay = 0.5f;
    LevelFlowFeedback::Get().HardcoreCampaignLost();
    engine::Console::Log("The last hardcore life is lost: the campaign is over.");
}

bool GameModeController::IsHardcoreMode() {
    if (engine::Engine::CurrentOrNull() == nullptr) return false;
    return GameState::Current().returnToWorldMap && GameState::HardCoreMode();
}

namespace {
// A run goes on past its last level with its first.
void CompleteRunLevel() {
    LevelSelectionController::CompleteCurrentLevel();
    LevelSelectionController& sel = LevelSelectionController::Current();
    if (sel.CurrentLevelNum >= LevelSelectionController::GetCurrentCampaignLength())
        sel.CurrentLevelNum = 0;
}
}  // namespace

void GameModeController::RunOutcome() {
    ModeState& m = Modes();
    switchLevelDelay = 2.5f;
    m.explosionRunTotalAttempts += 1.0f;
    const int onHeli = HeroController::GetPlayersOnHelicopterAmount();
    const bool race = GetGameMode() == GameMode::Race;
    if (onHeli == 1 && !forceDraw) {
        WaitForAllPlayersToReadyBeforeSwitch();
        nextScene = LevelSelectionController::ExplosionRunSceneName;
        ++m.explosionRunWinsInARow;
        m.explosionRunFailCount = 0;
        for (int p = 0; p < PlayerSlots::kSlots; ++p) {
            if (!HeroController::IsPlaying(p) || !HeroController::PlayerIsOnHelicopter(p)) continue;
            AddPoint(p);
            if (race) {
                CompleteVersusLevel();
                if (WinsTheMatch(p)) nextScene = LevelSelectionController::MainMenuScene;
            } else {
                CompleteRunLevel();
            }
            std::string text;
            if (race && WinsTheMatch(p))
                text = MatchWin(p);
            else if (m.explosionRunWinsInARow > 2)
                text = Said("RESULT_WINS_INAROW", "{0} WINS IN A ROW!", m.explosionRunWinsInARow);
            else if (m.roundWins[p] < 3)
                text = Said("RESULT_WINS_ROUND", "PLAYER {0} WINS THE ROUND!", p + 1);
            else
                text = MatchWin(p);
            ScoreFor4s(text, true, true, p, true);
            m.lastPlayerToWin = p;
        }
        return;
    }
    if (onHeli >= 2 || forceDraw) {
        ++m.explosionRunWinsInARow;
        m.explosionRunFailCount = 0;
        ScoreFor4s(Said("RESULT_TIED_VEKDOWN", "TIED! SETTLE IT IN A DUEL!"), false, true, -1,
                   true);
        nextScene = LevelSelectionController::VekdownSceneName;
        m.gameModeBeforeVekdown = GetGameMode();
        SetGameMode(GameMode::VekDown);
        CompleteRunLevel();
        m.campaignBeforeVekdown = LevelSelectionController::Current().currentCampaign;
        LoadBuiltInCampaign(LevelSelectionController::DefaultVekdown);
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            m.isPlayerDoingVekdown[p] =
                forceDraw
                    ? (HeroController::IsPlaying(p) && HeroController::GetPlayer(p))
                    : (HeroController::IsPlaying(p) && HeroController::PlayerIsOnHelicopter(p));
        return;
    }
    if (!race || !AnyPlayerAlive()) {
        switchLevelDelay = 1.5f;
        ScoreFor4s(
            race ? Said("RESULT_TIED", "TIED!") : Said("RESULT_VEKTEAM_FAIL", "EVERYONE FAILED!"),
            false, true, -1, true);
        nextScene = race ? LevelSelectionController::RaceRunSceneName
                         : LevelSelectionController::ExplosionRunSceneName;
        ++m.explosionRunFailCount;
        m.explosionRunFailTotalFails += 1.0f;
        m.explosionRunWinsInARow = 0;
        return;
    }
    switchLevelDelay = 2.0f;
    WaitForAllPlayersToReadyBeforeSwitch();
    const int winner = HeroController::GetFirstHeroAlive();
    AddPoint(winner);
    m.lastPlayerToWin = winner;
    nextScene = HeroController::GetPlayersPlayingCount() <= 1 || WinsTheMatch(winner)
                    ? LevelSelectionController::MainMenuScene
                    : LevelSelectionController::RaceRunSceneName;
    CompleteVersusLevel();
    ScoreFor4s(WinsTheMatch(winner)
                   ? MatchWin(winner)
                   : Said("RESULT_WINS_RACE", "PLAYER {0} WINS THE RACE!", winner + 1),
               true, true, winner, true);
}

void GameModeController::DeathMatchOutcome() {
    ModeState& m = Modes();
    switchLevelDelay = 5.0f;
    WaitForAllPlayersToReadyBeforeSwitch();
    nextScene = LevelSelectionController::DeathmatchSceneName;
    CompleteVersusLevel();
    // Each slot scores its kills less its own suicides.
    std::array<int, 4> score{};
    const bool anyLists = StatisticsController::AnyDeathmatchKillLists();
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!HeroController::IsPlaying(p)) continue;
        score[p] = anyLists ? StatisticsController::DeathmatchScore(p) : 1;
    }
    int best = -1000000, winner = -1;
    bool tie = false;
    std::array<bool, 4> duel{};
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!HeroController::IsPlaying(p)) continue;
        if (score[p] > best) {
            best = score[p];
            duel = {};
            duel[p] = true;
            tie = false;
            winner = p;
        } else if (score[p] == best) {
            duel[p] = true;
            tie = true;
        }
    }
    if (tie || forceDraw) {
        ScoreFor4s(Said("RESULT_DRAW", "DRAW!"), true, true, -1, false);
        nextScene = LevelSelectionController::VekdownSceneName;
        m.gameModeBeforeVekdown = GetGameMode();
        m.campaignBeforeVekdown = LevelSelectionController::Current().currentCampaign;
        m.levelNumBeforeVekdown = LevelSelectionController::Current().CurrentLevelNum;
        m.isPlayerDoingVekdown = duel;
        SetGameMode(GameMode::VekDown);
        const auto& campaign = LevelSelectionController::Current().currentCampaign;
        if (!campaign || campaign->vekdownLevel == -1)
            LoadBuiltInCampaign(LevelSelectionController::DefaultVekdown);
        else
            LevelSelectionController::Current().CurrentLevelNum = campaign->vekdownLevel;
        return;
    }
    AddPoint(winner);
    nextScene = HeroController::GetPlayersPlayingCount() <= 1 || WinsTheMatch(winner)
                    ? LevelSelectionController::MainMenuScene
                    : LevelSelectionController::DeathmatchSceneName;
    m.lastPlayerToWin = winner;
    m.isPlayerDoingVekdown = {};
    // The round's winner is named by his colour.
    ScoreFor4s(WinsTheMatch(winner) ? MatchWin(winner)
                                    : WorldTexts::Format("RESULT_PLAYER_WINS", "PLAYER {0} WINS!",
                                                         HeroController::GetHeroColorName(winner)),
               true, true, winner, false);
    SoundFeedback::Get().DeathMusic();
}

void GameModeController::DuelOutcome() {
    ModeState& m = Modes();
    LevelSelectionController& sel = LevelSelectionController::Current();
    // The duel's campaign is done with: the round goes back to what was drawn.
    sel.currentCampaign = nullptr;
    switch (m.gameModeBeforeVekdown) {
        case GameMode::Race:
            nextScene = LevelSelectionController::RaceRunSceneName;
            LoadBuiltInCampaign(LevelSelectionController::DefaultRace);
            break;
        case GameMode::DeathMatch:
            nextScene = LevelSelectionController::DeathmatchSceneName;
            LoadBuiltInCampaign(LevelSelectionController::DefaultDeathmatch);
            // The campaign and level drawn in, kept in memory: the switch
            // names it by its own name.
            if (m.campaignBeforeVekdown) {
                sel.currentCampaign = m.campaignBeforeVekdown;
                sel.campaignToLoad.clear();
            }
            sel.CurrentLevelNum = m.levelNumBeforeVekdown;
            break;
        case GameMode::ExplosionRun:
            nextScene = LevelSelectionController::ExplosionRunSceneName;
            LoadBuiltInCampaign(LevelSelectionController::DefaultExplosionRun);
            break;
        default:
            nextScene = LevelSelectionController::ExplosionRunSceneName;
            break;
    }
    if (HeroController::GetPlayersPlayingCount() <= 1)
        nextScene = LevelSelectionController::MainMenuScene;
    SetGameMode(m.gameModeBeforeVekdown == GameMode::NotSet ? GameMode::Campaign
                                                            : m.gameModeBeforeVekdown);
    m.isPlayerDoingVekdown = {};
    if (AnyPlayerAlive()) {
        const int winner = HeroController::GetFirstHeroAlive();
        AddPoint(winner);
        if (WinsTheMatch(winner)) nextScene = LevelSelectionController::MainMenuScene;
        ScoreFor4s(WinsTheMatch(winner)
                       ? MatchWin(winner)
                       : Said("RESULT_PLAYER_WINS", "PLAYER {0} WINS!", winner + 1),
                   true, true, winner, false);
    } else {
        ScoreFor4s(Said("RESULT_DRAW", "DRAW!"), false, true, -1, false);
    }
}
