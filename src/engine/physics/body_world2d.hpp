#pragma once
// The 2D bodies and joints of one collision world, simulated with Box2D. Inside
// the simulation one metre is 16 world units (a block), which keeps speeds of a
// few hundred units per second well inside the solver's limits; everything seen
// from outside is in world units.

#include <memory>
#include <vector>

#include "engine/math/vector.hpp"

class b2World;
class b2Body;

namespace engine {

class CollisionWorld;
class Rigidbody2D;
class HingeJoint2D;

class BodyWorld2D {
  public:
    static constexpr float kUnitsPerMetre = 16.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit BodyWorld2D(CollisionWorld& owner);
    ~BodyWorld2D();
    BodyWorld2D(const BodyWorld2D&) = delete;
    BodyWorld2D& operator=(const BodyWorld2D&) = delete;

    // Gravity for the bodies in world units per second squared.
    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g);

    // One physics step: bodies take moves made in code, pending joints are made,
    // the simulation advances and positions go back to the transforms.
    void Step(float dt);
    void Clear();

    // Used by Rigidbody2D and HingeJoint2D.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(HingeJoint2D& joint);
    void Remove(HingeJoint2D& joint);

  private:
    void MakeJoint(HingeJoint2D& joint);

    CollisionWorld& owner_;
    Vector2 gravity_{0.0f, -9.81f};
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;          // the fixed body joints without a connected body hang from
    std::vector<Rigidbody2D*> bodies_;  // in the order they were enabled
    std::vector<HingeJoint2D*> joints_;
};

}  // namespace engine
