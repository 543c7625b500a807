#include "engine/physics/collision_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/body_world2d.hpp"

namespace engine {

namespace {

// Slack on query regions so that a collider whose surface lies exactly on a
// cell boundary is still visited by a query that touches that surface.
constexpr float kRegionSlack = 0.01f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool CandidateLess(std::uint64_t aKey, float aT, std::uint64_t bKey, float bT) {
    if (aT != bT) return aT < bT;
    return aKey < bKey;
}

}  // namespace

CollisionWorld::CollisionWorld() : bodies_(std::make_unique<BodyWorld2D>(*this)) {}

CollisionWorld::~CollisionWorld() {
    OnShutdown();
}

void CollisionWorld::OnShutdown() {
    for (Entry& e : entries_)
        if (Collider* c = e.collider()) c->entry_ = Collider::kUnregistered;
    entries_.clear();
    free_.clear();
    moving_.clear();
    movingPlaces_.Clear();
    movingPlacesStale_ = true;
    moved_.clear();
    leaving_.clear();
    oversized_.clear();
    oversizedCounts_ = {};
    oversizedLayers_ = 0;
    cells_.Clear();
    anyCells_ = false;
    liveCount_ = 0;
    if (bodies_) bodies_->Clear();
}

std::uint64_t CollisionWorld::KeyOf(const Entry& e) {
    static_assert(sizeof(Entry) == 36 && alignof(Entry) == 4, "a collider's entry stays small");
    // The collider's place among its object's components: a component that
    // goes moves every later one down by one, so the places of an object's
    // colliders keep their order.
    const Collider* collider = e.collider();
    const GameObject& go = collider->gameObject();
    std::uint64_t place = 0;
    for (std::size_t i = 0; i < go.components().size(); ++i)
        if (go.components()[i].get() == collider) {
            place = i;
            break;
        }
    return (go.creationOrder() << 16) | (place & 0xFFFF);
}

// ---- registration --------------------------------------------------------------

int CollisionWorld::CellOf(float v) {
    const float t = (v - kCellOrigin) / kCellSize;
    // Floor by truncation where the cell's number fits an int (every float
    // there past 2^24 is whole already); the library's floor elsewhere, NaN
    // included, as before.
    if (t >= -2147483648.0f && t < 2147483648.0f) {
        const int i = static_cast<int>(t);
        return i - (t < static_cast<float>(i) ? 1 : 0);
    }
    return static_cast<int>(std::floor(t));
}

CollisionWorld::CellRange CollisionWorld::CellsOf(Vector3 min, Vector3 max) {
    CellRange r;
    r.cx0 = CellOf(min.x);
    r.cy0 = CellOf(min.y);
    r.cx1 = std::max(r.cx0, static_cast<int>(std::ceil((max.x - kCellOrigin) / kCellSize)) - 1);
    r.cy1 = std::max(r.cy0, static_cast<int>(std::ceil((max.y - kCellOrigin) / kCellSize)) - 1);
    return r;
}

void CollisionWorld::Register(Collider& c) {
    if (c.entry_ != Collider::kUnregistered) return;
    Settle();
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e = Entry{};
    e.SetCollider(&c);
    e.shape = c.shape();
    const GameObject& go = c.gameObject();
    c.entry_ = index;
    ++liveCount_;
    if (engine_ != &go.engine()) {
        // From now on the engine lists what moves; what moved before does not
        // matter, as every new collider is in the moving set.
        engine_ = &go.engine();
        engine_->TakeMovedTransforms(moved_);
        moved_.clear();
    }
    CountLayer(go.layer(), 1);
    e.layer = go.layer() >= 0 && go.layer() <= 31 ? static_cast<std::int8_t>(go.layer()) : -1;
    const Pose pose = ComputeShape(e);
    Insert(index, CellsOf(e.min(), e.max()));
    // Code often places an object right after giving it a collider: keep the new
    // collider current until the next frame's full pass has seen it.
    AddMoving(index, kRestFrames - 1, pose);
}

void CollisionWorld::Unregister(Collider& c) {
    if (!Lists(c)) return;
    std::uint32_t index = c.entry_;
    Entry& e = entries_[index];
    RemoveMoving(index);
    CountLayer(e.layer, -1);
    // Still listed in its cells until the world is next used (Settle): a level
    // that goes leaves every cell at once.
    e.SetCollider(nullptr);
    leaving_.push_back(index);
    c.entry_ = Collider::kUnregistered;
    --liveCount_;
}

void CollisionWorld::SettleLeaving() {
    // With nothing left every cell is emptied at once; otherwise each leaves its
    // cells in the order it went, as it would have at once. Its place is free
    // after.
    if (liveCount_ == 0) {
        cells_.Empty();
        oversized_.clear();
        oversizedCounts_ = {};
        oversizedLayers_ = 0;
    } else {
        for (std::uint32_t index : leaving_) {
            const Entry& e = entries_[index];
            Remove(index, CellsOf(e.min(), e.max()));
        }
    }
    free_.reserve(free_.size() + leaving_.size());
    for (std::uint32_t index : leaving_) {
        entries_[index] = Entry{};
        free_.push_back(index);
    }
    leaving_.clear();
    // A level's colliders all leave at once: keep no room for them.
    if (leaving_.capacity() > 1024) std::vector<std::uint32_t>().swap(leaving_);
}

void CollisionWorld::ShapeChanged(Collider& c) {
    if (!Lists(c)) return;
    Settle();
    Refresh(c.entry_, MotionOf(entries_[c.entry_], c.entry_), true);
}

void CollisionWorld::LayerChanged(Collider& c) {
    if (!Lists(c)) return;
    Settle();
    Entry& e = entries_[c.entry_];
    const int was = e.layer;
    CountLayer(was, -1);
    const int layer = c.gameObject().layer();
    e.layer = layer >= 0 && layer <= 31 ? static_cast<std::int8_t>(layer) : -1;
    CountLayer(e.layer, 1);
    if (e.oversized) {
        CountOversized(was, -1);
        CountOversized(e.layer, 1);
        return;
    }
    // The cells it is listed in hold its new layer too, and their regions count
    // it there.
    const std::uint32_t from = was >= 0 ? 1u << was : 0u;
    const std::uint32_t to = e.layer >= 0 ? 1u << e.layer : 0u;
    if (from == to) return;
    const CellRange r = CellsOf(e.min(), e.max());
    for (int cx = r.cx0; cx <= r.cx1; ++cx)
        for (int cy = r.cy0; cy <= r.cy1; ++cy) cells_.ChangeLayers(cx, cy, from, to);
}

namespace {

void CountIn(std::array<std::uint32_t, 32>& counts, std::uint32_t& held, int layer, int delta) {
    if (layer < 0 || layer > 31) return;
    std::uint32_t& count = counts[static_cast<std::size_t>(layer)];
    count += static_cast<std::uint32_t>(delta);
    const std::uint32_t bit = 1u << layer;
    held = count > 0 ? held | bit : held & ~bit;
}

}  // namespace

void CollisionWorld::CountLayer(int layer, int delta) {
    CountIn(layerCounts_, heldLayers_, layer, delta);
}

void CollisionWorld::CountOversized(int layer, int delta) {
    CountIn(oversizedCounts_, oversizedLayers_, layer, delta);
}

Bounds CollisionWorld::BoundsOf(const Collider& c) const {
    const Entry& e = entries_[c.entry_];
    return Bounds::FromMinMax(e.min(), e.max());
}

void CollisionWorld::NoteMoved(GameObject& go) {
    Settle();
    for (auto& comp : go.components())
        if (comp->IsCollider()) {
            auto* c = static_cast<Collider*>(comp.get());
            Pose pose;
            if (!Lists(*c)) continue;
            const std::uint32_t index = c->entry_;
            if (Refresh(index, MotionOf(entries_[index], index), false, &pose))
                AddMoving(index, 0, pose);
        }
}

CollisionWorld::Pose CollisionWorld::ComputeShape(Entry& e) {
    const Collider& c = *e.collider();
    const Transform& t = c.transform();
    const Pose pose{t.position(), t.lossyScale()};
    Vector3 center = pose.position + Vector3::Scale(c.center(), pose.scale);
    if (e.shape == ColliderShape::Box) {
        Vector3 half =
            Abs(Vector3::Scale(static_cast<const BoxCollider&>(c).size(), pose.scale)) * 0.5f;
        e.a = center - half;
        e.b = center + half;
    } else {
        Vector3 a = Abs(pose.scale);
        float s = std::max(a.x, std::max(a.y, a.z));
        float r = std::fabs(static_cast<const SphereCollider&>(c).radius()) * s;
        e.a = center;
        e.b = Vector3{r, r, r};
    }
    return pose;
}

CollisionWorld::Motion* CollisionWorld::MotionOf(const Entry& e, std::uint32_t index) {
    return e.moving ? &moving_[MovingPlace(index)] : nullptr;
}

bool CollisionWorld::Refresh(std::uint32_t index, Motion* m, bool force, Pose* made) {
    Entry& e = entries_[index];
    if (!force && m) {
        // Root objects (most colliders) are cheap to check.
        const Transform& t = e.collider()->transform();
        if (!t.parent()) {
            if (t.localPosition() == m->lastPosition && t.localScale() == m->lastScale)
                return false;
        } else if (t.position() == m->lastPosition && t.lossyScale() == m->lastScale) {
            return false;
        }
    }
    // A collider at rest keeps no pose: its shape made again tells whether it
    // changed.
    const Vector3 oldMin = e.min(), oldMax = e.max();
    const Pose pose = ComputeShape(e);
    if (m) {
        m->lastPosition = pose.position;
        m->lastScale = pose.scale;
    }
    if (made) *made = pose;
    const Vector3 newMin = e.min(), newMax = e.max();
    if (newMin == oldMin && newMax == oldMax) return false;
    const CellRange was = CellsOf(oldMin, oldMax), now = CellsOf(newMin, newMax);
    if (!(was == now)) {
        Remove(index, was);
        Insert(index, now);
    }
    return true;
}

void CollisionWorld::Insert(std::uint32_t index, const CellRange& r) {
    Entry& e = entries_[index];
    const Vector3 mn = e.min(), mx = e.max();
    std::int64_t count = (static_cast<std::int64_t>(r.cx1) - r.cx0 + 1) *
                         (static_cast<std::int64_t>(r.cy1) - r.cy0 + 1);
    e.oversized = count > kOversizedCells || !std::isfinite(mn.x) || !std::isfinite(mx.y);
    if (e.oversized) {
        oversized_.push_back(index);
        CountOversized(e.layer, 1);
        return;
    }
    const std::uint32_t layers = e.layer >= 0 ? 1u << e.layer : 0u;
    for (int cx = r.cx0; cx <= r.cx1; ++cx)
        for (int cy = r.cy0; cy <= r.cy1; ++cy) cells_.Add(cx, cy, index, layers);
    if (!anyCells_) {
        minCx_ = r.cx0, maxCx_ = r.cx1, minCy_ = r.cy0, maxCy_ = r.cy1;
        anyCells_ = true;
    } else if (r.cx0 < minCx_ || r.cx1 > maxCx_ || r.cy0 < minCy_ || r.cy1 > maxCy_) {
        minCx_ = std::min(minCx_, r.cx0);
        maxCx_ = std::max(maxCx_, r.cx1);
        minCy_ = std::min(minCy_, r.cy0);
        maxCy_ = std::max(maxCy_, r.cy1);
    } else {
        return;
    }
    findX0_ = static_cast<float>(minCx_ - 1) * kCellSize + kCellOrigin;
    findX1_ = static_cast<float>(maxCx_ + 2) * kCellSize + kCellOrigin;
    findY0_ = static_cast<float>(minCy_ - 1) * kCellSize + kCellOrigin;
    findY1_ = static_cast<float>(maxCy_ + 2) * kCellSize + kCellOrigin;
    cellsLo_[0] = minCx_ * kCellSize + kCellOrigin, cellsLo_[1] = minCy_ * kCellSize + kCellOrigin;
    cellsHi_[0] = (maxCx_ + 1) * kCellSize + kCellOrigin;
    cellsHi_[1] = (maxCy_ + 1) * kCellSize + kCellOrigin;
}

void CollisionWorld::Remove(std::uint32_t index, const CellRange& r) {
    Entry& e = entries_[index];
    if (e.oversized) {
        std::erase(oversized_, index);
        CountOversized(e.layer, -1);
        e.oversized = false;
        return;
    }
    const std::uint32_t layers = e.layer >= 0 ? 1u << e.layer : 0u;
    for (int cx = r.cx0; cx <= r.cx1; ++cx)
        for (int cy = r.cy0; cy <= r.cy1; ++cy) cells_.Remove(cx, cy, index, layers);
}

void CollisionWorld::AddMoving(std::uint32_t index, std::int32_t restFrames, const Pose& pose) {
    Entry& e = entries_[index];
    if (e.moving) {
        moving_[MovingPlace(index)].restFrames = restFrames;
        return;
    }
    e.moving = true;
    SetMovingPlace(index, static_cast<std::uint32_t>(moving_.size()));
    moving_.push_back({index, restFrames, pose.position, pose.scale});
}

void CollisionWorld::RemoveMoving(std::uint32_t index) {
    Entry& e = entries_[index];
    if (!e.moving) return;
    const std::uint32_t place = MovingPlace(index);
    if (!movingPlacesStale_) movingPlaces_.Erase(index);
    if (place + 1 < moving_.size()) {
        moving_[place] = moving_.back();
        SetMovingPlace(moving_[place].entry, place);
    }
    moving_.pop_back();
    e.moving = false;
}

// ---- the moving colliders' places ------------------------------------------------

std::uint32_t CollisionWorld::MovingPlace(std::uint32_t index) {
    // The collider that joined last, as one whose size is set right after it
    // was added, is found without the table.
    if (moving_.back().entry == index) return static_cast<std::uint32_t>(moving_.size() - 1);
    if (movingPlacesStale_) {
        movingPlaces_.Fit(moving_.size());
        movingPlacesStale_ = false;
        for (std::size_t k = 0; k < moving_.size(); ++k)
            movingPlaces_.Put(moving_[k].entry, static_cast<std::uint32_t>(k));
    }
    return movingPlaces_.Find(index);
}

void CollisionWorld::ForgetMovingPlaces() {
    movingPlacesStale_ = true;
    // A level's colliders all pass through the list once: keep no room for
    // them once they rest.
    if (movingPlaces_.slots() > 1024) movingPlaces_.Clear();
}

// ---- following transforms ------------------------------------------------------

std::uint16_t CollisionWorld::NextStamp() {
    // After 65,535 marks the count starts again, with every old mark cleared so
    // that no collider looks visited (a pass over the entries every 65,535
    // queries is nothing beside the queries).
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

void CollisionWorld::SyncTransforms() {
    // The moving colliders count their frames at rest; those that rested long
    // enough leave the set. They carry this pass's stamp: they are current, and
    // the moved objects below need not look at them again (a level's new blocks
    // are all in both lists at its first frame).
    Settle();
    const std::uint16_t pass = NextStamp();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < moving_.size(); ++k) {
        const std::uint32_t i = moving_[k].entry;
        if (Refresh(i, &moving_[k], false)) {
            moving_[k].restFrames = 0;
        } else if (++moving_[k].restFrames >= kRestFrames) {
            entries_[i].moving = false;
            entries_[i].stamp = pass;
            continue;
        }
        moving_[kept++] = moving_[k];
    }
    // Those left behind moved down: their places are made again when next
    // asked for.
    if (kept != moving_.size()) ForgetMovingPlaces();
    moving_.resize(kept);
    // A level's colliders all pass through the set once: keep no room for them
    // once they rest.
    if (moving_.capacity() > 1024 && moving_.size() < moving_.capacity() / 8)
        moving_.shrink_to_fit();
    // A resting collider changes only when its object or a parent moved.
    if (engine_ == nullptr) return;
    engine_->TakeMovedTransforms(moved_);
    for (const Ref<Transform>& t : moved_)
        if (t) SyncMoved(*t);
    moved_.clear();
}

void CollisionWorld::SyncMoved(const Transform& t) {
    for (const auto& comp : t.gameObject().components())
        if (comp->IsCollider()) {
            auto* c = static_cast<Collider*>(comp.get());
            Pose pose;
            if (Lists(*c) && !entries_[c->entry_].moving && entries_[c->entry_].stamp != stamp_ &&
                Refresh(c->entry_, nullptr, false, &pose))
                AddMoving(c->entry_, 0, pose);
        }
    for (const Transform* child : t.children()) SyncMoved(*child);
}

void CollisionWorld::SyncMoving() {
    // Every query brings the moving colliders up to date, but nothing can have
    // moved while no transform was written since the last time (colliders join
    // the moving list only right after their shape was brought up to date).
    Settle();
    if (engine_ == nullptr) return;  // no collider ever joined
    const std::uint64_t writes = engine_->PoseWrites();
    if (writes == syncedAtPoseWrites_) return;
    for (std::size_t k = 0; k < moving_.size(); ++k) Refresh(moving_[k].entry, &moving_[k], false);
    syncedAtPoseWrites_ = writes;
}

void CollisionWorld::OnBeginFrame() {
    SyncTransforms();
}

void CollisionWorld::OnFixedStep(float step) {
    bodies_->Step(step);
}

// ---- queries -------------------------------------------------------------------

bool CollisionWorld::Accepts(const Entry& e, std::int32_t mask) const {
    if (e.layer < 0) return false;
    return (static_cast<std::uint32_t>(mask) >> e.layer) & 1u;
}

bool CollisionWorld::MayFind(float x0, float y0, float x1, float y1, std::int32_t mask) const {
    const auto layers = static_cast<std::uint32_t>(mask);
    if ((oversizedLayers_ & layers) != 0) return true;
    if (!anyCells_) return false;
    // Not a box (a NaN in it): the walk decides.
    if (!(x0 <= x1) || !(y0 <= y1)) return true;
    // Grown by the slack the visit takes and clamped to the cells that hold
    // anything (a cell more each way), so that what is far or infinite is
    // looked up as the cells the visit reaches; those cells are then small, and
    // found without floor.
    x0 = std::max(x0 - kRegionSlack, findX0_), x1 = std::min(x1 + kRegionSlack, findX1_);
    y0 = std::max(y0 - kRegionSlack, findY0_), y1 = std::min(y1 + kRegionSlack, findY1_);
    if (x0 > x1 || y0 > y1) return false;
    auto cell = [](float v) {
        const float t = (v - kCellOrigin) * (1.0f / kCellSize);
        const int i = static_cast<int>(t);
        return i - (t < static_cast<float>(i) ? 1 : 0);
    };
    return cells_.MayHold(cell(x0), cell(y0), cell(x1), cell(y1), layers);
}

template <class F>
void CollisionWorld::VisitRegion(Vector3 min, Vector3 max, std::int32_t mask, F&& f) {
    if (!MayFind(min.x, min.y, max.x, max.y, mask)) return;
    NextStamp();
    auto visit = [&](std::uint32_t i) {
        Entry& e = entries_[i];
        if (e.stamp == stamp_) return true;
        e.stamp = stamp_;
        return f(i);
    };
    for (std::uint32_t i : oversized_)
        if (!visit(i)) return;
    if (!anyCells_) return;
    int cx0 = std::max(minCx_, CellOf(min.x - kRegionSlack));
    int cx1 = std::min(maxCx_, CellOf(max.x + kRegionSlack));
    int cy0 = std::max(minCy_, CellOf(min.y - kRegionSlack));
    int cy1 = std::min(maxCy_, CellOf(max.y + kRegionSlack));
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy) {
            if (!cells_.ForEach(cx, cy, visit, static_cast<std::uint32_t>(mask))) return;
        }
}

