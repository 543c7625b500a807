#include "flow/game_flow.hpp"

#include <algorithm>
#include <cctype>

#include "effects/sound/sound.hpp"
#include "engine/engine.hpp"
#include "flow/fader.hpp"
#include "map/level_rules.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "menus/main_menu.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/saved_progress.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/mission_screen.hpp"
#include "session/rooms/join_screen.hpp"
#include "triggers/trigger_manager.hpp"

namespace {
struct FlowState {
    GameFlow::LevelResolver resolver;
    int scenesLoading = 0;
    bool loadingScene = false;
    bool listening = false;
};
engine::EngineLocal<FlowState> flow;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
// A peer names a level, never a path: no folders, no parent steps.
bool IsBareLevelName(const std::string& fileName) {
    return !fileName.empty() && fileName.find('/') == std::string::npos &&
           fileName.find('\\') == std::string::npos && fileName.find('\0') == std::string::npos &&
           fileName != "." && fileName != "..";
}
}  // namespace

std::string GameFlow::GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Campaign:
            return "Campaign";
        case GameMode::ExplosionRun:
            return "ExplosionRun";
        case GameMode::DeathMatch:
            return "DeathMatch";
        case GameMode::VekDown:
            return "VekDown";
        case GameMode::SuicideHorde:
            return "SuicideHorde";
        case GameMode::NotSet:
            return "NotSet";
        case GameMode::Cutscene:
            return "Cutscene";
        case GameMode::Race:
            return "Race";
    }
    return "NotSet";
}

void GameFlow::Apply(const GameState& received) {
    GameState& s = GameState::Current();
    // The host goes on to a new level (a new session) with this peer: the
    // level, once loaded, waits for the host's to begin.
    if (received.sessionID != SID::noid && received.sessionID != Connect::SessionID().AsByte())
        HostsLevelZero::ExpectHostsZero();
    s = received;
    if (s.sessionID != SID::noid) Connect::SetSessionID(s.sessionID);
    Networking::SetSeed(s.randomSeed);
    GameModeController::SetGameMode(s.gameMode == GameMode::NotSet ? GameMode::Campaign
                                                                   : s.gameMode);
    FillLevelRules();
    MapState& map = Map::State();
    map.nextXLoadOffset = s.nextXLoadOffset;
    map.nextYLoadOffset = s.nextYLoadOffset;
    map.startFromSuperCheckPoint = s.startFromSuperCheckPoint;
    if (s.superCheckpointStartPos)
        map.superCheckpointStartPos = std::make_shared<GridPoint>(*s.superCheckpointStartPos);
    LevelSelectionController& sel = LevelSelectionController::Current();
    sel.CurrentLevelNum = s.levelNumber;
    switch (s.loadMode) {
        case MapLoadMode::Campaign:
            if (sel.loadMode != MapLoadMode::Campaign ||
                LevelSelectionController::CurrentCampaignName() != s.campaignName) {
                sel.currentCampaign = nullptr;
                sel.campaignToLoad = s.campaignName;
            }
            sel.loadMode = MapLoadMode::Campaign;
            break;
        case MapLoadMode::LoadFromFile:
            // A level file found by its whole name (the shipped levels, a level
            // file in the levels folder) plays as it is. The host (or the one
            // player offline) that holds the named level's record already, read
            // from wherever it was started with, keeps it. Otherwise the name is
            // read from the levels folder as a campaign and then as a level.
            if (!IsBareLevelName(s.customLevelID)) {
                engine::Console::LogError("The host plays the level \"" + s.customLevelID +
                                          "\", which is not a file name.");
            } else if (auto path = ResolveLevel(s.customLevelID)) {
                LevelSelectionController::LoadFromFile(*path);
            } else if (!(Connect::IsOffline() || Connect::IsHost()) ||
                       sel.loadMode != MapLoadMode::LoadFromMapdata || !sel.mapDataInMemory) {
                LevelSelectionController::LoadFromFileName(s.customLevelID);
            }
            break;
        default:
            break;
    }
}

void GameFlow::FillLevelRules() {
    // What the next level's load asks of the game: from the state every peer
    // was sent, so that they all place the same level.
    const GameState& s = GameState::Current();
    LevelRules& rules = LevelRules::Current();
    rules.gameMode = GameModeController::GetGameMode();
    rules.hardMode = GameState::HardMode();
    rules.hardcoreMode = GameModeController::IsHardcoreMode();
    rules.inWorldMapCampaign = s.returnToWorldMap;
    rules.unlockedPickupCount = SavedProgress::GetUnlockedPickupCount();
    rules.anyMoreVeksToSave =
        !rules.hardcoreMode ||
        HeroUnlockController::AreAnyMoreVeksAvailableToBeSavedInHardcoreMode();
}

