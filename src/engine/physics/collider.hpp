#pragma once
// Box and sphere colliders: the shapes the collision world answers queries
// about. A collider takes part while it is enabled on an active object; it sits
// on its object's layer and follows its object's transform.
//
// Shapes in the world are axis-aligned: a box's world centre is the transform's
// position plus its centre scaled by the lossy scale, and its world size is its
// size scaled by the lossy scale (sign dropped). The transform's rotation is not
// applied to boxes (the game turns sprites, not its solid boxes). A sphere's
// world radius is its radius times the largest absolute scale component.

#include <cstdint>

#include "engine/math/bounds.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine {

class CollisionWorld;

enum class ColliderShape : std::uint8_t { Box, Sphere };

namespace detail {
// A collider's centre and a box's size. Each set of values in use is kept
// once, for every collider that has it, and a collider keeps only its number:
// a level's blocks share one. Number 0 is a new collider's (centre 0, size 1)
// and is always there; the others go with their last collider.
struct ColliderValues {
    Vector3 center;
    Vector3 size = Vector3::one();
};
const ColliderValues& SharedColliderValues(std::uint32_t id);
// A number for these values, counted as used once more.
std::uint32_t UseColliderValues(const ColliderValues& values);
// One use more, or one less, of the values under a number.
void KeepColliderValues(std::uint32_t id);
void DropColliderValues(std::uint32_t id);
}  // namespace detail

class Collider : public Behaviour {
    KAVOX_COMPONENT(Collider, Behaviour)

  public:
    // Triggers are found by every query like solid colliders; the flag is for the
    // game to tell them apart (it sits with the component's flags).
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }

    ~Collider() override;

    Vector3 center() const { return detail::SharedColliderValues(values_).center; }
    void SetCenter(Vector3 c);
    virtual ColliderShape shape() const = 0;
    // The world box around the collider as the world last saw it, or as the
    // transform places it now when the collider is not in a world.
    Bounds bounds() const;
    // The layer is the object's.
    int layer() const;

  protected:
    Collider() { kind_ |= kColliderKind; }
    Collider(const Collider& o) : Behaviour(o), values_(o.values_) {
        kind_ |= kColliderKind;
        trigger_ = o.trigger_;
        detail::KeepColliderValues(values_);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;
    // Tells the world that the shape's own values changed.
    void ShapeChanged();
    // The size of a box.
    Vector3 SharedSize() const { return detail::SharedColliderValues(values_).size; }
    void SetSharedSize(Vector3 s);

  private:
    friend class CollisionWorld;
    static constexpr std::uint32_t kUnregistered = ~0u;
    // The world of the collider's engine, when the collider is registered in it.
    CollisionWorld* World() const;
    void SetValues(const detail::ColliderValues& values);
    // The number of its centre (and a box's size) among the shared values.
    std::uint32_t values_ = 0;
    // The collider's place in its engine's collision world (no pointer to the
    // world: a level has one box for nearly every block).
    std::uint32_t entry_ = kUnregistered;
};

class BoxCollider final : public Collider {
    KAVOX_COMPONENT(BoxCollider, Collider)

  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    ColliderShape shape() const override { return ColliderShape::Box; }
    Vector3 size() const { return SharedSize(); }
    void SetSize(Vector3 s) { SetSharedSize(s); }
};

class SphereCollider final : public Collider {
    KAVOX_COMPONENT(SphereCollider, Collider)

  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
