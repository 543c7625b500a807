#pragma once
// The collision world: every enabled collider of one engine, and the queries the
// game asks of them (ray casts, sphere and box casts, line casts, sphere, box and
// point overlaps), each with a layer mask and, for casts, a maximum distance. It
// also owns the 2D bodies and steps them in the physics step.
//
// Broad phase: a uniform grid of 16-unit cells in x and y (z plays no part in
// it), aligned so that a block centred on a multiple of 16 fills exactly one
// cell. A collider is listed in every cell its world box covers; one that would
// cover more than 64 cells is kept in a short list that every query visits.
//
// Following transforms: the world keeps each collider's world shape. At the
// start of every frame it brings up to date the colliders of the moving set and
// those whose objects (or a parent) the engine saw move since the last frame; a
// collider that changed joins the moving set, which every query brings up to
// date first, and leaves it after 30 frames at rest. A new collider is in the
// moving set until the next frame. So the many resting blocks cost nothing per
// frame or per query and the few moving ones are always current; a block that
// starts to move after resting is seen at its new place from the next frame on
// (or at once after SyncTransforms).
//
// Order: hits come sorted by distance, equal distances by the collider's key
// (the creation order of its object, then its place among the object's
// components). Overlaps come sorted by that key. No result depends on pointer
// values or hash order.
//
// Starting inside: a ray, sphere cast or box cast that starts overlapping a
// collider (strictly inside it, for a ray) does not report that collider; it
// reports only colliders it enters. Use the overlap queries to find what a point
// or shape is already in. A ray that starts exactly on a surface and goes in
// hits it at distance 0.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics/cell_grid.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/place_table.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/shape_tests.hpp"

namespace engine {

class BodyWorld2D;

class CollisionWorld : public EngineService {
  public:
    static constexpr float kCellSize = 16.0f;
    static constexpr float kCellOrigin = -8.0f;  // cell k covers [16k - 8, 16k + 8)
    static constexpr int kOversizedCells = 64;
    static constexpr int kRestFrames = 30;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    CollisionWorld();
    ~CollisionWorld() override;
    std::string_view ServiceName() const override { return "CollisionWorld"; }
    void OnBeginFrame() override;
    void OnFixedStep(float step) override;
    void OnShutdown() override;

