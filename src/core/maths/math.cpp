/*
 * Fills the sine, cosine, circle and sphere tables once, then answers angle queries by turning the
 * angle into a table index. Every table reader passes through RequireSetup, either directly or
 * inside Index, so SetupLookupTables has to run first. The sphere readers step through their
 * tables with one shared cursor. The line and box functions at the end use no table and keep no
 * state.
 */
#include "core/maths/math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/framework_errors.hpp"
#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"

std::array<float, Math::lookupResolution> Math::sinLookupTable{};
std::array<float, Math::lookupResolution> Math::cosLookupTable{};
std::array<engine::Vector3, Math::lookupResolution> Math::vector3LookupTable{};
std::array<engine::Vector2, Math::lookupResolution> Math::vector2LookupTable{};
std::array<engine::Vector3, Math::lookupResolution> Math::pointOnSphereTable{};
std::array<engine::Vector3, Math::lookupResolution> Math::pointInsideSphereTable{};

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr int kSphereTableSeed = 1000;
}  // namespace

void Math::SetupLookupTables() {
    if (setup_) return;
    // Index uses both values, so they must be in place before Cos and Sin are called for the
    // vector tables below.
    PI2 = kTwoPi;
    invPI2 = 1.0f / PI2;
    const float step = kTwoPi / static_cast<float>(lookupResolution);
    for (int i = 0; i < lookupResolution; ++i)
        sinLookupTable[i] = std::sin(static_cast<float>(i) * step);
    for (int i = 0; i < lookupResolution; ++i)
        cosLookupTable[i] = std::cos(static_cast<float>(i) * step);
    setup_ = true;  // the vector tables read back through Sin and Cos
    for (int i = 0; i < lookupResolution; ++i) {
        float theta = static_cast<float>(i) * step;
        vector3LookupTable[i] = {Cos(theta), Sin(theta), 0.0f};
    }
    for (int i = 0; i < lookupResolution; ++i) {
        float theta = static_cast<float>(i) * step;
        vector2LookupTable[i] = {Sin(theta), Cos(theta)};
    }
    // Built once for the process from a fixed stream of their own, so no peer's
    // stream is drawn from and every run has the same tables.
    Randomf random(kSphereTableSeed);
    for (auto& p : pointOnSphereTable) p = random.onUnitSphere();
    for (auto& p : pointInsideSphereTable) p = random.insideUnitSphere();
}

// Without this check an early read would quietly return the zeros the tables start with.
void Math::RequireSetup() {
    if (!setup_)
        throw Corvane::InvalidOperationError(
            "The maths tables are not set up: call Math::SetupLookupTables first");
}

int Math::Index(float a) {
    RequireSetup();
    // Converting a not-a-number to int is undefined, so such angles, and infinities, read entry 0.
    if (!std::isfinite(a)) return 0;
    float wrapped = engine::Mathf::Repeat(a, PI2);
    // An angle of 1 gives 1 / 6.2831855 * 1000 = 159.15 and reads entry 159; 7 wraps to 0.7168 and
    // reads entry 114.
    int index = static_cast<int>(wrapped * invPI2 * static_cast<float>(lookupResolution));
    // An angle whose wrapped value rounds up to a full turn is angle 0 again.
    return index >= lookupResolution ? 0 : index;
}

float Math::Sin(float a) {
    return sinLookupTable[Index(a)];
}
float Math::Cos(float a) {
    return cosLookupTable[Index(a)];
}
engine::Vector3 Math::Point3OnCircle(float angle, float radius) {
    return vector3LookupTable[Index(angle)] * radius;
}
engine::Vector2 Math::Point2OnCircle(float angle, float radius) {
    return vector2LookupTable[Index(angle)] * radius;
}
engine::Vector3 Math::RandomPointOnCircle() {
    return Point3OnCircle(engine::Random::value() * PI2, 1.0f);
}

int& Math::PointIndex() {
    static engine::EngineLocal<int> index;
    return index.get();
}

