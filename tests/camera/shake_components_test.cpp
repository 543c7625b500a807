// Shakes of things other than the game camera: an object's wobble that rests
// until asked, never weakened by a smaller shake; a spring that swings back;
// the interface camera that comes to rest at its centre.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "presentation/camera/shake_components.hpp"

namespace {

class ShakeParts : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};

TEST_F(ShakeParts, AWobbleAtRestWaitsForAddShakeAndASmallerOneOnlyResetsThePhase) {
    auto& go = engine_.CreateObject("Panel");
    go.transform().SetLocalPosition({10, 20, 0});
    go.SetActive(false);  // the template's values before it wakes
    auto& s = go.AddComponent<Shake>();
    s.amplitudeX = 3;
    s.amplitudeY = 2;
    s.frequencyX = 40;
    s.frequencyY = 50;
    s.setToZeroOnAwake = true;
    go.SetActive(true);
    engine_.StepFrames(10);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(go.transform().localPosition().y, 20);
    s.AddShake();
    EXPECT_FLOAT_EQ(s.amplitudeX, 3);
    EXPECT_FLOAT_EQ(s.frequencyX, 40);
    EXPECT_FLOAT_EQ(s.frequencyY, 50);
    engine_.StepFrames(3);
    EXPECT_NE(go.transform().localPosition().x, 10);
    const float ax = s.amplitudeX, fx = s.frequencyX;
    s.AddShake2(0.5f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(s.amplitudeX, ax);
    EXPECT_FLOAT_EQ(s.frequencyX, fx);
    EXPECT_FLOAT_EQ(s.counterX, 3.14159265f);
    // It decays to rest where it started, and disabling takes the offset off.
    engine_.StepFrames(200);
    EXPECT_FLOAT_EQ(s.amplitudeX, 0);
    s.SetEnabled(false);
    EXPECT_NEAR(go.transform().localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(go.transform().localPosition().y, 20, 1e-4f);
}

TEST_F(ShakeParts, ASpringSwingsBackThroughRestInAQuarterPeriod) {
    auto& go = engine_.CreateObject("Letter");
    auto& spring = go.AddComponent<SpringShake>();
    spring.Shake({10, 0, 0});
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 10);
    // Period 2 pi / sqrt(200), about 0.44 s: through rest after a quarter of it,
    // at the far side after half, nearly back after a whole one.
    engine_.StepFrames(5);  // 0.083 s
    EXPECT_GT(go.transform().localPosition().x, 0);
    engine_.StepFrames(3);  // 0.133 s
    EXPECT_LT(go.transform().localPosition().x, 0);
    engine_.StepFrames(5);  // 0.217 s
    EXPECT_LT(go.transform().localPosition().x, -8);
    engine_.StepFrames(14);  // 0.45 s
    EXPECT_GT(go.transform().localPosition().x, 8);
}

TEST_F(ShakeParts, TheInterfaceCameraComesToRestAtItsCentre) {
    auto& go = engine_.CreateObject("Interface camera");
    go.transform().SetPosition({5, 6, -10});
    go.AddComponent<InterfaceCameraShake>();
    InterfaceCameraShake::Shake(1, 1, 1);
    engine_.StepFrames(3);
    const engine::Vector3 p = go.transform().position();
    EXPECT_GT(std::abs(p.x - 5) + std::abs(p.y - 6), 0.1f);
    EXPECT_FLOAT_EQ(p.z, -10);
    engine_.StepFrames(40);  // two units a second: gone after half a second
    EXPECT_FLOAT_EQ(InterfaceCameraShake::ShakeMagnitude(), 0);
    EXPECT_NEAR(go.transform().position().x, 5, 0.8f);
    const engine::Vector3 rest = go.transform().position();
    engine_.StepFrames(5);
    EXPECT_FLOAT_EQ(go.transform().position().x, rest.x) << "untouched once at rest";
}

}  // namespace