// Walks the cells the ray crosses, nearest first, and calls f(index) for each
// collider listed in them. Before each cell it asks stopAt(tEnterCell) whether
// to go on, so that a first-hit search can stop once its best hit lies before
// the next cell; a cell is visited whole or not at all.
template <class S, class F>
void CollisionWorld::VisitRay(Vector3 p, Vector3 d, float maxT, std::int32_t mask, S&& stopAt,
                              F&& f) {
    NextStamp();
    auto visit = [&](std::uint32_t i) {
        Entry& e = entries_[i];
        if (e.stamp == stamp_) return true;
        e.stamp = stamp_;
        f(i);
        return true;
    };
    for (std::uint32_t i : oversized_) visit(i);
    if (!anyCells_) return;
    // A ray that runs exactly along a cell boundary touches the cells on both
    // sides of it: walk the neighbouring row or column too. Each walk stops on
    // its own: a first hit found on one side says nothing about the nearer
    // cells of the other.
    auto onBoundary = [](float v) { return CellOf(v) != CellOf(v - kRegionSlack); };
    bool twinX = d.x == 0.0f && onBoundary(p.x);
    bool twinY = d.y == 0.0f && onBoundary(p.y);
    for (int ox = 0; ox <= (twinX ? 1 : 0); ++ox)
        for (int oy = 0; oy <= (twinY ? 1 : 0); ++oy)
            WalkCells(p - Vector3{ox * kRegionSlack, oy * kRegionSlack, 0.0f}, d, maxT, mask,
                      stopAt, visit);
}