engine::Vector3 Math::GetRandomPointOnSphere() {
    RequireSetup();
    // This cursor also serves GetRandomPointInsideSphere, so a call to either moves both sequences
    // on; after entry 999 comes entry 0.
    int& i = PointIndex();
    if (++i > lookupResolution - 1) i = 0;
    return pointOnSphereTable[i];
}

engine::Vector3 Math::GetRandomPointInsideSphere() {
    RequireSetup();
    int& i = PointIndex();
    if (++i > lookupResolution - 1) i = 0;
    return pointInsideSphereTable[i];
}

int Math::RandomNegativePositive() {
    return engine::Random::value() > 0.5f ? -1 : 1;
}

float Math::GetAngle(float x, float y) {
    return std::atan2(y, x);
}

engine::Vector2 Math::NearestPointOnLine(engine::Vector2 start, engine::Vector2 end,
                                         engine::Vector2 point, bool clampToSegment) {
    engine::Vector2 d = end - start;
    // t is the projection of the point onto the line as a share of its length, so start and end
    // must differ. From (0, 0) to (10, 0), the point (13, 4) gives t = 1.3: (13, 0) unclamped,
    // (10, 0) clamped.
    float t = (d.x * (point.x - start.x) + d.y * (point.y - start.y)) / (d.x * d.x + d.y * d.y);
    if (clampToSegment) t = engine::Mathf::Clamp01(t);
    return {start.x + d.x * t, start.y + d.y * t};
}

float Math::ProgressOfPointAlongLine(engine::Vector2 start, engine::Vector2 end,
                                     engine::Vector2 point) {
    engine::Vector2 d = end - start;
    return (d.x * (point.x - start.x) + d.y * (point.y - start.y)) / (d.x * d.x + d.y * d.y);
}

bool Math::LineSegmentAabbIntersect(const engine::Rect& box, engine::Vector2 segmentStart,
                                    engine::Vector2 segmentEnd, engine::Vector2& intersection,
                                    engine::Vector2& normal) {
    intersection = {};
    normal = {};
    // enter and exit bound the part of the segment, in shares of its length, that is inside the
    // slabs tested so far. For a box of x 2 to 4 and y -1 to 1 and a segment from (0, 0) to (10,
    // 0), the x slab narrows them to 0.2 and 0.4, and the contact is (2, 0) with normal (-1, 0).
    float enter = 0.0f, exit = 1.0f;
    engine::Vector2 d = segmentEnd - segmentStart;
    if (d.sqrMagnitude() < kEpsilon) return false;
    if (!SegmentSlabIntersect(box.xMin(), box.xMax(), segmentStart.x, d.x, {-1.0f, 0.0f}, enter,
                              exit, normal))
        return false;
    // The x slab may already have set normal when this one misses, so normal has a meaning only
    // with a true result.
    if (!SegmentSlabIntersect(box.yMin(), box.yMax(), segmentStart.y, d.y, {0.0f, -1.0f}, enter,
                              exit, normal))
        return false;
    intersection = segmentStart + d * enter;
    return true;
}

bool Math::SegmentSlabIntersect(float slabMin, float slabMax, float rayStart, float rayDir,
                                engine::Vector2 slabNormal, float& enter, float& exit,
                                engine::Vector2& hitNormal) {
    // Parallel to the slab there is no crossing to compute: the segment lies within the slab for
    // its whole length or misses it.
    if (!(std::abs(rayDir) > kEpsilon)) return rayStart >= slabMin && rayStart <= slabMax;
    float inv = 1.0f / rayDir;
    float t0 = (slabMin - rayStart) * inv;
    float t1 = (slabMax - rayStart) * inv;
    engine::Vector2 n = slabNormal;
    // Moving in the negative direction reaches slabMax first, so the times swap and the normal
    // turns to that face.
    if (t0 > t1) {
        std::swap(t0, t1);
        n = -slabNormal;
    }
    if (t0 > exit || t1 < enter) return false;
    // Strict, so a segment that starts inside keeps enter at 0, and an exact corner hit keeps the
    // normal of the x face, which is tested first.
    if (t0 > enter) {
        enter = t0;
        hitNormal = n;
    }
    exit = std::min(exit, t1);
    return true;
}
