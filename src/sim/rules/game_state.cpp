// The game state this peer plays under, and its wire form with the modes it names.

#include "rules/game_state.hpp"

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
engine::EngineLocal<GameState> g_state;
}  // namespace

GameState& GameState::Current() {
    return g_state.get();
}

bool GameState::HardMode() {
    // A save slot's difficulty holds while its campaign is played; an arcade
    // start after it keeps its own.
    const GameState& s = Current();
    if (s.returnToWorldMap && s.currentWorldmapSave)
        return s.currentWorldmapSave->worldMapIsInHardMode;
    return s.arcadeHardMode;
}

bool GameState::HardCoreMode() {
    const GameState& s = Current();
    return s.currentWorldmapSave && s.currentWorldmapSave->worldMapIsHardcoreCampaign;
}

void GameState::FullRefresh() {
    SelectiveRefresh();
    GameState& s = Current();
    const MapState& map = Map::State();
    s.nextXLoadOffset = map.nextXLoadOffset;
    s.nextYLoadOffset = map.nextYLoadOffset;
    s.startFromSuperCheckPoint = map.startFromSuperCheckPoint;
    if (map.superCheckpointStartPos) s.superCheckpointStartPos = *map.superCheckpointStartPos;
}

void GameState::SelectiveRefresh() {
    GameState& s = Current();
    s.sessionID = Connect::SessionID().AsByte();
    // The seed this peer's levels are built from: a host that never took a
    // game state from another (one hosting from the command line) has its own,
    // and the state it hands a joiner must carry that one.
    s.randomSeed = Networking::RandomSeed();
    if (s.sceneToLoad.empty()) s.sceneToLoad = engine::Engine::Current().ActiveScene().name;
}

void GameState::ClearSuperCheckPointStatus() {
    GameState& s = Current();
    s.nextXLoadOffset = s.nextYLoadOffset = 0;
    s.startFromSuperCheckPoint = false;
    s.superCheckpointStartPos = GridPoint{};
    MapState& map = Map::State();
    map.nextXLoadOffset = map.nextYLoadOffset = 0;
    map.startFromSuperCheckPoint = false;
    map.superCheckpointStartPos = GridPoint::New(0, 0);
}

template <class Self, class F>
void WireTraits<GameState>::Fields(Self& g, F& f) {
    f.Record("campaignName", g.campaignName);
    f.Record("currentWorldmapSave", g.currentWorldmapSave);
    f.Record("customLevelID", g.customLevelID);
    f.Record("gameMode", g.gameMode);
    f.Record("levelEditorActive", g.levelEditorActive);
    f.Record("levelNumber", g.levelNumber);
    f.Record("loadCustomCampaign", g.loadCustomCampaign);
    f.Record("loadMode", g.loadMode);
    f.Record("nextXLoadOffset", g.nextXLoadOffset);
    f.Record("nextYLoadOffset", g.nextYLoadOffset);
    f.Record("publishRun", g.publishRun);
    f.Record("publishRunSuccessful", g.publishRunSuccessful);
    f.Record("randomSeed", g.randomSeed);
    f.Record("returnToWorldMap", g.returnToWorldMap);
    f.Record("sceneToLoad", g.sceneToLoad);
    f.Record("sessionID", g.sessionID);
    f.Record("startFromSuperCheckPoint", g.startFromSuperCheckPoint);
    f.Record("superCheckpointStartPos", g.superCheckpointStartPos);
    f.Record("arcadeHardMode", g.arcadeHardMode);
    f.Record("startNewWorldMapGame", g.startNewWorldMapGame);
    f.Record("immediatelyGoToCustomCampaign", g.immediatelyGoToCustomCampaign);
    f.Record("persistPastLevelLoad", g.persistPastLevelLoad);
    f.Record("useRandomMapGenSeed", g.useRandomMapGenSeed);
    f.Record("mapGenSeed", g.mapGenSeed);
}
KAVOX_WIRE_RECORD_CODE(GameState);
KAVOX_WIRE_ENUM(GameMode, "GameMode");
KAVOX_WIRE_ENUM(MapLoadMode, "MapLoadMode");
KAVOX_WIRE_ENUM(LevelResult, "LevelResult");
