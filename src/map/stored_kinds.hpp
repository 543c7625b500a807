#pragma once
// The numbers a level record stores for its enumerations (theme, music, weather,
// terrain of each cell, doodad and trigger kinds, forced heroes) must name one
// of their kinds: the game looks many of them up in tables. Each record checks
// itself once it is read; a number outside its kinds is refused with a
// LevelRecordError that says which value it is and where.

class DoodadInfo;
class MapData;
class TriggerInfo;

// The level's own settings, both terrain grids and the forced heroes.
void CheckStoredKinds(const MapData& record);
void CheckStoredKinds(const DoodadInfo& doodad);
void CheckStoredKinds(const TriggerInfo& trigger);
