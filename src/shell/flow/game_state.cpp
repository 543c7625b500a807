// The wire form of the game state and of the modes it names.

#include "flow/game_state.hpp"

#include "flow/game_mode_controller.hpp"

#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

// Self is deduced from the argument, so the one list can run over a const state as well as a
// changeable one, and F alone decides what is done with each field. The visitor meets the fields
// in the order written here, each with its name as a string. A member of the state that is not
// listed never reaches the visitor, so a new one needs its own line.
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
// The name is passed as a separate string, so renaming the enum type does not change it.
KAVOX_WIRE_ENUM(GameMode, "GameMode");
KAVOX_WIRE_ENUM(MapLoadMode, "MapLoadMode");
KAVOX_WIRE_ENUM(LevelResult, "LevelResult");
