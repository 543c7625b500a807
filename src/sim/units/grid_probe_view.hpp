#pragma once
// The probes of grid_probe.hpp, inline, over what they read fetched once: the
// block grid, its size and the probe layer of each object layer. A caller that
// casts several probes in a row, with nothing run between them that could make
// the level's grid anew (a unit's passes), makes one view and asks it; its
// answers are those of the functions of grid_probe.hpp, which ask a view made
// for each probe. Whether the collision world holds anything on a probe's
// layers is asked by each probe, as the world may change between them.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe.hpp"
#include "units/grid_probe_rows.hpp"

namespace GridProbe {

namespace walks {

inline constexpr int kCellLayers =
    Ground | IndestructibleGround | LargeObjects | Platform | Ladder | Quicksand;
inline constexpr int kObjectLayers = Platform | LargeObjects | Fragile | Barrier | OpenDoors;
// The object layers are five bits in a row from Platform's.
inline constexpr int kFirstObjectLayerShift = 2;
static_assert(kObjectLayers == 31 << kFirstObjectLayerShift);

// What a probe reads besides the cells, looked up by name once per engine
// (again while a name is not yet registered): the probe layer of each of the
// engine's 32 object layers, and the collision world's masks of the object
// layers.
struct LayerTables {
    bool cellsReady = false, masksReady = false;
    // The map's state of the same engine: made once, it lives as long as this.
    MapState* state = nullptr;
    // The engine's collision world once it has one: an engine keeps its
    // services until it ends, and this with them.
    engine::CollisionWorld* world = nullptr;
    std::array<int, 32> bits{};
    std::int32_t platform = 0, largeObjects = 0, fragile = 0, barrier = 0, openDoors = 0;
    // The collision world's mask for each choice of the five object layers
    // (the probe layers from Platform to OpenDoors, shifted down to bit 0).
    std::array<std::int32_t, 32> objectMasks{};
};
extern engine::EngineLocal<LayerTables> g_tables;

// Made on the first probe, out of the probes' way.
void MakeCellLayers(LayerTables& table);
void MakeMasks(LayerTables& table);
engine::CollisionWorld* FindWorld(LayerTables& tables);
// A hit of the collision world as a probe's hit.
Hit FromWorld(const engine::RaycastHit& h);

[[gnu::always_inline]] inline const std::array<int, 32>& CellLayers(LayerTables& table) {
    if (!table.cellsReady) [[unlikely]]
        MakeCellLayers(table);
    return table.bits;
}

[[gnu::always_inline]] inline const LayerTables& Masks(LayerTables& m) {
    if (!m.masksReady) [[unlikely]]
        MakeMasks(m);
    return m;
}

// The collision world's mask for the object layers among `layers`; 0 when there
// are none, the engine has no collision world or it holds nothing on them.
[[gnu::always_inline]] inline std::int32_t ObjectMask(int layers, engine::CollisionWorld*& world,
                                                      LayerTables& tables) {
    if ((layers & kObjectLayers) == 0) return 0;
    if (tables.world == nullptr) [[unlikely]]
        if (FindWorld(tables) == nullptr) return 0;
    world = tables.world;
    const std::int32_t mask = Masks(tables).objectMasks[static_cast<std::size_t>(
        (layers & kObjectLayers) >> kFirstObjectLayerShift)];
    // Most of a level's probes ask for layers the world holds nothing on (the
    // blocks are answered from the grid): those cost no cast.
    return world->Holds(mask) ? mask : 0;
}

// The collision world a probe asks besides the cells and its mask for the
// probe's object layers (0: nothing to ask).
struct Objects {
    engine::CollisionWorld* world = nullptr;
    std::int32_t mask;
    [[gnu::always_inline]] Objects(int layers, LayerTables& tables)
        : mask(ObjectMask(layers, world, tables)) {}
};

// Whether there is a ray to cast, its direction made one long.
[[gnu::always_inline]] inline bool Casts(engine::Vector2& d, float length) {
    // The controller's rays go along an axis, one long already: those are
    // used as they come (their root and quotients would give them back).
    const float square = d.x * d.x + d.y * d.y;
    if (square != 1.0f) {
        const float len = std::sqrt(square);
        if (len <= 0.0f) return false;
        d = {d.x / len, d.y / len};
    }
    return length > 0.0f;
}

}  // namespace walks

class View {
  public:
    // The map's state, the cells that are both in the map and in its block
    // grid (none before the grid is made) and the probe layers of the object
    // layers.
    [[gnu::always_inline]] View()
        : tables_(walks::g_tables.get()), kinds_(walks::CellLayers(tables_)) {
        const MapState& s =
            tables_.state != nullptr ? *tables_.state : *(tables_.state = &Map::State());
        if (!s.blocks) [[unlikely]]
            return;
        width_ = std::max(std::min(s.Width, s.blocks->GetLength0()), 0);
        height_ = std::max(std::min(s.Height, s.blocks->GetLength1()), 0);
        grid_ = s.blocks->cells().data();
        stride_ = static_cast<std::size_t>(s.blocks->GetLength1());
    }