template <class S, class V>
void CollisionWorld::WalkCells(Vector3 p, Vector3 d, float maxT, std::int32_t mask, S& stopAt,
                               V& visit) {
    // Clip the ray to the cells that hold anything.
    const float* lo = cellsLo_;
    const float* hi = cellsHi_;
    float ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y};
    float t0 = 0.0f, t1 = maxT;
    for (int a = 0; a < 2; ++a) {
        if (ds[a] == 0.0f) {
            if (ps[a] < lo[a] || ps[a] > hi[a]) return;
            continue;
        }
        float ta = (lo[a] - ps[a]) / ds[a], tb = (hi[a] - ps[a]) / ds[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) return;
    Vector3 s = p + d * t0;
    int cx = std::clamp(CellOf(s.x), minCx_, maxCx_);
    int cy = std::clamp(CellOf(s.y), minCy_, maxCy_);
    const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
    const int stepY = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
    const float inf = kInfinity;
    float nextX =
        stepX == 0 ? inf : ((cx + (stepX > 0 ? 1 : 0)) * kCellSize + kCellOrigin - p.x) / d.x;
    float nextY =
        stepY == 0 ? inf : ((cy + (stepY > 0 ? 1 : 0)) * kCellSize + kCellOrigin - p.y) / d.y;
    const float deltaX = stepX == 0 ? inf : kCellSize / std::fabs(d.x);
    const float deltaY = stepY == 0 ? inf : kCellSize / std::fabs(d.y);
    // Each cell's head is read at its place in the flat heads where there are
    // some, else found through its chunk.
    const CellGrid::Flat flat = cells_.flat();
    auto visitCell = [&](int x, int y, float tCell) {
        if (stopAt(tCell)) return false;
        if (const std::uint32_t at = flat.PlaceOf(x, y); at != CellGrid::kNone)
            cells_.ForEachOfHead(flat.heads[at], visit, static_cast<std::uint32_t>(mask));
        else
            cells_.ForEach(x, y, visit, static_cast<std::uint32_t>(mask));
        return true;
    };
    float tCell = t0;
    for (;;) {
        if (!visitCell(cx, cy, tCell)) return;
        if (nextX < nextY) {
            tCell = nextX;
            cx += stepX;
            nextX += deltaX;
        } else {
            tCell = nextY;
            // Through a corner exactly: the cell beside the corner is touched too.
            if (nextX == nextY && stepX != 0 && !visitCell(cx + stepX, cy, tCell)) return;
            cy += stepY;
            nextY += deltaY;
        }
        // A ray along z stays in its cell: nextX and nextY are both infinite.
        if (!(tCell <= t1) || tCell == kInfinity || cx < minCx_ || cx > maxCx_ || cy < minCy_ ||
            cy > maxCy_)
            return;
    }
}