void GameFlow::LoadLevel(const std::string& nextScene) {
    engine::Engine& e = engine::Engine::Current();
    GameState& s = GameState::Current();
    // A muffle left by a blast never carries into the next scene.
    Sound::DisableLowPass();
    if (!nextScene.empty()) s.sceneToLoad = nextScene;
    if (SameIgnoringCase(s.sceneToLoad, LevelSelectionController::VictoryScene) ||
        SameIgnoringCase(s.sceneToLoad, LevelSelectionController::CustomCampaignVictoryScene))
        GameModeController::SetGameMode(GameMode::Cutscene);
    if (s.sceneToLoad == LevelSelectionController::WorldMapScene) {
        LevelSelectionController::Current().currentCampaign = nullptr;
        s.campaignName.clear();
    }
    if (!e.HasScene(s.sceneToLoad)) {
        engine::Console::LogError("There is no scene \"" + s.sceneToLoad + "\" to load.");
        return;
    }
    // The level map keeps its blocks for the next level or lets them go with
    // this one (a load refused above changes nothing).
    Map::CheckPersistBlocksPastLevelLoad();
    if (!Connect::IsOffline()) {
        // The join screen starts the game on every peer at the host's word:
        // the level waits for the host's to begin.
        if (JoinScreen::Instance() && s.sceneToLoad == LevelSceneLayout::kName)
            HostsLevelZero::ExpectHostsZero();
        if (ConnectionLayer* layer = Connect::Layer())
            layer->InitiateHandshakeForConnection(PID::TargetOthers());
        Networking::SetPauseStream(true);
    }
    SceneLoader::LoadScene(e.HasScene("LoadingScreen") ? std::string("LoadingScreen")
                                                       : s.sceneToLoad);
}

void GameFlow::FadeToNextScene(const std::string& name) {
    if (!name.empty()) GameState::Current().sceneToLoad = name;
    Fader::NextScene() = GameState::Current().sceneToLoad;
    if (!Fader::FadeSolid()) LoadLevel();
}

void GameFlow::ReturnToMainMenu() {
    engine::Engine& e = engine::Engine::Current();
    if (e.HasScene(LevelSelectionController::MainMenuScene)) {
        LoadLevel(LevelSelectionController::MainMenuScene);
    } else {
        e.Quit();
    }
}

bool GameFlow::GoBackToFreshMainMenuFromAnywhere() {
    if (MainMenu::Instance()) {
        MainMenu::Reload();
        return true;
    }
    if (JoinScreen* join = JoinScreen::Instance()) {
        join->GoBackToMainMenu();
        return true;
    }
    if (HeroController::InstanceExists()) {
        HeroController::Instance()->GoBackToMainMenu();
        return true;
    }
    if (MissionScreenController* mission = MissionScreenController::Instance()) {
        mission->GoBackToMainMenu();
        return true;
    }
    if (!SceneLoader::IsSceneLoading()) return false;
    if (SameIgnoringCase(LoadingScreen::SceneLoadingName(),
                         LevelSelectionController::MainMenuScene))
        return false;
    LoadingScreen::ErrorWhileLoading() = true;
    return true;
}

void GameFlow::ResetToDefault() {
    GameState& s = GameState::Current();
    s.sceneToLoad.clear();
    s.campaignName.clear();
    s.levelNumber = 0;
    s.loadCustomCampaign = false;
    s.loadMode = MapLoadMode::NotSet;
    s.gameMode = GameMode::NotSet;
    s.levelEditorActive = s.publishRun = s.publishRunSuccessful = s.returnToWorldMap = false;
    s.startFromSuperCheckPoint = s.immediatelyGoToCustomCampaign = s.useRandomMapGenSeed = false;
    s.nextXLoadOffset = s.nextYLoadOffset = s.mapGenSeed = 0;
    s.superCheckpointStartPos = GridPoint{};
    // The campaign's filed level records and the once-only triggers that fired
    // are forgotten: whatever is played next starts clean.
    StatisticsController::ResetScore();
    TriggerManager::ClearAlreadyTriggeredTriggerOnceTriggers();
    GameModeController::ResetPlayerRoundWins();
    GameModeController::SetCampaignLevelFailCount(0);
}

void GameFlow::SetLevelResolver(LevelResolver resolver) {
    flow->resolver = std::move(resolver);
}

std::optional<std::filesystem::path> GameFlow::ResolveLevel(const std::string& fileName) {
    if (!IsBareLevelName(fileName) || !flow->resolver) return std::nullopt;
    return flow->resolver(fileName);
}

void SceneLoader::LoadScene(const std::string& name) {
    engine::Engine& e = engine::Engine::Current();
    if (!flow->listening) {
        flow->listening = true;
        e.sceneLoaded.Add(&e, reinterpret_cast<std::uintptr_t>(&SceneLoader::LevelLoadComplete),
                          [&e](engine::SceneInfo, engine::LoadSceneMode) {
                              engine::Engine::Scope scope(e);
                              SceneLoader::LevelLoadComplete();
                          });
    }
    ++flow->scenesLoading;
    flow->loadingScene = true;
    e.LoadScene(name);
}

void SceneLoader::LoadSceneAsync(const std::string& name) {
    LoadScene(name);
}

bool SceneLoader::IsSceneLoading() {
    return flow->loadingScene;
}

int SceneLoader::NumScenesLoading() {
    return flow->scenesLoading;
}

void SceneLoader::LevelLoadComplete() {
    flow->scenesLoading = std::max(0, flow->scenesLoading - 1);
    if (flow->scenesLoading == 0) flow->loadingScene = false;
}