    int width() const { return width_; }
    // Whether on `layers` nothing but cells can answer (the collision world
    // holds nothing on its object layers among them), as OnlyCells answers.
    [[gnu::always_inline]] bool OnlyCells(int layers) const {
        engine::CollisionWorld* world = nullptr;
        return walks::ObjectMask(layers, world, tables_) == 0;
    }
    int height() const { return height_; }

    // The block of a cell of the grid on `layers`, or null, read straight from
    // the grid; (c, r) lies in the grid. The cell's layer is read before
    // whether it is broken: most cells a probe passes are on layers it does
    // not ask for.
    [[gnu::always_inline]] Block* CellIn(int c, int r, int layers) const {
        const engine::Ref<Block>& cell =
            grid_[static_cast<std::size_t>(c) * stride_ + static_cast<std::size_t>(r)];
        Block* block = cell.get();
        if (block == nullptr) return nullptr;
        int kind;
        if (block->groundType == GroundType::Quicksand) {
            kind = Quicksand;  // a unit sinks into quicksand rather than standing on it
        } else {
            const int layer = block->gameObject().layer();
            kind = layer >= 0 && layer < 32 ? kinds_[static_cast<std::size_t>(layer)] : 0;
        }
        if ((layers & kind) == 0) return nullptr;
        return block->NotBroken() ? block : nullptr;
    }

    [[gnu::always_inline]] std::optional<Hit> Ray(engine::Vector2 o, engine::Vector2 d,
                                                  float length, int layers) const {
        std::optional<Hit> hit;
        if (!walks::Casts(d, length)) return hit;
        const walks::Objects objects(layers, tables_);
        if (!CastRay<false>(objects, o, d, length, layers, hit.emplace())) hit.reset();
        return hit;
    }
    [[gnu::always_inline]] bool Hits(engine::Vector2 o, engine::Vector2 d, float length,
                                     int layers) const {
        if (!walks::Casts(d, length)) return false;
        const walks::Objects objects(layers, tables_);
        Hit hit;
        return CastRay<true>(objects, o, d, length, layers, hit);
    }
    [[gnu::always_inline]] std::pair<std::optional<Hit>, std::optional<Hit>> Rays(
        engine::Vector2 o1, engine::Vector2 d1, engine::Vector2 o2, engine::Vector2 d2,
        float length, int layers) const;
    [[gnu::always_inline]] std::pair<bool, bool> HitsBoth(engine::Vector2 o1, engine::Vector2 d1,
                                                          engine::Vector2 o2, engine::Vector2 d2,
                                                          float length, int layers) const;
    [[gnu::always_inline]] std::optional<Hit> BoxDown(float cx, float cy, float halfX, float halfY,
                                                      float distance, int layers) const;

  private:
    template <int kAxis, bool kAny>
    [[gnu::always_inline]] bool AxisRay(engine::Vector2 o, engine::Vector2 d, float length,
                                        int layers, int lo, int hi, int fixed, Hit& best) const;
    template <bool kAny>
    [[gnu::always_inline]] bool CastRay(const walks::Objects& objects, engine::Vector2 o,
                                        engine::Vector2 d, float length, int layers,
                                        Hit& best) const;
    [[gnu::always_inline]] std::pair<bool, bool> CellsUpAndDown(engine::Vector2 o, float length,
                                                                int layers) const;

