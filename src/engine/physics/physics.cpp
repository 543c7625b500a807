/*
 * Looks the collision world up afresh on each call, and reaches a hit's object and transform
 * through its collider.
 */
#include "engine/physics/physics.hpp"

#include "engine/object/game_object.hpp"

namespace engine {

CollisionWorld& Physics::World() {
    return Engine::Current().Service<CollisionWorld>();
}

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}

}  // namespace engine
