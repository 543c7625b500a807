// The fireball on a small level: it bores through a wall eight frames of
// contact long and explodes on the eighth, one frame costing one however many
// blocks it touches; removed by anything else it still explodes, once; and the
// bombardment's line that finds no ground stops at 1500 and fades from 0.5.

#include <gtest/gtest.h>

#include <cmath>

#include "bullets_fixture.hpp"
#include "engine/render/mesh.hpp"
#include "projectiles/fireball.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"

namespace {

class Blasts : public bullets_test::HeardShots {
  public:
    int explosions = 0;
    void ShowExplosion(float, float, float, float, float, float, float, float, float) override {
        ++explosions;
    }
};

class Fireballs : public bullets_test::BulletLevel {
  protected:
    Blasts blasts;
    // A thick wall of columns 10 to 29, two rows high, over the floor.
    Fireballs()
        : BulletLevel({
              "..............................",
              "..........####################",
              "..........####################",
              "##############################",
          }) {
        EffectFeedback::Install(&blasts);
    }
};

TEST_F(Fireballs, ABallBoresEightFramesOfContactAndExplodesOnTheEighth) {
    // A row's middle touches one row of blocks; the rows' border touches two
    // at once, and costs the same.
    for (float y : {24.0f, 32.0f}) {
        const int before = blasts.explosions;
        FireBall* ball = Shoot<FireBall>(Kind<FireBall>(0, 10.0f, 6.0f), 100.0f, y, 30.0f, 0.0f, 0);
        ASSERT_NE(ball, nullptr);
        ball->burnAround = false;
        engine::Ref<FireBall> alive(ball);
        int contactFrames = 0, framesAfterLast = 0;
        for (int f = 0; f < 300 && alive; ++f) {
            const int left = alive->wallsToCrush;
            Frames(1);
            if (alive && alive->wallsToCrush < left) {
                EXPECT_EQ(alive->wallsToCrush, left - 1) << "one a frame at y " << y;
                ++contactFrames;
            } else if (!alive) {
                ++contactFrames;  // the last contact
                framesAfterLast = f;
            }
        }
        EXPECT_FALSE(alive) << y;
        EXPECT_EQ(contactFrames, 8) << y;
        EXPECT_EQ(blasts.explosions, before + 1) << y;
        (void)framesAfterLast;
    }
}

TEST_F(Fireballs, ABallRemovedByAnythingElseStillExplodesOnce) {
    FireBall* ball = Shoot<FireBall>(Kind<FireBall>(0, 10.0f, 6.0f), 60.0f, 56.0f, 0.0f, 0.0f, 0);
    ASSERT_NE(ball, nullptr);
    ball->burnAround = false;
    Frames(2);
    EXPECT_EQ(blasts.explosions, 0);
    engine_.Destroy(ball->gameObject());
    Frames(2);
    EXPECT_EQ(blasts.explosions, 1);
}

TEST_F(Fireballs, ABombardmentLineThatFindsNoGroundStopsAt1500AndFades) {
    // Straight up, into an empty sky.
    auto* ball = dynamic_cast<FireballBombardment*>(ProjectileController::SpawnProjectileLocally(
        engine_.Template(fireball::kBombardmentTemplate), nullptr, 60.0f, 60.0f, 0.0f, 10.0f, -1,
        0.0f, 7));
    ASSERT_NE(ball, nullptr);
    ball->burnAround = false;
    ASSERT_TRUE(ball->line);
    bool stopped = false;
    for (int f = 0; f < 200 && !stopped; ++f) {
        Frames(1);
        stopped = !ball->runningLine;
    }
    ASSERT_TRUE(stopped);
    const engine::Vector3 end = ball->line->GetPosition(1);
    EXPECT_NEAR(end.y - 60.0f, 1500.0f, 20.0f) << "grown to 1.5 x 1000, then stopped";
    EXPECT_FALSE(ball->cross->shown);
    // From there the brightness falls from 0.5, by 3 a second of its step.
    Frames(1);
    EXPECT_LT(ball->line->startColor.a, 0.5f);
    EXPECT_GT(ball->line->startColor.a, 0.45f);
    Frames(70);
    EXPECT_FLOAT_EQ(ball->line->startColor.a, 0.0f);
}

}  // namespace
