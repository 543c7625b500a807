#include "engine/render/mesh.hpp"

#include <stdexcept>
#include <string>

#include "engine/object/game_object.hpp"

namespace engine {

KAVOX_REGISTER(MeshRenderer) {}
KAVOX_REGISTER(LineRenderer) {
    t.Property("startWidth", &LineRenderer::startWidth);
    t.Property("endWidth", &LineRenderer::endWidth);
}

void Mesh::Validate() const {
    if (triangles.size() % 3 != 0) throw std::out_of_range("Mesh triangles must come in threes");
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
            throw std::out_of_range("Mesh triangle names vertex " + std::to_string(i) + " of " +
                                    std::to_string(vertices.size()));
}

namespace {
void AddMesh(DrawList& list, const Mesh& mesh, const Material* material, const Transform* t) {
    mesh.Validate();
    DrawItem item;
    item.material = material;
    item.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    item.indexCount = static_cast<std::uint32_t>(mesh.triangles.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 p = t ? t->TransformPoint(mesh.vertices[i]) : mesh.vertices[i];
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        Color32 c = i < mesh.colors.size() ? mesh.colors[i] : Color32(255, 255, 255, 255);
        list.vertices.push_back({p.x, p.y, p.z, uv.x, uv.y, c.Packed()});
    }
    for (int i : mesh.triangles)
        list.indices.push_back(item.firstVertex + static_cast<std::uint32_t>(i));
    list.items.push_back(item);
}
}  // namespace

void MeshRenderer::Collect(DrawList& list) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return;
    AddMesh(list, *mesh, drawMaterial(), &transform());
    Stamp(list.items.back(), transform().position().z);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || static_cast<std::size_t>(index) >= positions_.size())
        throw std::out_of_range("Line position " + std::to_string(index) + " is outside the line");
    positions_[static_cast<std::size_t>(index)] = p;
}

Mesh LineRenderer::BuildMesh() const {
    Mesh m;
    const std::size_t n = positions_.size();
    if (n < 2) return m;
    std::vector<Vector3> pts(n);
    for (std::size_t i = 0; i < n; ++i)
        pts[i] = useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The side direction at a point: across the mean of its two segments.
        Vector2 dir;
        if (i > 0) dir += (pts[i] - pts[i - 1]).xy().normalized();
        if (i + 1 < n) dir += (pts[i + 1] - pts[i]).xy().normalized();
        dir = dir.normalized();
        Vector2 side{-dir.y, dir.x};
        float f = along[i] / total;
        float half = (startWidth + (endWidth - startWidth) * f) * 0.5f;
        Color32 c = Color32::FromColor(Color::Lerp(startColor, endColor, f));
        m.vertices.push_back(pts[i] + Vector3(side * half));
        m.vertices.push_back(pts[i] - Vector3(side * half));
        m.colors.push_back(c);
        m.colors.push_back(c);
        m.uv.push_back({f, 0.0f});
        m.uv.push_back({f, 1.0f});
        if (i + 1 < n) {
            int b = static_cast<int>(i * 2);
            m.triangles.insert(m.triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    return m;
}

void LineRenderer::Collect(DrawList& list) {
    Mesh m = BuildMesh();
    if (m.triangles.empty()) return;
    AddMesh(list, m, drawMaterial(), nullptr);
    Stamp(list.items.back(), m.vertices.front().z);
}

}  // namespace engine
