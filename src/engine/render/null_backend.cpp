/*
 * Stands in for a GPU by writing down what it is asked to draw. BeginFrame empties the three
 * records, DrawPass adds a pass and, when draws are recorded, one entry per ordered item, and the
 * copy and blit calls add entries that name the pass they follow. The records stay readable after
 * the frame ends, until the next BeginFrame.
 */
#include "engine/render/null_backend.hpp"

#include <stdexcept>

namespace engine {

void NullBackend::CreateTexture(Texture& texture, const Image&) {
    texture.handle = texture.id;
}

void NullBackend::BeginFrame() {
    draws_.clear();
    passes_.clear();
    blits_.clear();
}

void NullBackend::DrawPass(const CameraPass& pass, const DrawList& list,
                           std::span<const std::uint32_t> order) {
    // Taken before the push, so the frame's first pass is 0.
    const int index = static_cast<int>(passes_.size());
    passes_.push_back(pass);
    // The pass is stored before this return because CopyPass and BlitImage number their entries by
    // the size of passes_, even when draws are left out.
    if (!recordDraws_) return;
    // Entries follow the sorted order, not the list's: an order of {2, 0} records item 2 first.
    for (std::uint32_t i : order) {
        const DrawItem& item = list.items[i];
        RecordedDraw& d = draws_.emplace_back();
        d.pass = index;
        d.camera = pass.camera;
        if (item.material) {
            d.texture = item.material->mainTexture();
            d.shader = item.material->shader();
            // The second test below relies on this one: within the branch, a shader that is not
            // FrozenCutout must be OilyCutout.
            if (d.shader == ShaderKind::FrozenCutout || d.shader == ShaderKind::OilyCutout) {
                d.spriteSize = item.material->GetVector("_SpriteSize");
                d.coat = item.material->GetFloat(d.shader == ShaderKind::FrozenCutout ? "_Frozen"
                                                                                      : "_Oily");
                d.coatColor = item.material->GetColor("_FrozenCol");
            }
        }
        // The name is copied, so it can still be read if the texture is gone by the time the
        // record is checked.
        if (d.texture) d.textureName = d.texture->name;
        d.isSprite = item.isSprite;
        d.cell = item.cell;
        // Items with fewer than four vertices keep zero corners; larger meshes give only their
        // first four.
        if (item.vertexCount >= 4)
            for (std::size_t k = 0; k < 4; ++k) {
                const Vertex& v = list.vertices[item.firstVertex + k];
                d.corners[k] = {v.x, v.y, v.z};
            }
        d.tint = item.tint;
        d.flipX = item.flipX;
        d.flipY = item.flipY;
        d.vertexCount = item.vertexCount;
        d.sortingLayer = item.sortingLayer;
        d.sortingOrder = item.sortingOrder;
    }
}

void NullBackend::CopyPass(const CameraPass& pass, RenderTarget& into) {
    RecordedBlit b;
    b.kind = RecordedBlit::Kind::CopyPass;
    // The latest pass: after two passes this is 1, and before any pass it is -1.
    b.pass = static_cast<int>(passes_.size()) - 1;
    b.destination = into.name;
    b.width = pass.viewportWidth;
    b.height = pass.viewportHeight;
    blits_.push_back(std::move(b));
}

void NullBackend::BlitImage(const Texture& source, RenderTarget* destination,
                            const CameraPass* pass, const ImageMaterial* material) {
    RecordedBlit b;
    // A destination takes precedence over the pass, which then gives no size.
    b.kind = destination ? RecordedBlit::Kind::Blit : RecordedBlit::Kind::BackOverPass;
    b.pass = static_cast<int>(passes_.size()) - 1;
    b.source = source.name;
    if (destination) {
        b.destination = destination->name;
        b.width = destination->width;
        b.height = destination->height;
    } else if (pass) {
        b.width = pass->viewportWidth;
        b.height = pass->viewportHeight;
    }
    if (material) {
        b.hasMaterial = true;
        b.shader = material->shader();
        // A copy, so later changes to the caller's material do not alter the record.
        b.material = *material;
    }
    blits_.push_back(std::move(b));
}

Image NullBackend::ReadPixels(const RenderTarget*) {
    throw std::logic_error("The null renderer keeps no pixels to read back; use the GL renderer");
}

}  // namespace engine
