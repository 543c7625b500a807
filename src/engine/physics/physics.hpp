#pragma once
// The queries on the running engine's collision world, for code that asks
// "the physics" without holding the world. Each raises ServiceMissingError when
// the engine has no CollisionWorld. See collision_world.hpp for the rules.

#include <cstdint>
#include <vector>

#include "engine/physics/collision_world.hpp"

namespace engine {

struct Physics {
    static constexpr float kInfinity = CollisionWorld::kInfinity;
    static constexpr std::int32_t DefaultRaycastLayers = Layers::kDefaultRaycastLayers;
    static constexpr std::int32_t AllLayers = Layers::kAllLayers;

    static CollisionWorld& World();

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers) {
        return World().Raycast(origin, direction, hit, maxDistance, layerMask);
    }
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers) {
        RaycastHit h;
        return World().Raycast(origin, direction, h, maxDistance, layerMask);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers) {
        return World().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
    }
    static bool CheckPoint(Vector3 point, std::int32_t layerMask = AllLayers) {
        return World().CheckPoint(point, layerMask);
    }
};

}  // namespace engine
