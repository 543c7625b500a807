// The slow mover: still until it is activated, then drifting by its velocity
// as its acceleration changes it, after an optional wait at the starting
// speed; told not to reverse, an axis whose speed would change sign stops for
// good. It drifts along its own axes.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "objects/props.hpp"

namespace {

class Mover : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    MoveSlowly& Make(engine::Vector3 velocity, engine::Vector3 acceleration, bool dontReverse,
                     float delay, float turnDegrees = 0.0f) {
        auto& go = engine_.CreateObject("mover");
        go.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, turnDegrees));
        auto& m = go.AddComponent<MoveSlowly>();
        m.velocity = velocity;
        m.acceleration = acceleration;
        m.DontReverse = dontReverse;
        m.accelerationDelay = delay;
        return m;
    }
};

// Five steps of 0.1 s from a velocity of (10, -5) under an acceleration of
// (-30, 20): the speeds go (7, -3), (4, -1), (1, 1), (-2, 3), (-5, 5).
TEST_F(Mover, ItDriftsByItsAcceleratedSpeedAndUnreversedAxesStopForGood) {
    struct Case {
        bool dontReverse;
        float delay;
        engine::Vector3 moved, velocity;
    } cases[] = {
        // Every speed taken: 0.1 × (7 + 4 + 1 − 2 − 5), 0.1 × (−3 − 1 + 1 + 3 + 5).
        {false, 0.0f, {0.5f, 0.5f, 0.0f}, {-5.0f, 5.0f, 0.0f}},
        // y would turn at the third step and x at the fourth: each stops there.
        {true, 0.0f, {1.2f, -0.4f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // Three steps at (10, −5) while the 0.25 s wait runs out, then (7, −3), (4, −1).
        {false, 0.25f, {4.1f, -1.9f, 0.0f}, {4.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        MoveSlowly& m = Make({10.0f, -5.0f, 0.0f}, {-30.0f, 20.0f, 0.0f}, c.dontReverse, c.delay);
        for (int i = 0; i < 5; ++i) m.Step(0.1f);
        const engine::Vector3 p = m.transform().position();
        EXPECT_NEAR(p.x, c.moved.x, 1e-4f) << c.dontReverse << " " << c.delay;
        EXPECT_NEAR(p.y, c.moved.y, 1e-4f) << c.dontReverse << " " << c.delay;
        EXPECT_NEAR(m.velocity.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(m.velocity.y, c.velocity.y, 1e-4f);
        if (c.dontReverse) {
            EXPECT_EQ(m.acceleration.x, 0.0f) << "stopped for good";
        }
    }
}

TEST_F(Mover, ItStaysUntilActivatedThenDriftsTheWayItFaces) {
    // Turned a quarter to the left, its velocity to the right carries it up.
    MoveSlowly& m = Make({20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, 0.0f, 90.0f);
    for (int i = 0; i < 5; ++i) engine_.Step(0.1f);
    EXPECT_EQ(m.transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f})) << "not yet active";
    m.Activate();
    for (int i = 0; i < 5; ++i) engine_.Step(0.1f);
    const engine::Vector3 p = m.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_GT(p.y, 7.9f) << "up along its own x";
    EXPECT_LT(p.y, 10.1f);
}

}  // namespace
