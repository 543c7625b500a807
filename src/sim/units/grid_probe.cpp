/*
 * Answers ray, box and circle queries against the block grid, and turns contacts from the engine's
 * collision world into the same Hit form. Rays and box sweeps are handed to a View built for that
 * call, while Circle walks the cells itself. Layer numbers and masks are looked up by name and
 * kept in one table per engine, along with the collision world once it is found. The table carries
 * ready flags because a name may not resolve when it is first filled.
 */
#include "units/grid_probe.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe_rows.hpp"
#include "units/grid_probe_view.hpp"

namespace GridProbe {

namespace walks {

engine::EngineLocal<LayerTables> g_tables;

[[gnu::noinline]] void MakeCellLayers(LayerTables& table) {
    table.bits.fill(0);
    const std::pair<const char*, int> named[] = {{"Ground", Ground},
                                                 {"IndestructibleGround", IndestructibleGround},
                                                 {"LargeObjects", LargeObjects},
                                                 {"Platform", Platform},
                                                 {"Ladders", Ladder}};
    // Starts true and is cleared by any name that does not resolve to 0..31; the names that do
    // resolve still get their bits.
    table.cellsReady = true;
    for (auto [name, bit] : named) {
        const int layer = engine::LayerMask::NameToLayer(name);
        if (layer >= 0 && layer < 32)
            table.bits[static_cast<std::size_t>(layer)] = bit;
        else
            table.cellsReady = false;
    }
}

[[gnu::noinline]] void MakeMasks(LayerTables& m) {
    using engine::LayerMask;
    m.platform = LayerMask::GetMask({"Platform"});
    m.largeObjects = LayerMask::GetMask({"LargeObjects"});
    m.fragile = LayerMask::GetMask({"DirtyHippie"});
    m.barrier = LayerMask::GetMask({"MobileBarriers"});
    m.openDoors = LayerMask::GetMask({"Movetivate"});
    // One empty mask is enough to leave this false, yet the combinations below are still built
    // from the masks that were found.
    m.masksReady = m.platform && m.largeObjects && m.fragile && m.barrier && m.openDoors;
    // The object layers are five adjacent bits, Platform (4) to OpenDoors (64), so 32 entries
    // cover every combination. Layers 12, for example, gets the platform and large object masks
    // joined.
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

// The engine's collision world, looked up once it has one.
[[gnu::noinline]] engine::CollisionWorld* FindWorld(LayerTables& tables) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    tables.world = e != nullptr ? e->FindService<engine::CollisionWorld>() : nullptr;
    return tables.world;
}

Hit FromWorld(const engine::RaycastHit& h) {
    Hit hit{{h.point.x, h.point.y}, h.distance};
    // The cell is the one under the contact point, which for a large collider need not be where
    // its object is centred.
    Map::GetRowCollumn(h.point.x, h.point.y, hit.row, hit.collumn);
    hit.object = &h.gameObject();
    hit.block = hit.object->GetComponent<Block>();
    return hit;
}

}  // namespace walks

std::optional<Hit> Circle(float px, float py, float radius, int layers) {
    const View cells;
    // Only the grid's cells can hold a block.
    const int c0 = std::max(CellOf(px - radius), 0);
    const int c1 = std::min(CellOf(px + radius), cells.width() - 1);
    const int r0 = std::max(CellOf(py - radius), 0);
    const int r1 = std::min(CellOf(py + radius), cells.height() - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            Block* block = cells.CellIn(c, r, layers);
            if (block == nullptr) continue;
            // Measures from the circle's centre to the nearest point of the cell's box, zero on an
            // axis where the centre lies within it. A centre at (11, 12) is 3 and 4 away from cell
            // (0, 0), so a radius of 5 just touches: 25 is not greater than 25. Unlike a ray, a
            // circle that starts inside a cell does hit it.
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

bool OnlyCells(int layers) {
    engine::CollisionWorld* world = nullptr;
    return walks::ObjectMask(layers, world, walks::g_tables.get()) == 0;
}

bool SameRow(float y1, float y2, int layers) {
    // One row is not enough by itself: colliders in the collision world need not follow cell rows,
    // so two heights in the same row could meet different objects.
    return InOneRow(y1, y2) && OnlyCells(layers);
}

std::optional<Hit> Ray(engine::Vector2 o, engine::Vector2 d, float length, int layers) {
    return View().Ray(o, d, length, layers);
}

bool Hits(engine::Vector2 o, engine::Vector2 d, float length, int layers) {
    return View().Hits(o, d, length, layers);
}

std::pair<std::optional<Hit>, std::optional<Hit>> Rays(engine::Vector2 o1, engine::Vector2 d1,
                                                       engine::Vector2 o2, engine::Vector2 d2,
                                                       float length, int layers) {
    // Both rays go through a single View and share the length and layers; the results come back in
    // the order of the arguments.
    return View().Rays(o1, d1, o2, d2, length, layers);
}

std::pair<bool, bool> HitsBoth(engine::Vector2 o1, engine::Vector2 d1, engine::Vector2 o2,
                               engine::Vector2 d2, float length, int layers) {
    return View().HitsBoth(o1, d1, o2, d2, length, layers);
}

std::optional<Hit> BoxDown(float cx, float cy, float halfX, float halfY, float distance,
                           int layers) {
    return View().BoxDown(cx, cy, halfX, halfY, distance, layers);
}

}  // namespace GridProbe
