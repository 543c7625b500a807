// The game camera's shake: its strength by distance and option, the rule that a
// weaker shake never restarts a stronger one, and its decay.
#include <gtest/gtest.h>

#include <cmath>

#include "camera_fixture.hpp"
#include "effects/effects_controller.hpp"
#include "persistence/player_options.hpp"

namespace {
using camera_test::kStep;

class Shake : public camera_test::CameraLevel {
  protected:
    void SetUp() override {
        Start(100, 30, CameraFollowMode::Normal, {800, 200, 0});
        Settle();
    }
    static float M() { return SortOfFollow::S().shakeM; }
    static void Calm() { SortOfFollow::S().shakeM = 0; }
};

TEST_F(Shake, StrengthFallsOffWithDistanceFromTheCamera) {
    struct Case {
        float dx, dy, m;
    } cases[] = {{180, 140, 1}, {270, 0, 0.5f}, {360, 0, 0}, {0, 210, 0.5f}, {500, 0, 0}};
    for (const Case& c : cases) {
        Calm();
        SortOfFollow::Shake(1, engine::Vector3{800 + c.dx, 200 + c.dy, 0});
        EXPECT_NEAR(M(), c.m, 1e-4) << c.dx << ", " << c.dy;
    }
}

TEST_F(Shake, TheOptionScalesAndAWeakerShakeKeepsTheStrongerOne) {
    PlayerOptions::Instance().cameraShakeAmount = 0.5f;
    SortOfFollow::Shake(1, engine::Vector3{800, 200, 0});
    EXPECT_FLOAT_EQ(M(), 0.5f);
    PlayerOptions::Instance().cameraShakeAmount = 1;
    Calm();
    SortOfFollow::Shake(2);
    const float rate = SortOfFollow::S().sinXRate;
    SortOfFollow::Shake(1);
    EXPECT_FLOAT_EQ(M(), 2);
    EXPECT_FLOAT_EQ(SortOfFollow::S().sinXRate, rate);
}

TEST_F(Shake, OnlyAStrongShakeRumblesAndFlashes) {
    const int before = SortOfFollow::S().flashes;
    SortOfFollow::Shake(0.3f);
    EXPECT_EQ(SortOfFollow::S().flashes, before);
    SortOfFollow::Shake(0.31f);
    EXPECT_EQ(SortOfFollow::S().flashes, before + 1);
}

TEST_F(Shake, ABlastShakesTheViewAndItDiesAwayInItsStrengthInSeconds) {
    const engine::Vector3 rest = At();
    EffectsController::CreateExplosion(800, 200, 8, 8, 64, 1, 60, 0.5f, 0.5f);
    const float m = M();
    ASSERT_GT(m, 0.3f);
    float biggest = 0;
    for (int f = 1; f <= 10; ++f) {
        engine_.StepFrames(1);
        // Up to 6 units either way for each unit of strength.
        const engine::Vector2 o = SortOfFollow::GetShakeOffset();
        EXPECT_LE(std::abs(o.x), 6 * m + 1e-3);
        biggest = std::max({biggest, std::abs(o.x), std::abs(o.y)});
        EXPECT_NEAR(M(), m - f * kStep, 1e-4);  // one unit of strength a second
    }
    EXPECT_GT(biggest, 0.5f);
    engine_.StepFrames(static_cast<int>(m / kStep) + 2);
    EXPECT_FLOAT_EQ(M(), 0);
    engine_.StepFrames(2);
    EXPECT_FLOAT_EQ(SortOfFollow::GetShakeOffset().x, 0);
    EXPECT_NEAR(At().x, rest.x, 1e-3);
    EXPECT_NEAR(At().y, rest.y, 1e-3);
}

TEST_F(Shake, AStrongSettingEndsABigShakeInASlowSway) {
    PlayerOptions::Instance().cameraShakeAmount = 2;
    SortOfFollow::Shake(1.5f);  // strength 3
    ASSERT_FLOAT_EQ(M(), 3);
    // The rates fall by 4t a frame until the x rate reaches 10, then hold.
    while (SortOfFollow::S().sinXRate > 10) engine_.StepFrames(1);
    engine_.StepFrames(1);
    const float m = M();
    engine_.StepFrames(6);
    EXPECT_FLOAT_EQ(SortOfFollow::S().sinXRate, 10);
    EXPECT_FLOAT_EQ(SortOfFollow::S().sinYRate, 14);
    EXPECT_NEAR(M(), m - 12 * kStep, 1e-4);  // twice as fast
}

}  // namespace
