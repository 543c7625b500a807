#pragma once
// A 2D hinge: pins a point of this object's body (`anchor`, in the body's own
// frame) to a point of `connectedBody` (`connectedAnchor`, in that body's frame,
// or in world space when there is no connected body), letting the two turn about
// it, within `limits` (degrees, relative to the turn between them when the joint
// was made) when `useLimits` is set. The object must carry a Rigidbody2D. The
// joint is made at the next physics step after it is enabled, so its fields may
// be set right after adding it.

#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/physics/rigidbody2d.hpp"

class b2Joint;

namespace engine {

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

class HingeJoint2D final : public Behaviour {
    KAVOX_COMPONENT(HingeJoint2D, Behaviour)

  public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D& o)
        : Behaviour(o),
          connectedBody(o.connectedBody),
          anchor(o.anchor),
          connectedAnchor(o.connectedAnchor),
          useLimits(o.useLimits),
          limits(o.limits) {}

    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;
    Vector2 connectedAnchor;
    bool useLimits = false;
    JointAngleLimits2D limits;

    // Whether the joint exists in the 2D world (it does from the physics step
    // after it was enabled, while both bodies exist).
    bool isConnected() const { return joint_ != nullptr; }
    // The turn of this body relative to the connected one, in degrees.
    float jointAngle() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class BodyWorld2D;
    b2Joint* joint_ = nullptr;
    BodyWorld2D* world_ = nullptr;
};

}  // namespace engine
