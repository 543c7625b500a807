#include "engine/render/mesh.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/object/game_object.hpp"
#include "engine/object/plain_transform.hpp"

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
// The transforms from an object up to the root, each read once for all of a
// mesh's vertices; a vertex takes the same sums, in the same order, that its
// own trip through `Transform::TransformPoint` takes.
struct Chain {
    struct Step {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool plain;
    };
    static constexpr std::size_t kMax = 16;
    std::array<Step, kMax> steps;
    std::size_t count = 0;
    const Transform* rest = nullptr;  // what lies above the steps kept, if any
    bool moves = true;                // every transform up the chain only moves a point

    explicit Chain(const Transform* t) {
        for (; t && count < kMax; t = t->parent()) {
            Step& s = steps[count++];
            s.position = t->localPosition();
            s.rotation = t->localRotation();
            s.scale = t->localScale();
            s.plain = IsPlainTransform(s.rotation, s.scale);
        }
        rest = t;
        for (std::size_t i = 0; i < count; ++i) moves &= steps[i].plain;
        moves &= rest == nullptr;
    }
    // Where `p` lands, taken from the step `from` up (1: from the parent's space).
    Vector3 Apply(Vector3 p, std::size_t from = 0) const {
        for (std::size_t i = from; i < count; ++i) {
            const Step& s = steps[i];
            p = s.plain ? p + s.position : s.rotation * Vector3::Scale(p, s.scale) + s.position;
        }
        return rest ? rest->TransformPoint(p) : p;
    }
};

// Adds the mesh's item and returns where the object's origin lies in the world.
// The triangles are checked as their indices are copied: a mesh that fails the
// check leaves the list as it was.
Vector3 AddMesh(DrawList& list, const Mesh& mesh, const Material* material, const Transform* t) {
    if (mesh.triangles.size() % 3 != 0) mesh.Validate();
    DrawItem item;
    item.material = material;
    item.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    item.indexCount = static_cast<std::uint32_t>(mesh.triangles.size());
    const Chain chain(t);
    const std::size_t n = mesh.vertices.size();
    list.vertices.resize(list.vertices.size() + n);
    Vertex* out = list.vertices.data() + item.firstVertex;
    const std::uint32_t white = Color32(255, 255, 255, 255).Packed();
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 p = mesh.vertices[i];
        if (chain.moves) {
            for (std::size_t k = 0; k < chain.count; ++k) p = p + chain.steps[k].position;
        } else {
            p = chain.Apply(p);
        }
        out[i].x = p.x;
        out[i].y = p.y;
        out[i].z = p.z;
    }
    // Texture coordinates and colours where the mesh has them, else (0, 0) and white.
    const std::size_t uvs = std::min(n, mesh.uv.size()), colors = std::min(n, mesh.colors.size());
    for (std::size_t i = 0; i < uvs; ++i) {
        out[i].u = mesh.uv[i].x;
        out[i].v = mesh.uv[i].y;
    }
    for (std::size_t i = 0; i < colors; ++i) out[i].color = mesh.colors[i].Packed();
    for (std::size_t i = colors; i < n; ++i) out[i].color = white;
    list.indices.resize(list.indices.size() + mesh.triangles.size());
    std::uint32_t* index = list.indices.data() + item.firstIndex;
    bool named = true;
    for (int i : mesh.triangles) {
        named &= static_cast<std::size_t>(static_cast<unsigned>(i)) < n;
        *index++ = item.firstVertex + static_cast<std::uint32_t>(i);
    }
    if (!named) [[unlikely]] {
        list.vertices.resize(item.firstVertex);
        list.indices.resize(item.firstIndex);
        mesh.Validate();
    }
    list.items.push_back(item);
    return chain.count > 0 ? chain.Apply(chain.steps[0].position, 1) : Vector3{};
}
}  // namespace

void MeshRenderer::Collect(DrawList& list) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return;
    const Vector3 origin = AddMesh(list, *mesh, drawMaterial(), &transform());
    Stamp(list.items.back(), origin.z);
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
