#pragma once
// The pieces a block is drawn with (its face, edges, decorations and broken
// background), the tile sets they come from, and the two level components that
// hide background blocks or hand pieces to blocks.
//
// Pieces are looks only: which template of a set a block takes comes from the
// block's look stream (fixed by its cell), never from the seeded streams or
// the engine's shared one, so a block may make them whenever it first needs them.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "units/direction_enum.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class Material;
}

class Block;

// The tint a piece takes from blood of a colour.
engine::Color PieceBloodTint(BloodColor c);

// A decoration or edge piece parented to a block: it can be bloodied,
// unbloodied and bumped.
class BlockPiece : public engine::Behaviour {
    KAVOX_COMPONENT(BlockPiece, engine::Behaviour)

  public:
    std::shared_ptr<engine::Material> bloodyMaterial, originalMaterial;
    // The side whose blood the piece shows: None never, Any every side.
    DirectionEnum bloodyDirection = DirectionEnum::None;
    bool bloodied = false;
    std::vector<engine::Ref<engine::GameObject>> bloodDrips;
    bool hasAssignedDrips = false;

    void Awake() override;
    void Start() override;
    virtual void Bloody(DirectionEnum directionFacing, BloodColor color, bool fully);
    virtual void Bloody(BloodColor color, bool fully);
    virtual void Unbloody();
    virtual void Bump(DirectionEnum /*direction*/, int /*spreadCount*/) {}
    // The block the piece hangs under, or null.
    Block* ParentBlock() const;
};

// A centre piece of a large alien picture that tiles across neighbouring blocks.
class BlockPieceAlienTiledCentre : public BlockPiece {
    KAVOX_COMPONENT(BlockPieceAlienTiledCentre, BlockPiece)

  public:
    int tilingRows = 6, tilingCollumns = 8;
    void Start() override;
};

// A list of piece templates (by template name).
using PieceSet = std::vector<std::string>;

// The tile sets of a block's intact face (no behaviour).
class BlockForegroundPrefabs : public engine::Behaviour {
    KAVOX_COMPONENT(BlockForegroundPrefabs, engine::Behaviour)

  public:
    PieceSet solidDeeps, solidShallows, solidDeepDecorations, topDecorations, topDecorationsLarge,
        topEdgesOpen, topEdges, bottomEdges, bottomDecorations, leftEdgesOpen, leftEdges,
        rightEdgesOpen, rightEdges;
};

// The tile sets chosen by the neighbour pattern (a broken background, a brick
// face). A piece's name says which of its sides are exposed.
class BlockBackgroundPrefabs : public engine::Behaviour {
    KAVOX_COMPONENT(BlockBackgroundPrefabs, engine::Behaviour)

  public:
    PieceSet errorPieces, solidDeeps, solidShallows, solidDecorations, topEdges, bottomEdges,
        leftEdges, rightEdges, topLeftCorner, topRightCorner, bottomLeftCorner, bottomRightCorner,
        topLeftInnerCorner, topRightInnerCorner, bottomLeftInnerCorner, bottomRightInnerCorner,
        topBottomEdges, leftRightEdges, topBottomLeftEdges, topBottomRightEdges, topLeftRightEdges,
        bottomLeftRightEdges, allAloneEdges, topLeftCornerSingle, topRightCornerSingle,
        bottomLeftCornerSingle, bottomRightCornerSingle, tJunctionTop, tJunctionLeft,
        tJunctionRight, tJunctionBottom, tJunctionSolidTop, tJunctionSolidBottom,
        tJunctionSolidLeft, tJunctionSolidRight, lIntersectionLeft_TopLeft,
        lIntersectionLeft_BottomLeft, lIntersectionTop_TopLeft, lIntersectionTop_TopRight,
        lIntersectionBottom_BottomLeft, lIntersectionBottom_BottomRight,
        lIntersectionRight_TopRight, lIntersectionRight_BottomRight, FourWayJunction,
        solidTwoByTwos, solidOneByTwos;

    // Every member by its name, in declaration order (the art and the tests walk them).
    static const std::vector<std::pair<const char*, PieceSet BlockBackgroundPrefabs::*>>& Members();
};

// Hides the background blocks behind a placed object (rows x collumns from its cell).
class HideTerrain : public engine::Behaviour {
    KAVOX_COMPONENT(HideTerrain, engine::Behaviour)

  public:
    int rows = 1, collumns = 1;
    std::vector<engine::Ref<Block>> hiddenBlocks;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Hide();
    void Show();
};

// A group of decoration pieces placed in a level: each goes to the block of its cell.
class TerrainDecoration : public engine::Behaviour {
    KAVOX_COMPONENT(TerrainDecoration, engine::Behaviour)

  public:
    std::vector<engine::Ref<BlockPiece>> blockPieces;
    bool placedBlockPieces = false;
    void Update() override;
};
