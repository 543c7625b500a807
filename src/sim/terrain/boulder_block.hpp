#pragma once
// A boulder: a falling block that may cover several cells, collumnWidth columns
// to the right and rowHeight rows up from its lower-left cell. It fills every
// cell of that footprint, tests the ground under each of its columns, crushes
// units under its whole width, and when it rests half over a gap it grinds the
// ground beneath until it falls. A falling boulder starts its fall with the level.

#include "terrain/falling_block.hpp"

class BoulderBlock : public FallingBlock {
    KAVOX_COMPONENT(BoulderBlock, FallingBlock)

  public:
    // The pieces a big boulder bursts into (a gib holder), or none.
    engine::Ref<engine::Component> gibHolder;
    int collumnWidth = 1, rowHeight = 1;
    int startRow = 0;
    bool hasAddedSelfToMapGrid = false;

    void CrumbleBridge(float chance) override;
    void ShowBottomEdge() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void InformAboveBlockOfCollapse() override;
    bool Push(float xINormalized) override;
    void Update() override;
    void ClearBlock() override;
    void CollapseSurroundingBlocksOnFall() override;
    void CrumbleSurroundingBridges() override;
    void HitUnits() override;
    void Land() override;
    bool ClampToGround(float& dy) override;
    bool IsBelowBlockSolid() override;
    void AssignBlockToMap() override;
    void HideSurroundingDecorations() override;
    virtual void AddSelfToMapGridAtStart();
    void CheckGroundBelowWhileResting();
    void DamageGroundUnderneath();

  protected:
    void BoulderUpdate();
    bool Wide() const { return collumnWidth >= 2; }
    void BigEffects(float xI, float yI, bool destroyedBy, float force);
};

class BoulderBlockFalling : public BoulderBlock {
    KAVOX_COMPONENT(BoulderBlockFalling, BoulderBlock)

  public:
    float forceDisturbTime = 0.15f;
    void Update() override;
    void AddSelfToMapGridAtStart() override { Disturb(); }
};
