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

// First entry of the ray p + t d into a box grown by r (rounded edges and
// corners), for t in [0, maxT]. faceAxis is the axis of the face entered, or -1
// when the ray entered through a rounded edge or corner.
bool RayRoundedBox(Vector3 p, Vector3 d, Vector3 mn, Vector3 mx, float r, float maxT, float& t,
                   int& faceAxis);

}  // namespace engine::shapes
