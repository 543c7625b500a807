#pragma once
// Axis-aligned boxes in 3D: a centre and half extents. "Contains" includes the
// surface; "Intersects" is false for boxes that only touch, as for rectangles.

#include "engine/math/vector.hpp"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    constexpr bool operator==(const Bounds&) const = default;

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    constexpr bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), oa = o.min(), ob = o.max();
        return oa.x < b.x && ob.x > a.x && oa.y < b.y && ob.y > a.y && oa.z < b.z && ob.z > a.z;
    }
    // Grows the box to take in a point or another box.
    constexpr void Encapsulate(Vector3 p) {
        Vector3 a = min(), b = max();
        SetMinMax({p.x < a.x ? p.x : a.x, p.y < a.y ? p.y : a.y, p.z < a.z ? p.z : a.z},
                  {p.x > b.x ? p.x : b.x, p.y > b.y ? p.y : b.y, p.z > b.z ? p.z : b.z});
    }
    constexpr void Encapsulate(const Bounds& o) {
        Encapsulate(o.min());
        Encapsulate(o.max());
    }
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        Vector3 a = min(), b = max();
        auto c = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
        return {c(p.x, a.x, b.x), c(p.y, a.y, b.y), c(p.z, a.z, b.z)};
    }
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
};

}  // namespace engine
