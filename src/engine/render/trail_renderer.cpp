/*
 * Records timed places of a moving object and builds a ribbon from them for the frame's draw list.
 * LateUpdate drops expired points and adds new ones; Collect leaves the points alone, takes the
 * object's present place as the newest end and appends one item to the list.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/render/mesh.hpp"
#include "engine/time/time.hpp"

namespace engine {

KAVOX_REGISTER(TrailRenderer) {
    t.Method("Clear", &TrailRenderer::Clear);
    t.Property("time", &TrailRenderer::time);
}

void TrailRenderer::Clear() {
    // Emptying the list is not enough: without the reset of `sampled_`, an object that has not
    // moved would get no new first point.
    points_.clear();
    sampled_ = false;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Expiry comes before the check of `emitting`, so a trail that has stopped emitting still runs
    // out.
    std::erase_if(points_, [&](const Point& q) { return now - q.born > time; });
    if (!emitting) return;
    const Vector3 at = transform().position();
    // A point where the trail starts, then one per stretch moved; an object that
    // stands still lets its points run out.
    const Vector3 from = points_.empty() ? lastSample_ : points_.back().p;
    // The floor keeps a `minVertexDistance` of 0 from adding a point each frame while the object
    // stands still.
    const bool moved = Vector3::Distance(from, at) >= std::max(minVertexDistance, 0.0001f);
    if (!sampled_ || moved) points_.push_back({at, now});
    sampled_ = true;
    lastSample_ = at;
}

void TrailRenderer::Collect(DrawList& list) {
    if (points_.empty()) return;
    std::vector<Vector3> pts;
    pts.reserve(points_.size() + 1);
    for (const Point& q : points_) pts.push_back(q.p);
    const Vector3 head = transform().position();
    if (Vector3::Distance(pts.back(), head) > 0.0001f) pts.push_back(head);
    if (pts.size() < 2) return;
    // The ribbon runs from the oldest point (end values) to the head (start values).
    Mesh m;
    const std::size_t n = pts.size();
    const double now = Time::time();
    for (std::size_t i = 0; i < n; ++i) {
        // A head added above has no stored point, so it counts as born now and gets age 0.
        const double born = i < points_.size() ? points_[i].born : now;
        const float age =
            time > 0.0f ? std::clamp(static_cast<float>((now - born) / time), 0.0f, 1.0f) : 0.0f;
        Vector2 dir;
        if (i > 0) dir += (pts[i] - pts[i - 1]).xy().normalized();
        if (i + 1 < n) dir += (pts[i + 1] - pts[i]).xy().normalized();
        dir = dir.normalized();
        // The joint direction of the neighbouring stretches, turned a quarter left: a trail going
        // along (1, 0) widens along (0, 1).
        const Vector2 side{-dir.y, dir.x};
        const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
        const Color32 c = Color32::FromColor(Color::Lerp(startColor, endColor, age));
        m.vertices.push_back(pts[i] + Vector3(side * half));
        m.vertices.push_back(pts[i] - Vector3(side * half));
        m.colors.push_back(c);
        m.colors.push_back(c);
        m.uv.push_back({age, 0.0f});
        m.uv.push_back({age, 1.0f});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1, so for i = 1 the triangles are 2, 3, 5 and 2,
            // 5, 4.
            const int b = static_cast<int>(i * 2);
            m.triangles.insert(m.triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    DrawItem item;
    item.material = drawMaterial();
    // Taken before the vertices are appended: the mesh counts its own from 0, and its indices are
    // shifted by this start below.
    item.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    item.indexCount = static_cast<std::uint32_t>(m.triangles.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        list.vertices.push_back({m.vertices[i].x, m.vertices[i].y, m.vertices[i].z, m.uv[i].x,
                                 m.uv[i].y, m.colors[i].Packed()});
    for (int i : m.triangles)
        list.indices.push_back(item.firstVertex + static_cast<std::uint32_t>(i));
    list.items.push_back(item);
    Stamp(list.items.back(), head.z);
}

}  // namespace engine
