// The wire form of campaign progress.

#include "rules/world_map_progress.hpp"

#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

// Self is deduced, so one list of fields can serve a const slot as well as a mutable one. The body
// is a template defined in this .cpp, so its instantiations have to be made here too: a file that
// merely includes the header has no body to generate them from.
template <class Self, class F>
void WireTraits<WorldMapProgressSaveSlot>::Fields(Self& s, F& f) {
    f.Record("currentWorldMapProgress", s.currentWorldMapProgress);
    f.Record("previousWorldMapProgress", s.previousWorldMapProgress);
    f.Record("WorldMapTurnCount", s.WorldMapTurnCount);
    f.Record("worldMapIsHardcoreCampaign", s.worldMapIsHardcoreCampaign);
    f.Record("hardcoreLives", s.hardcoreLives);
    f.Record("worldMapIsInHardMode", s.worldMapIsInHardMode);
    f.Record("hardcoreModeAvailableVeks", s.hardcoreModeAvailableVeks);
    f.Record("hardcoreModeDeadVeks", s.hardcoreModeDeadVeks);
    f.Record("mookDeathsCampaign", s.mookDeathsCampaign);
    f.Record("heroDeathsCampaign", s.heroDeathsCampaign);
    f.Record("unlockedPickups", s.unlockedPickups);
}
KAVOX_WIRE_RECORD_CODE(WorldMapProgressSaveSlot);

template <class Self, class F>
void WireTraits<HeroDeathCounter>::Fields(Self& c, F& f) {
    // The quoted name is passed apart from the member, so renaming the C++ member does not change
    // the name given to the visitor.
    f.Record("heroType", c.heroType);
    f.Record("deaths", c.deaths);
}
KAVOX_WIRE_RECORD_CODE(HeroDeathCounter);

template <class Self, class F>
void WireTraits<MookDeathCounter>::Fields(Self& c, F& f) {
    f.Record("mookType", c.mookType);
    f.Record("deaths", c.deaths);
}
KAVOX_WIRE_RECORD_CODE(MookDeathCounter);

// turnCount is not in this list. A record built from these fields alone keeps the default 0, and
// operator== compares turnCount as well, so it would not equal a source whose count is 5.
template <class Self, class F>
void WireTraits<WorldMapProgress>::Fields(Self& p, F& f) {
    f.Record("currentTerritoryName", p.currentTerritoryName);
    f.Record("lastSafeTerritory", p.lastSafeTerritory);
    f.Record("territoryProgress", p.territoryProgress);
    f.Payload("worldLiberty", p.worldLiberty);
    f.Payload("worldTerror", p.worldTerror);
    f.Payload("hardMode", p.hardMode);
    f.Payload("ironVekMode", p.ironVekMode);
}
KAVOX_WIRE_RECORD_CODE(WorldMapProgress);

template <class Self, class F>
void WireTraits<TerritoryProgress>::Fields(Self& t, F& f) {
    f.Record("failCount", t.failCount);
    f.Record("infestationLevel", t.infestationLevel);
    f.Record("name", t.name);
    f.Record("populationLevel", t.populationLevel);
    f.Record("state", t.state);
    f.Record("terrorLevel", t.terrorLevel);
    f.Record("startLevel", t.startLevel);
}
KAVOX_WIRE_RECORD_CODE(TerritoryProgress);
KAVOX_WIRE_ENUM(TerritoryState, "TerritoryState");
