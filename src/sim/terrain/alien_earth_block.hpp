#pragma once
// The ground of alien levels: brick-like earth that shows a broken edge where
// a neighbour was destroyed and passes the wobble of the slime on its surface
// to the cells around it. Some cells are explosive: chosen per cell from the
// level's explosive share (a count out of 54), they glow, and when they
// collapse they burst once in a cloud of acid that eats the ground and hurts
// units around them and leaves slime. Which cells glow and every draw of the
// burst come from values all peers share (the cell's fixed numbers and the
// block's seeded stream), so every peer bursts the same cells alike.

#include "terrain/dirt_block.hpp"

class AlienEarthBlock : public BrickBlock {
    KAVOX_COMPONENT(AlienEarthBlock, BrickBlock)

  public:
    // The glow an explosive cell shows in place of its own picture.
    engine::Ref<engine::GameObject> explodyGlow;
    // The look of the glow: a cell of the generated "alien_ground" sheet.
    static constexpr const char* kGlowCell = "alien_earth_explody";
    std::string fire1, fire2,
        fire3;  // flicker templates of the burst (the default flames when empty)
    bool exploded = false;

    void FirstFrame() override;
    void ResetBlock() override;
    void ShowTopEdge() override;
    void ShowBottomEdge() override;
    void ShowLeftEdge() override;
    void ShowRightEdge() override;
    void Collapse(float xI, float yI, float chance) override;
    void ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void SetCollapsedVisuals() override;
    void SpreadSteppedOnEffects(DirectionEnum direction, int spreadCount) override;

    // Whether the cell is explosive under the level's share `probability`.
    bool IsExplodyUnder(float probability) const;
    void SetExplody();
    // The acid burst; once per cell.
    void Explode();

  private:
    void ShowBrokenEdge(Block* neighbour, const engine::Ref<engine::GameObject>& broken);
    void ShowGlow(bool on);
};