    walks::LayerTables& tables_;
    const std::array<int, 32>& kinds_;
    int width_ = 0, height_ = 0;
    // The grid's cells, column by column, `stride_` to a column.
    const engine::Ref<Block>* grid_ = nullptr;
    std::size_t stride_ = 0;
};

// A ray along a row or a column of cells: the cells it passes are walked from
// where it starts, and the walk stops at the first that it enters. That is the
// nearest; of two entered at the same distance (which only float rounding far
// from the origin can make), the one with the lower column or row, as a walk of
// the whole box in rows then columns finds. The hit goes into `best`; true
// when there is one. With kAny the walk stops at the first cell entered
// within the length, for callers that only ask whether there is one.
//   axis 0: along x, in row `fixed`; axis 1: along y, in column `fixed`.
template <int kAxis, bool kAny>
[[gnu::always_inline]] inline bool View::AxisRay(engine::Vector2 o, engine::Vector2 d, float length,
                                                 int layers, int lo, int hi, int fixed,
                                                 Hit& best) const {
    const float oAlong = kAxis == 0 ? o.x : o.y, dAlong = kAxis == 0 ? d.x : d.y;
    const float oAcross = kAxis == 0 ? o.y : o.x;
    // Across the ray: the same cell edges for every cell it passes.
    const float acrossMin = 16.0f * fixed - 8.0f, acrossMax = acrossMin + 16.0f;
    if (oAcross < acrossMin || oAcross > acrossMax) return false;
    const bool forward = dAlong > 0.0f;
    const bool unit = dAlong == 1.0f || dAlong == -1.0f;
    float bestT = std::numeric_limits<float>::infinity();
    bool found = false;
    const int step = forward ? 1 : -1, end = forward ? hi + 1 : lo - 1;
    for (int k = forward ? lo : hi; k != end; k += step) {
        const int c = kAxis == 0 ? k : fixed, r = kAxis == 0 ? fixed : k;
        Block* block = CellIn(c, r, layers);
        if (block == nullptr) continue;
        const float minA = 16.0f * k - 8.0f, maxA = minA + 16.0f;
        // A quotient by 1 or -1 is the number or its negation, exactly.
        float tEnter, tExit;
        if (unit) {
            tEnter = forward ? minA - oAlong : -(minA - oAlong);
            tExit = forward ? maxA - oAlong : -(maxA - oAlong);
        } else {
            tEnter = (minA - oAlong) / dAlong;
            tExit = (maxA - oAlong) / dAlong;
        }
        if (tEnter > tExit) std::swap(tEnter, tExit);
        // Further cells are entered no nearer; walking back, one entered at
        // the same distance has the lower place and wins.
        if (found && tEnter > bestT) break;
        if (!(tEnter >= 0.0f && tEnter <= length)) continue;
        bestT = tEnter;
        best = Hit{{o.x + d.x * tEnter, o.y + d.y * tEnter}, tEnter, c, r, block};
        found = true;
        if (kAny || forward) break;
    }
    return found;
}

// The ray, its direction one long and its length above 0; with kAny the first
// cell it meets, in no particular order, instead of the nearest (for the
// callers that only ask whether it meets one). The hit goes into `best`; true
// when there is one.
template <bool kAny>
[[gnu::always_inline]] inline bool View::CastRay(const walks::Objects& objects, engine::Vector2 o,
                                                 engine::Vector2 d, float length, int layers,
                                                 Hit& best) const {
    const int width = width_, height = height_;
    bool found = false;
    if ((layers & walks::kCellLayers) == 0) {
        // Only objects of the collision world.
    } else if (d.y == 0.0f) {
        // Along a row: the ray's end is in the row it starts in.
        const float ex = o.x + d.x * length;
        const int r = CellOf(o.y);
        const int c0 = std::max(CellOf(std::min(o.x, ex)), 0);
        const int c1 = std::min(CellOf(std::max(o.x, ex)), width - 1);
        if (r >= 0 && r < height && c0 <= c1)
            found = AxisRay<0, kAny>(o, d, length, layers, c0, c1, r, best);
        if constexpr (kAny)
            if (found) return true;
    } else if (d.x == 0.0f) {
        const float ey = o.y + d.y * length;
        const int c = CellOf(o.x);
        const int r0 = std::max(CellOf(std::min(o.y, ey)), 0);
        const int r1 = std::min(CellOf(std::max(o.y, ey)), height - 1);
        if (c >= 0 && c < width && r0 <= r1)
            found = AxisRay<1, kAny>(o, d, length, layers, r0, r1, c, best);
        if constexpr (kAny)
            if (found) return true;
    } else {
        engine::Vector2 e{o.x + d.x * length, o.y + d.y * length};
        int c0 = std::max(CellOf(std::min(o.x, e.x)), 0);
        int c1 = std::min(CellOf(std::max(o.x, e.x)), width - 1);
        int r0 = std::max(CellOf(std::min(o.y, e.y)), 0);
        int r1 = std::min(CellOf(std::max(o.y, e.y)), height - 1);
        float bestT = std::numeric_limits<float>::infinity();
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                Block* block = CellIn(c, r, layers);
                if (block == nullptr) continue;
                float minX = 16.0f * c - 8.0f, maxX = minX + 16.0f;
                float minY = 16.0f * r - 8.0f, maxY = minY + 16.0f;
                float tEnter = -std::numeric_limits<float>::infinity();
                float tExit = std::numeric_limits<float>::infinity();
                bool miss = false;
                auto slab = [&](float oo, float dd, float lo, float hi) {
                    if (dd == 0.0f) {
                        if (oo < lo || oo > hi) miss = true;
                        return;
                    }
                    float a = (lo - oo) / dd, b = (hi - oo) / dd;
                    if (a > b) std::swap(a, b);
                    tEnter = std::max(tEnter, a);
                    tExit = std::min(tExit, b);
                };
                slab(o.x, d.x, minX, maxX);
                slab(o.y, d.y, minY, maxY);
                if (miss || tEnter > tExit || tEnter < 0.0f || tEnter > length) continue;
                if (tEnter < bestT) {
                    bestT = tEnter;
                    best = Hit{{o.x + d.x * tEnter, o.y + d.y * tEnter}, tEnter, c, r, block};
                    found = true;
                    if constexpr (kAny) return true;
                }
            }
    }
    if (found && best.block != nullptr) best.object = &best.block->gameObject();
    if (objects.mask != 0) {
        engine::RaycastHit h;
        if (objects.world->Raycast({o.x, o.y, 0.0f}, {d.x, d.y, 0.0f}, h, length, objects.mask) &&
            (!found || h.distance < best.distance)) {
            best = walks::FromWorld(h);
            found = true;
        }
    }
    return found;
}