    // ---- casts: true when something was hit; `hit` receives the nearest ----
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 std::int32_t layerMask = Layers::kDefaultRaycastLayers);
    // The same nearest hit as Raycast's, handed back as its collider (null for
    // none) with the point and normal written, for callers that need no
    // RaycastHit made and read back.
    Collider* RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance,
                             std::int32_t layerMask, Vector3& point, Vector3& normal);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                       float maxDistance = kInfinity,
                                       std::int32_t layerMask = Layers::kDefaultRaycastLayers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance = kInfinity,
                    std::int32_t layerMask = Layers::kDefaultRaycastLayers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance = kInfinity,
                                          std::int32_t layerMask = Layers::kDefaultRaycastLayers);
    // An axis-aligned box of half extents `halfExtents` moved from `center`.
    bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                 float maxDistance = kInfinity,
                 std::int32_t layerMask = Layers::kDefaultRaycastLayers);
    std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                       float maxDistance = kInfinity,
                                       std::int32_t layerMask = Layers::kDefaultRaycastLayers);
    // A ray from start to end, no further.
    bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                  std::int32_t layerMask = Layers::kDefaultRaycastLayers);

    // ---- overlaps: colliders that overlap (touching is not enough) ----
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                         std::int32_t layerMask = Layers::kAllLayers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                      std::int32_t layerMask = Layers::kAllLayers);
    // Colliders that contain the point, surface included.
    std::vector<Collider*> OverlapPoint(Vector3 point, std::int32_t layerMask = Layers::kAllLayers);
    bool CheckPoint(Vector3 point, std::int32_t layerMask = Layers::kAllLayers);

    // Brings every collider up to date with its transform now.
    void SyncTransforms();
    int colliderCount() const { return liveCount_; }
    // Whether a collider is on one of the layers of `mask`: a query on layers
    // that hold none finds nothing.
    bool Holds(std::int32_t mask) const {
        return (static_cast<std::uint32_t>(mask) & heldLayers_) != 0;
    }

    // ---- 2D bodies ----
    BodyWorld2D& bodies() { return *bodies_; }

    // Used by Collider.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void ShapeChanged(Collider& c);
    void LayerChanged(Collider& c);
    Bounds BoundsOf(const Collider& c) const;
    // Whether the collider is registered here.
    bool Lists(const Collider& c) const {
        return c.entry_ < entries_.size() && entries_[c.entry_].collider() == &c;
    }
    // Used by the 2D bodies after they move their objects.
    void NoteMoved(GameObject& go);

  private:
    static constexpr std::uint32_t kNone = ~0u;
    // What every collider keeps, still or moving: its world shape, what queries
    // test and sort by, and what it answers with. A box keeps its corners, a
    // sphere its centre and its radius (in each component, so that its box is
    // made as the shape was). The sort key is read from the collider and its
    // object for what a query found (KeyOf), and a moving collider's place in
    // the moving list is kept beside that list (movingPlaces_): a level has an
    // entry for nearly every block, so it keeps 36 bytes, the collider's
    // address in two 4-byte halves.
    struct Entry {
        Vector3 a, b;
        std::uint16_t stamp = 0;  // the query or pass that last visited it
        std::int8_t layer = -1;   // the object's layer as last counted, -1 when not 0..31
        ColliderShape shape : 1 = ColliderShape::Box;
        bool oversized : 1 = false;
        bool moving : 1 = false;  // in moving_
        Vector3 min() const { return shape == ColliderShape::Box ? a : a - b; }
        Vector3 max() const { return shape == ColliderShape::Box ? b : a + b; }
        // Null when the entry is free.
        Collider* collider() const {
            return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(colliderLow) |
                                               (static_cast<std::uintptr_t>(colliderHigh) << 32));
        }
        void SetCollider(Collider* c) {
            const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c));
            colliderLow = static_cast<std::uint32_t>(bits);
            colliderHigh = static_cast<std::uint32_t>(bits >> 32);
        }
        std::uint32_t colliderLow = 0, colliderHigh = 0;
    };
    static_assert(sizeof(void*) == 8 && sizeof(std::uintptr_t) == 8,
                  "an entry keeps a collider's address in two 4-byte halves");
    // What a moving collider keeps besides: the transform values its shape was
    // made from, and how many frames it has been at rest.
    struct Motion {
        std::uint32_t entry;
        std::int32_t restFrames;
        Vector3 lastPosition, lastScale;
    };
    struct Pose {
        Vector3 position, scale;
    };
    struct CellRange {
        int cx0, cy0, cx1, cy1;
        bool operator==(const CellRange&) const = default;
    };
    struct Candidate {
        float t;
        std::uint64_t key;
        shapes::CastResult result;
        std::uint32_t entry;
    };

    static int CellOf(float v);
    static CellRange CellsOf(Vector3 min, Vector3 max);
    Pose ComputeShape(Entry& e);
    // The moving list's item of a moving entry, null for one at rest.
    Motion* MotionOf(const Entry& e, std::uint32_t index);
    // `m` is the entry's item in the moving list, null when it rests.
    bool Refresh(std::uint32_t index, Motion* m, bool force, Pose* made = nullptr);
    void Insert(std::uint32_t index, const CellRange& cells);
    void Remove(std::uint32_t index, const CellRange& cells);
    void AddMoving(std::uint32_t index, std::int32_t restFrames, const Pose& pose);
    void RemoveMoving(std::uint32_t index);
    void SyncMoving();
    // Takes the colliders that left out of their cells (see leaving_).
    void Settle() {
        if (!leaving_.empty()) SettleLeaving();
    }
    void SettleLeaving();
    // Brings the resting colliders of an object that moved, and of everything
    // under it, up to date.
    void SyncMoved(const Transform& t);
    bool Accepts(const Entry& e, std::int32_t mask) const;
    // A new mark for the colliders a query (or a pass) visits.
    std::uint16_t NextStamp();

    // Visits each listed collider once per query, passing by the cells that
    // hold nothing on the layers of `mask`. F returns false to stop.
    template <class F>
    void VisitRegion(Vector3 min, Vector3 max, std::int32_t mask, F&& f);
    template <class S, class F>
    void VisitRay(Vector3 p, Vector3 d, float maxT, std::int32_t mask, S&& stopAt, F&& f);
    template <class S, class V>
    void WalkCells(Vector3 p, Vector3 d, float maxT, std::int32_t mask, S& stopAt, V& visit);
    // With `all`, every hit in order; without, only the nearest, kept in `best`
    // (a single-hit cast allocates nothing).
    bool CastProbe(const shapes::Probe& probe, Vector3 p, Vector3 d, float maxT, std::int32_t mask,
                   Candidate& best, std::vector<Candidate>* all);
    // The box a probe swept from p along the unit direction d over maxT visits
    // (an unbounded one as far as the cells that hold anything reach).
    void SweptRegion(const shapes::Probe& probe, Vector3 p, Vector3 d, float maxT, Vector3& min,
                     Vector3& max) const;
    // False when a cast of the probe can find nothing: its mask holds nothing,
    // or the regions over the box it sweeps, and the oversized colliders, hold
    // nothing on the mask's layers. What CastProbe looks at before it casts.
    bool MaySweep(const shapes::Probe& probe, Vector3 p, Vector3 direction, float maxT,
                  std::int32_t mask);
    // The nearest hit of a ray into `best`: what CastProbe finds for it, for
    // less.
    bool NearestOnRay(Vector3 p, Vector3 direction, float maxT, std::int32_t mask, Candidate& best);
    bool TestCast(std::uint32_t index, const shapes::Probe& probe, Vector3 p, Vector3 d, float maxT,
                  Candidate& c) const;
    std::vector<Collider*> Overlap(const shapes::Probe& probe, Vector3 p, std::int32_t mask);
    static RaycastHit ToHit(const Entry& e, const Candidate& c);
    // The creation order of the collider's object, then its place among the
    // object's components.
    static std::uint64_t KeyOf(const Entry& e);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<Motion> moving_;  // no order: queries sort what they find
    // Where each moving collider stands in moving_, by its entry. The frame's
    // pass reorders the list, and a level's new colliders all join it, without
    // a look-up: the table is made again from the list only when a place is
    // next asked for (while stale), and kept up to date from then on.
    PlaceTable movingPlaces_;
    bool movingPlacesStale_ = true;
    // The place of a moving entry (the list holds it).
    std::uint32_t MovingPlace(std::uint32_t index);
    // The list's item at `place` is now `index`'s.
    void SetMovingPlace(std::uint32_t index, std::uint32_t place) {
        if (!movingPlacesStale_) movingPlaces_.Put(index, place);
    }
    // The list was reordered: the places are asked of it when next wanted.
    void ForgetMovingPlaces();
    std::vector<Ref<Transform>> moved_;
    // The entries of colliders that left, in the order they left, still in
    // their cells: they leave them, and their places are freed, before anything
    // next looks at or changes the cells or takes a place.
    std::vector<std::uint32_t> leaving_;
    // The engine of the colliders, and its transform write count when the moving
    // colliders were last brought up to date.
    Engine* engine_ = nullptr;
    std::uint64_t syncedAtPoseWrites_ = ~0ull;
    // How many colliders are on each layer, and the layers that hold any.
    std::array<std::uint32_t, 32> layerCounts_{};
    std::uint32_t heldLayers_ = 0;
    void CountLayer(int layer, int delta);
    // The same for the oversized colliders alone.
    std::array<std::uint32_t, 32> oversizedCounts_{};
    std::uint32_t oversizedLayers_ = 0;
    void CountOversized(int layer, int delta);
    // Whether a query on `mask` that visits cells within the box (x0, y0) to
    // (x1, y1), or within a cell of it, may find anything there or in the
    // oversized list; false only when the regions over it, and the oversized
    // colliders, hold nothing on the mask's layers.
    bool MayFind(float x0, float y0, float x1, float y1, std::int32_t mask) const;
    std::vector<std::uint32_t> oversized_;
    CellGrid cells_;
    bool anyCells_ = false;
    int minCx_ = 0, maxCx_ = 0, minCy_ = 0, maxCy_ = 0;
    // The box MayFind clamps to, a cell past those each way, made when they grow.
    float findX0_ = 0.0f, findX1_ = 0.0f, findY0_ = 0.0f, findY1_ = 0.0f;
    // The box of those cells in x and y, that a walk along a ray clips to.
    float cellsLo_[2] = {0.0f, 0.0f}, cellsHi_[2] = {0.0f, 0.0f};
    // Sixteen bits, like the entries' marks: every 65,535th mark clears them all.
    std::uint16_t stamp_ = 0;
    int liveCount_ = 0;
    std::unique_ptr<BodyWorld2D> bodies_;
};

}  // namespace engine
