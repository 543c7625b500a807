#pragma once
// What the level map asks of the collision world: sphere overlaps and rays on
// layer masks. The collision service of the engine answers through an adapter
// registered as this service; tests give their own.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

struct MapRayHit {
    engine::Vector3 point;
    engine::GameObject* object = nullptr;
    engine::Vector3 normal;  // of the surface hit
};

class MapCollision : public engine::EngineService {
  public:
    std::string_view ServiceName() const override { return "MapCollision"; }
    // The objects whose colliders on `layerMask` touch the sphere, in a fixed order.
    virtual std::vector<engine::GameObject*> OverlapSphere(engine::Vector3 centre, float radius,
                                                           int layerMask) = 0;
    // The nearest hit along the ray within `distance` (infinity: no limit).
    virtual std::optional<MapRayHit> Raycast(engine::Vector3 origin, engine::Vector3 direction,
                                             float distance, int layerMask) = 0;
};
