#include "units/grid_probe.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe_rows.hpp"

namespace GridProbe {

namespace {

constexpr int kCellLayers =
    Ground | IndestructibleGround | LargeObjects | Platform | Ladder | Quicksand;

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
engine::EngineLocal<LayerTables> g_tables;

// Made on the first probe, out of the probes' way.
[[gnu::noinline]] void MakeCellLayers(LayerTables& table) {
    table.bits.fill(0);
    const std::pair<const char*, int> named[] = {{"Ground", Ground},
                                                 {"IndestructibleGround", IndestructibleGround},
                                                 {"LargeObjects", LargeObjects},
                                                 {"Platform", Platform},
                                                 {"Ladders", Ladder}};
    table.cellsReady = true;
    for (auto [name, bit] : named) {
        const int layer = engine::LayerMask::NameToLayer(name);
        if (layer >= 0 && layer < 32)
            table.bits[static_cast<std::size_t>(layer)] = bit;
        else
            table.cellsReady = false;
    }
}

[[gnu::always_inline]] inline const std::array<int, 32>& CellLayers(LayerTables& table) {
    if (!table.cellsReady) [[unlikely]]
        MakeCellLayers(table);
    return table.bits;
}

// What a probe reads for every cell it passes, fetched once per probe: the
// map's state, the cells that are both in the map and in its block grid (none
// before the grid is made) and the probe layers of the object layers.
struct Cells {
    LayerTables& tables;
    const MapState& s;
    int width, height;
    const std::array<int, 32>& kinds;
    // The grid's cells, column by column, `stride` to a column.
    const engine::Ref<Block>* grid = nullptr;
    std::size_t stride = 0;
    [[gnu::always_inline]] Cells()
        : tables(g_tables.get()),
          s(tables.state != nullptr ? *tables.state : *(tables.state = &Map::State())),
          width(s.Width),
          height(s.Height),
          kinds(CellLayers(tables)) {
        if (!s.blocks) [[unlikely]] {
            width = height = 0;
            return;
        }
        width = std::max(std::min(width, s.blocks->GetLength0()), 0);
        height = std::max(std::min(height, s.blocks->GetLength1()), 0);
        grid = s.blocks->cells().data();
        stride = static_cast<std::size_t>(s.blocks->GetLength1());
    }
};

// The block of a cell of the grid on `layers`, or null, read straight from the
// grid; (c, r) lies in the grid. The cell's layer is read before whether it is
// broken: most cells a probe passes are on layers it does not ask for.
[[gnu::always_inline]] inline Block* CellIn(const Cells& cells, int c, int r, int layers) {
    const engine::Ref<Block>& cell =
        cells.grid[static_cast<std::size_t>(c) * cells.stride + static_cast<std::size_t>(r)];
    Block* block = cell.get();
    if (block == nullptr) return nullptr;
    int kind;
    if (block->groundType == GroundType::Quicksand) {
        kind = Quicksand;  // a unit sinks into quicksand rather than standing on it
    } else {
        const int layer = block->gameObject().layer();
        kind = layer >= 0 && layer < 32 ? cells.kinds[static_cast<std::size_t>(layer)] : 0;
    }
    if ((layers & kind) == 0) return nullptr;
    return block->NotBroken() ? block : nullptr;
}

}  // namespace

std::optional<Hit> Circle(float px, float py, float radius, int layers) {
    const Cells cells;
    // Only the grid's cells can hold a block.
    const int c0 = std::max(CellOf(px - radius), 0);
    const int c1 = std::min(CellOf(px + radius), cells.width - 1);
    const int r0 = std::max(CellOf(py - radius), 0);
    const int r1 = std::min(CellOf(py + radius), cells.height - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            Block* block = CellIn(cells, c, r, layers);
            if (block == nullptr) continue;
            float cx = 16.0f * c, cy = 16.0f * r;
            float dx = std::max(std::abs(px - cx) - 8.0f, 0.0f);
            float dy = std::max(std::abs(py - cy) - 8.0f, 0.0f);
            if (dx * dx + dy * dy > radius * radius) continue;
            Hit hit{{cx, cy}, 0.0f, c, r, block};
            hit.object = &block->gameObject();
            return hit;
        }
    return std::nullopt;
}

namespace {

constexpr int kObjectLayers = Platform | LargeObjects | Fragile | Barrier | OpenDoors;
// The object layers are five bits in a row from Platform's.
constexpr int kFirstObjectLayerShift = 2;
static_assert(kObjectLayers == 31 << kFirstObjectLayerShift);

// Made on the first probe that asks for an object layer, out of the probes'
// way.
[[gnu::noinline]] void MakeMasks(LayerTables& m) {
    using engine::LayerMask;
    m.platform = LayerMask::GetMask({"Platform"});
    m.largeObjects = LayerMask::GetMask({"LargeObjects"});
    m.fragile = LayerMask::GetMask({"DirtyHippie"});
    m.barrier = LayerMask::GetMask({"MobileBarriers"});
    m.openDoors = LayerMask::GetMask({"Movetivate"});
    m.masksReady = m.platform && m.largeObjects && m.fragile && m.barrier && m.openDoors;
    for (int choice = 0; choice < 32; ++choice) {
        const int layers = choice << kFirstObjectLayerShift;
        std::int32_t mask = 0;
        if (layers & Platform) mask |= m.platform;
        if (layers & LargeObjects) mask |= m.largeObjects;
        if (layers & Fragile) mask |= m.fragile;
        if (layers & Barrier) mask |= m.barrier;
        if (layers & OpenDoors) mask |= m.openDoors;
        m.objectMasks[static_cast<std::size_t>(choice)] = mask;
    }
}

[[gnu::always_inline]] inline const LayerTables& Masks(LayerTables& m) {
    if (!m.masksReady) [[unlikely]]
        MakeMasks(m);
    return m;
}

// The engine's collision world, looked up once it has one.
[[gnu::noinline]] engine::CollisionWorld* FindWorld(LayerTables& tables) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    tables.world = e != nullptr ? e->FindService<engine::CollisionWorld>() : nullptr;
    return tables.world;
}

// The collision world's mask for the object layers among `layers`; 0 when there
// are none, the engine has no collision world or it holds nothing on them.
// Asked by every probe: the look-ups made once stay out of line.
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
// probe's object layers (0: nothing to ask), found once for the probes cast
// together.
struct Objects {
    engine::CollisionWorld* world = nullptr;
    std::int32_t mask;
    [[gnu::always_inline]] Objects(int layers, LayerTables& tables)
        : mask(ObjectMask(layers, world, tables)) {}
};

Hit FromWorld(const engine::RaycastHit& h) {
    Hit hit{{h.point.x, h.point.y}, h.distance};
    Map::GetRowCollumn(h.point.x, h.point.y, hit.row, hit.collumn);
    hit.object = &h.gameObject();
    hit.block = hit.object->GetComponent<Block>();
    return hit;
}

void WithObject(std::optional<Hit>& best) {
    if (best && best->block != nullptr) best->object = &best->block->gameObject();
}

}  // namespace

