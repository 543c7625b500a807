#pragma once
// The level map's collision seam served by the engine's collision world: the
// blocks' box colliders on the game's named layers answer the map's probes.
// The composition root adds it after the collision world.

#include "map/map_collision.hpp"

namespace engine {
class CollisionWorld;
}

class WorldMapCollision : public MapCollision {
  public:
    std::vector<engine::GameObject*> OverlapSphere(engine::Vector3 centre, float radius,
                                                   int layerMask) override;
    std::optional<MapRayHit> Raycast(engine::Vector3 origin, engine::Vector3 direction,
                                     float distance, int layerMask) override;

  private:
    // The collision world of the engine this serves, looked up on the first
    // probe: an engine keeps its services until it ends.
    engine::CollisionWorld& World();
    engine::CollisionWorld* world_ = nullptr;
};
