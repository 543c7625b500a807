/*
 * Tints and restores the pieces that dress a block, and runs two level components that reach
 * blocks through the map. A piece's directional Bloody only filters by side, then hands over to
 * the colour overload, which does the tinting; Unbloody puts back the material that Start
 * remembered. HideTerrain keeps a list of the blocks it hid so that Show undoes exactly that set,
 * while TerrainDecoration gives its pieces away and then destroys its own object.
 */
#include "terrain/block_piece.hpp"

#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"

// ---- pieces ----

engine::Color PieceBloodTint(BloodColor c) {
    switch (c) {
        case BloodColor::Red:
            return {0.75f, 0.1f, 0.1f, 1};
        case BloodColor::Green:
            return {0.3f, 0.8f, 0.2f, 1};
        case BloodColor::Oil:
            return {0.15f, 0.15f, 0.15f, 1};
        case BloodColor::Frozen:
            return {0.19f, 0.7f, 1, 1};
        default:
            // Colours without a case of their own share this dull brown.
            return {0.6f, 0.5f, 0.3f, 1};
    }
}

namespace {

engine::Color BloodTint(BloodColor c) {
    return PieceBloodTint(c);
}

}  // namespace

void BlockPiece::Awake() {
    if (hasAssignedDrips) return;
    bloodDrips.clear();
    hasAssignedDrips = true;
}

void BlockPiece::Start() {
    // Must run before blood changes the renderer, since Unbloody restores what is remembered here.
    // Without a renderer nothing is stored.
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>())
        originalMaterial = r->sharedMaterial();
}

Block* BlockPiece::ParentBlock() const {
    // Looks at the direct parent only, so a piece nested deeper under a block gets null.
    engine::Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<Block>() : nullptr;
}

void BlockPiece::Bloody(DirectionEnum facing, BloodColor color, bool fully) {
    // The first directional blood wins: later colours are ignored until Unbloody clears the flag.
    // The colour overload has no such check and tints again on each call.
    if (bloodied || bloodyDirection == DirectionEnum::None) return;
    // A piece set to Down takes blood facing Down or Any and ignores the other sides. The call
    // below is virtual, so a derived piece's own colour overload does the work.
    if (bloodyDirection == DirectionEnum::Any || facing == DirectionEnum::Any ||
        facing == bloodyDirection)
        Bloody(color, fully);
}

void BlockPiece::Bloody(BloodColor color, bool fully) {
    // Frozen blood does not drip, so it switches the drips off where other colours switch them on.
    for (auto& drip : bloodDrips)
        if (engine::GameObject* d = drip.get()) d->SetActive(color != BloodColor::Frozen);
    bloodied = true;
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>()) {
        r->material().SetColor("_BloodColor", BloodTint(color));
        r->material().SetFloat("_SliceAmount", fully ? 1.0f : 0.1f);
        if (auto* s = dynamic_cast<engine::SpriteSM*>(r)) {
            const engine::Color b = BloodTint(color);
            const float k = fully ? 0.8f : 0.4f;
            // Blends from white toward the tint by k. Red with fully set has k = 0.8, giving 1 +
            // (0.75 - 1) * 0.8 = 0.8 for red and 0.28 for green and blue; otherwise k = 0.4 gives
            // 0.9 and 0.64.
            s->SetColor({1 + (b.r - 1) * k, 1 + (b.g - 1) * k, 1 + (b.b - 1) * k, 1});
        }
    }
}

void BlockPiece::Unbloody() {
    // The look is restored only if Start stored a material, but the flag is cleared either way.
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>(); r && originalMaterial) {
        r->SetSharedMaterial(originalMaterial);
        if (auto* s = dynamic_cast<engine::SpriteSM*>(r)) s->SetColor(engine::Color::white());
    }
    bloodied = false;
}

void BlockPieceAlienTiledCentre::Start() {
    BlockPiece::Start();
    Block* b = ParentBlock();
    auto* s = gameObject().GetComponent<engine::SpriteSM>();
    if (!b || !s) return;
    // Picks the 16-pixel cell of the picture from the block's place in the grid, so neighbours
    // show adjoining parts. With 8 columns and 6 rows, a block at column 10, row 7 gets x = 2 * 16
    // = 32 and y = 1 * 16 + 16 = 32. Neither tiling count may be zero.
    s->SetLowerLeftPixel(static_cast<float>((b->collumn % tilingCollumns) * 16),
                         static_cast<float>((b->row % tilingRows) * 16 + 16));
}

