#include "engine/render/draw_list.hpp"

namespace engine {

DrawItem& DrawList::AddQuad(const Material* material, const std::array<Vector3, 4>& corners,
                            const std::array<Vector2, 4>& uvs, Color32 color) {
    DrawItem& item = items.emplace_back();
    item.material = material;
    item.firstVertex = static_cast<std::uint32_t>(vertices.size());
    item.vertexCount = 4;
    item.firstIndex = static_cast<std::uint32_t>(indices.size());
    item.indexCount = 6;
    item.quads = true;
    const std::uint32_t packed = color.Packed();
    item.whiteVertices = packed == 0xFFFFFFFFu;
    const std::size_t v = vertices.size();
    vertices.resize(v + 4);
    for (std::size_t i = 0; i < 4; ++i)
        vertices[v + i] = {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, packed};
    const std::uint32_t b = item.firstVertex;
    const std::size_t n = indices.size();
    indices.resize(n + 6);
    std::uint32_t* out = indices.data() + n;
    out[0] = b;
    out[1] = b + 1;
    out[2] = b + 2;
    out[3] = b;
    out[4] = b + 2;
    out[5] = b + 3;
    return item;
}

}  // namespace engine
