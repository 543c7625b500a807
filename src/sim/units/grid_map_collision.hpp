#pragma once
// The map's collision service answered from the block grid alone: rays go through
// GridProbe's ground layers and sphere overlaps find nothing. Scenes built straight
// from a grid (tests, benchmarks) use it where no collision world holds colliders.

#include <cmath>

#include "map/map_collision.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe.hpp"

class GridMapCollision : public MapCollision {
  public:
    std::vector<engine::GameObject*> OverlapSphere(engine::Vector3, float, int) override {
        return {};
    }
    std::optional<MapRayHit> Raycast(engine::Vector3 o, engine::Vector3 d, float distance,
                                     int) override {
        auto hit = GridProbe::Ray({o.x, o.y}, {d.x, d.y}, distance, GridProbe::kGroundLayers);
        if (!hit) return std::nullopt;
        // The face entered: the side of the cell (centred on 16c, 16r) the point is on.
        const float ox = hit->point.x - 16.0f * static_cast<float>(hit->collumn),
                    oy = hit->point.y - 16.0f * static_cast<float>(hit->row);
        const engine::Vector3 normal = std::abs(ox) >= std::abs(oy)
                                           ? engine::Vector3{ox >= 0.0f ? 1.0f : -1.0f, 0, 0}
                                           : engine::Vector3{0, oy >= 0.0f ? 1.0f : -1.0f, 0};
        return MapRayHit{{hit->point.x, hit->point.y, 0.0f},
                         hit->block ? &hit->block->gameObject() : nullptr,
                         normal};
    }
};
