#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"

KAVOX_REGISTER(engine::Collider) {
    t.Property("isTrigger", &engine::Collider::isTrigger);
}
KAVOX_REGISTER(engine::BoxCollider) {}
KAVOX_REGISTER(engine::SphereCollider) {}

namespace engine {

// A level has a box for nearly every block.
static_assert(sizeof(BoxCollider) <= 80, "a block's box stays small");

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

CollisionWorld* Collider::World() const {
    if (entry_ == kUnregistered) return nullptr;
    return gameObject().engine().FindService<CollisionWorld>();
}

void Collider::ShapeChanged() {
    if (auto* w = World()) w->ShapeChanged(*this);
}

int Collider::layer() const {
    return gameObject().layer();
}

Bounds Collider::bounds() const {
    if (auto* w = World(); w && w->Lists(*this)) return w->BoundsOf(*this);
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector3 c = t.position() + Vector3::Scale(center_, scale);
    auto abs3 = [](Vector3 v) { return Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    if (shape() == ColliderShape::Box)
        return Bounds(c,
                      abs3(Vector3::Scale(static_cast<const BoxCollider*>(this)->size(), scale)));
    Vector3 a = abs3(scale);
    float r = std::fabs(static_cast<const SphereCollider*>(this)->radius()) *
              std::max(a.x, std::max(a.y, a.z));
    return Bounds(c, Vector3{r, r, r} * 2.0f);
}

void Collider::OnLayerChanged() {
    if (auto* w = World()) w->LayerChanged(*this);
}

void Collider::OnEnable() {
    // Without a collision world there is nothing to take part in; queries fail
    // loudly on their own when the world is missing.
    if (auto* w = gameObject().engine().FindService<CollisionWorld>()) w->Register(*this);
}

void Collider::OnDisable() {
    if (auto* w = World()) w->Unregister(*this);
}

void Collider::OnDestroy() {
    if (auto* w = World()) w->Unregister(*this);
}

}  // namespace engine