[[gnu::always_inline]] inline std::pair<std::optional<Hit>, std::optional<Hit>> View::Rays(
    engine::Vector2 o1, engine::Vector2 d1, engine::Vector2 o2, engine::Vector2 d2, float length,
    int layers) const {
    const bool first = walks::Casts(d1, length), second = walks::Casts(d2, length);
    std::pair<std::optional<Hit>, std::optional<Hit>> out;
    if (!first && !second) return out;
    const walks::Objects objects(layers, tables_);
    // Two rays the same way along one column from one height (the ceiling
    // pass's corners over a head narrower than a cell) meet the same cell at
    // the same distance when nothing but cells can answer: the second hit is
    // the first moved across to its own place. A column's cells have the same
    // edges across as a row's, so InOneRow tells whether both lie in one.
    if (first && second && objects.mask == 0 && d1.x == 0.0f && d2.x == 0.0f && d1.y == d2.y &&
        o1.y == o2.y && InOneRow(o1.x, o2.x)) {
        if (CastRay<false>(objects, o1, d1, length, layers, out.first.emplace())) {
            out.second = out.first;
            out.second->point.x = o2.x + d2.x * out.second->distance;
        } else {
            out.first.reset();
        }
        return out;
    }
    // Each hit is found in place.
    if (first && !CastRay<false>(objects, o1, d1, length, layers, out.first.emplace()))
        out.first.reset();
    if (second && !CastRay<false>(objects, o2, d2, length, layers, out.second.emplace()))
        out.second.reset();
    return out;
}

// Whether the rays up and down a column from the same origin each meet a cell,
// as CastRay<true> answers each alone, each walking its own rows (the
// origin's row is in both). `length` is above 0.
[[gnu::always_inline]] inline std::pair<bool, bool> View::CellsUpAndDown(engine::Vector2 o,
                                                                         float length,
                                                                         int layers) const {
    std::pair<bool, bool> out{false, false};
    if ((layers & walks::kCellLayers) == 0) return out;
    const int c = CellOf(o.x);
    if (c < 0 || c >= width_) return out;
    const float acrossMin = 16.0f * c - 8.0f, acrossMax = acrossMin + 16.0f;
    if (o.x < acrossMin || o.x > acrossMax) return out;
    // Each ray's rows as it walks them alone; the origin's row is in both.
    const int here = CellOf(o.y);
    const int upLo = std::max(here, 0), upHi = std::min(CellOf(o.y + length), height_ - 1);
    const int downLo = std::max(CellOf(o.y - length), 0), downHi = std::min(here, height_ - 1);
    const auto within = [&](float t) { return t >= 0.0f && t <= length; };
    for (int r = upLo; r <= upHi; ++r) {
        if (CellIn(c, r, layers) == nullptr) continue;
        const float minA = 16.0f * r - 8.0f;
        if (within(minA - o.y)) {
            out.first = true;
            break;
        }
    }
    for (int r = downHi; r >= downLo; --r) {
        if (CellIn(c, r, layers) == nullptr) continue;
        const float minA = 16.0f * r - 8.0f, maxA = minA + 16.0f;
        if (within(-(maxA - o.y))) {
            out.second = true;
            break;
        }
    }
    return out;
}

