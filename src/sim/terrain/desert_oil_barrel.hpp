#pragma once
// The desert oil barrel: rolled over, it spills a stream of oil the first time;
// set off, it bursts into a spray of burning oil instead of a fireball (twenty
// blobs after a spill, fifty before). The spill runs on every peer from the
// roll every peer starts, with draws from the spill's seeded stream.

#include "terrain/barrel_block.hpp"

namespace World {

class BarrelDesertOilBlock : public BarrelBlock {
    KAVOX_COMPONENT(BarrelDesertOilBlock, BarrelBlock)

  public:
    bool _hasSpilt = false;

    void StartRoll(int direction) override;
    void Explode() override;
    void ResetBlock() override;
};

}  // namespace World
