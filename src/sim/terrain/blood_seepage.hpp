#pragma once
// A piece of a block that soaks blood up little by little: each time the block
// is bloodied on the piece's side a little more seeps in (a share of what is
// left, twice that for a piece that bleeds downward), and what is shown follows
// at 0.2 a second, so a corpse lying on a block darkens it slowly. The drips
// under the piece run in the blood's colour (frozen blood does not drip).
//
// A look only: what is soaked up changes nothing in play.

#include <memory>

#include "terrain/block_piece.hpp"

class BloodSeepage : public BlockPiece {
    KAVOX_COMPONENT(BloodSeepage, BlockPiece)

  public:
    bool EnableSeepage = false;
    bool useMaterial = true;
    std::shared_ptr<engine::Material> bleedMaterial;
    float bloodCounter = 0.0f;
    float bloodAmount = 0.0f;
    bool hasSetBloodyMaterial = false;
    // The colour last soaked up, which the shown seepage tints the piece with.
    BloodColor shownColor = BloodColor::Red;

    // The drips are looked for on the first bloodying, not on waking.
    void Awake() override {}
    void Start() override;
    void Update() override;
    using BlockPiece::Bloody;
    void Bloody(DirectionEnum directionFacing, BloodColor color, bool fully) override;
    void Bloody(BloodColor color, bool fully) override;
    void Unbloody() override;
    void Reset();

  private:
    void ShowSeepage();
};

// A drip under a bleeding piece: while its object is active it lets a drop of
// its colour fall now and then.
class BloodDripSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(BloodDripSpawner, engine::Behaviour)

  public:
    BloodColor color = BloodColor::Red;
    float minDelay = 0.5f, maxDelay = 1.4f;
    float delay = 0.0f;

    void Update() override;
};
