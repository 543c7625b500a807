// A seeking rocket made late and run on at once to stand where another made
// earlier stands (as a copy of an owner's rocket is): it steers and wobbles on
// the way, so it stands where the other does, then and on its later frames.

#include <gtest/gtest.h>

#include "enemy_fixture.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"

namespace {
using namespace enemy_test;

constexpr float kDt = 1.0f / 60.0f;
// The run on takes steps of up to two frames: its places part from the frames'
// by what the longer steps make of the steering, well under a quarter cell.
constexpr float kNear = 3.0f;

class SeekingRocketRunOn : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        projectile_templates::Register(engine_);
        engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
        Frames(1);
    }
    // A rocket of seed 7 leaving (100, 72) to the right, steering at a point
    // straight above its start.
    engine::Ref<RocketSeeking> Launch() {
        Projectile* p = ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kRocketSeeking), nullptr, 100.0f, 72.0f, 100.0f,
            0.0f, -1, 0.0f, 7);
        auto* r = dynamic_cast<RocketSeeking*>(p);
        if (r) r->Target(100.0f, 400.0f, -1);
        return engine::Ref<RocketSeeking>(r);
    }
};

TEST_F(SeekingRocketRunOn, ARocketRunOnStandsWhereOneFlownAsLongStands) {
    auto flown = Launch();
    ASSERT_TRUE(flown);
    Frames(60);  // a second of its frames
    ASSERT_TRUE(flown);
    // By now it has turned well up from its heading to the right.
    ASSERT_GT(flown->y, 72.0f + 20.0f);
    auto late = Launch();
    ASSERT_TRUE(late);
    late->Advance(60 * kDt);
    EXPECT_NEAR(late->x, flown->x, kNear);
    EXPECT_NEAR(late->y, flown->y, kNear);
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        ASSERT_TRUE(flown && late);
        EXPECT_NEAR(late->x, flown->x, kNear) << "frame " << f;
        EXPECT_NEAR(late->y, flown->y, kNear) << "frame " << f;
    }
}

}  // namespace
