// Small behaviours of decoration: a wheel rolls with its motion, a bob hops and
// rests, a blinking light alternates its two alphas, and a figure that turns
// toward the players does nothing while no camera sees it; depth by height,
// turning, following, forced depth, zoom, a clip's speed, the colour written
// again, the hover pull and the lock, and a glow that waits to be seen.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animation.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/motion/small_motion.hpp"

namespace {

// Each test gets an engine of its own, puts one or two decoration components on bare objects,
// steps frames and reads the outcome back from transforms, quads or the component's public fields.
// The scope is declared after the engine, so it is built second and torn down first, while the
// engine still exists. Where a component reads its fields on waking, its object is switched off,
// filled in and switched on again, and several results are then checked without a step. Expected
// values come from the frame count at 60 a second or from the engine's clock.
struct MotionFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

// The turn about z in degrees, in (-180, 180].
float TurnZ(const engine::Transform& t) {
    // Euler angles may come back as 340 for a turn of -20, so whole turns are taken off or added
    // until the value can be compared with a signed one. Exactly -180 becomes 180.
    float z = t.localEulerAngles().z;
    while (z > 180.0f) z -= 360.0f;
    while (z <= -180.0f) z += 360.0f;
    return z;
}

// A move of 5 units at 4 degrees a unit gives 20 degrees, with the sign against the motion;
// rotationM of -1 turns that round to +20.
TEST_F(MotionFixture, AWheelTurnsFourDegreesAUnitAgainstItsMotion) {
    for (const float m : {1.0f, -1.0f}) {
        SCOPED_TRACE(m);
        auto& go = engine.CreateObject("Wheel");
        auto& wheel = go.AddComponent<Wheel>();
        wheel.rotationM = m;
        // This step runs with the wheel still at the origin, so the 5 units set next are the only
        // motion between the two steps.
        engine.Step();
        go.transform().SetPosition({5, 0, 0});
        engine.Step();
        EXPECT_NEAR(TurnZ(go.transform()), -20.0f * m, 0.01f);
    }
}

// The hop lasts a tenth of pi, 0.314 s or about 19 frames, and the whole cycle 1.885 s or 113
// frames. That leaves about 94 frames of rest, and the bounds of 90 and 96 allow for frames that
// fall near either end of the hop.
TEST_F(MotionFixture, ABobHopsThreeUnitsForATenthOfPiSecondsAndRests) {
    auto& go = engine.CreateObject("Bob");
    go.AddComponent<Bob>();
    float highest = 0.0f;
    int restingFrames = 0;
    // One cycle: six tenths of pi seconds, about 113 frames.
    for (int f = 0; f < 113; ++f) {
        engine.Step();
        const float y = go.transform().localPosition().y;
        highest = std::max(highest, y);
        if (std::abs(y) < 1e-4f) ++restingFrames;
    }
    // The top of the hop can fall between two frames, so the highest sampled value may be a little
    // under 3.
    EXPECT_NEAR(highest, 3.0f, 0.02f);
    // The hop takes about 19 frames of the cycle; the rest is still.
    EXPECT_GE(restingFrames, 90);
    EXPECT_LE(restingFrames, 96);
}

TEST_F(MotionFixture, ABlinkingLightAlternatesItsAlphasTenTimesASecond) {
    auto& go = engine.CreateObject("Glow");
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    auto& flicker = go.AddComponent<AlphaFlicker>();
    flicker.newFlicker = false;
    // It starts at a random point of its count, up to a second ahead, and
    // blinks once a frame until it has caught up.
    engine.StepFrames(70);
    int changes = 0;
    // The last alpha is read after the catching up, so the fast blinks before it are not counted.
    float last = sprite.color().a;
    const double start = engine::Time::time();
    for (int f = 0; f < 60; ++f) {
        engine.Step();
        const float a = sprite.color().a;
        // The alpha holds still between blinks, so an exact comparison finds a change; only then
        // is the new value checked against the two allowed ones.
        if (a != last) {
            EXPECT_TRUE(std::abs(a - 0.05f) < 1e-6f || std::abs(a - 0.5f) < 1e-6f) << a;
            ++changes;
        }
        last = a;
    }
    // One change every 0.1 s of game time.
    const double expected = (engine::Time::time() - start) / 0.1;
    // Sixty frames are about one second and so about ten changes. The window can open anywhere
    // between two blinks, which makes the count one more or one less; the extra 0.01 absorbs
    // rounding.
    EXPECT_NEAR(changes, expected, 1.01);
}

TEST_F(MotionFixture, WithoutACameraNothingCountsAsOnScreen) {
    EXPECT_FALSE(small_motion::OnScreen({0, 0, 0}, 28, 28));
    // So a figure that faces the players keeps its facing.
    auto& go = engine.CreateObject("Figure");
    go.AddComponent<LookAtPLayerFlipX>();
    // Facing is the sign of the x scale. Starting from -1 makes a flip to 1 visible.
    go.transform().SetLocalScale({-1, 1, 1});
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, -1.0f);
    EXPECT_LT(go.GetComponent<LookAtPLayerFlipX>()->checkCounter, 0.4f);
}