namespace {

// A ray along a row or a column of cells: the cells it passes are walked from
// where it starts, and the walk stops at the first that it enters. That is the
// nearest; of two entered at the same distance (which only float rounding far
// from the origin can make), the one with the lower column or row, as a walk of
// the whole box in rows then columns finds. The hit goes into `best`; true
// when there is one. With kAny the walk stops at the first cell entered
// within the length, for callers that only ask whether there is one.
//   axis 0: along x, in row `fixed`; axis 1: along y, in column `fixed`.
template <int kAxis, bool kAny>
[[gnu::always_inline]] inline bool AxisRay(const Cells& cells, engine::Vector2 o, engine::Vector2 d,
                                           float length, int layers, int lo, int hi, int fixed,
                                           Hit& best) {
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
        Block* block = CellIn(cells, c, r, layers);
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

// The ray, its direction one long and its length above 0; with kAny the first
// cell it meets, in no particular order, instead of the nearest (for the
// callers that only ask whether it meets one). The hit goes into `best`; true
// when there is one.
template <bool kAny>
[[gnu::always_inline]] inline bool CastRay(const Cells& cells, const Objects& objects,
                                           engine::Vector2 o, engine::Vector2 d, float length,
                                           int layers, Hit& best) {
    const int width = cells.width, height = cells.height;
    bool found = false;
    if ((layers & kCellLayers) == 0) {
        // Only objects of the collision world.
    } else if (d.y == 0.0f) {
        // Along a row: the ray's end is in the row it starts in.
        const float ex = o.x + d.x * length;
        const int r = CellOf(o.y);
        const int c0 = std::max(CellOf(std::min(o.x, ex)), 0);
        const int c1 = std::min(CellOf(std::max(o.x, ex)), width - 1);
        if (r >= 0 && r < height && c0 <= c1)
            found = AxisRay<0, kAny>(cells, o, d, length, layers, c0, c1, r, best);
        if constexpr (kAny)
            if (found) return true;
    } else if (d.x == 0.0f) {
        const float ey = o.y + d.y * length;
        const int c = CellOf(o.x);
        const int r0 = std::max(CellOf(std::min(o.y, ey)), 0);
        const int r1 = std::min(CellOf(std::max(o.y, ey)), height - 1);
        if (c >= 0 && c < width && r0 <= r1)
            found = AxisRay<1, kAny>(cells, o, d, length, layers, r0, r1, c, best);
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
                Block* block = CellIn(cells, c, r, layers);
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
            best = FromWorld(h);
            found = true;
        }
    }
    return found;
}

}  // namespace

