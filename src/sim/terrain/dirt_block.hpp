#pragma once
// Earth and brick: the commonest blocks of a level. What they add to the block
// base is their look. When a level is laid out each picks, from the eight cells
// around it, pieces of a tile set for its face, open edges and decorations;
// once broken, a broken-background tile chosen by the same neighbour rules, and
// its neighbours grow edges on the sides it left open. So a level reads as
// shaped ground, not as a grid of squares. A big brick is one quarter of a
// two-by-two brick whose quarters fall together.

#include "terrain/block.hpp"
#include "terrain/block_piece.hpp"

// Which of the eight cells around a block count as filled (true) for the tile chooser.
struct NeighbourPattern {
    bool T = false, B = false, L = false, R = false;
    bool TL = false, TR = false, BL = false, BR = false;
};

using TileSet = PieceSet BlockBackgroundPrefabs::*;
// The set the chooser's table gives for a pattern, trying each row's choices in
// turn (a choice with a condition is skipped when its set is empty). Null when
// all eight neighbours are filled: the block then picks its solid piece itself.
TileSet ChooseTileSet(const BlockBackgroundPrefabs& sets, const NeighbourPattern& p);
// The member's name ("tJunctionTop"), or "" for null.
const char* TileSetName(TileSet set);

// A tile set kept as its place among the sets' members: one byte where a
// pointer to a member takes sixteen (every earth block of a level keeps one).
class TileSetChoice {
  public:
    TileSetChoice() = default;
    TileSetChoice(TileSet set);  // NOLINT: stands for the set
    operator TileSet() const;    // NOLINT

  private:
    std::uint8_t place_ = 0;  // 0 for none, else the member's place plus one
};

class DirtBlock : public Block {
    KAVOX_COMPONENT(DirtBlock, Block)

  public:
    // The tile sets and how pieces are chosen from them are the template's
    // (settings()).
    // Which of the eight cells around were solid when the block first drew
    // (one bit each).
    bool topSolidAtStart : 1 = false, bottomSolidAtStart : 1 = false, leftSolidAtStart : 1 = false,
                           rightSolidAtStart : 1 = false, topLeftSolidAtStart : 1 = false,
                           bottomLeftSolidAtStart : 1 = false, topRightSolidAtStart : 1 = false,
                           bottomRightSolidAtStart : 1 = false;
    // The set the last tile choice took (for the tests and the editor's view).
    TileSetChoice lastTileSet;

    void FirstFrame() override;
    void ShowPieces() override;
    void ShowBrokenBackground() override;
    void ShowTopEdge() override;
    void ShowBottomEdge() override;
    void ShowLeftEdge() override;
    void ShowRightEdge() override;
    void ResetBlock() override;
    void HideTopDecorationShowTopEdge() override;
    void HideBottomDecoration() override;
    void MoveLeftEdgeToForeground();
    void MoveRightEdgeToForeground();
    void MoveTopEdgeToForeground();
    void MoveBottomEdgeToForeground();
    virtual void ShowForeground(bool isEarth, bool isBrick, bool onlyEdges);

    // Chooses a set of `pieceSets` by the neighbours and adds one piece of it.
    void ShowBrokenBackground(const BlockBackgroundPrefabs* pieceSets, bool isBackground,
                              bool isForeground, bool isEarth, bool isBrick);
    void AssignOriginalSurrounds();
    static bool IsPrefabEmpty(const PieceSet* pieces) { return !pieces || pieces->empty(); }

  protected:
    enum class Side { Top, Bottom, Left, Right };
    // The earth's edge of one side (brick adds its own).
    void ShowEarthEdge(Side side);
    virtual void ShowEdge(Side side) { ShowEarthEdge(side); }
    engine::Ref<BlockPiece>& EdgeOf(Side side);
    bool SolidAtStart(Side side) const;
    NeighbourPattern Pattern(bool isBackground) const;
    // Notes the pieces a kept block goes back to when its level restarts.
    void KeepOriginalGraphics();
};

class BrickBlock : public DirtBlock {
    KAVOX_COMPONENT(BrickBlock, DirtBlock)

  public:
    void ShowPieces() override;
    void ResetBlock() override;
    void ShowForeground(bool isEarth, bool isBrick, bool onlyEdges) override;

  protected:
    void ShowEdge(Side side) override;
};

class BrickBlockBig : public BrickBlock {
    KAVOX_COMPONENT(BrickBlockBig, BrickBlock)

  public:
    std::vector<engine::Ref<Block>> otherBigBlockPieces;

    void FirstFrame() override;
    void ShowForeground(bool isEarth, bool isBrick, bool onlyEdges) override;
    void DelayedCollapseAbove() override;
};