// Depth is y times 0.001, with the sign chosen by the type: a height of 200 gives 0.2 when lower
// is closer and -0.2 when lower is further. Height 0 gives 0.
TEST_F(MotionFixture, DepthFollowsHeightAThousandthAUnitEitherWay) {
    struct Case {
        OffsetZbasedOnY::Type type;
        float y, z;
    };
    for (const Case& c : {Case{OffsetZbasedOnY::Type::LowerIsCloser, 200, 0.2f},
                          Case{OffsetZbasedOnY::Type::LowerIsCloser, 0, 0.0f},
                          Case{OffsetZbasedOnY::Type::LowerIsFurther, 200, -0.2f}}) {
        auto& go = engine.CreateObject("Doodad");
        // Height and type must both be in place before the component wakes, because the depth is
        // read straight after switching on, with no step between.
        go.SetActive(false);
        go.transform().SetPosition({5, c.y, 0});
        go.AddComponent<OffsetZbasedOnY>().type = c.type;
        go.SetActive(true);
        EXPECT_NEAR(go.transform().position().z, c.z, 1e-5f) << c.y;
    }
}

// Thirty frames are about half a second, so the fan turns about 22.5 degrees. The turn has to stay
// under 180 here, since TurnZ cannot tell whole turns apart.
TEST_F(MotionFixture, AFanTurnsByItsAxisTimesItsSpeedEachSecond) {
    auto& go = engine.CreateObject("Fan");
    auto& fan = go.AddComponent<ObjectRotate>();
    fan.speed = 45.0f;
    const double start = engine::Time::time();
    engine.StepFrames(30);
    const float seconds = static_cast<float>(engine::Time::time() - start);
    EXPECT_NEAR(TurnZ(go.transform()), 45.0f * seconds, 0.05f);
}

TEST_F(MotionFixture, FollowersTakeTheMeanOfTheirObjectsOrStayWithNone) {
    auto& a = engine.CreateObject("A");
    auto& b = engine.CreateObject("B");
    a.transform().SetPosition({10, 0, 0});
    b.transform().SetPosition({30, 40, 2});
    auto& go = engine.CreateObject("Follower");
    // A place away from the origin shows that an empty list neither divides by zero nor sends the
    // follower to 0.
    go.transform().SetPosition({-7, -7, -7});
    auto& mean = go.AddComponent<FollowAveragePosition>();
    mean.offset = {0, 5, 0};
    engine.Step();
    EXPECT_EQ(go.transform().position().x, -7.0f) << "an empty list leaves it where it is";
    // The mean of (10, 0, 0) and (30, 40, 2) is (20, 20, 1); the offset then lifts y to 25.
    mean.followingPositions = {&a.transform(), &b.transform()};
    engine.Step();
    EXPECT_FLOAT_EQ(go.transform().position().x, 20.0f);
    EXPECT_FLOAT_EQ(go.transform().position().y, 25.0f);
    EXPECT_FLOAT_EQ(go.transform().position().z, 1.0f);
    auto& one = engine.CreateObject("One");
    one.AddComponent<FollowPos>().followTransform = &b.transform();
    engine.Step();
    EXPECT_FLOAT_EQ(one.transform().position().y, 40.0f);
}

TEST_F(MotionFixture, ForcedDepthKeepsXAndYAndACopyForcesItAgain) {
    auto& go = engine.CreateObject("Doodad");
    go.SetActive(false);
    go.transform().SetPosition({3, 4, 9});
    go.AddComponent<ForceZPosition>();
    go.SetActive(true);
    EXPECT_EQ(go.transform().position().x, 3.0f);
    EXPECT_EQ(go.transform().position().y, 4.0f);
    EXPECT_EQ(go.transform().position().z, -1.0f);
    // Only when first enabled.
    go.SetActive(false);
    // The depth is set back to 9 while the object is off, so a second forcing on waking would show
    // up as -1.
    go.transform().SetPosition({3, 4, 9});
    go.SetActive(true);
    EXPECT_EQ(go.transform().position().z, 9.0f);
}

TEST_F(MotionFixture, AClipPlaysAtItsSpeedFactor) {
    auto& go = engine.CreateObject("Moth");
    // The clip, its name and the factor all have to be there before the object wakes, because the
    // speed is read right after switching on.
    go.SetActive(false);
    auto& anim = go.AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    clip.name = "flap";
    anim.AddClip(clip);
    auto& speed = go.AddComponent<PlayAnimSpeed>();
    speed.animName = "flap";
    speed.speedFactor = 0.4f;
    go.SetActive(true);
    EXPECT_FLOAT_EQ(anim["flap"]->speed, 0.4f);
}