bool CollisionWorld::TestCast(std::uint32_t index, const shapes::Probe& probe, Vector3 p, Vector3 d,
                              float maxT, Candidate& c) const {
    const Entry& e = entries_[index];
    bool hit;
    if (e.shape == ColliderShape::Box) {
        shapes::BoxShape box{e.a, e.b};
        if (shapes::Overlaps(probe, p, box)) return false;
        hit = shapes::Cast(probe, p, d, maxT, box, c.result);
    } else {
        shapes::SphereShape sphere{e.a, e.b.x};
        if (shapes::Overlaps(probe, p, sphere)) return false;
        hit = shapes::Cast(probe, p, d, maxT, sphere, c.result);
    }
    if (!hit) return false;
    c.t = c.result.t;
    c.key = KeyOf(e);
    c.entry = index;
    return true;
}

bool CollisionWorld::CastProbe(const shapes::Probe& probe, Vector3 p, Vector3 direction, float maxT,
                               std::int32_t mask, Candidate& best, std::vector<Candidate>* all) {
    if (all != nullptr) all->clear();
    if (!Holds(mask) || !(maxT >= 0.0f)) return false;
    // Most casts go along an axis, one long already: those are used as they
    // come (their root and quotients would give them back).
    Vector3 d = direction.sqrMagnitude() == 1.0f ? direction : direction.normalized();
    if (d.sqrMagnitude() == 0.0f) return false;
    SyncMoving();
    best = Candidate{kInfinity, ~0ull, {}, 0};
    bool found = false;
    auto test = [&](std::uint32_t i) {
        const Entry& e = entries_[i];
        if (!Accepts(e, mask)) return;
        Candidate c;
        if (!TestCast(i, probe, p, d, maxT, c)) return;
        if (all != nullptr) {
            all->push_back(c);
        } else if (CandidateLess(c.key, c.t, best.key, best.t)) {
            best = c;
            found = true;
        }
    };
    bool isRay = probe.he == Vector3{} && probe.r == 0.0f;
    if (isRay) {
        // The cells are walked in float steps: stop a little after the best hit,
        // so that a collider met at the same distance in the next cell (a tie
        // that its key decides) is still tested.
        auto stopAt = [&](float tCell) {
            return all == nullptr && found && best.t < tCell - (0.01f + tCell * 1e-4f);
        };
        VisitRay(p, d, maxT, mask, stopAt, test);
    } else {
        Vector3 mn, mx;
        SweptRegion(probe, p, d, maxT, mn, mx);
        VisitRegion(mn, mx, mask, [&](std::uint32_t i) {
            test(i);
            return true;
        });
    }
    if (all != nullptr) {
        std::sort(all->begin(), all->end(), [](const Candidate& a, const Candidate& b) {
            return CandidateLess(a.key, a.t, b.key, b.t);
        });
        return !all->empty();
    }
    return found;
}

