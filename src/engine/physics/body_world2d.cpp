/*
 * Ties bodies and hinges of the engine to a Box2D world that works in metres. Components register
 * when enabled and unregister when disabled or destroyed; both sides keep raw pointers to each
 * other, so each removal clears both. Step carries transforms changed in code into Box2D, makes
 * the hinges still waiting, simulates, and writes the results back to the transforms. The seen
 * position and rotation of a body are what tell a move made in code from one the simulation made.
 * Setters store their settings on the component, so a body made later starts with them.
 */
#include "engine/physics/body_world2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {
constexpr float kScale = BodyWorld2D::kUnitsPerMetre;

// Serves lengths, speeds, accelerations and forces alike, as each is linear in length: 32 units
// become 2 metres.
b2Vec2 ToBox(Vector2 v) {
    return {v.x / kScale, v.y / kScale};
}

float TurnOf(const Transform& t) {
    return t.eulerAngles().z * Mathf::Deg2Rad;
}
}  // namespace

// gravity_ is declared before world_, so it already has its value when the world is built from it.
BodyWorld2D::BodyWorld2D(CollisionWorld& owner)
    : owner_(owner), world_(std::make_unique<b2World>(ToBox(gravity_))) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
}

BodyWorld2D::~BodyWorld2D() {
    Clear();
}

void BodyWorld2D::SetGravity(Vector2 g) {
    gravity_ = g;
    world_->SetGravity(ToBox(g));
}