TEST_F(MotionFixture, TheColourIsWrittenAgainWhenItChangesAndTheWriterStopsWithoutAQuad) {
    auto& bare = engine.CreateObject("Bare");
    auto& none = bare.AddComponent<ForceVertexColourUpdate>();
    // With no quad beside it the writer disables itself as it is added, before any frame runs.
    EXPECT_FALSE(none.enabled());
    auto& go = engine.CreateObject("Glow");
    auto& quad = go.AddComponent<engine::SpriteSM>();
    quad.SetColor({1, 0, 0, 1});
    auto& writer = go.AddComponent<ForceVertexColourUpdate>();
    // The quad was coloured before the writer was added, so the writer already holds red; the
    // later colour reaches prevColor only through a step.
    EXPECT_EQ(writer.prevColor.r, 1.0f);
    quad.SetColor({0, 1, 0, 0.5f});
    engine.Step();
    EXPECT_EQ(writer.prevColor.g, 1.0f);
    EXPECT_EQ(writer.prevColor.a, 0.5f);
}

TEST_F(MotionFixture, AFacingQuadPointsItsForwardAxisAwayFromTheMainCamera) {
    auto& camObject = engine.CreateObject("Camera");
    camObject.transform().SetPosition({0, 0, -10});
    camObject.AddComponent<engine::Camera>();
    camObject.SetTag("MainCamera");
    auto& go = engine.CreateObject("Sign");
    go.transform().SetPosition({10, 0, 0});
    go.AddComponent<FaceCamera>();
    engine.Step();
    const engine::Vector3 f = go.transform().forward();
    // From the camera at (0, 0, -10) to the sign at (10, 0, 0) the way is (10, 0, 10), about
    // (0.707, 0, 0.707) at length one.
    const engine::Vector3 away = engine::Vector3{10, 0, 10}.normalized();
    EXPECT_NEAR(f.x, away.x, 1e-4f);
    EXPECT_NEAR(f.y, away.y, 1e-4f);
    EXPECT_NEAR(f.z, away.z, 1e-4f);
}

TEST_F(MotionFixture, ALevitatorPullsByItsDistanceTimesItsForceTimesTheStep) {
    engine.AddService(std::make_unique<engine::CollisionWorld>());
    auto& a = engine.CreateObject("A");
    a.transform().SetPosition({20, 0, 0});
    auto& go = engine.CreateObject("Lantern");
    go.SetActive(false);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    // Without gravity the pull is the only force on the body, so the two speeds keep the
    // proportion of the two distances.
    body.SetGravityScale(0.0f);
    body.SetMass(1.0f);
    auto& lev = go.AddComponent<Physics2DLevitator>();
    lev.levitateOffset = {0, 3, 0};
    lev.targetAverageXFrom = {&a.transform()};
    go.SetActive(true);
    EXPECT_EQ(lev.rigidBody.get(), &body);
    engine.StepFrames(2);
    // Pulled toward x 20 and y 3 with force (20, 3) x 100 x the step: the body
    // moves right faster than up, about 20 : 3.
    const engine::Vector2 v = body.velocity();
    ASSERT_GT(v.x, 0.0f);
    ASSERT_GT(v.y, 0.0f);
    // The ratio is checked instead of the speeds because mass, force and step length act alike on
    // both axes and cancel out, leaving 20 : 3.
    EXPECT_NEAR(v.x / v.y, 20.0f / 3.0f, 0.1f);
}

TEST_F(MotionFixture, ALockedBodyIsPutBackOnEachPhysicsStep) {
    auto& go = engine.CreateObject("Locked");
    go.SetActive(false);
    // The place is set before the lock first wakes, and nothing else tells the lock where to hold
    // the body; (4, 5) is what it must restore.
    go.transform().SetLocalPosition({4, 5, 0});
    go.AddComponent<Physics2DPositionLock>();
    go.SetActive(true);
    engine.Step();
    go.transform().SetLocalPosition({40, 50, 0});
    engine.StepFrames(2);
    EXPECT_EQ(go.transform().localPosition().x, 4.0f);
    EXPECT_EQ(go.transform().localPosition().y, 5.0f);
}

TEST_F(MotionFixture, AGlowWithNoCameraToSeeItStaysHidden) {
    auto& go = engine.CreateObject("Wisp");
    auto& glow = go.AddComponent<engine::SpriteSM>();
    auto& grow = go.AddComponent<GrowOnVisible>();
    grow.BackgroundGlow = &glow;
    // With the night condition off, not being seen is the only reason left for the glow to stay
    // hidden.
    grow.onlyAtNight = false;
    engine.StepFrames(30);
    // The finished setup proves that the component did run, so the disabled quad and its alpha of
    // 0 are not just a component that never started.
    EXPECT_TRUE(grow.hasSetup);
    EXPECT_FALSE(grow.hasBeenSeen);
    EXPECT_FALSE(glow.enabled());
    EXPECT_EQ(glow.color().a, 0.0f);
}

}  // namespace
