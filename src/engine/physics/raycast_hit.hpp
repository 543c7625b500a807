#pragma once
// What a query hands back.

#include <limits>

#include "engine/math/vector.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // made unit length by the constructor
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Vector3 point;          // where the collider's surface was met
    Vector3 normal;         // the surface normal there, pointing out of the collider
    float distance = 0.0f;  // how far the ray (or the cast shape's centre) travelled
    Ref<Collider> collider;

    // The collider's object and transform (the collider must still exist).
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