void BodyWorld2D::Clear() {
    // Replacing the world frees its bodies and joints, so the components let go of them first.
    // With a null world_ their later OnDisable does nothing, and they can be added again.
    for (HingeJoint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    for (Rigidbody2D* b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    if (world_) {
        // The new world keeps the gravity set so far and needs a ground body of its own.
        world_ = std::make_unique<b2World>(ToBox(gravity_));
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_->CreateBody(&def);
    }
}

void BodyWorld2D::Add(Rigidbody2D& body) {
    if (body.world_) return;
    const Transform& t = body.transform();
    b2BodyDef def;
    def.type = body.type_ == RigidbodyType2D::Dynamic
                   ? b2_dynamicBody
                   : (body.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
    Vector3 p = t.position();
    def.position = ToBox(p.xy());
    def.angle = TurnOf(t);
    def.gravityScale = body.gravityScale_;
    def.linearDamping = body.drag_;
    def.angularDamping = body.angularDrag_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = world_->CreateBody(&def);
    body.world_ = this;
    // Noted here so that the first Step does not take the starting place for a move.
    body.seenPosition_ = p;
    body.seenRotation_ = t.rotation();
    // Needs body_ to be set, otherwise ApplyMass returns without doing anything.
    body.ApplyMass();
    bodies_.push_back(&body);
}

void BodyWorld2D::Remove(Rigidbody2D& body) {
    if (body.world_ != this) return;
    // Box2D removes the body's joints with it: the hinges wait to be made again.
    for (b2JointEdge* e = body.body_->GetJointList(); e; e = e->next) {
        // Has to happen before DestroyBody, which frees these joints and the edges being walked.
        // The hinges stay in joints_, where the next Step finds them.
        auto* hinge = reinterpret_cast<HingeJoint2D*>(e->joint->GetUserData().pointer);
        if (hinge) hinge->joint_ = nullptr;
    }
    world_->DestroyBody(body.body_);
    body.body_ = nullptr;
    body.world_ = nullptr;
    std::erase(bodies_, &body);
}

// Only registers the hinge. The Box2D joint is made in Step, so it does not matter which of the
// hinge and its bodies is enabled first.
void BodyWorld2D::Add(HingeJoint2D& joint) {
    if (joint.world_) return;
    joint.world_ = this;
    joints_.push_back(&joint);
}

void BodyWorld2D::Remove(HingeJoint2D& joint) {
    if (joint.world_ != this) return;
    if (joint.joint_) world_->DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
    joint.world_ = nullptr;
    std::erase(joints_, &joint);
}

// Each early return leaves joint_ null, so the next Step tries again.
void BodyWorld2D::MakeJoint(HingeJoint2D& joint) {
    Rigidbody2D* own = joint.GetComponent<Rigidbody2D>();
    if (!own || !own->body_) return;
    // The ground lies unturned at the origin, so for a hinge without a connected body
    // connectedAnchor is a point in the world.
    b2Body* other = ground_;
    if (joint.connectedBody) {
        Rigidbody2D* c = joint.connectedBody.get();
        if (!c->body_ || c->world_ != this) return;
        other = c->body_;
    } else if (joint.connectedBody.slot() != 0) {
        return;  // the connected body is gone: nothing to hang from
    }
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = own->body_;
    def.localAnchorA = ToBox(joint.connectedAnchor);
    def.localAnchorB = ToBox(joint.anchor);
    // The pose at this moment counts as angle 0: with the body at 30 degrees and the other at 10,
    // jointAngle starts at 0 and the limits are measured from there. A joint made again takes a
    // new zero.
    def.referenceAngle = own->body_->GetAngle() - other->GetAngle();
    def.enableLimit = joint.useLimits;
    // The limits may be given in either order; Box2D wants the lower one first.
    def.lowerAngle = std::min(joint.limits.min, joint.limits.max) * Mathf::Deg2Rad;
    def.upperAngle = std::max(joint.limits.min, joint.limits.max) * Mathf::Deg2Rad;
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&joint);
    joint.joint_ = world_->CreateJoint(&def);
}

void BodyWorld2D::Step(float dt) {
    if (dt <= 0.0f) return;
    // Moves made in code since the last step: the body jumps there.
    for (Rigidbody2D* b : bodies_) {
        const Transform& t = b->transform();
        Vector3 p = t.position();
        Quaternion r = t.rotation();
        // An exact comparison works because Step stores what it reads back from the transform
        // after its own writes.
        if (p == b->seenPosition_ && r == b->seenRotation_) continue;
        b->body_->SetTransform(ToBox(p.xy()), TurnOf(t));
        // A jump wakes the body and whatever hangs from it.
        b->body_->SetAwake(true);
        for (b2JointEdge* j = b->body_->GetJointList(); j; j = j->next) j->other->SetAwake(true);
        b->seenPosition_ = p;
        b->seenRotation_ = r;
    }
    // Made after the moves above, so that the reference angle comes from the current poses.
    for (HingeJoint2D* j : joints_)
        if (!j->joint_) MakeJoint(*j);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* b : bodies_) {
        if (b->type_ != RigidbodyType2D::Dynamic || !b->body_->IsAwake()) continue;
        Transform& t = b->transform();
        b2Vec2 p = b->body_->GetPosition();
        Vector3 old = t.position();
        // Box2D knows nothing of depth, so z stays as it was.
        t.SetPosition({p.x * kScale, p.y * kScale, old.z});
        t.SetRotation(
            Quaternion::AngleAxis(b->body_->GetAngle() * Mathf::Rad2Deg, Vector3::forward()));
        // Read back instead of reusing the computed values: any rounding in the transform would
        // otherwise look like a move in code at the next Step.
        b->seenPosition_ = t.position();
        b->seenRotation_ = t.rotation();
        owner_.NoteMoved(b->gameObject());
    }
}

// ---- Rigidbody2D -----------------------------------------------------------------

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour(o),
      type_(o.type_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      inertia_(o.inertia_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_) {}

void Rigidbody2D::OnEnable() {
    gameObject().engine().Service<CollisionWorld>().bodies().Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

// If OnDisable already removed the body, world_ is null and this does nothing.
void Rigidbody2D::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    type_ = t;
    if (!body_) return;
    body_->SetType(t == RigidbodyType2D::Dynamic
                       ? b2_dynamicBody
                       : (t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody));
    // Box2D works the mass out anew from the fixtures when the type changes, so the set mass has
    // to be put back.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::SetMass(float m) {
    mass_ = m > 0.0f ? m : 0.0001f;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    // Without an inertia of its own a body acts as if its mass lay 8 units from the centre: mass 2
    // gives 128.
    return inertia_ > 0.0f ? inertia_ : mass_ * 64.0f;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    b2MassData md;
    md.mass = mass_;
    md.center = b2Vec2(0.0f, 0.0f);
    // Inertia goes with length squared, so it is divided by 256: 64 becomes 0.25.
    md.I = inertia() / (kScale * kScale);
    body_->SetMassData(&md);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x * kScale, v.y * kScale};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Speed lives in the Box2D body alone, so without one the value is dropped, unlike drag or
    // gravity scale.
    if (body_) body_->SetLinearVelocity(ToBox(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::AddForce(Vector2 force) {
    // A force of 160 on mass 2 is 10 in Box2D, which gives 5 metres or 80 units per second
    // squared. It wakes the body.
    if (body_) body_->ApplyForceToCenter(ToBox(force), true);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// While a body exists this is its simulated place; a transform moved in code shows here only after
// the next Step has taken it over.
Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x * kScale, p.y * kScale};
}

float Rigidbody2D::rotation() const {
    // The body's angle is not wrapped, so after several turns it can go beyond 360.
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().eulerAngles().z;
}

// ---- HingeJoint2D ----------------------------------------------------------------

void HingeJoint2D::OnEnable() {
    gameObject().engine().Service<CollisionWorld>().bodies().Add(*this);
}

void HingeJoint2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void HingeJoint2D::OnDestroy() {
    if (world_) world_->Remove(*this);
}

float HingeJoint2D::jointAngle() const {
    if (!joint_) return 0.0f;
    // The cast holds because MakeJoint creates nothing but revolute joints.
    return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg;
}

}  // namespace engine

KAVOX_REGISTER(engine::Rigidbody2D) {}
KAVOX_REGISTER(engine::HingeJoint2D) {}
