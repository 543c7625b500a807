// The spit ball and the slime drop on a small level: their arcs under a
// gravity that grows by 150 a second, the trail puffs every 3 units, the
// ball's predicted flight and cross, its burst into a cover, three drops and
// one explosion, and the drops' pops, touch damage, boxes and acid covers. A
// shot pops once, even when its wall hit and the end of its life fall in one
// frame.

#include <gtest/gtest.h>

#include <cmath>

#include "bullets_fixture.hpp"
#include "damage_recorder.hpp"
#include "feedback/slime_shot_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "projectiles/slime_shots.hpp"
#include "terrain/block.hpp"
#include "terrain/slime_cover.hpp"

namespace {

// Stands in for the game's slime effects and keeps only counts and the latest values, so a test
// can tell from outside what a shot did. A ball's burst and a drop's pop arrive through different
// calls and are counted apart. Nothing here resets itself: a test that measures one action, or
// loops over cases, must zero the counters it reads first.
class SeenSlime : public SlimeShotFeedback {
  public:
    int trailPuffs = 0, bloodPuffs = 0, smallPops = 0, bloodPops = 0, bursts = 0, predicted = 0;
    float lastPuffSize = 0.0f;
    // Each puff overwrites this, so after several puffs in one call it holds the one drawn last.
    engine::Vector2 lastPuff;
    engine::Vector3 lastPopNormal;
    float lastBurstFlash = 0.0f;
    void SlimeTrailParticle(float x, float y, float, float, float, float, float sizeM) override {
        ++trailPuffs;
        lastPuff = {x, y};
        lastPuffSize = sizeM;
    }
    void BloodTrailParticle(float, float, float, float, float, float, float) override {
        ++bloodPuffs;
    }
    void SlimeExplosionSmall(float, float, float, float, float, float, float, float, int, float,
                             V3 normal) override {
        ++smallPops;
        lastPopNormal = normal;
    }
    void BloodExplosionSmall(float, float, float, float, float, float, float, float, int, float,
                             V3) override {
        ++bloodPops;
    }
    void ShowSlimeExplosion(float, float, float, float, float, float, float, float, int, int, float,
                            float flashM, V3, BloodColor) override {
        ++bursts;
        lastBurstFlash = flashM;
    }
    // Hands back no trail object; the count alone shows that a prediction was drawn.
    engine::Behaviour* PredictionTrailStarted(float, float, float, float, engine::Color) override {
        ++predicted;
        return nullptr;
    }
};

// The recorder is a member, so it is built before the constructor body installs it and is still
// alive when the destructor body uninstalls it. Keep that pairing, or the installed pointer would
// outlive the object it points to.
class SlimeShots : public bullets_test::BulletLevel {
  protected:
    SlimeShots() { SlimeShotFeedback::Install(&seen); }
    ~SlimeShots() override { SlimeShotFeedback::Uninstall(&seen); }
    SeenSlime seen;

    // Without a playerNum the shot is on side -1, the one these tests use for enemies; 0 is a
    // player's.
    template <class P>
    P* Fire(const char* kind, float x, float y, float xI, float yI, int playerNum = -1) {
        return Shoot<P>(kind, x, y, xI, yI, playerNum);
    }
    // The expected numbers are worked out for this step of 0.02 s: gravity growing by 150 a second
    // gains 3 a step, and a shot falling at 100 drops about 2 units. Another step length would
    // change them.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(0.02f);
    }
    // Leaves out objects already marked for destruction, which the search can still return. The
    // negated flag adds 1 for a live object and 0 for a doomed one.
    template <class T>
    int Live() {
        int n = 0;
        for (T* t : engine_.FindObjectsOfType<T>()) n += !t->gameObject().IsDestroyRequested();
        return n;
    }
};

