#include "engine/render/draw_list.hpp"

namespace engine {

DrawItem& DrawList::AddQuad(const Material* material, const std::array<Vector3, 4>& corners,
                            const std::array<Vector2, 4>& uvs, Color32 color) {
    DrawItem item;
    item.material = material;
    item.firstVertex = static_cast<std::uint32_t>(vertices.size());
    item.vertexCount = 4;
    item.firstIndex = static_cast<std::uint32_t>(indices.size());
    item.indexCount = 6;
    item.corners = corners;
    const std::uint32_t packed = color.Packed();
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, packed});
    const std::uint32_t b = item.firstVertex;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(b + i);
    items.push_back(item);
    return items.back();
}

}  // namespace engine
