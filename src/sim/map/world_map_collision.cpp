/*
 * Both probes go straight to the engine's collision world and turn the colliders it answers with
 * into the game objects that own them.
 */
#include "map/world_map_collision.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"

engine::CollisionWorld& WorldMapCollision::World() {
    if (world_ == nullptr) [[unlikely]]
        world_ = &engine::Engine::Current().Service<engine::CollisionWorld>();
    return *world_;
}

std::vector<engine::GameObject*> WorldMapCollision::OverlapSphere(engine::Vector3 centre,
                                                                  float radius, int layerMask) {
    engine::CollisionWorld& world = World();
    std::vector<engine::GameObject*> out;
    // The world answers in its own fixed order; one object with several boxes
    // is listed once.
    for (engine::Collider* c : world.OverlapSphere(centre, radius, layerMask)) {
        engine::GameObject* go = &c->gameObject();
        // Comparing with the last entry spares the search when an object's boxes come in a row;
        // otherwise the whole list is searched, so boxes of A, A, B, A give A, B.
        if (out.empty() || out.back() != go) {
            bool seen = false;
            for (auto* o : out) seen = seen || o == go;
            if (!seen) out.push_back(go);
        }
    }
    return out;
}

std::optional<MapRayHit> WorldMapCollision::Raycast(engine::Vector3 origin,
                                                    engine::Vector3 direction, float distance,
                                                    int layerMask) {
    MapRayHit hit;
    // The point and normal are written straight into the hit, which is handed on only when a
    // collider was found.
    engine::Collider* collider =
        World().RaycastNearest(origin, direction, distance, layerMask, hit.point, hit.normal);
    if (collider == nullptr) return std::nullopt;
    hit.object = &collider->gameObject();
    return hit;
}
