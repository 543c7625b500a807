/*
 * Steps a real engine frame by frame and checks where rigid bodies and hinge joints end up, rather
 * than calling the solver directly. The shared fixture registers a collision world and sets its
 * gravity before each of its tests; the test then opens a scope on the engine, builds objects,
 * steps and reads transforms back. Expected values come from simple mechanics at 60 frames a
 * second, with tolerances for the stepping. The last test leaves the collision world out on
 * purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/body_world2d.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody2d.hpp"

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Rigidbody2D;
using engine::Vector3;

namespace {

struct Bodies : ::testing::Test {
    void SetUp() override {
        world = &e.AddService(std::make_unique<engine::CollisionWorld>());
        world->bodies().SetGravity({0, -200});
    }
    engine::Engine e;
    engine::CollisionWorld* world = nullptr;
};

TEST_F(Bodies, ChainOfTenHingedLinksHangsAndSettles) {
    engine::Engine::Scope scope(e);
    const float link = 20.0f;
    GameObject& anchor = e.CreateObject("anchor");
    anchor.transform().SetPosition({0, 300, 5});
    auto& anchorBody = anchor.AddComponent<Rigidbody2D>();
    anchorBody.SetBodyType(engine::RigidbodyType2D::Kinematic);

    // The links start laid out sideways; each hangs from the one before by its
    // upper end.
    Rigidbody2D* previous = &anchorBody;
    std::vector<GameObject*> links;
    for (int i = 0; i < 10; ++i) {
        GameObject& l = e.CreateObject("link");
        // Centres start at x = 10, 30, ... 190, one link length apart.
        l.transform().SetPosition({link * (i + 0.5f), 300, 5});
        l.transform().SetRotation(engine::Quaternion::Euler(0, 0, -90));
        auto& body = l.AddComponent<Rigidbody2D>();
        body.SetMass(0.05f);
        // Drag takes energy out of the swing; without it the chain could still be moving when its
        // places and speeds are checked.
        body.SetDrag(2);
        body.SetAngularDrag(2);
        auto& hinge = l.AddComponent<HingeJoint2D>();
        hinge.anchor = {0, link / 2};
        hinge.connectedBody = previous;
        // The first link hangs from the anchor body's own centre, each later one from the lower
        // end of the link before, 10 below its centre.
        hinge.connectedAnchor =
            previous == &anchorBody ? engine::Vector2{} : engine::Vector2{0, -link / 2};
        previous = &body;
        links.push_back(&l);
    }
    e.StepFrames(60 * 20);

    for (int i = 0; i < 10; ++i) {
        Vector3 p = links[i]->transform().position();
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.x, 0.0f, 1.0f);
        // Centres hang 20 apart: link 0 at y = 290, link 9 at 110.
        EXPECT_NEAR(p.y, 300.0f - link * (i + 0.5f), 1.5f);
        EXPECT_EQ(p.z, 5.0f);  // held in its plane
        EXPECT_TRUE(links[i]->GetComponent<HingeJoint2D>()->isConnected());
        EXPECT_LT(links[i]->GetComponent<Rigidbody2D>()->velocity().magnitude(), 1.0f);
        // Hanging straight: turned back upright, about z only.
        Vector3 up = links[i]->transform().up();
        EXPECT_NEAR(up.y, 1.0f, 0.02f);
        EXPECT_NEAR(up.z, 0.0f, 1e-5f);
    }
    EXPECT_EQ(anchor.transform().position(), Vector3(0, 300, 5));  // kinematic: stays put

    // Moving the kinematic anchor drags the chain along.
    anchor.transform().SetPosition({100, 300, 5});
    e.StepFrames(60 * 20);
    EXPECT_NEAR(links[9]->transform().position().x, 100.0f, 2.0f);

    // Destroying a middle link lets the rest fall.
    float before = links[9]->transform().position().y;
    // Link 4 takes its own hinge to link 3 with it, and link 5 loses the body it hung from. Half a
    // second of free fall would be 25 units; drag shortens that, so only 10 are asked for.
    e.Destroy(*links[4]);
    e.StepFrames(30);
    EXPECT_LT(links[9]->transform().position().y, before - 10.0f);
    EXPECT_TRUE(links[3]->GetComponent<HingeJoint2D>()->isConnected());
    EXPECT_FALSE(links[5]->GetComponent<HingeJoint2D>()->isConnected());
}

TEST_F(Bodies, GravityScaleLimitsAndColliderFollowsBody) {
    engine::Engine::Scope scope(e);
    GameObject& a = e.CreateObject("a");
    auto& ba = a.AddComponent<Rigidbody2D>();
    GameObject& b = e.CreateObject("b");
    b.transform().SetPosition({50, 0, 0});
    auto& bb = b.AddComponent<Rigidbody2D>();
    bb.SetGravityScale(0.0f);
    b.AddComponent<engine::SphereCollider>().SetRadius(2);
    e.StepFrames(60);
    // One second of gravity 200: about 100 units down for a, nothing for b.
    EXPECT_NEAR(a.transform().position().y, -100.0f, 5.0f);
    // Speed gains 200/60 a frame whatever the update order, while distance depends on it, hence
    // the tighter tolerance here.
    EXPECT_NEAR(ba.velocity().y, -200.0f, 1.0f);
    EXPECT_EQ(b.transform().position().y, 0.0f);

    // A pushed body moves, and its collider is found where it went at once.
    bb.SetVelocity({0, 120});
    e.StepFrames(30);
    float y = b.transform().position().y;
    EXPECT_NEAR(y, 60.0f, 3.0f);
    // No frame is stepped between reading y and this query. Only b has a collider, so exactly one
    // is expected.
    EXPECT_EQ(engine::Physics::World().OverlapSphere({50, y, 0}, 0.5f).size(), 1u);

    // A hinge to the world with limits keeps the link within them.
    GameObject& door = e.CreateObject("door");
    door.transform().SetPosition({200, 0, 0});
    auto& db = door.AddComponent<Rigidbody2D>();
    auto& hinge = door.AddComponent<HingeJoint2D>();
    hinge.anchor = {-10, 0};
    // With no connected body this is a world point. It matches the door's own pin, 200 - 10 = 190,
    // so the hinge starts closed.
    hinge.connectedAnchor = {190, 0};
    hinge.useLimits = true;
    hinge.limits = {-30, 30};
    e.StepFrames(120);
    // The centre lies 10 to the right of the pin, so gravity turns the door clockwise, to the
    // lower limit.
    EXPECT_NEAR(hinge.jointAngle(), -30.0f, 2.0f);
    EXPECT_NEAR(db.rotation(), -30.0f, 2.0f);
    Vector3 pin = door.transform().TransformPoint({-10, 0, 0});
    EXPECT_NEAR(pin.x, 190.0f, 0.5f);
    EXPECT_NEAR(pin.y, 0.0f, 0.5f);
}

TEST(BodiesWithoutWorld, EnablingABodyReportsTheMissingService) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    // Capturing starts before the body is added, since the message comes while it is being
    // enabled.
    engine::ConsoleCapture capture(e.console());
    GameObject& go = e.CreateObject("body");
    go.AddComponent<Rigidbody2D>();
    EXPECT_TRUE(capture.Contains("Service not registered"));
}

}  // namespace
