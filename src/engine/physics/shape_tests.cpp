/*
 * Answers overlap, containment and cast queries by treating the probe as a point and growing the
 * collider by the probe's size. Both Cast functions first get the travel distance from a ray test,
 * then place the probe there and work out the normal and contact from the closest points.
 * RayRoundedBox feeds them the nearest entry among slabs, cylinders and spheres. No state survives
 * a call, and the output parameters are written only on a hit.
 */
#include "engine/physics/shape_tests.hpp"

#include <cmath>
#include <limits>

namespace engine::shapes {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

float Get(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void Set(Vector3& v, int i, float f) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = f;
}
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Solves a*t*t + 2*b*t + cc = 0 for its nearer root. From x = -5 along +x at a unit sphere on the
// origin, b = -5, cc = 24 and disc = 1, so the hit is 4. A start inside the sphere makes cc
// negative, hence the root negative, and misses.
bool RaySphere(Vector3 p, Vector3 d, Vector3 c, float r, float maxT, float& t) {
    Vector3 m = p - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    float a = d.sqrMagnitude();
    float disc = b * b - a * cc;
    if (disc <= 0.0f) return false;  // a tangent only touches
    float hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0.0f || hit > maxT) return false;
    t = hit;
    return true;
}

// The ray against a cylinder of radius r around the line through `at` along
// axis k, limited to [lo, hi] along k. Its caps lie inside the corner spheres.
bool RayCylinder(Vector3 p, Vector3 d, Vector3 at, int k, float lo, float hi, float r, float maxT,
                 float& t) {
    // The two axes across k, by wrapping: k = 1 gives i = 2 and j = 0.
    int i = (k + 1) % 3, j = (k + 2) % 3;
    float mi = Get(p, i) - Get(at, i), mj = Get(p, j) - Get(at, j);
    float di = Get(d, i), dj = Get(d, j);
    float a = di * di + dj * dj;
    // A ray parallel to the axis never crosses the curved side; slab k or the corner spheres catch
    // it.
    if (a == 0.0f) return false;
    float b = mi * di + mj * dj;
    float cc = mi * mi + mj * mj - r * r;
    float disc = b * b - a * cc;
    if (disc <= 0.0f) return false;
    float hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0.0f || hit > maxT) return false;
    float along = Get(p, k) + hit * Get(d, k);
    if (along < lo || along > hi) return false;
    t = hit;
    return true;
}

// Per axis, where two intervals come closest: the middle of their overlap, or
// each interval's near end.
void ClosestPair(float aLo, float aHi, float bLo, float bHi, float& onA, float& onB) {
    // [0, 2] and [5, 6] give 2 and 5; [0, 4] and [3, 6] overlap and give 3.5 for both.
    if (aHi < bLo) {
        onA = aHi;
        onB = bLo;
    } else if (bHi < aLo) {
        onA = aLo;
        onB = bHi;
    } else {
        float lo = aLo > bLo ? aLo : bLo, hi = aHi < bHi ? aHi : bHi;
        onA = onB = (lo + hi) * 0.5f;
    }
}

}  // namespace

// The start must lie outside the rounded shape: the parts are tested separately, so a ray starting
// in one could report its entry into another.
bool RayRoundedBox(Vector3 p, Vector3 d, Vector3 mn, Vector3 mx, float r, float maxT, float& t,
                   int& faceAxis) {
    if (r <= 0.0f) return RayBox(p, d, mn, mx, maxT, t, faceAxis);
    float best = kInf;
    int bestAxis = -1;
    float hit;
    int axis;
    // The three slabs: the box grown by r along one axis only.
    for (int k = 0; k < 3; ++k) {
        Vector3 lo = mn, hi = mx;
        Set(lo, k, Get(mn, k) - r);
        Set(hi, k, Get(mx, k) + r);
        if (RayBox(p, d, lo, hi, maxT, hit, axis) && hit < best) {
            best = hit;
            // Slab k's other sides lie inside the rounded shape, so only an entry across k counts
            // as a face. For a box from -1 to 1 with r = 0.5, a ray from x = -5 along +x enters
            // slab x at 3.5 and gets axis 0.
            bestAxis = axis == k ? k : -1;
        }
    }
    // Twelve edge cylinders and eight corner spheres.
    for (int k = 0; k < 3; ++k) {
        int i = (k + 1) % 3, j = (k + 2) % 3;
        for (int s = 0; s < 4; ++s) {
            // Component k is left alone, since RayCylinder reads only the two across it.
            Vector3 at;
            Set(at, i, (s & 1) ? Get(mx, i) : Get(mn, i));
            Set(at, j, (s & 2) ? Get(mx, j) : Get(mn, j));
            // The strict comparison keeps the earlier candidate on a tie, so a face found by the
            // slabs, which must run first, is not replaced by an edge at the same distance.
            if (RayCylinder(p, d, at, k, Get(mn, k), Get(mx, k), r, maxT, hit) && hit < best) {
                best = hit;
                bestAxis = -1;
            }
        }
    }
    for (int s = 0; s < 8; ++s) {
        // The bits of s pick the corner: s = 5 takes max x, min y and max z.
        Vector3 c{(s & 1) ? mx.x : mn.x, (s & 2) ? mx.y : mn.y, (s & 4) ? mx.z : mn.z};
        if (RaySphere(p, d, c, r, maxT, hit) && hit < best) {
            best = hit;
            bestAxis = -1;
        }
    }
    if (best == kInf) return false;
    t = best;
    faceAxis = bestAxis;
    return true;
}