void CollisionWorld::SweptRegion(const shapes::Probe& probe, Vector3 p, Vector3 d, float maxT,
                                 Vector3& min, Vector3& max) const {
    // An unbounded cast reaches as far as the cells that hold anything.
    float reach = maxT;
    if (!std::isfinite(reach)) {
        reach = 0.0f;
        if (anyCells_) {
            float x0 = minCx_ * kCellSize + kCellOrigin,
                  x1 = (maxCx_ + 1) * kCellSize + kCellOrigin;
            float y0 = minCy_ * kCellSize + kCellOrigin,
                  y1 = (maxCy_ + 1) * kCellSize + kCellOrigin;
            float dx = std::max(std::fabs(p.x - x0), std::fabs(p.x - x1));
            float dy = std::max(std::fabs(p.y - y0), std::fabs(p.y - y1));
            reach = std::sqrt(dx * dx + dy * dy) +
                    (probe.he + Vector3{probe.r, probe.r, 0}).magnitude();
        }
    }
    Vector3 ext = probe.he + Vector3{probe.r, probe.r, probe.r};
    Vector3 q = p + d * reach;
    Vector3 mn{std::min(p.x, q.x), std::min(p.y, q.y), 0.0f};
    Vector3 mx{std::max(p.x, q.x), std::max(p.y, q.y), 0.0f};
    min = mn - ext;
    max = mx + ext;
}

