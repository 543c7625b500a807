#pragma once
// The blocks' effects on screen and in the speakers: each record a block
// describes (debris, sparks, flames, blasts, shakes, sounds) becomes the effects
// controller's matching creator. The level scene installs it with the level's
// effects; with no controller in the scene the records show nothing.
//
// It only draws and plays: the damage a blast does to blocks and units is the
// terrain's and the map's, so a record never makes a ground wave or a hit.

#include "terrain/block_effects.hpp"

namespace effects_content {

class BlockEffectsShown : public BlockEffectsSink {
  public:
    void Show(const BlockEffect& effect) override;
};

// Installs the sink for the running engine's blocks.
void ShowBlockEffects();

}  // namespace effects_content
