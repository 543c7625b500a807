/*
 * Appends a quad's four vertices and the draw item that finds them by position in the shared list.
 */
#include "engine/render/draw_list.hpp"

namespace engine {

DrawItem& DrawList::AddQuad(const Material* material, const std::array<Vector3, 4>& corners,
                            const std::array<Vector2, 4>& uvs, Color32 color) {
    // Read before the vertices are added: with 8 already there, the quad takes 8 to 11.
    const auto b = static_cast<std::uint32_t>(vertices.size());
    const std::uint32_t packed = color.Packed();
    for (std::size_t i = 0; i < 4; ++i)
        vertices.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, packed});
    DrawItem& item = items.emplace_back();
    item.material = material;
    item.firstVertex = b;
    item.vertexCount = 4;
    item.firstIndex = static_cast<std::uint32_t>(indices.size());
    item.quads = true;
    item.whiteVertices = packed == 0xFFFFFFFFu;
    // The reference holds only until items grows again.
    return item;
}

}  // namespace engine