TEST_F(SlimeShots, BothArcsSlowByTheStepAndFallWithGravityFadingInOverTheFirstSecond) {
    auto& ball = engine_.CreateObject("ball").AddComponent<SpitBall>();
    auto& drop = engine_.CreateObject("drop").AddComponent<SlimeDrop>();
    struct Case {
        bool isDrop;
        float xI, yI, age;
        float xAfter, yAfter, gravityAfter;
    };
    // Steps of 0.02 with a gravity of 300: x (1 - 0.02), y (1 - 0.02) less
    // 300 x clamp(age, 0, 1) x 0.02; only the drop's gravity grows here (by 3).
    for (const Case c : {Case{false, 100.0f, 0.0f, 0.5f, 98.0f, -3.0f, 300.0f},
                         Case{false, 100.0f, 50.0f, 2.0f, 98.0f, 43.0f, 300.0f},
                         Case{false, -100.0f, 0.0f, -1.0f, -98.0f, 0.0f, 300.0f},
                         Case{true, 100.0f, 0.0f, 0.25f, 98.0f, -1.5f, 303.0f},
                         Case{true, 0.0f, -10.0f, 3.0f, 0.0f, -15.8f, 303.0f}}) {
        SCOPED_TRACE(testing::Message() << c.isDrop << " " << c.age);
        float xI = c.xI, yI = c.yI;
        // Set again for each case, because a drop's call leaves its gravity 3 higher.
        ball.gravityM = drop.gravityM = 300.0f;
        if (c.isDrop)
            drop.AdjustProjectileValues(xI, yI, c.age, 0.02f);
        else
            ball.AdjustProjectileValues(xI, yI, c.age, 0.02f);
        EXPECT_NEAR(xI, c.xAfter, 1e-4f);
        EXPECT_NEAR(yI, c.yAfter, 1e-4f);
        EXPECT_NEAR(c.isDrop ? drop.gravityM : ball.gravityM, c.gravityAfter, 1e-4f);
    }
}

