#pragma once
// The light wooden building material of village huts: crates without contents
// that hang in the level, held up by their neighbours, fall when their support
// goes and break into splinters when they land.
//
//   RoofBlock             a roof tile: rests while a solid or doodad-held block
//                         is near it in its row; walking on it never disturbs it
//   ThatchRoofBlock       a run of thatch, one picture per cell
//   WoodenBackgroundBlock a wooden wall of the background grid
//   HutScaffoldingBlock   a scaffold post; one with nothing solid beside it when
//                         the level starts is scenery (no box, counts as broken);
//                         one whose upper neighbour falls shows a shattered top
//   RoofScaffolding       the scaffold piece a hut's block is dressed with, its
//                         picture chosen from the block's neighbours

#include "terrain/crate_block.hpp"

class RoofBlock : public CrateBlock {
    KAVOX_COMPONENT(RoofBlock, CrateBlock)

  public:
    RoofBlock();

    bool canSupportOthers = true;
    float shakeAmount = 0.0f;
    int roofTileDecorationVariations = 3;
    int shrapnelCount = 15;
    float explodeYForce = 120.0f;

    void CrumbleBridge(float chance) override;
    void FirstFrame() override;
    bool Push(float) override { return false; }
    void CrumbleBridges(float chance) override;
    void StepOn(TestMarvadiAnim*) override {}
    bool IsSupported() const override;
    void Bounce() override;
    void Land() override;
    void MakeEffects() override;

  protected:
    // The block under the roof hears that something landed on it.
    void DisturbBelow();
};

class ThatchRoofBlock : public RoofBlock {
    KAVOX_COMPONENT(ThatchRoofBlock, RoofBlock)

  public:
    bool evenMoreVariation = false;
    int spriteCollumn = 0, spriteRow = 0, bigBlockFirstRow = 0, bigBlockFirstCollumn = 0;
    std::string woodPrefab;

    // The picture column of a cell of a run [first, last]: 1 alone, 0 and 5 at
    // the ends, a middle picture (r + collumn - first) mod 4 + 1 between.
    static int SpriteCollumnFor(int collumn, int first, int last, int r);

    void FirstFrame() override;
    void ShowForeground();
    void SetSpriteCollumnRow();
    void DamageInternal(int damage, float xI, float yI) override;
    void SetBelowBlockCollapsedVisuals() override;
    void ResetBlock() override;
    void PlayHitSound() override { PlayDeathSound(); }
    void Land() override;
    void MakeEffects() override;
};

class WoodenBackgroundBlock : public RoofBlock {
    KAVOX_COMPONENT(WoodenBackgroundBlock, RoofBlock)

  public:
    bool isInvulnerable = false;
    int spriteCollumn = 0, spriteRow = 0, bigBlockFirstRow = 0;

    void FirstFrame() override;
    void ClearBlock() override;
    void HitUnits() override {}
    bool IsBelowBlockSolid() override { return false; }
};

class HutScaffoldingBlock : public RoofBlock {
    KAVOX_COMPONENT(HutScaffoldingBlock, RoofBlock)

  public:
    bool canCollapseAboveBlocks = true;
    bool leftSolidAtStart = false, rightSolidAtStart = false;
    bool collapsedBelowBlocks = false;

    // The picture of the broken top shown when the block above falls.
    std::string shatteredTopSheet = "hut_scaffold_shattered", shatteredTopCell = "shattered";

    void FirstFrame() override;
    void DamageInternal(int damage, float xI, float yI) override;
    bool NotBroken() const override;
    void StartFalling() override;
    void CollapseSurroundingBackgroundBlocks() override;
    void SetBelowBlockCollapsedVisuals() override;
    void SetCollapsedAboveVisuals() override;
    void SetCollapsedVisuals() override;
    void ResetBlock() override;
    void PlayHitSound() override { PlayDeathSound(); }
};

class RoofScaffolding : public engine::Behaviour {
    KAVOX_COMPONENT(RoofScaffolding, engine::Behaviour)

  public:
    engine::Ref<Block> block;

    // How far the piece's picture moves from the sheet's first cell, from the
    // block's neighbours: left end, right end or a middle (by the column's
    // parity); top of a stack, second from the top, bottom or middle.
    static engine::Vector2 PictureOffset(int collumn, bool left, bool right, bool above,
                                         bool aboveAbove, bool below);

    void Start() override;
    void Update() override;
};
