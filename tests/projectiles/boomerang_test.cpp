// The boomerang: its flight out, the turn and the hover, the way back and the
// fall 48 behind the throw, the thrower's catch box, walls, floors and units.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "../support/damage_recorder.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/boomerang.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/thrown_weapon_post.hpp"
#include "units/character_controller.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A long floor (its top at y 8) and an earth wall at column 30 (x 472 to 488),
// rows 1 to 4.
class BoomerangTest : public level_test::LevelFixture {
  protected:
    // Rows are drawn from the top, so drawn row r is level row 8 - r: r = 4 is row 4 and r = 7 is
    // row 1. The wall's top is then at y 72, and throws at y 100 pass over it. The thrower stands
    // at y 300, far above those flights, so no test catches the boomerang by accident.
    BoomerangTest() {
        std::vector<std::string> rows(8, std::string(48, '.'));
        for (int r = 4; r <= 7; ++r) rows[static_cast<std::size_t>(r)][30] = '#';
        rows.push_back(std::string(48, '#'));
        Load(level_test::Draw(rows));
        thrower = &engine_.CreateObject("thrower").AddComponent<ThrownWeaponPost>();
        thrower->transform().SetPosition({100.0f, 300.0f, 0.0f});
    }

    ThrownWeaponPost* thrower = nullptr;

    Boomerang& Throw(float x, float y, float xI) {
        auto* shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(boomerang::kTemplate), thrower, x, y, xI, 0.0f, 0);
        auto* b = dynamic_cast<Boomerang*>(shot);
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // Sets t as well as passing the time, because the single steps read it. Tests that call
    // MoveProjectile, HitWalls or HitUnits directly set t themselves.
    static void Frame(Boomerang& b) {
        b.t = kFrame;
        b.RunProjectile(kFrame);
    }
};

}  // namespace

TEST_F(BoomerangTest, ItFliesOutTurnsHoversAndReturnsEitherWay) {
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way);
        Boomerang& b = Throw(240.0f, 100.0f, way * 200.0f);
        EXPECT_FLOAT_EQ(b.rotationSpeed, -way * 400.0f) << "the spin runs against the throw";
        // The line for the fall lies behind the throw on either side: x 192 for a throw to the
        // right, 288 for one to the left.
        EXPECT_FLOAT_EQ(b.xStart, 240.0f - way * 48.0f);
        int frames = 0;
        while (b.returnTime > 0.0f) {
            ASSERT_FLOAT_EQ(b.xI, way * 200.0f) << "level at the throw speed, frame " << frames;
            Frame(b);
            ++frames;
        }
        // One frame of slack, since adding up 1/60 in floats can end a frame early or late.
        EXPECT_NEAR(frames, 120, 1) << "for two seconds";
        // The pull turns it in a third of a second; then it hovers four.
        frames = 0;
        // The limit of 100 keeps a boomerang that never turns from hanging the test. Losing 200 in
        // 20 frames means a pull of 600 a second.
        while (!b.hasReachedApex && frames < 100) {
            Frame(b);
            ++frames;
        }
        EXPECT_NEAR(frames, 20, 1);
        EXPECT_FLOAT_EQ(b.xI, 0.0f);
        EXPECT_FLOAT_EQ(b.holdAtApexTime, 4.0f);
        const float apex = b.x;
        // Four seconds are 240 frames, so 235 stop just short of the end of the hover. Of the next
        // 60, about 5 finish it and 55 are left for the way back, enough to reach full speed and
        // show that it goes no higher.
        for (int i = 0; i < 235; ++i) Frame(b);
        EXPECT_FLOAT_EQ(b.x, apex) << "it hovers where it turned";
        for (int i = 0; i < 60; ++i) Frame(b);
        EXPECT_FLOAT_EQ(b.xI, -way * 200.0f) << "back at the throw speed, never faster";
        EXPECT_FALSE(b.hasReachedApex && b.holdAtApexTime > 0.0f) << "it hovers once";
        engine::Destroy(b.gameObject());
        engine_.Step();
    }
}

