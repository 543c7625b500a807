/*
 * Takes a ServiceUpdater through registering, ticking, failing and disposal, using services that
 * count their updates. The first registration makes an engine object whose behaviour passes the
 * frame's update on to the registered services, and UpdateSystems runs the same kind of tick
 * directly. A Peer is made before the updater, so the engine scope is open for as long as the
 * updater lives.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/boot/service_updater.hpp"
#include "core/framework_errors.hpp"

using Corvane::ServiceUpdater;

namespace {

struct Counter : Corvane::IUpdateableService {
    int updates = 0;
    bool fail = false;
    void Update() override {
        // Counted before the throw, so a failing update still shows in the total.
        ++updates;
        if (fail) throw std::runtime_error("boom");
    }
};

struct Peer {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

}  // namespace

TEST(ServiceUpdater, MakesItsObjectWithTheFirstServiceAndTicksEveryFrame) {
    Peer p;
    ServiceUpdater updater;
    EXPECT_EQ(p.engine.Find("ServiceUpdater"), nullptr);
    Counter a, b;
    updater.RegisterService(a);
    updater.RegisterService(a);
    updater.RegisterService(b);
    engine::GameObject* go = p.engine.Find("ServiceUpdater");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->scene(), p.engine.PersistentScene());
    p.engine.StepFrames(3);
    EXPECT_EQ(a.updates, 3);  // registered twice, ticked once a frame
    EXPECT_EQ(b.updates, 3);
}

TEST(ServiceUpdater, DeregisteringTheLastServiceDisablesAndRegisteringReenables) {
    Peer p;
    ServiceUpdater updater;
    Counter a;
    updater.RegisterService(a);
    updater.RegisterService(a);
    updater.DeregisterService(a);
    // One removal undoes both registrations, as a repeated one adds no second entry.
    EXPECT_EQ(updater.Count(), 0u);
    ASSERT_NE(updater.behaviour(), nullptr);
    EXPECT_FALSE(updater.behaviour()->enabled());
    try {
        updater.DeregisterService(a);
        FAIL();
    } catch (const Corvane::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Service not registered.");
    }
    updater.RegisterService(a);
    EXPECT_TRUE(updater.behaviour()->enabled());
    // The count is still one: registering again switched the old behaviour back on and made no
    // second one.
    EXPECT_EQ(p.engine.FindObjectsOfType<Corvane::ServiceUpdateBehaviour>(true).size(), 1u);
}

TEST(ServiceUpdater, AFailingServiceEndsOnlyThatTick) {
    Peer p;
    ServiceUpdater updater;
    Counter first, second;
    updater.RegisterService(first);
    updater.RegisterService(second);
    first.fail = true;
    // The error reaches the caller, and services registered after the failing one miss this tick.
    // Nothing is deregistered by it, so the next tick reaches both.
    EXPECT_THROW(updater.UpdateSystems(), std::runtime_error);
    EXPECT_EQ(second.updates, 0);
    first.fail = false;
    updater.UpdateSystems();
    EXPECT_EQ(second.updates, 1);
}

TEST(ServiceUpdater, DisposeDestroysTheObjectAndIsHarmlessTwice) {
    Peer p;
    Counter a;
    {
        // The inner block ends the updater while the engine is still alive, so its destructor's
        // effect can be looked up afterwards.
        ServiceUpdater updater;
        updater.RegisterService(a);
        updater.Dispose();
        updater.Dispose();
        p.engine.Step();
        EXPECT_EQ(p.engine.Find("ServiceUpdater"), nullptr);
        updater.RegisterService(a);  // a new object
        EXPECT_NE(p.engine.Find("ServiceUpdater"), nullptr);
    }
    p.engine.Step();  // the updater's end took its object with it
    EXPECT_EQ(p.engine.Find("ServiceUpdater"), nullptr);
    // Neither step ticked the service: Dispose came before the first, and the updater's end before
    // the second.
    EXPECT_EQ(a.updates, 0);
}