bool CollisionWorld::MaySweep(const shapes::Probe& probe, Vector3 p, Vector3 direction, float maxT,
                              std::int32_t mask) {
    if (!Holds(mask) || !(maxT >= 0.0f)) return false;
    const Vector3 d = direction.sqrMagnitude() == 1.0f ? direction : direction.normalized();
    if (d.sqrMagnitude() == 0.0f) return false;
    SyncMoving();
    if (!std::isfinite(maxT)) {
        Vector3 mn, mx;
        SweptRegion(probe, p, d, maxT, mn, mx);
        return MayFind(mn.x, mn.y, mx.x, mx.y, mask);
    }
    // The swept box of a bounded cast in x and y alone, by the same sums as
    // SweptRegion's.
    const float ex = probe.he.x + probe.r, ey = probe.he.y + probe.r;
    const float qx = p.x + d.x * maxT, qy = p.y + d.y * maxT;
    return MayFind(std::min(p.x, qx) - ex, std::min(p.y, qy) - ey, std::max(p.x, qx) + ex,
                   std::max(p.y, qy) + ey, mask);
}

bool CollisionWorld::NearestOnRay(Vector3 p, Vector3 direction, float maxT, std::int32_t mask,
                                  Candidate& best) {
    if (!Holds(mask) || !(maxT >= 0.0f)) return false;
    const Vector3 d = direction.sqrMagnitude() == 1.0f ? direction : direction.normalized();
    if (d.sqrMagnitude() == 0.0f) return false;
    SyncMoving();
    // The walk of every other query, but with no marks: a collider met again
    // (in a second cell, or in the walk beside a boundary) gives the same
    // distance and key, and so leaves the nearest as it was. A box is tested
    // inline, and a key is read only when two hits lie at the same distance.
    bool found = false;
    bool bestKeyRead = false;
    auto test = [&](std::uint32_t i) {
        const Entry& e = entries_[i];
        if (!Accepts(e, mask)) return true;
        Candidate c;
        if (e.shape == ColliderShape::Box) {
            if (!shapes::CastRay(p, d, maxT, shapes::BoxShape{e.a, e.b}, c.result)) return true;
        } else {
            const shapes::SphereShape sphere{e.a, e.b.x};
            if (shapes::Overlaps({}, p, sphere) || !shapes::Cast({}, p, d, maxT, sphere, c.result))
                return true;
        }
        c.t = c.result.t;
        c.entry = i;
        if (found) {
            if (c.t > best.t || (c.t == best.t && i == best.entry)) return true;
            if (c.t == best.t) {
                if (!bestKeyRead) best.key = KeyOf(entries_[best.entry]);
                bestKeyRead = true;
                c.key = KeyOf(e);
                if (!(c.key < best.key)) return true;
                best = c;
                return true;
            }
        }
        best = c;
        bestKeyRead = false;
        found = true;
        return true;
    };
    // The cells are walked in float steps: stop a little after the best hit,
    // so that a collider met at the same distance in the next cell (a tie
    // that its key decides) is still tested.
    auto stopAt = [&](float tCell) { return found && best.t < tCell - (0.01f + tCell * 1e-4f); };
    for (std::uint32_t i : oversized_) test(i);
    if (!anyCells_) return found;
    // A ray that runs exactly along a cell boundary touches the cells on both
    // sides of it: walk the neighbouring row or column too.
    auto onBoundary = [](float v) { return CellOf(v) != CellOf(v - kRegionSlack); };
    const bool twinX = d.x == 0.0f && onBoundary(p.x);
    const bool twinY = d.y == 0.0f && onBoundary(p.y);
    for (int ox = 0; ox <= (twinX ? 1 : 0); ++ox)
        for (int oy = 0; oy <= (twinY ? 1 : 0); ++oy)
            WalkCells(p - Vector3{ox * kRegionSlack, oy * kRegionSlack, 0.0f}, d, maxT, mask,
                      stopAt, test);
    return found;
}

