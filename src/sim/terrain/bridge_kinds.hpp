#pragma once
// The bridges built on the plain bridge cell:
//
//   BridgeBlockAlien   a bridge of alien growth with slime hanging under it;
//                      the slime runs on from cell to cell
//   BridgeWithGirders  a wooden bridge whose cells under solid ground become
//                      girders: no box, not solid for the map, only the girder
//                      piece below drawn
//   BridgeUnderPiece   the girder piece under a bridge cell, which shows the
//                      damage when the cell beside it goes

#include <string>
#include <vector>

#include "terrain/bridge_block.hpp"

namespace engine {
class Engine;
class SpriteSM;
}  // namespace engine

class BridgeBlockAlien : public BridgeBlock {
    KAVOX_COMPONENT(BridgeBlockAlien, BridgeBlock)

  public:
    engine::Ref<engine::SpriteSM> hangingSprite;

    // The hanging slime's sheet column (in pixels) for a cell at `collumn`:
    // `leftBridge`/`rightBridge` whether a bridge cell of any kind is beside
    // it, `leftAlienX` the left alien cell's own column (negative: the left
    // cell is not an alien bridge), `m` a draw of 0 .. 3 for an even column.
    static int HangingX(int collumn, bool leftBridge, bool rightBridge, int leftAlienX, int m);

    void FirstFrame() override;
    void Collapse(float xI, float yI, float chance) override;
    void EffectsCollapse(float xI, float yI) override;
};

class BridgeWithGirders : public BridgeBlock {
    KAVOX_COMPONENT(BridgeWithGirders, BridgeBlock)

  public:
    engine::Ref<engine::GameObject> railingOnTheRightHandSide, railingOnTheLeftHandSide;
    engine::Ref<engine::GameObject> railing;

    // Whether a block of `above` over a cell of this bridge's kind `own` makes
    // the cell a girder.
    static bool GirderUnder(GroundType above, GroundType own);

    void FirstFrame() override;
    bool NotBroken() const override { return !underneathPiece && BridgeBlock::NotBroken(); }
    void ResetBlock() override;

  private:
    void SwitchOffAsGirder();
};

class BridgeUnderPiece : public engine::Behaviour {
    KAVOX_COMPONENT(BridgeUnderPiece, engine::Behaviour)

  public:
    engine::Ref<Block> block;
    engine::Ref<engine::SpriteSM> sprite;
    bool damaged = false;
    std::vector<engine::Ref<engine::GameObject>> hangingBits;

    void Start() override;
    void Update() override;
};

namespace bridge_kinds {

// The templates of the alien and the girder bridge kinds; false for any other.
bool RegisterBlock(engine::Engine& e, const std::string& name, GroundType kind, const char* cell,
                   const char* layer, bool persist);

}  // namespace bridge_kinds