TEST_F(SlimeShots, ABallAgesItsGravityGrowsAndItsTrailPuffsEveryThreeUnits) {
    SpitBall* ball = Fire<SpitBall>(slime_shots::kSpitBall, 100.0f, 56.0f, 60.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    // The trail begins where the ball was fired, so the first puffs do not stretch in from
    // elsewhere.
    EXPECT_FLOAT_EQ(ball->lastTrailX, 100.0f);
    Steps(1);
    EXPECT_NEAR(ball->dipCounter, 0.02f, 1e-5f);
    EXPECT_NEAR(ball->gravityM, 303.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(ball->gravityM, 306.0f, 1e-3f);
    // 30 units of travel since the last point: ten puffs, the last 5 behind the ball.
    seen.trailPuffs = 0;
    // Moves the last trail point back by hand to give an exact gap: 30 / 3 = 10 puffs, and still
    // under the 32 limit.
    ball->lastTrailX = ball->x - 30.0f;
    ball->lastTrailY = ball->y;
    ball->RunSlimeTrail();
    EXPECT_EQ(seen.trailPuffs, 10);
    EXPECT_NEAR(seen.lastPuff.x, ball->x - 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(seen.lastPuffSize, 2.1f);
    // More than 32 in one frame: the point jumps to the ball, no puff.
    seen.trailPuffs = 0;
    ball->lastTrailX = ball->x - 33.0f;
    ball->RunSlimeTrail();
    EXPECT_EQ(seen.trailPuffs, 0);
    EXPECT_FLOAT_EQ(ball->lastTrailX, ball->x);
}

TEST_F(SlimeShots, ABallBurstsOnceIntoACoverThreeDropsAndOneHeavyExplosion) {
    SpitBall* ball = Fire<SpitBall>(slime_shots::kSpitBall, 100.0f, 56.0f, 60.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    // The ball's object goes away after it bursts, so the loop watches it through a reference that
    // turns null instead of the raw pointer.
    engine::Ref<SpitBall> alive(ball);
    for (int f = 0; f < 200 && alive && !alive->Popped(); ++f) Steps(1);
    // Either a ball already gone or one still present but popped counts as having come down; only
    // a live, unpopped ball fails.
    ASSERT_FALSE(alive && !alive->Popped()) << "the ball came down";
    EXPECT_EQ(seen.bursts, 1);
    EXPECT_FLOAT_EQ(seen.lastBurstFlash, 0.5f);
    EXPECT_EQ(heard.Count("spit_ball_burst"), 1);
    // Counted right after the step that burst the ball, while the drops are still in the air. The
    // 200 steps below, 4 seconds, give them time to land and would also expose a second burst.
    EXPECT_EQ(Live<SlimeDrop>(), 3);
    EXPECT_GT(Live<SlimeGroundCover>(), 0);
    Steps(200);
    EXPECT_EQ(seen.bursts, 1);
    EXPECT_EQ(Live<SlimeDrop>(), 0);
    EXPECT_EQ(seen.smallPops, 3) << "each drop pops once";
}

TEST_F(SlimeShots, TheDropsOfABurstFlyLeftUpAndRightAtOnePointTwoToOnePointSixTimesTheirSpeeds) {
    for (int seed : {1, 77, 4242}) {
        SCOPED_TRACE(seed);
        const auto v = SpitBall::DropSpeeds(seed);
        ASSERT_EQ(v.size(), 3u);
        // Recovers each drop's random factor from its upward speed, whose bases are 140, 160 and
        // 140. With a factor of 1.5 the left drop flies at (-105, 210), so the x checks below
        // prove that one factor scales both parts of a speed.
        const float m0 = v[0].y / 140.0f, m1 = v[1].y / 160.0f, m2 = v[2].y / 140.0f;
        for (float m : {m0, m1, m2}) {
            EXPECT_GE(m, 1.2f);
            EXPECT_LE(m, 1.6f);
        }
        EXPECT_NEAR(v[0].x, -70.0f * m0, 1e-3f);
        EXPECT_NEAR(v[2].x, 70.0f * m2, 1e-3f);
        EXPECT_LE(std::abs(v[1].x), 10.0f * m1 + 1e-3f);
        // The seed alone must decide the speeds; otherwise two calls for the same burst would send
        // its drops different ways.
        EXPECT_EQ(SpitBall::DropSpeeds(seed)[1].x, v[1].x) << "one seed, one burst";
    }
}

TEST_F(SlimeShots, AShotWhoseWallHitAndLifeEndFallInOneFramePopsOnce) {
    // Just above the floor (its top at 8) falling at 100, with one frame of life:
    // the frame's wall test ends it, and so does its life.
    for (bool ball : {false, true}) {
        SCOPED_TRACE(ball);
        seen.bursts = seen.smallPops = 0;
        Projectile* shot =
            ball ? static_cast<Projectile*>(
                       Fire<SpitBall>(slime_shots::kSpitBall, 100.0f, 14.0f, 0.0f, -100.0f))
                 : Fire<SlimeDrop>(slime_shots::kSlimeDrop, 100.0f, 11.0f, 0.0f, -100.0f);
        ASSERT_NE(shot, nullptr);
        // Exactly one step of life, so it runs out in the same step in which the shot reaches the
        // floor.
        shot->life = 0.02f;
        engine::Ref<Projectile> alive(shot);
        Steps(1);
        EXPECT_FALSE(alive);
        // A ball is judged by its bursts, because the drops it releases add to the small pops.
        EXPECT_EQ(ball ? seen.bursts : seen.smallPops, 1);
        Steps(40);  // the ball's drops pop too
        if (ball) {
            EXPECT_EQ(seen.bursts, 1);
        }
    }
}

TEST_F(SlimeShots, OnlyAnAcidDropLeavesASlimeCoverWhereItPops) {
    for (DamageType type : {DamageType::Acid, DamageType::Bullet, DamageType::Fire}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Acid comes first and leaves a cover behind, which would make the bullet and fire cases
        // fail. The step after this loop lets the removal take effect.
        for (SlimeGroundCover* c : engine_.FindObjectsOfType<SlimeGroundCover>())
            engine_.Destroy(c->gameObject());
        Steps(1);
        SlimeDrop* drop = Fire<SlimeDrop>(slime_shots::kSlimeDrop, 150.0f, 11.0f, 0.0f, -100.0f);
        ASSERT_NE(drop, nullptr);
        drop->damageType = type;
        Steps(3);
        EXPECT_EQ(Live<SlimeGroundCover>() > 0, type == DamageType::Acid);
    }
}

TEST_F(SlimeShots, ADropTouchingABlockDealsItTwoWhateverItsDamage) {
    // The block at column 18, one row over the floor: its top at 24.
    auto& wall = Front(18, 1)->gameObject().AddComponent<DamageRecorder>();
    for (int damage : {1, 50}) {
        SCOPED_TRACE(damage);
        wall.damage.clear();
        SlimeDrop* drop = Fire<SlimeDrop>(slime_shots::kSlimeDrop, 296.0f, 27.0f, 0.0f, -100.0f);
        ASSERT_NE(drop, nullptr);
        // Sets all the damage fields alike, so the 2 recorded cannot have come from one left at
        // its old value: a damage of 1 is raised to 2 and 50 is cut to 2.
        drop->damage = drop->damageInternal = drop->unitDamage = damage;
        drop->damageType = DamageType::Bullet;
        Steps(2);
        ASSERT_EQ(wall.damage.size(), 1u);
        EXPECT_EQ(wall.damage[0].damage, 2);
    }
}

TEST_F(SlimeShots, APlayersDropHitsUnitsInABoxTwiceAsLargeAsAnEnemysDrop) {
    // The farthest a unit may stand beside a resting drop of size 3 and be hit.
    const auto reach = [&](int dropPlayer, int unitPlayer) {
        int farthest = -1;
        for (int dx = 0; dx <= 24; ++dx) {
            auto& u = Unit(200.0f, unitPlayer);
            Steps(1);
            OpenToHarm(u, 20);
            SlimeDrop* drop = Fire<SlimeDrop>(slime_shots::kSlimeDrop, 200.0f + dx, u.y + 6.0f,
                                              0.0f, 0.0f, dropPlayer);
            drop->damageType = DamageType::Bullet;
            drop->HitUnits();
            if (u.health < 20) farthest = dx;
            engine_.Destroy(u.gameObject());
            engine_.Destroy(drop->gameObject());
            Steps(1);
        }
        return farthest;
    };
    const int enemy = reach(-1, 0), player = reach(0, -1);
    // Without this, two reaches of -1 or a single miss would make the difference below
    // meaningless.
    ASSERT_GE(enemy, 0);
    EXPECT_EQ(player - enemy, 3) << "a size of 3 doubled reaches 3 farther";
}

TEST_F(SlimeShots, ABallNotDamageableNeverDiesButEveryHitTurnsItRed) {
    struct Case {
        bool damageable;
        int damage;
        bool dies;
    };
    // From a health of 3, a damage of 2 leaves 1 and the ball lives, while 3 leaves 0 and kills
    // it. No step runs between the hit and the checks, so the death and the change of side must
    // happen within the call.
    for (const Case c : {Case{false, 5, false}, Case{true, 2, false}, Case{true, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.damageable << " " << c.damage);
        SpitBall* ball = Fire<SpitBall>(slime_shots::kSpitBall, 200.0f, 120.0f, 0.0f, 0.0f);
        ASSERT_NE(ball, nullptr);
        ball->isDamageable = c.damageable;
        ball->health = 3;
        ball->Damage(c.damage, DamageType::Bullet, 0.0f, 0.0f, 0.0f, 2);
        EXPECT_FLOAT_EQ(ball->hurtCounter, 0.0334f);
        EXPECT_EQ(ball->Popped(), c.dies);
        EXPECT_EQ(ball->playerNum, c.dies ? 2 : -1) << "a killed ball takes its killer's side";
        engine_.Destroy(ball->gameObject());
        Steps(30);
    }
}

TEST_F(SlimeShots, ThePredictionDrawsAheadAndCrossesWhereTheBallWillLandOrStopsBelowTheLevel) {
    SpitBall* ball = Fire<SpitBall>(slime_shots::kSpitBall, 100.0f, 56.0f, 60.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->cross);
    // The cross exists from the moment of firing but stays hidden until the prediction finds a
    // landing place.
    EXPECT_FALSE(ball->cross->gameObject().activeSelf());
    Steps(25);
    EXPECT_GT(seen.predicted, 0);
    EXPECT_TRUE(ball->foundPredictedTarget);
    ASSERT_TRUE(ball->cross->shown);
    const engine::Vector3 at = ball->cross->transform().position();
    EXPECT_NEAR(at.y, 8.0f, 0.5f) << "on the floor";
    EXPECT_GT(at.x, ball->x) << "ahead of the ball";
    engine_.Destroy(ball->gameObject());
    Steps(1);

    // Falling past y = -32 with nothing under it: no cross, no trail.
    SpitBall* low = Fire<SpitBall>(slime_shots::kSpitBall, 100.0f, 56.0f, 60.0f, 0.0f);
    ASSERT_NE(low, nullptr);
    // Puts the predicted point far to the side and just above the limit. Falling at 1000 a second,
    // it covers the 12 units from -20 to -32 in about 0.012 s.
    low->predictedTrailX = 900.0f;
    low->predictedTrailY = -20.0f;
    low->predictedTrailYI = -1000.0f;
    low->RunPredictionTrail();
    low->RunPredictionTrail();
    // Here the flag means only that the search is over, not that a landing place was found; the
    // hidden cross tells the two outcomes apart.
    EXPECT_TRUE(low->foundPredictedTarget);
    EXPECT_FALSE(low->cross->shown);
    EXPECT_FALSE(low->createdTrail);
}

}  // namespace
