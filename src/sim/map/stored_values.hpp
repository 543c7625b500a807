#pragma once
// Values a level record stores that the game cannot take as they stand. A grid
// must have both columns and rows or neither: one of columns and no rows holds
// no cell, yet the load would walk its columns, so the record is refused with a
// LevelRecordError that says so. Numbers outside their enumerations are kept as
// stored and written back as they were, with one warning for the record for
// each sort: a setting, forced hero or trigger kind the game does not know plays
// as nothing (the jungle, the blue-sky music, the day, no ambience change, the
// normal camera, the transport, no forced hero, a trigger that never fires); a
// cell's terrain byte becomes no ground; a doodad's kind places nothing.

#include <cstdint>

enum class HeroType : std::int32_t;

class MapData;

// The level's grid size, its settings, both terrain grids, the doodads, the
// forced heroes and its triggers' kinds and heroes.
void CheckStoredValues(const MapData& record);
// A hero number that names a hero or one of the named special values.
bool IsKnownStoredHero(HeroType hero);
