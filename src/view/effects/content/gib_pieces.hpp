#pragma once
// A gib holder dressed from one sheet: each piece a child at its place over
// the unit, showing its cell, thrown smoking and without blood.

#include <initializer_list>

#include "effects/gibs/gib.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"

namespace gib_pieces {

struct Piece {
    const char* cell;
    engine::Vector3 at;
};

// Adds the holder to `go` and a child a piece. The piece's gib comes before its
// sprite, so it is the child's first part.
inline void Dress(engine::GameObject& go, const char* sheet, std::initializer_list<Piece> pieces,
                  bool rotate, float size) {
    go.AddComponent<GibHolder>();
    for (const Piece& piece : pieces) {
        engine::GameObject& child = go.CreateChild(piece.cell);
        child.transform().SetLocalPosition(piece.at);
        auto& gib = child.AddComponent<Gib>();
        theme_templates::AddCellSprite(child, sheet, piece.cell);
        gib.doesRotate = rotate;
        gib.hasBloodTrail = false;
        gib.hasSmokeTrail = true;
        gib.size = size;
        gib.lifeM = 2.0f;
        if (auto* sprite = child.GetComponent<engine::SpriteSM>()) {
            gib.lowerLeftPixel = sprite->lowerLeftPixel();
            gib.pixelDimensions = sprite->pixelDimensions();
            gib.spritePixelHeight = static_cast<int>(sprite->pixelDimensions().y);
        }
    }
}

}  // namespace gib_pieces