TEST_F(BoomerangTest, ItFallsOncePastTheLine48BehindTheThrow) {
    Boomerang& b = Throw(240.0f, 100.0f, 200.0f);
    // Puts it on the way home by hand, past the turn and the hover, 8 in front of the line. At 200
    // / 60 = 3.33 a frame it goes 196.67, 193.33, 190, and so crosses on the third frame.
    b.returnTime = 0.0f;
    b.hasReachedApex = true;
    b.xI = -200.0f;
    b.SetXY(200.0f, 100.0f);
    for (int i = 0; i < 60 && !b.dropping; ++i) {
        Frame(b);
        if (b.x >= 192.0f) {
            ASSERT_FALSE(b.dropping) << "still in front of the line at x " << b.x;
        }
    }
    ASSERT_TRUE(b.dropping);
    EXPECT_LT(b.x, 192.0f);
    // The loop stops on the first frame of the fall, so the cut has been made just once: -200 x
    // 0.66 = -132.
    EXPECT_NEAR(b.xI, -200.0f * 0.66f, 1e-3f) << "a third of its run lost";
    // It falls, bounces and comes to rest 4 above the floor.
    for (int i = 0; i < 600; ++i) Frame(b);
    EXPECT_FLOAT_EQ(b.yI, 0.0f);
    EXPECT_FLOAT_EQ(b.y, 8.0f + 4.0f);
}

TEST_F(BoomerangTest, TheThrowerCatchesItInsideItsBoxOnceItMayBeCollected) {
    // The thrower at (100, 300): within 9 across, from 4 below to 24 above.
    struct Case {
        float dx, dy, collectDelay;
        int hits;
        bool caught;
    };
    // The edges themselves are outside the box: 9 across, 4 below and 24 above all miss, while a
    // tenth less is caught. The last two rows differ only in the number of hits, which at three
    // overrides the delay.
    const Case cases[] = {
        {0.0f, 15.0f, 0.0f, 0, true},   {8.9f, 10.0f, 0.0f, 0, true},
        {-9.0f, 10.0f, 0.0f, 0, false}, {0.0f, -3.9f, 0.0f, 0, true},
        {0.0f, -4.0f, 0.0f, 0, false},  {0.0f, 23.9f, 0.0f, 0, true},
        {0.0f, 24.0f, 0.0f, 0, false},  {0.0f, 15.0f, 0.5f, 2, false},  // too soon
        {0.0f, 15.0f, 0.5f, 3, true},  // three units struck: caught at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << ", " << c.hits);
        Boomerang& b = Throw(400.0f, 100.0f, 200.0f);
        // Place, delay and hits are set after the throw, so nothing from the launch affects the
        // case.
        b.SetXY(100.0f + c.dx, 300.0f + c.dy);
        b.collectDelayTime = c.collectDelay;
        b.hitUnitsCount = c.hits;
        b.CheckReturnBoomerang();
        // A catch switches the object off at once, so this is read before the step that clears it
        // away.
        EXPECT_EQ(!b.gameObject().activeSelf(), c.caught);
        engine::Destroy(b.gameObject());
        engine_.Step();
    }
}

TEST_F(BoomerangTest, ABlockWallKnocksItBackHomeAtHalfSpeed) {
    // The recorder sits on the block in row 3 (y 40 to 56), the one a throw at y 44 meets.
    DamageRecorder& wall = Front(30, 3)->gameObject().AddComponent<DamageRecorder>();
    Boomerang& b = Throw(440.0f, 44.0f, 200.0f);
    b.t = kFrame;
    // Only moving and wall hits run, so neither the pull nor a catch can change the speed. The
    // wall's face is 32 away, about ten frames, and the loop ends on the first contact: 200 turns
    // into -100, with one hit recorded.
    for (int i = 0; i < 30 && b.xI > 0.0f; ++i) {
        b.MoveProjectile();
        b.HitWalls();
    }
    EXPECT_FLOAT_EQ(b.xI, -100.0f);
    EXPECT_LE(b.returnTime, 0.0f) << "it turns home at once";
    EXPECT_FLOAT_EQ(b.collectDelayTime, 0.0f);
    ASSERT_EQ(wall.damage.size(), 1u);
    EXPECT_EQ(wall.damage[0].damage, 1);
    EXPECT_EQ(wall.damage[0].damageType, DamageType::Knock);
}

TEST_F(BoomerangTest, ThrownInsideAWallItComesStraightBack) {
    Boomerang& b = Throw(480.0f, 56.0f, 200.0f);
    // No frame has run yet, so the wall is already noticed during the launch.
    EXPECT_FLOAT_EQ(b.xI, 0.0f);
    EXPECT_FLOAT_EQ(b.returnTime, 0.0f);
}

TEST_F(BoomerangTest, FallingItBouncesAtAThirdOrRestsFourAboveTheFloor) {
    struct Case {
        float yI;
        float expectYI;
    };
    for (const Case c : {Case{-100.0f, 33.0f}, Case{-30.0f, 0.0f}}) {
        SCOPED_TRACE(c.yI);
        Boomerang& b = Throw(240.0f, 100.0f, 200.0f);
        // Comes before the place and speeds are set, because starting to drop cuts the run itself
        // and would spoil the numbers below.
        b.StartDropping();
        b.SetXY(240.0f, 12.0f);
        b.xI = 50.0f;
        b.yI = c.yI;
        b.t = kFrame;
        b.HitWalls();
        // -100 comes back as 33. At -30 a third would be about 10, but so slow a fall ends in rest
        // instead. The run goes from 50 to 20 either way.
        EXPECT_NEAR(b.yI, c.expectYI, 1e-3f);
        EXPECT_FLOAT_EQ(b.xI, 20.0f) << "each floor contact keeps 40 % of the run";
        if (c.expectYI == 0.0f) {
            EXPECT_FLOAT_EQ(b.y, 12.0f);
        }
        engine::Destroy(b.gameObject());
        engine_.Step();
    }
}

