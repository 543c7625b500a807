#pragma once
// Values a level record stores that the game cannot take as they stand. The
// numbers stored for its enumerations (theme, music, weather, trigger kinds,
// forced heroes) must name one of their kinds: the game looks many of them up
// in tables. A grid must have both columns and rows or
// neither: one of columns and no rows holds no cell, yet the load would walk
// its columns. Each record checks itself once it is read and refuses such a
// value with a LevelRecordError that says which it is and where. A cell's
// terrain byte outside the enumeration is kept as stored, with one warning for
// the record: the ground look-ups treat a kind they have no entry for as empty.
// So is a doodad's kind outside the enumeration: it is written back as it was,
// places nothing, and the record warns of such doodads once.

#include <cstdint>

enum class HeroType : std::int32_t;

class MapData;
class TriggerInfo;

// The level's own settings, its grid size, both terrain grids and the forced heroes.
void CheckStoredValues(const MapData& record);
void CheckStoredValues(const TriggerInfo& trigger);
// Refuses a hero number that names no hero (stored heroes of trigger actions).
void CheckStoredHero(HeroType hero, const char* what);
