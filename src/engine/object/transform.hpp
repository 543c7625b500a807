#pragma once
// Position, rotation and scale of a scene object in its parent's space. Every
// scene object has exactly one, as its first component. A negative x scale
// mirrors the object and everything under it.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine {

class Transform final : public Component {
    KAVOX_COMPONENT(Transform, Component)

  public:
    Transform() { kind_ |= kTransformKind; }
    // A copy takes the local pose only; instantiation rebuilds the hierarchy.
    Transform(const Transform& o)
        : Component(o),
          localPosition_(o.localPosition_),
          localRotation_(o.localRotation_),
          localScale_(o.localScale_) {
        kind_ |= kTransformKind;
    }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // Read in place for an object without a parent (most of a level's movers);
    // under a parent, worked out once and kept until a pose above it or its own
    // changes.
    Vector3 position() const {
        if (!parent_) return localPosition_;
        return positionKept_ ? worldPosition_ : PositionUnderParent();
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // The product of the scales up the hierarchy (exact without rotated parents).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Local space to world space and back.
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world pose is kept; without, the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children().size()); }
    Transform* GetChild(int index) const { return children().at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_ ? *children_ : kNoChildren; }
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    // A descendant by path of names ("Arm/Hand"), or null.
    Transform* Find(std::string_view path) const;

  private:
    static const std::vector<Transform*> kNoChildren;
    // Tells the engine that a pose or parent changed (see Engine::PoseWrites),
    // and the kept world positions at and under this transform that they no
    // longer hold.
    void NotePoseWrite();
    // Works the world position out under the parent and keeps it.
    Vector3 PositionUnderParent() const;
    // A transform whose kept position is stale has every one under it stale
    // too: one under a parent is kept only once the parent's is.
    void LetKeptPositionsGo();

    friend class Engine;
    friend class GameObject;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The list of children is made with the first child (and kept while the
    // object lives, as callers may walk it while children leave): most objects
    // (a level's blocks) never have any.
    std::vector<Transform*>& ChildList();
    void AddChild(Transform* child) { ChildList().push_back(child); }
    void RemoveChild(Transform* child);

    Transform* parent_ = nullptr;
    std::unique_ptr<std::vector<Transform*>> children_;
    // The world position under the parent, while positionKept_ says it holds:
    // the very sum the parents give, worked out when it is first asked for.
    mutable Vector3 worldPosition_;
};

}  // namespace engine
