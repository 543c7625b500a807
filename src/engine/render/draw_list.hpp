#pragma once
// What renderers hand the backend each frame: vertices in world space, triangles,
// and one item per drawn thing with the keys it is sorted by.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace engine {

class Material;
struct Texture;

struct Vertex {
    float x, y, z;
    float u, v;           // texture coordinates, v counted from the top row of the image
    std::uint32_t color;  // Color32::Packed()
};

struct DrawItem {
    const Material* material = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Sorting: layer, then order within it, then farther (larger z) first, then
    // the order renderers were made in.
    int sortingLayer = 0;
    int sortingOrder = 0;
    float z = 0.0f;
    std::uint64_t creationOrder = 0;
    int objectLayer = 0;  // the object's layer, matched against a camera's culling mask
    // Each four of its vertices are a quad of two triangles (0 1 2, 0 2 3), which
    // a backend draws with a shared pattern of indices: the item has none of its
    // own (`indexCount` 0).
    bool quads = false;
    // Every vertex is opaque white, so its colour changes nothing.
    bool whiteVertices = false;
    // What a sprite quad asked for, kept for the recording backend and debugging.
    bool isSprite = false;
    Rect cell;  // cell on the sheet in pixels: x, y of its top-left corner, size
    Color tint;
    bool flipX = false;
    bool flipY = false;
};

struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawItem> items;

    void Clear() {
        vertices.clear();
        indices.clear();
        items.clear();
    }
    // Adds a quad (two triangles) from four corners (lower-left, lower-right,
    // upper-right, upper-left), which are its four vertices; returns its item,
    // which has no indices (see `DrawItem::quads`).
    DrawItem& AddQuad(const Material* material, const std::array<Vector3, 4>& corners,
                      const std::array<Vector2, 4>& uvs, Color32 color);
};

}  // namespace engine