bool Overlaps(const Probe& probe, Vector3 p, const BoxShape& box) {
    // Without a radius the squared test below would ask for 0 < 0 and never report an overlap, so
    // intervals are compared instead.
    if (probe.r <= 0.0f) {
        for (int i = 0; i < 3; ++i) {
            float c = Get(p, i), e = Get(probe.he, i);
            if (!(c + e > Get(box.min, i) && c - e < Get(box.max, i))) return false;
        }
        return true;
    }
    float sqr = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float c = Get(p, i), e = Get(probe.he, i);
        float gap = 0.0f;
        if (c + e < Get(box.min, i)) gap = Get(box.min, i) - (c + e);
        if (c - e > Get(box.max, i)) gap = (c - e) - Get(box.max, i);
        // Gaps of 3, 4 and 0 sum to 25: a radius of 5 only touches, a larger one overlaps.
        sqr += gap * gap;
    }
    return sqr < probe.r * probe.r;
}

bool Overlaps(const Probe& probe, Vector3 p, const SphereShape& sphere) {
    Vector3 closest{Clamp(sphere.c.x, p.x - probe.he.x, p.x + probe.he.x),
                    Clamp(sphere.c.y, p.y - probe.he.y, p.y + probe.he.y),
                    Clamp(sphere.c.z, p.z - probe.he.z, p.z + probe.he.z)};
    float rr = sphere.r + probe.r;
    return (closest - sphere.c).sqrMagnitude() < rr * rr;
}

bool ContainsPoint(const BoxShape& box, Vector3 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y &&
           p.z >= box.min.z && p.z <= box.max.z;
}

bool ContainsPoint(const SphereShape& sphere, Vector3 p) {
    return (p - sphere.c).sqrMagnitude() <= sphere.r * sphere.r;
}

// CastRay in the header repeats this arithmetic for an empty probe and promises identical bits, so
// a change to either must be made in both.
bool Cast(const Probe& probe, Vector3 p, Vector3 d, float maxT, const BoxShape& box,
          CastResult& out) {
    float t;
    int axis;
    if (!RayRoundedBox(p, d, box.min - probe.he, box.max + probe.he, probe.r, maxT, t, axis))
        return false;
    Vector3 q = p + d * t;
    Vector3 onProbe, onBox;
    // Where the probe and the box overlap on an axis, the contact takes the middle: [0, 2] over
    // [1, 5] gives 1.5.
    for (int i = 0; i < 3; ++i) {
        float a, b;
        ClosestPair(Get(q, i) - Get(probe.he, i), Get(q, i) + Get(probe.he, i), Get(box.min, i),
                    Get(box.max, i), a, b);
        Set(onProbe, i, a);
        Set(onBox, i, b);
    }
    Vector3 delta = onProbe - onBox;
    // A delta this short has no usable direction to normalise.
    if (axis >= 0 || delta.sqrMagnitude() < 1e-12f) {
        // A face: its normal faces the way the probe came from.
        if (axis < 0) axis = 0;
        Vector3 n;
        Set(n, axis, Get(d, axis) > 0.0f ? -1.0f : 1.0f);
        out.normal = n;
        // On the face axis the contact lies on the face itself.
        Set(onBox, axis, Get(d, axis) > 0.0f ? Get(box.min, axis) : Get(box.max, axis));
    } else {
        out.normal = delta.normalized();
    }
    out.t = t;
    out.point = onBox;
    return true;
}

bool Cast(const Probe& probe, Vector3 p, Vector3 d, float maxT, const SphereShape& sphere,
          CastResult& out) {
    float t;
    int axis;
    // One sphere test is enough for a point core, and it keeps grazing rays a miss; the closed
    // slabs of RayRoundedBox would count a ray through a slab's tip.
    if (probe.he == Vector3{}) {
        if (!RaySphere(p, d, sphere.c, sphere.r + probe.r, maxT, t)) return false;
    } else if (!RayRoundedBox(p, d, sphere.c - probe.he, sphere.c + probe.he, sphere.r + probe.r,
                              maxT, t, axis)) {
        return false;
    }
    Vector3 q = p + d * t;
    Vector3 closest{Clamp(sphere.c.x, q.x - probe.he.x, q.x + probe.he.x),
                    Clamp(sphere.c.y, q.y - probe.he.y, q.y + probe.he.y),
                    Clamp(sphere.c.z, q.z - probe.he.z, q.z + probe.he.z)};
    Vector3 n = closest - sphere.c;
    // When the sphere's centre lies in or on the core box there is no direction between them, so
    // the normal opposes the motion.
    n = n.sqrMagnitude() > 1e-12f ? n / std::sqrt(n.sqrMagnitude()) : -d;
    out.t = t;
    out.normal = n;
    // Uses the collider's radius alone: with radii 2 and 1, a probe stopping at x = -3 from a
    // centre at 0 touches at x = -2.
    out.point = sphere.c + n * sphere.r;
    return true;
}

}  // namespace engine::shapes
