#pragma once
// The exact tests behind the collision world's queries. Every query moves (or
// places) a probe: a core box of half extents `he` (zero for rays and spheres)
// grown by a radius `r` (zero for rays and boxes). Against a box collider the
// probe's centre meets the collider's box grown by `he` and rounded by `r`;
// against a sphere collider it meets the box of `he` around the sphere's centre
// rounded by the sum of the radii. So one ray test against a rounded box serves
// rays, sphere casts and box casts alike.
//
// Touching is not overlapping: a probe that only touches a collider does not
// overlap it. Casts are closed on boxes: one that slides along a face or meets
// an edge hits it, so a ray down the seam between two blocks hits both (at
// the same distance). A cast that only grazes a rounded part (a sphere) misses.

#include <limits>
#include <utility>

#include "engine/math/vector.hpp"

namespace engine::shapes {

struct Probe {
    Vector3 he;      // half extents of the core box
    float r = 0.0f;  // radius around the core box
};

struct BoxShape {
    Vector3 min, max;
};
struct SphereShape {
    Vector3 c;
    float r = 0.0f;
};

// Whether the probe placed at p overlaps the shape (touching does not count).
bool Overlaps(const Probe& probe, Vector3 p, const BoxShape& box);
bool Overlaps(const Probe& probe, Vector3 p, const SphereShape& sphere);

// Whether a point lies in the shape, its surface included.
bool ContainsPoint(const BoxShape& box, Vector3 p);
bool ContainsPoint(const SphereShape& sphere, Vector3 p);

struct CastResult {
    float t = 0.0f;  // distance travelled by the probe's centre
    Vector3 point;   // contact point on the collider's surface
    Vector3 normal;  // surface normal of the collider at the contact
};

// Moves the probe from p along the unit direction d up to maxT. The caller skips
// shapes the probe overlaps at its start.
bool Cast(const Probe& probe, Vector3 p, Vector3 d, float maxT, const BoxShape& box,
          CastResult& out);
bool Cast(const Probe& probe, Vector3 p, Vector3 d, float maxT, const SphereShape& sphere,
          CastResult& out);

// Slab test for the box [mn, mx], faces included: a ray that runs along a face
// (down the seam between two blocks, say) or meets an edge hits, so that no ray
// slips between blocks that share a face. `axis` is the axis of the face
// entered (-1: the ray starts in every slab).
inline bool RayBox(Vector3 p, Vector3 d, Vector3 mn, Vector3 mx, float maxT, float& t, int& axis) {
    const float ps[3] = {p.x, p.y, p.z}, ds[3] = {d.x, d.y, d.z};
    const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (ds[i] == 0.0f) {
            if (ps[i] < lo[i] || ps[i] > hi[i]) return false;
            continue;
        }
        const float inv = 1.0f / ds[i];
        float t1 = (lo[i] - ps[i]) * inv, t2 = (hi[i] - ps[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        if (t2 < exit) exit = t2;
    }
    if (!(enter <= exit) || enter < 0.0f || enter > maxT) return false;
    t = enter;
    axis = enterAxis;
    return true;
}

// A ray (an empty probe) from p along the unit direction d, up to maxT, against
// a box: false when it starts strictly inside, else what Cast gives for it, to
// the bit. The sums are those of Cast with the probe's sizes known to be zero,
// written out here so that a walk over many boxes makes no call for each.
inline bool CastRay(Vector3 p, Vector3 d, float maxT, const BoxShape& box, CastResult& out) {
    // A ray that starts strictly inside enters every slab it crosses behind its
    // start, and so misses below: no start test is needed.
    // The box grown by the probe's zero half extents (which turns a -0 at its
    // top into +0), its faces included.
    const Vector3 grownMin = box.min - Vector3{}, grownMax = box.max + Vector3{};
    float t = 0.0f;
    int axis = -1;
    if (!RayBox(p, d, grownMin, grownMax, maxT, t, axis)) return false;
    const float ds[3] = {d.x, d.y, d.z};
    const Vector3 q = p + d * t;
    // Per axis the contact is the point itself where it lies over the box, else
    // the box's near side.
    const float qs[3] = {q.x, q.y, q.z}, bmin[3] = {box.min.x, box.min.y, box.min.z},
                bmax[3] = {box.max.x, box.max.y, box.max.z};
    float onProbe[3], onBox[3];
    for (int i = 0; i < 3; ++i) {
        const float aLo = qs[i] - 0.0f, aHi = qs[i] + 0.0f;
        if (aHi < bmin[i]) {
            onProbe[i] = aHi;
            onBox[i] = bmin[i];
        } else if (bmax[i] < aLo) {
            onProbe[i] = aLo;
            onBox[i] = bmax[i];
        } else {
            const float l = aLo > bmin[i] ? aLo : bmin[i], h = aHi < bmax[i] ? aHi : bmax[i];
            onProbe[i] = onBox[i] = (l + h) * 0.5f;
        }
    }
    const Vector3 delta{onProbe[0] - onBox[0], onProbe[1] - onBox[1], onProbe[2] - onBox[2]};
    if (axis >= 0 || delta.sqrMagnitude() < 1e-12f) {
        // A face: its normal faces the way the ray came from, and the contact
        // lies on the face itself.
        if (axis < 0) axis = 0;
        float n[3] = {0.0f, 0.0f, 0.0f};
        n[axis] = ds[axis] > 0.0f ? -1.0f : 1.0f;
        out.normal = Vector3{n[0], n[1], n[2]};
        onBox[axis] = ds[axis] > 0.0f ? bmin[axis] : bmax[axis];
    } else {
        out.normal = delta.normalized();
    }
    out.t = t;
    out.point = Vector3{onBox[0], onBox[1], onBox[2]};
    return true;
}

// First entry of the ray p + t d into a box grown by r (rounded edges and
// corners), for t in [0, maxT]. faceAxis is the axis of the face entered, or -1
// when the ray entered through a rounded edge or corner.
bool RayRoundedBox(Vector3 p, Vector3 d, Vector3 mn, Vector3 mx, float r, float maxT, float& t,
                   int& faceAxis);

}  // namespace engine::shapes
