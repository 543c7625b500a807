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

class Collider : public Behaviour {
    KAVOX_COMPONENT(Collider, Behaviour)

  public:
    // Triggers are found by every query like solid colliders; the flag is for the
    // game to tell them apart.
    bool isTrigger = false;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    virtual ColliderShape shape() const = 0;
    // The world box around the collider as the world last saw it, or as the
    // transform places it now when the collider is not in a world.
    Bounds bounds() const;
    // The layer is the object's.
    int layer() const;

  protected:
    Collider() { kind_ |= kColliderKind; }
    Collider(const Collider& o) : Behaviour(o), isTrigger(o.isTrigger), center_(o.center_) {
        kind_ |= kColliderKind;
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;
    // Tells the world that the shape's own values changed.
    void ShapeChanged();

  private:
    friend class CollisionWorld;
    static constexpr std::uint32_t kUnregistered = ~0u;
    // The world of the collider's engine, when the collider is registered in it.
    CollisionWorld* World() const;
    Vector3 center_;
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
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) {
        size_ = s;
        ShapeChanged();
    }

  private:
    Vector3 size_ = Vector3::one();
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