RaycastHit CollisionWorld::ToHit(const Entry& e, const Candidate& c) {
    RaycastHit h;
    h.point = c.result.point;
    h.normal = c.result.normal;
    h.distance = c.t;
    h.collider = e.collider();
    return h;
}

bool CollisionWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                             std::int32_t layerMask) {
    // The nearest is written whole when one is found, and read only then; the
    // hit is written in place.
    Candidate c;
    if (!NearestOnRay(origin, direction, maxDistance, layerMask, c)) return false;
    hit.point = c.result.point;
    hit.normal = c.result.normal;
    hit.distance = c.t;
    hit.collider = entries_[c.entry].collider();
    return true;
}

Collider* CollisionWorld::RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance,
                                         std::int32_t layerMask, Vector3& point, Vector3& normal) {
    Candidate c;
    if (!NearestOnRay(origin, direction, maxDistance, layerMask, c)) return nullptr;
    point = c.result.point;
    normal = c.result.normal;
    return entries_[c.entry].collider();
}

std::vector<RaycastHit> CollisionWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                   float maxDistance, std::int32_t layerMask) {
    std::vector<Candidate> c;
    Candidate nearest{};
    CastProbe({}, origin, direction, maxDistance, layerMask, nearest, &c);
    std::vector<RaycastHit> out;
    out.reserve(c.size());
    for (const Candidate& x : c) out.push_back(ToHit(entries_[x.entry], x));
    return out;
}