bool OnlyCells(int layers) {
    engine::CollisionWorld* world = nullptr;
    return ObjectMask(layers, world, g_tables.get()) == 0;
}

bool SameRow(float y1, float y2, int layers) {
    return InOneRow(y1, y2) && OnlyCells(layers);
}

std::optional<Hit> Ray(engine::Vector2 o, engine::Vector2 d, float length, int layers) {
    if (!Casts(d, length)) return std::nullopt;
    const Cells cells;
    const Objects objects(layers, cells.tables);
    std::optional<Hit> hit(std::in_place);
    if (!CastRay<false>(cells, objects, o, d, length, layers, *hit)) hit.reset();
    return hit;
}

bool Hits(engine::Vector2 o, engine::Vector2 d, float length, int layers) {
    if (!Casts(d, length)) return false;
    const Cells cells;
    const Objects objects(layers, cells.tables);
    Hit hit;
    return CastRay<true>(cells, objects, o, d, length, layers, hit);
}

std::pair<std::optional<Hit>, std::optional<Hit>> Rays(engine::Vector2 o1, engine::Vector2 d1,
                                                       engine::Vector2 o2, engine::Vector2 d2,
                                                       float length, int layers) {
    const bool first = Casts(d1, length), second = Casts(d2, length);
    std::pair<std::optional<Hit>, std::optional<Hit>> out;
    if (!first && !second) return out;
    const Cells cells;
    const Objects objects(layers, cells.tables);
    // Two rays the same way along one column from one height (the ceiling
    // pass's corners over a head narrower than a cell) meet the same cell at
    // the same distance when nothing but cells can answer: the second hit is
    // the first moved across to its own place. A column's cells have the same
    // edges across as a row's, so InOneRow tells whether both lie in one.
    if (first && second && objects.mask == 0 && d1.x == 0.0f && d2.x == 0.0f && d1.y == d2.y &&
        o1.y == o2.y && InOneRow(o1.x, o2.x)) {
        if (CastRay<false>(cells, objects, o1, d1, length, layers, out.first.emplace())) {
            out.second = out.first;
            out.second->point.x = o2.x + d2.x * out.second->distance;
        } else {
            out.first.reset();
        }
        return out;
    }
    // Each hit is found in place.
    if (first && !CastRay<false>(cells, objects, o1, d1, length, layers, out.first.emplace()))
        out.first.reset();
    if (second && !CastRay<false>(cells, objects, o2, d2, length, layers, out.second.emplace()))
        out.second.reset();
    return out;
}

namespace {

// Whether the rays up and down a column from the same origin each meet a cell,
// as CastRay<true> answers each alone: the rows both walk are read once.
// `length` is above 0.
[[gnu::always_inline]] inline std::pair<bool, bool> CellsUpAndDown(const Cells& cells,
                                                                   engine::Vector2 o, float length,
                                                                   int layers) {
    std::pair<bool, bool> out{false, false};
    if ((layers & kCellLayers) == 0) return out;
    const int c = CellOf(o.x);
    if (c < 0 || c >= cells.width) return out;
    const float acrossMin = 16.0f * c - 8.0f, acrossMax = acrossMin + 16.0f;
    if (o.x < acrossMin || o.x > acrossMax) return out;
    // Each ray's rows as it walks them alone; the origin's row is in both.
    const int here = CellOf(o.y);
    const int upLo = std::max(here, 0), upHi = std::min(CellOf(o.y + length), cells.height - 1);
    const int downLo = std::max(CellOf(o.y - length), 0), downHi = std::min(here, cells.height - 1);
    for (int r = std::min(upLo, downLo), end = std::max(upHi, downHi); r <= end; ++r) {
        const bool up = !out.first && r >= upLo && r <= upHi;
        const bool down = !out.second && r >= downLo && r <= downHi;
        if (!up && !down) continue;
        if (CellIn(cells, c, r, layers) == nullptr) continue;
        const float minA = 16.0f * r - 8.0f, maxA = minA + 16.0f;
        const auto within = [&](float t) { return t >= 0.0f && t <= length; };
        if (up && within(minA - o.y)) out.first = true;
        if (down && within(-(maxA - o.y))) out.second = true;
        if (out.first && out.second) break;
    }
    return out;
}

// The collision world's answer for a ray the cells did not meet, as CastRay
// asks it.
[[gnu::always_inline]] inline bool WorldHits(const Objects& objects, engine::Vector2 o,
                                             engine::Vector2 d, float length) {
    if (objects.mask == 0) return false;
    engine::RaycastHit h;
    return objects.world->Raycast({o.x, o.y, 0.0f}, {d.x, d.y, 0.0f}, h, length, objects.mask);
}

}  // namespace

