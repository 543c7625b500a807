#pragma once
// A bridge cell spanning a gap between pieces of ground. A bridge crumbles from
// a broken cell outwards: each cell that goes asks its neighbours to crumble
// with a chance that shrinks from cell to cell (times 0.8 a cell), and a cell no
// longer connected to solid ground goes whatever it is asked.

#include "terrain/block.hpp"

class BridgeBlock : public Block {
    KAVOX_COMPONENT(BridgeBlock, Block)

  public:
    bool underneathPiece = false;

    // Connected: the next cell on the right stands, or walking left over
    // bridge cells (at most 20) reaches a standing block of another kind.
    virtual bool IsConnectedToGround() const;

    void CrumbleBridge(float chance) override;
    void CrumbleBridges(float chance) override;
    void Collapse(float xI, float yI, float chance) override;
    bool IsSolid() const override { return IsConnectedToGround(); }
    int BurnCollapsePoint() const override { return 5 * health; }
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void StepOn(TestMarvadiAnim* unit) override;
    // The base reset, with the cell's picture shown again.
    void ResetBlock() override;

  private:
    void Particles(bool destroyedBy, float force);
};
