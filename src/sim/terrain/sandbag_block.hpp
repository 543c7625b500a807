#pragma once
// A sandbag: a falling block that soaks up gunfire, bites and cuts. Such a hit
// disturbs it and throws a gush of sand, but only every second one harms it,
// and then by a single point; blasts, fire and crushing hurt it as any block.
// Neighbouring columns alternate between two rows of the sandbag picture.

#include "terrain/falling_block.hpp"

class SandbagBlock : public FallingBlock {
    KAVOX_COMPONENT(SandbagBlock, FallingBlock)

  public:
    int bulletHitCount = 0;

    // The kinds of hit a sandbag soaks up.
    static bool Absorbs(DamageType type);

    void SetupBlock(int row_, int collumn_, Block* above, Block* below) override;
    void Damage(DamageObject damgeObject) override;
};