bool CollisionWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                                float maxDistance, std::int32_t layerMask) {
    Candidate c{};
    if (!CastProbe({{}, std::fabs(radius)}, origin, direction, maxDistance, layerMask, c, nullptr))
        return false;
    hit = ToHit(entries_[c.entry], c);
    return true;
}

std::vector<RaycastHit> CollisionWorld::SphereCastAll(Vector3 origin, float radius,
                                                      Vector3 direction, float maxDistance,
                                                      std::int32_t layerMask) {
    std::vector<Candidate> c;
    Candidate nearest{};
    CastProbe({{}, std::fabs(radius)}, origin, direction, maxDistance, layerMask, nearest, &c);
    std::vector<RaycastHit> out;
    for (const Candidate& x : c) out.push_back(ToHit(entries_[x.entry], x));
    return out;
}

bool CollisionWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                             RaycastHit& hit, float maxDistance, std::int32_t layerMask) {
    const shapes::Probe probe{Abs(halfExtents), 0.0f};
    // Most box casts (the units' look for platforms under their feet) sweep
    // regions that hold nothing on their layers: they are answered before the
    // cast is set up.
    if (!MaySweep(probe, center, direction, maxDistance, layerMask)) return false;
    Candidate c{};
    if (!CastProbe(probe, center, direction, maxDistance, layerMask, c, nullptr)) return false;
    hit = ToHit(entries_[c.entry], c);
    return true;
}

std::vector<RaycastHit> CollisionWorld::BoxCastAll(Vector3 center, Vector3 halfExtents,
                                                   Vector3 direction, float maxDistance,
                                                   std::int32_t layerMask) {
    std::vector<Candidate> c;
    Candidate nearest{};
    CastProbe({Abs(halfExtents), 0.0f}, center, direction, maxDistance, layerMask, nearest, &c);
    std::vector<RaycastHit> out;
    for (const Candidate& x : c) out.push_back(ToHit(entries_[x.entry], x));
    return out;
}

bool CollisionWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, std::int32_t layerMask) {
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask);
}

std::vector<Collider*> CollisionWorld::Overlap(const shapes::Probe& probe, Vector3 p,
                                               std::int32_t mask) {
    if (!Holds(mask)) return {};
    SyncMoving();
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    Vector3 ext = probe.he + Vector3{probe.r, probe.r, probe.r};
    VisitRegion(p - ext, p + ext, mask, [&](std::uint32_t i) {
        const Entry& e = entries_[i];
        if (!Accepts(e, mask)) return true;
        bool hit = e.shape == ColliderShape::Box
                       ? shapes::Overlaps(probe, p, shapes::BoxShape{e.a, e.b})
                       : shapes::Overlaps(probe, p, shapes::SphereShape{e.a, e.b.x});
        if (hit) found.emplace_back(KeyOf(e), e.collider());
        return true;
    });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

std::vector<Collider*> CollisionWorld::OverlapSphere(Vector3 center, float radius,
                                                     std::int32_t layerMask) {
    return Overlap({{}, std::fabs(radius)}, center, layerMask);
}

std::vector<Collider*> CollisionWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                  std::int32_t layerMask) {
    return Overlap({Abs(halfExtents), 0.0f}, center, layerMask);
}

std::vector<Collider*> CollisionWorld::OverlapPoint(Vector3 point, std::int32_t layerMask) {
    if (!Holds(layerMask)) return {};
    SyncMoving();
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    VisitRegion(point, point, layerMask, [&](std::uint32_t i) {
        const Entry& e = entries_[i];
        if (!Accepts(e, layerMask)) return true;
        bool in = e.shape == ColliderShape::Box
                      ? shapes::ContainsPoint(shapes::BoxShape{e.a, e.b}, point)
                      : shapes::ContainsPoint(shapes::SphereShape{e.a, e.b.x}, point);
        if (in) found.emplace_back(KeyOf(e), e.collider());
        return true;
    });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

bool CollisionWorld::CheckPoint(Vector3 point, std::int32_t layerMask) {
    return !OverlapPoint(point, layerMask).empty();
}

}  // namespace engine
