#pragma once
// Table-driven sine, cosine and circle points for code that runs every frame,
// tables of random points on and in the unit sphere, and plain 2D geometry.
// Callers run SetupLookupTables before their first use of the tables (it builds
// them once per run); reading a table before that raises an error. The tables
// never change once built; the cursor that walks the sphere tables belongs to
// each engine.

#include <array>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

class Math {
  public:
    static constexpr int lookupResolution = 1000;
    // 1 until the tables are set up, then 2 pi (and its inverse).
    static inline float PI2 = 1.0f;
    static inline float invPI2 = 1.0f;
    // The running engine's cursor into the sphere tables: each engine (peer)
    // its own.
    static int& PointIndex();

    static void SetupLookupTables();
    static bool IsSetup() { return setup_; }

    static float Sin(float a);
    static float Cos(float a);
    // (cos, sin, 0) * radius.
    static engine::Vector3 Point3OnCircle(float angle, float radius);
    // (sin, cos) * radius: sine first.
    static engine::Vector2 Point2OnCircle(float angle, float radius);
    static engine::Vector3 RandomPointOnCircle();
    static engine::Vector3 GetRandomPointOnSphere();
    static engine::Vector3 GetRandomPointInsideSphere();
    // The table entry an angle reads: its wrapped value in steps of 2 pi / 1000.
    static int Index(float a);

    static engine::Vector3 ForceZeroZ(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
    static int RandomNegativePositive();
    static float GetAngle(float x, float y);
    static float GetAngle(engine::Vector2 v) { return GetAngle(v.x, v.y); }
    static float GetAngle(engine::Vector3 v) { return GetAngle(v.x, v.y); }

    static engine::Vector2 NearestPointOnLine(engine::Vector2 start, engine::Vector2 end,
                                              engine::Vector2 point, bool clampToSegment);
    static float ProgressOfPointAlongLine(engine::Vector2 start, engine::Vector2 end,
                                          engine::Vector2 point);
    // First contact of a segment with a box: the point and the outward normal of
    // the face hit first ((0, 0) when the segment starts inside).
    static bool LineSegmentAabbIntersect(const engine::Rect& box, engine::Vector2 segmentStart,
                                         engine::Vector2 segmentEnd, engine::Vector2& intersection,
                                         engine::Vector2& normal);

  private:
    static bool SegmentSlabIntersect(float slabMin, float slabMax, float rayStart, float rayDir,
                                     engine::Vector2 slabNormal, float& enter, float& exit,
                                     engine::Vector2& hitNormal);
    static void RequireSetup();

    static inline bool setup_ = false;
    static std::array<float, lookupResolution> sinLookupTable;
    static std::array<float, lookupResolution> cosLookupTable;
    static std::array<engine::Vector3, lookupResolution> vector3LookupTable;
    static std::array<engine::Vector2, lookupResolution> vector2LookupTable;
    static std::array<engine::Vector3, lookupResolution> pointOnSphereTable;
    static std::array<engine::Vector3, lookupResolution> pointInsideSphereTable;
};
