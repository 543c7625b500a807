// Moving every peer to the next level: the host writes the next level into the
// game state with a new session id and seed, sends it to the other peers and
// applies it itself; every peer then leaves through the shell's loading screen
// (LevelFlowFeedback). Restarts take the same road.

#include "core/random/run_seeds.hpp"
#include "engine/engine.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "players/input_reader.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "rules/mode_state.hpp"
#include "rules/statistics_controller.hpp"

namespace {
// The host's fresh seed for the next level: new for every level and every run
// (the same in a run that must repeat), never from the level's seeded streams
// (which every peer must draw from alike). The other peers take it from the
// game state the host sends them.
int NextSeed() {
    return RunSeeds::Range(-100000, 100000);
}
}  // namespace

void GameModeController::SwitchLevel() {
    if (!Connect::IsHost()) return;
    // No pad goes on shaking through the load.
    InputReader::StopAllRumble();
    LevelSelectionController& sel = LevelSelectionController::Current();
    std::string campaign = sel.campaignToLoad;
    if (campaign.empty() && sel.currentCampaign)
        campaign = LevelSelectionController::CurrentCampaignName();
    GameState::FullRefresh();
    GameState& s = GameState::Current();
    s.sessionID = Connect::GetIncrementedSessionID().AsByte();
    s.randomSeed = NextSeed();
    s.campaignName = campaign;
    s.sceneToLoad = nextScene;
    s.levelNumber = sel.CurrentLevelNum;
    s.gameMode = GetGameMode();
    // Whether the blocks still standing go on to the next load is the host's
    // word: every peer keeps them, or builds afresh, as the host does.
    s.persistPastLevelLoad = Map::State().persistPastLevelLoad;
    // The next level's decision delay follows the roads to the peers as they
    // stand now; every peer takes it with the level, before its state.
    PingController::PickDecisionDelay();
    Networking::AdminRPC(PID::TargetOthers(), true,
                         RpcSignature::Static<GameModeController>("LoadNextScene"), s);
    // Before the load: a scene loaded at once takes this controller with it.
    ResetForNextLevel();
    LoadNextScene(s);
}

void GameModeController::ResetForNextLevel() {
    levelHasStarted = false;
    winTimer = 2.0f;
    levelStartCounter = kLevelStartWait;
    maxPlayersJoined = 0;
}

void GameModeController::RestartLevel() {
    GameModeController* c = Instance();
    if (!c) return;
    if (Connect::IsHost()) {
        // A restart builds the level afresh: nothing kept from a lost try, on
        // any peer (the level switch carries the word).
        if (Map::TryingToReduceLoadingTimes()) Map::DontPersistBlocks();
        RequestHostRestartLevel();
        return;
    }
    Networking::RPC(PID::TargetServer(),
                    RpcSignature::Static<GameModeController>("RequestHostRestartLevel"), true);
    engine::Console::Log("The host is asked to restart the level.");
}

namespace {
// A received scene must be one of the game's own, never "Quit": a peer never
// ends another's game.
bool KnownScene(const GameState& state) {
    if (state.sceneToLoad != "Quit" && engine::Engine::Current().HasScene(state.sceneToLoad))
        return true;
    engine::Console::LogWarning("A level switch to the unknown scene \"" + state.sceneToLoad +
                                "\" was refused.");
    return false;
}
}  // namespace

void GameModeController::LoadNextScene(GameState state) {
    if (!KnownScene(state)) return;
    LoadSceneCore(state);
    LevelFlowFeedback::Get().LoadLevel(false);
}

void GameModeController::LoadNextSceneFade(GameState state) {
    if (!KnownScene(state)) return;
    LoadSceneCore(state);
    LevelFlowFeedback::Get().LoadLevel(true);
}

void GameModeController::LoadSceneCore(const GameState& state) {
    LevelFlowFeedback::Get().ApplyGameState(state);
    engine::Time::SetTimeScale(1.0f);
    if (state.startFromSuperCheckPoint)
        StatisticsController::StartAfreshKeepingCachedStats();
    else
        StatisticsController::ClearCachedStats();
    Modes().votedToSkip = {};
    Modes().stillNeedToReady = {};
    Modes().restartRequests.clear();
    // With blocks kept across loads the screen goes black at once, and the
    // kept blocks either go on to the next level or, for the main menu or when
    // the host lets them go, go.
    if (Map::TryingToReduceLoadingTimes()) {
        LevelFlowFeedback::Get().FadeToBlackInstant();
        if (!state.persistPastLevelLoad) Map::DontPersistBlocks();
        if (state.sceneToLoad == LevelSelectionController::MainMenuScene)
            Map::ClearPersistenBlocksInstant();
        else
            Map::CheckPersistBlocksPastLevelLoad();
    }
}