const std::vector<std::pair<const char*, PieceSet BlockBackgroundPrefabs::*>>&
BlockBackgroundPrefabs::Members() {
    using B = BlockBackgroundPrefabs;
    // Built once, on the first call. Nothing ties this table to the class, so a set added to the
    // header stays out of every walk until it has a line here, in the same order.
    static const std::vector<std::pair<const char*, PieceSet B::*>> members = {
        {"errorPieces", &B::errorPieces},
        {"solidDeeps", &B::solidDeeps},
        {"solidShallows", &B::solidShallows},
        {"solidDecorations", &B::solidDecorations},
        {"topEdges", &B::topEdges},
        {"bottomEdges", &B::bottomEdges},
        {"leftEdges", &B::leftEdges},
        {"rightEdges", &B::rightEdges},
        {"topLeftCorner", &B::topLeftCorner},
        {"topRightCorner", &B::topRightCorner},
        {"bottomLeftCorner", &B::bottomLeftCorner},
        {"bottomRightCorner", &B::bottomRightCorner},
        {"topLeftInnerCorner", &B::topLeftInnerCorner},
        {"topRightInnerCorner", &B::topRightInnerCorner},
        {"bottomLeftInnerCorner", &B::bottomLeftInnerCorner},
        {"bottomRightInnerCorner", &B::bottomRightInnerCorner},
        {"topBottomEdges", &B::topBottomEdges},
        {"leftRightEdges", &B::leftRightEdges},
        {"topBottomLeftEdges", &B::topBottomLeftEdges},
        {"topBottomRightEdges", &B::topBottomRightEdges},
        {"topLeftRightEdges", &B::topLeftRightEdges},
        {"bottomLeftRightEdges", &B::bottomLeftRightEdges},
        {"allAloneEdges", &B::allAloneEdges},
        {"topLeftCornerSingle", &B::topLeftCornerSingle},
        {"topRightCornerSingle", &B::topRightCornerSingle},
        {"bottomLeftCornerSingle", &B::bottomLeftCornerSingle},
        {"bottomRightCornerSingle", &B::bottomRightCornerSingle},
        {"tJunctionTop", &B::tJunctionTop},
        {"tJunctionLeft", &B::tJunctionLeft},
        {"tJunctionRight", &B::tJunctionRight},
        {"tJunctionBottom", &B::tJunctionBottom},
        {"tJunctionSolidTop", &B::tJunctionSolidTop},
        {"tJunctionSolidBottom", &B::tJunctionSolidBottom},
        {"tJunctionSolidLeft", &B::tJunctionSolidLeft},
        {"tJunctionSolidRight", &B::tJunctionSolidRight},
        {"lIntersectionLeft_TopLeft", &B::lIntersectionLeft_TopLeft},
        {"lIntersectionLeft_BottomLeft", &B::lIntersectionLeft_BottomLeft},
        {"lIntersectionTop_TopLeft", &B::lIntersectionTop_TopLeft},
        {"lIntersectionTop_TopRight", &B::lIntersectionTop_TopRight},
        {"lIntersectionBottom_BottomLeft", &B::lIntersectionBottom_BottomLeft},
        {"lIntersectionBottom_BottomRight", &B::lIntersectionBottom_BottomRight},
        {"lIntersectionRight_TopRight", &B::lIntersectionRight_TopRight},
        {"lIntersectionRight_BottomRight", &B::lIntersectionRight_BottomRight},
        {"FourWayJunction", &B::FourWayJunction},
        {"solidTwoByTwos", &B::solidTwoByTwos},
        {"solidOneByTwos", &B::solidOneByTwos},
    };
    return members;
}

// ---- hiding background blocks behind an object ----

void HideTerrain::Start() {
    Hide();
}

void HideTerrain::Hide() {
    // Forgets the previous blocks without showing them, so call Show first when some are still
    // hidden.
    hiddenBlocks.clear();
    const engine::Vector3 p = transform().position();
    int row = 0, collumn = 0;
    // Row comes first here, but the block lookup below takes the column first. From column 10, row
    // 5, with 3 columns and 2 rows, the loops cover columns 10 to 12 and rows 5 to 6; cells
    // without a background block are skipped.
    Map::GetRowCollumn(p.x, p.y, row, collumn);
    for (int i = 0; i < collumns; ++i)
        for (int j = 0; j < rows; ++j)
            if (Block* b = Map::GetBackgroundBlock(collumn + i, row + j))
                hiddenBlocks.emplace_back(b);
    for (auto& ref : hiddenBlocks)
        if (Block* b = ref.get()) {
            b->HideCentre();
            b->HideBackgroundMesh();
        }
}

void HideTerrain::Show() {
    for (auto& ref : hiddenBlocks)
        if (Block* b = ref.get()) {
            b->ShowCentre();
            b->ShowBackgroundMesh();
        }
    // Emptying the list makes a second Show do nothing.
    hiddenBlocks.clear();
}

void HideTerrain::Update() {
    if (Map::State().isEditing) {
        // Redone every frame while editing, so the hidden area follows the object's position and
        // size.
        Show();
        Hide();
    }
}

void HideTerrain::OnDestroy() {
    // Outside the editor the blocks stay hidden after the object is gone.
    if (Map::State().isEditing) Show();
}

// ---- decorations placed in a level ----

void TerrainDecoration::Update() {
    blockPieces.clear();
    for (BlockPiece* p : gameObject().GetComponentsInChildren<BlockPiece>(true))
        blockPieces.emplace_back(p);
    // While editing, the group stays whole and only its list is refreshed; in play the pieces are
    // handed over on the first Update.
    if (placedBlockPieces || Map::State().isEditing) return;
    placedBlockPieces = true;
    for (auto& ref : blockPieces) {
        BlockPiece* piece = ref.get();
        if (!piece) continue;
        const engine::Vector3 p = piece->transform().position();
        // Adding 8 before dividing by 16 picks the nearest cell centre: x = 39 gives column 2, x =
        // 40 gives column 3.
        Block* b =
            Map::GetBlock(static_cast<int>((p.x + 8) / 16), static_cast<int>((p.y + 8) / 16));
        if (b) {
            // The piece has to leave this group before the group is destroyed below. From here on
            // ParentBlock finds the new block.
            piece->transform().SetParent(&b->transform(), true);
            b->AddObject(piece);
        } else {
            // A piece over a cell without a block has nothing to hang on and is dropped.
            engine::Destroy(piece->gameObject());
        }
    }
    engine::Destroy(gameObject());
}

KAVOX_REGISTER(BlockPiece) {}
KAVOX_REGISTER(BlockPieceAlienTiledCentre) {}
KAVOX_REGISTER(BlockForegroundPrefabs) {}
KAVOX_REGISTER(BlockBackgroundPrefabs) {}
KAVOX_REGISTER(HideTerrain) {}
KAVOX_REGISTER(TerrainDecoration) {}