std::pair<bool, bool> HitsBoth(engine::Vector2 o1, engine::Vector2 d1, engine::Vector2 o2,
                               engine::Vector2 d2, float length, int layers) {
    const bool first = Casts(d1, length), second = Casts(d2, length);
    if (!first && !second) return {false, false};
    const Cells cells;
    const Objects objects(layers, cells.tables);
    // Up and down from one place (the ducking check's squares above and below).
    if (first && second && o1.x == o2.x && o1.y == o2.y && d1.x == 0.0f && d2.x == 0.0f &&
        ((d1.y == 1.0f && d2.y == -1.0f) || (d1.y == -1.0f && d2.y == 1.0f))) {
        const bool upFirst = d1.y > 0.0f;
        auto [up, down] = CellsUpAndDown(cells, o1, length, layers);
        if (!up) up = WorldHits(objects, o1, upFirst ? d1 : d2, length);
        if (!down) down = WorldHits(objects, o1, upFirst ? d2 : d1, length);
        return upFirst ? std::pair{up, down} : std::pair{down, up};
    }
    Hit hit1, hit2;
    const bool a = first && CastRay<true>(cells, objects, o1, d1, length, layers, hit1);
    const bool b = second && CastRay<true>(cells, objects, o2, d2, length, layers, hit2);
    return {a, b};
}

std::optional<Hit> BoxDown(float cx, float cy, float halfX, float halfY, float distance,
                           int layers) {
    float bottom = cy - halfY, top = cy + halfY;
    float left = cx - halfX, right = cx + halfX;
    const Cells cells;
    const int width = cells.width, height = cells.height;
    int c0 = std::max(CellOf(left), 0), c1 = std::min(CellOf(right), width - 1);
    int r0 = std::max(CellOf(bottom - distance), 0), r1 = std::min(CellOf(bottom), height - 1);
    std::optional<Hit> best;
    if ((layers & kCellLayers) == 0) c1 = c0 - 1;  // only objects of the collision world
    for (int c = c0; c <= c1; ++c) {
        float minX = 16.0f * c - 8.0f, maxX = minX + 16.0f;
        if (!(minX < right && maxX > left)) continue;
        for (int r = r1; r >= r0; --r) {
            Block* block = CellIn(cells, c, r, layers);
            if (block == nullptr) continue;
            float cellTop = 16.0f * r + 8.0f, cellBottom = cellTop - 16.0f;
            if (cellTop > bottom && cellBottom < top) continue;  // overlapping at the start
            if (cellTop > bottom || cellTop < bottom - distance) continue;
            if (!best || cellTop > best->point.y)
                best = Hit{{cx, cellTop}, bottom - cellTop, c, r, block};
            break;  // the highest in this column
        }
    }
    WithObject(best);
    engine::CollisionWorld* world = nullptr;
    if (std::int32_t mask = ObjectMask(layers, world, cells.tables)) {
        // Only a top above the cell's can win over it, and the box meets such a
        // top before it has come down to the cell's: the sweep stops a unit
        // past that, which spares the world the cells further down.
        const float reach = best ? std::min(distance, best->distance + 1.0f) : distance;
        engine::RaycastHit h;
        if (world->BoxCast({cx, cy, 0.0f}, {halfX, halfY, 1.0f}, {0.0f, -1.0f, 0.0f}, h, reach,
                           mask) &&
            (!best || h.point.y > best->point.y)) {
            best = FromWorld(h);
            best->point.x = cx;
            best->distance = h.distance;
        }
    }
    return best;
}

}  // namespace GridProbe
