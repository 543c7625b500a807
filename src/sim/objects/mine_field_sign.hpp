#pragma once
// A mine-field sign: when the level starts it plants up to five mines in the
// open ground beside it (its own column and two to each side), picked by a
// stream seeded from the level's seed and its place, so every peer plants the
// same mines in the same blocks.

#include <string>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/object/component.hpp"
#include "map/level_kinds.hpp"
#include "objects/live_count.hpp"

class Block;
class Mine;

class MineFieldSign : public engine::Behaviour {
    KAVOX_COMPONENT(MineFieldSign, engine::Behaviour)

  public:
    float x = 0.0f, y = 0.0f;
    std::vector<engine::Ref<Mine>> plantedMines;
    int numberOfMines = 1;
    int seed = 0;
    Randomf random{0};
    // The template each mine is made from.
    std::string mine = "Mine";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The seed of a sign standing at (px, py): the level's seed plus the whole
    // part of its position's squared length, in wrapping 32-bit arithmetic.
    static int SeedAt(int levelSeed, float px, float py);
    void SetupMines();
    bool TryPlaceMine(Block* block);
    static bool CanPlaceInBlock(GroundType blockType);
    // The kind of a trap the level left to chance, from a draw in [0, spike odds
    // + mine odds): spikes (0) below the spike odds, a mine field (1) in the
    // mine odds above them; `placed` (the level's own pick) otherwise.
    static int DrawnTrapKind(float draw, float spikeOdds, float mineOdds, int placed);

  private:
    LiveCount<MineFieldSign> live_;
};
