/*
 * Defines the one list that fixes which members of a level are stored and in what order, together
 * with the special form of its grid. A visitor passed to Fields gets plain members through Field,
 * the grid through Field with GridCells, and the lists through List. Reading and writing share the
 * list, so they cannot fall out of step with each other.
 */
#pragma once
// The stored fields of a level record, in their order, for every visitor that
// walks them: the record's binary form (map_data.cpp) and the XML form of the
// level files (persistence/level_xml.cpp) each make the list for their own.

#include <cstddef>

#include "map/map_data.hpp"

// The grid: its size, then two bytes a cell (foreground, background), column by
// column.
struct MapData::GridCells {
    // The two 32-bit sizes, four bytes each, which is all that Write gives for an empty grid. It
    // must change along with the size fields there.
    static constexpr std::size_t MinBytes = 8;

    static void Write(const MapData& d, LevelRecordWriter& w);
    static void Read(MapData& d, LevelRecordReader& r);
};

// Self may be const for a visitor that writes and must be mutable for one that reads. Moving,
// adding or removing a line changes the layout, and records stored before would then be read
// wrongly.
template <class Self, class F>
void MapData::Fields(Self& d, F& f) {
    f.Field("suppressAnnouncer", d.suppressAnnouncer);
    f.Field("cameraSpeed", d.cameraSpeed);
    f.Field("regualrMookSpawnProbability", d.regualrMookSpawnProbability);
    f.Field("bigMookSpawnProbability", d.bigMookSpawnProbability);
    f.Field("suicideMookSpawnProbability", d.suicideMookSpawnProbability);
    f.Field("riotShieldMookSpawnProbability", d.riotShieldMookSpawnProbability);
    f.Field("oilBarrelSpawnProbability", d.oilBarrelSpawnProbability);
    f.Field("propaneTankSpawnProbability", d.propaneTankSpawnProbability);
    f.Field("acidBarrelSpawnProbability", d.acidBarrelSpawnProbability);
    f.Field("spikeTrapSpawnProbability", d.spikeTrapSpawnProbability);
    f.Field("mineFieldSpawnProbability", d.mineFieldSpawnProbability);
    f.Field("coconutProbability", d.coconutProbability);
    f.Field("spawnAmmoCrates", d.spawnAmmoCrates);
    f.Field("canHighFiveSlowDownThisLevel", d.canHighFiveSlowDownThisLevel);
    f.Field("ammoCrateFrequencyMultiplier", d.ammoCrateFrequencyMultiplier);
    f.Field("ammoCrateRemoteCarProbability", d.ammoCrateRemoteCarProbability);
    f.Field("vignettingEffect", d.vignettingEffect);
    f.Field("bloomEffect", d.bloomEffect);
    f.Field("bloomEffectM", d.bloomEffectM);
    f.Field("bloomThresholdM", d.bloomThresholdM);
    f.Field("forceHardMode", d.forceHardMode);
    f.Field("alienExplosiveBlockSpawnProbability", d.alienExplosiveBlockSpawnProbability);
    f.Field("useStandardDeathmatchCollapse", d.useStandardDeathmatchCollapse);
    f.Field("collapseInterval", d.collapseInterval);
    f.Field("restartOnDeathInHardcore", d.restartOnDeathInHardcore);
    f.Field("waitForAllPlayersInOnline", d.waitForAllPlayersInOnline);
    f.Field("constantFireworks", d.constantFireworks);
    f.Field("veksStartWithFullSpecials", d.veksStartWithFullSpecials);
    f.Field("alwaysShowBubblesInMultiplayer", d.alwaysShowBubblesInMultiplayer);
    f.Field("onlyTriggersCanWinLevel", d.onlyTriggersCanWinLevel);
    f.Field("themeScene", d.themeScene);
    f.Field("levelDescription", d.levelDescription);
    f.Field("heroSpawnMode", d.heroSpawnMode);
    f.Field("cameraFollowMode", d.cameraFollowMode);
    f.Field("theme", d.theme);
    f.Field("forcedVek", d.forcedVek);
    f.Field("musicType", d.musicType);
    f.Field("weatherType", d.weatherType);
    f.Field("ambience", d.ambience);
    // The whole level is passed instead of one member, because the size and both grids are stored
    // as one unit.
    f.Field("grid", d, GridCells{});
    f.List("trigger", d.triggerList_);
    f.List("doodad", d.doodadList_);
    // Unlike the two lists before it, this one is optional, so a visitor's List must also accept a
    // list that is absent.
    f.List("forced hero", d.forcedVeks);
}
