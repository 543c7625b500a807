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
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              std::int32_t layerMask = DefaultRaycastLayers) {
        return World().RaycastAll(origin, direction, maxDistance, layerMask);
    }
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           std::int32_t layerMask = DefaultRaycastLayers) {
        return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = kInfinity,
                                                 std::int32_t layerMask = DefaultRaycastLayers) {
        return World().SphereCastAll(origin, radius, direction, maxDistance, layerMask);
    }
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers) {
        return World().BoxCast(center, halfExtents, direction, hit, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents,
                                              Vector3 direction, float maxDistance = kInfinity,
                                              std::int32_t layerMask = DefaultRaycastLayers) {
        return World().BoxCastAll(center, halfExtents, direction, maxDistance, layerMask);
    }
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         std::int32_t layerMask = DefaultRaycastLayers) {
        return World().Linecast(start, end, hit, layerMask);
    }
    static bool Linecast(Vector3 start, Vector3 end,
                         std::int32_t layerMask = DefaultRaycastLayers) {
        RaycastHit h;
        return World().Linecast(start, end, h, layerMask);
    }
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                std::int32_t layerMask = AllLayers) {
        return World().OverlapSphere(center, radius, layerMask);
    }
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             std::int32_t layerMask = AllLayers) {
        return World().OverlapBox(center, halfExtents, layerMask);
    }
    static std::vector<Collider*> OverlapPoint(Vector3 point, std::int32_t layerMask = AllLayers) {
        return World().OverlapPoint(point, layerMask);
    }
    static bool CheckPoint(Vector3 point, std::int32_t layerMask = AllLayers) {
        return World().CheckPoint(point, layerMask);
    }
    static void SyncTransforms() { World().SyncTransforms(); }
};

}  // namespace engine