TEST_F(BoomerangTest, AUnitOnTheWayOutSlowsItAndTurnsItHome) {
    auto& u = engine_.CreateObject("soldier").AddComponent<TestMarvadiAnim>();
    u.SetPlayerNum(-1);
    u.SetXY(300.0f, 8.0f);
    u.SetPosition();
    engine_.Step();
    // Both guards are lifted after the unit's first step, so the hit can count; 1000 health keeps
    // the unit alive through it.
    u.SetInvulnerable(false);
    u.SetInvulnerableTime(0.0f);
    u.health = 1000;
    Boomerang& b = Throw(300.0f, 14.0f, 200.0f);
    b.t = kFrame;
    b.HitUnits();
    EXPECT_LT(u.health, 1000);
    EXPECT_FLOAT_EQ(b.xI, 200.0f * 0.66f);
    EXPECT_FLOAT_EQ(b.returnTime, 0.0f);
    EXPECT_EQ(b.hitUnitsCount, 1);
    const int after = u.health;
    // No time has passed since the first hit, so the pause is still running and the unit loses
    // nothing more.
    b.HitUnits();  // the pause between hits
    EXPECT_EQ(u.health, after);
    b.Death();  // what ends other shots leaves it flying
    engine_.Step();
    EXPECT_TRUE(b.gameObject().activeSelf());
}

// While it whirls it leaves a gust of wind every 0.0667 s, riding on it at depth
// 5, still, not spinning, each turned 27 degrees further along its spin; none
// once it drops.
TEST_F(BoomerangTest, ItWhirlsUpAGustEveryFifteenthOfASecondTurnedAlongItsSpin) {
    struct Gusts : EffectFeedback {
        // Uninstalls itself on the way out, so a failed ASSERT that leaves the test early does not
        // leave the feedback pointing at a dead local.
        ~Gusts() override { Uninstall(this); }
        struct Gust {
            float x, y, z, xI, yI;
            engine::Transform* parent;
            float rotationSpeed, rotation;
        };
        std::vector<Gust> gusts;
        void BoomerangWind(float x, float y, float z, float xI, float yI, engine::Transform* parent,
                           float rotationSpeed, float rotation) override {
            gusts.push_back({x, y, z, xI, yI, parent, rotationSpeed, rotation});
        }
    } log;
    EffectFeedback::Install(&log);
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way);
        log.gusts.clear();
        Boomerang& b = Throw(240.0f, 100.0f, way * 200.0f);
        // A second of flight: 60 frames of 1/60 s, a gust past each 0.0667 s.
        for (int i = 0; i < 60; ++i) Frame(b);
        // The fifteenth gust would be due at 15 x 0.0667 = 1.0005 s, just too late. The time left
        // over must carry on to the next gust: four frames fall just short of 0.0667, so a timer
        // restarted from zero would need five each time and give 12.
        ASSERT_EQ(log.gusts.size(), 14u);
        for (std::size_t i = 0; i < log.gusts.size(); ++i) {
            const auto& g = log.gusts[i];
            EXPECT_EQ(g.parent, &b.transform());
            EXPECT_FLOAT_EQ(g.z, 5.0f);
            EXPECT_FLOAT_EQ(g.xI, 0.0f);
            EXPECT_FLOAT_EQ(g.yI, 0.0f);
            EXPECT_FLOAT_EQ(g.rotationSpeed, 0.0f);
            // The turn builds up with each gust and takes its sign from the spin: for a throw to
            // the right, -400 x 27 = -10800 for the first and -21600 for the second.
            EXPECT_FLOAT_EQ(g.rotation, -way * 400.0f * 27.0f * static_cast<float>(i + 1));
        }
        b.dropping = true;
        const std::size_t before = log.gusts.size();
        // Half a second, in which a whirling boomerang would have left about seven more.
        for (int i = 0; i < 30; ++i) Frame(b);
        EXPECT_EQ(log.gusts.size(), before) << "a falling boomerang only tumbles";
        engine::Destroy(b.gameObject());
        engine_.Step();
    }
    EffectFeedback::Install(nullptr);
}
