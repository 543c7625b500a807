#pragma once
// The world-map side of a save slot's campaign: closing the campaign when its
// last area is won. The world map itself is not built, so the slot's progress
// is the game state's current save, written to its slot of the progress file.

class WorldMapProgressController {
  public:
    static constexpr const char* kSecretTerritory = "secretTerrain";
    // With a current progress: its current territory becomes the last safe
    // one, the world's liberty grows by 500 + 500 x the territory's population
    // level, the territory is liberated (the secret one excepted) and the
    // progress is saved.
    static void FinishCampaign();
};
