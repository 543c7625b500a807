#pragma once
// A terrain block in one cell of the level grid. The block family (earth, brick,
// ladders, crates, cages, falling blocks) builds on this; here is what the grid
// holds, what its predicates and edits ask, and the steps the level load takes
// it through: spawned, edges hidden towards its neighbours, set up with the
// blocks above and below, registered on the network, then its first and second
// frame.

#include "map/level_kinds.hpp"
#include "units/direction_enum.hpp"
#include "units/kavox_object.hpp"
#include "units/unit_enums.hpp"

class Spikes;
class TestMarvadiAnim;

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
    // Which edges face a neighbour (and so draw no border).
    bool hiddenLeft = false, hiddenRight = false, hiddenAbove = false, hiddenBelow = false;
    Block* above = nullptr;  // set by SetupBlock; valid while the grid holds both
    Block* below = nullptr;
    bool spawned = false, registeredOnNetwork = false, firstFrameDone = false,
         secondFrameDone = false;
    // The level load that last numbered the block (a block that covers several
    // cells is numbered once per load).
    int registeredInLoad = -1;
    // Large pieces of a decorated background run: first cell, extent, offset.
    int largeFirstCollumn = 0, largeFirstRow = 0, largeCollumns = 1, largeRows = 1;
    bool usesLargePieces = false;
    // Spikes or barbed wire sitting on the block, or none.
    engine::Ref<Spikes> spikes;
    // A unit that jumps off a bouncy block in its grace flies higher.
    bool IsBouncy = false;

    // The block still stands intact.
    virtual bool NotBroken() const { return !destroyed && health > 0; }
    // One step of a rotatable block (+1 or -1); plain blocks do not turn.
    virtual void Rotate(int direction);
    // Tries to push the block sideways; true when it moved. Plain blocks stay.
    virtual bool Push(float xINormalized);
    // Leaves the block one blow from breaking (crates and small cages differ).
    virtual void Weaken() { health = 1; }
    // Blood over the face the normal points out of. Plain blocks show none yet.
    virtual void FullBloody(engine::Vector3 normal, BloodColor color) {
        (void)normal;
        (void)color;
    }
    // What units do on the block: take off while it is bouncy, land on it (at
    // the unit's speed, negative), stand on it for a frame of time t. The plain
    // block does nothing; the kinds that care react.
    virtual void BounceOn() {}
    virtual void LandOn(float /*yI*/) {}
    virtual void StandingOnBlock(TestMarvadiAnim* /*unit*/, float /*t*/) {}

    // ---- the load's steps ----
    virtual void OnSpawned();
    void HideLeft() { hiddenLeft = true; }
    void HideRight() { hiddenRight = true; }
    void HideAbove() { hiddenAbove = true; }
    void HideBelow() { hiddenBelow = true; }
    virtual void SetupBlock(int row_, int collumn_, Block* above_, Block* below_);
    // Gives the block (and its parts) the next deterministic network ids.
    virtual void RegisterBlockOnNetwork();
    virtual void FirstFrame();
    virtual void SecondFrame();
    // A carried-over block made ready for the level again.
    virtual void ResetBlock();
    void UseLargePieces(int firstCollumn, int firstRow, int collumns, int rows, int randomOffset,
                        bool windowPieces, bool muralPieces);
};

// A crate: a wooden block that drops something when broken.
class CrateBlock : public Block {
    KAVOX_COMPONENT(CrateBlock, Block)
};