namespace walks {

// The collision world's answer for a ray the cells did not meet, as CastRay
// asks it.
[[gnu::always_inline]] inline bool WorldHits(const Objects& objects, engine::Vector2 o,
                                             engine::Vector2 d, float length) {
    if (objects.mask == 0) return false;
    engine::RaycastHit h;
    return objects.world->Raycast({o.x, o.y, 0.0f}, {d.x, d.y, 0.0f}, h, length, objects.mask);
}

}  // namespace walks

[[gnu::always_inline]] inline std::pair<bool, bool> View::HitsBoth(engine::Vector2 o1,
                                                                   engine::Vector2 d1,
                                                                   engine::Vector2 o2,
                                                                   engine::Vector2 d2, float length,
                                                                   int layers) const {
    const bool first = walks::Casts(d1, length), second = walks::Casts(d2, length);
    if (!first && !second) return {false, false};
    const walks::Objects objects(layers, tables_);
    // Up and down from one place (the ducking check's squares above and below).
    if (first && second && o1.x == o2.x && o1.y == o2.y && d1.x == 0.0f && d2.x == 0.0f &&
        ((d1.y == 1.0f && d2.y == -1.0f) || (d1.y == -1.0f && d2.y == 1.0f))) {
        const bool upFirst = d1.y > 0.0f;
        auto [up, down] = CellsUpAndDown(o1, length, layers);
        if (!up) up = walks::WorldHits(objects, o1, upFirst ? d1 : d2, length);
        if (!down) down = walks::WorldHits(objects, o1, upFirst ? d2 : d1, length);
        return upFirst ? std::pair{up, down} : std::pair{down, up};
    }
    Hit hit1, hit2;
    const bool a = first && CastRay<true>(objects, o1, d1, length, layers, hit1);
    const bool b = second && CastRay<true>(objects, o2, d2, length, layers, hit2);
    return {a, b};
}

[[gnu::always_inline]] inline std::optional<Hit> View::BoxDown(float cx, float cy, float halfX,
                                                               float halfY, float distance,
                                                               int layers) const {
    float bottom = cy - halfY, top = cy + halfY;
    float left = cx - halfX, right = cx + halfX;
    const int width = width_, height = height_;
    int c0 = std::max(CellOf(left), 0), c1 = std::min(CellOf(right), width - 1);
    int r0 = std::max(CellOf(bottom - distance), 0), r1 = std::min(CellOf(bottom), height - 1);
    std::optional<Hit> best;
    if ((layers & walks::kCellLayers) == 0) c1 = c0 - 1;  // only objects of the collision world
    for (int c = c0; c <= c1; ++c) {
        float minX = 16.0f * c - 8.0f, maxX = minX + 16.0f;
        if (!(minX < right && maxX > left)) continue;
        for (int r = r1; r >= r0; --r) {
            Block* block = CellIn(c, r, layers);
            if (block == nullptr) continue;
            float cellTop = 16.0f * r + 8.0f, cellBottom = cellTop - 16.0f;
            if (cellTop > bottom && cellBottom < top) continue;  // overlapping at the start
            if (cellTop > bottom || cellTop < bottom - distance) continue;
            if (!best || cellTop > best->point.y)
                best = Hit{{cx, cellTop}, bottom - cellTop, c, r, block};
            break;  // the highest in this column
        }
    }
    if (best && best->block != nullptr) best->object = &best->block->gameObject();
    engine::CollisionWorld* world = nullptr;
    if (std::int32_t mask = walks::ObjectMask(layers, world, tables_)) {
        // Only a top above the cell's can win over it, and the box meets such a
        // top before it has come down to the cell's: the sweep stops a unit
        // past that, which spares the world the cells further down.
        const float reach = best ? std::min(distance, best->distance + 1.0f) : distance;
        engine::RaycastHit h;
        if (world->BoxCast({cx, cy, 0.0f}, {halfX, halfY, 1.0f}, {0.0f, -1.0f, 0.0f}, h, reach,
                           mask) &&
            (!best || h.point.y > best->point.y)) {
            best = walks::FromWorld(h);
            best->point.x = cx;
            best->distance = h.distance;
        }
    }
    return best;
}

}  // namespace GridProbe
