#pragma once
// A campaign played in a save slot. The world map is not built yet, so a slot's
// campaign plays the shipped campaign's levels in order, each level standing
// for one territory of the slot's progress: a won level is liberated, the next
// one is the slot's current area, and the liberated share is the slot's
// percentage. The slot is written to the progress file whenever a level of it
// loads, and the level's start-up screenshot becomes the slot's thumbnail.

#include <string>

struct WorldMapProgress;
struct WorldMapProgressSaveSlot;

class SlotCampaign {
  public:
    // "LEVEL <n>", n counted from 1: the area a level stands for.
    static std::string AreaName(int level);
    // The first level of the slot not yet liberated.
    static int NextLevel(const WorldMapProgress& progress);
    // The game state of playing `slot` from its next level; the slot becomes
    // the game state's current save.
    static void Prepare(const WorldMapProgressSaveSlot& slot);
    // A level of the slot's campaign loaded: the levels before it are
    // liberated (the territories span the campaign's `length` levels), the
    // slot is saved with the progress and the held thumbnail is written.
    static void LevelReached(int level, int length);
};
