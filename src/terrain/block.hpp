#pragma once
// A terrain block in one cell of the level grid. The block family (earth, brick,
// ladders, crates, cages, falling blocks) builds on this; here is what the grid
// holds and what its predicates and edits ask.

#include "map/level_kinds.hpp"
#include "units/direction_enum.hpp"
#include "units/kavox_object.hpp"

class Block : public KavoxObject {
    KAVOX_COMPONENT(Block, KavoxObject)

  public:
    GroundType groundType = GroundType::Empty;
    bool isSetup = false;
    int size = 1;    // cells across
    int height = 1;  // 2 for a two-high block
    bool immuneToSlime = false;
    bool canPersist = false;
    int row = 0;
    int collumn = 0;

    // The block still stands intact.
    virtual bool NotBroken() const { return !destroyed && health > 0; }
    // One step of a rotatable block (+1 or -1); plain blocks do not turn.
    virtual void Rotate(int direction);
    // Tries to push the block sideways; true when it moved. Plain blocks stay.
    virtual bool Push(float xINormalized);
};
