/*
 * Holds the state that outlives a scene and carries the game from one scene to the next. A state
 * sent by the host enters through ApplyAndLoad, which stores it, hands session, seed and mode to
 * their own systems and ends in LoadLevel; FadeToNextScene takes the same last step with a name
 * chosen on this peer. LoadLevel reads its target from the shared state, so the scene name has to
 * be stored before it runs.
 */
#include "flow/game_flow.hpp"

#include "engine/engine.hpp"
#include "flow/game_mode_controller.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/networking.hpp"

namespace {
struct FlowState {
    GameState state;
    GameFlow::LevelResolver resolver;
};
engine::EngineLocal<FlowState> flow;
}  // namespace

GameState& GameFlow::State() {
    return flow->state;
}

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
    // Reached by a value outside the enum, such as an int cast to GameMode.
    return "NotSet";
}

bool GameFlow::HardMode() {
    const GameState& s = State();
    return s.arcadeHardMode ||
           (s.currentWorldmapSave && s.currentWorldmapSave->worldMapIsInHardMode);
}

bool GameFlow::HardCoreMode() {
    const GameState& s = State();
    return s.currentWorldmapSave && s.currentWorldmapSave->worldMapIsHardcoreCampaign;
}

// The whole state is replaced first, because LoadLevel reads the scene name from it. A session id
// of noid leaves the connection's present one untouched.
void GameFlow::ApplyAndLoad(const GameState& received) {
    GameState& s = State();
    s = received;
    if (s.sessionID != SID::noid) Connect::SetSessionID(s.sessionID);
    Networking::SetSeed(s.randomSeed);
    GameModeController::SetGameMode(s.gameMode);
    if (s.loadMode == MapLoadMode::LoadFromFile) {
        if (auto path = ResolveLevel(s.customLevelID)) {
            LevelSelectionController::LoadFromFile(*path);
        } else {
            engine::Console::LogError("The host plays the level \"" + s.customLevelID +
                                      "\", which is not here.");
        }
    }
    LoadLevel();
}

void GameFlow::LoadLevel() {
    engine::Engine& e = engine::Engine::Current();
    const std::string scene = State().sceneToLoad;
    // Checked before the network steps, so an unknown name neither starts a handshake nor pauses
    // the stream for a scene that will not come.
    if (!e.HasScene(scene)) {
        engine::Console::LogError("There is no scene \"" + scene + "\" to load.");
        return;
    }
    if (!Connect::IsOffline()) {
        if (ConnectionLayer* layer = Connect::Layer())
            layer->InitiateHandshakeForConnection(PID::TargetOthers());
        Networking::SetPauseStream(true);
    }
    e.LoadScene(scene);
}

void GameFlow::FadeToNextScene(const std::string& name) {
    if (!name.empty()) State().sceneToLoad = name;
    LoadLevel();
}

void GameFlow::ReturnToMainMenu() {
    engine::Engine& e = engine::Engine::Current();
    if (e.HasScene("MainMenu")) {
        // Loads directly rather than through LoadLevel: no handshake, no paused stream, and
        // sceneToLoad keeps its value.
        e.LoadScene("MainMenu");
    } else {
        e.Quit();
    }
}

void GameFlow::SelectiveRefresh() {
    GameState& s = State();
    s.sessionID = Connect::SessionID().AsByte();
    if (s.sceneToLoad.empty()) s.sceneToLoad = engine::Engine::Current().ActiveScene().name;
}

void GameFlow::SetLevelResolver(LevelResolver resolver) {
    flow->resolver = std::move(resolver);
}

std::optional<std::filesystem::path> GameFlow::ResolveLevel(const std::string& fileName) {
    // A peer names a level, never a path: no folders, no parent steps.
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName == "." || fileName == "..")
        return std::nullopt;
    // Calling an empty std::function would throw, so until a resolver is set a bare name is
    // answered with nullopt too.
    if (!flow->resolver) return std::nullopt;
    return flow->resolver(fileName);
}
