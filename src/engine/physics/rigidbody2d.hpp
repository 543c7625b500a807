#pragma once
// 2D bodies: an object moved by the 2D physics step. The body lives in the
// plane: the step writes x, y and the turn about z back to the transform and
// leaves z alone. Moving the transform in code moves the body with it (a
// kinematic body follows its transform every step).
//
// A body has no shape of its own: it is a mass with an inertia, joined to other
// bodies by joints. Without a set inertia a body turns like a mass whose radius
// of gyration is 8 units.

#include <cstdint>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

class b2Body;

namespace engine {

class BodyWorld2D;

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Behaviour {
    KAVOX_COMPONENT(Rigidbody2D, Behaviour)

  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);

    void SetBodyType(RigidbodyType2D t);
    void SetIsKinematic(bool k) {
        SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    float mass() const { return mass_; }
    void SetMass(float m);
    // Rotational inertia in mass times world units squared; 0 means the default.
    float inertia() const;
    float drag() const { return drag_; }
    void SetDrag(float d);
    void SetAngularDrag(float d);

    // World units per second; degrees per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    // A force in mass times world units per second squared at the centre.
    void AddForce(Vector2 force);
    void WakeUp();

    // The body's place in the plane and its turn about z in degrees.
    Vector2 position() const;
    float rotation() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class BodyWorld2D;
    void ApplyMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float inertia_ = 0.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    b2Body* body_ = nullptr;
    BodyWorld2D* world_ = nullptr;
    // What the transform reported after the last write-back, to tell code moves.
    Vector3 seenPosition_;
    Quaternion seenRotation_;
};

}  // namespace engine
