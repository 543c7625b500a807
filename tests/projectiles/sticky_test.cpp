// The grenades that stick, in a loaded level: the sticky grenade's fuse once it
// holds (a swarm's staggered), an alerted enemy panicking with it on him and an
// unaware one wondering, riding a body until it lies still, letting go when its
// block goes; the alien lure's pulses; and the sticky charge a gun fires: its
// spin, clinging to walls, its bounces and its blinking.

#include <gtest/gtest.h>

#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "projectiles/grenades/sticky_grenade.hpp"
#include "projectiles/grenades/sticky_primary_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

// A brain that notes its question bubbles, and a soldier that notes his panics.
class WatchfulBrain : public PolymorphicAI {
    KAVOX_COMPONENT(WatchfulBrain, PolymorphicAI)
  public:
    int bubbles = 0;
    void ShowQuestionBubble() override { ++bubbles; }
};
KAVOX_REGISTER(WatchfulBrain) {}

class SkittishSoldier : public TestMarvadiAnim {
    KAVOX_COMPONENT(SkittishSoldier, TestMarvadiAnim)
  public:
    int panics = 0, direction = 0;
    float panicTime = 0.0f;
    void Panic(int d, float time, bool) override {
        ++panics;
        direction = d;
        panicTime = time;
    }
};
KAVOX_REGISTER(SkittishSoldier) {}

namespace {

using level_test::Draw;

// Cell c's middle at x 16 c; the floor's top at y 8; a wall at column 19 (its
// left face at 296), two cells high; a ceiling over columns 10 to 14 (its
// underside at 72).
class Sticky : public level_test::LevelFixture {
  protected:
    Sticky() {
        Load(Draw({
            "..............................",
            "..........#####...............",
            "..............................",
            "..............................",
            "...................#..........",
            "...................#..........",
            "##############################",
        }));
        engine_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    template <class G = GrenadeSticky>
    G& Throw(const char* kind, float x, float y, float xI, float yI) {
        Grenade* g = ProjectileController::SpawnGrenadeLocally(engine_.Template(kind), nullptr, x,
                                                               y, 0.001f, 0.011f, xI, yI, 0, 7);
        auto* sticky = dynamic_cast<G*>(g);
        EXPECT_NE(sticky, nullptr);
        return *sticky;
    }
    GrenadeStickyPrimary& Fire(float x, float y, float xI, float yI) {
        auto* shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kStickyPrimaryGrenade), nullptr, x, y, xI, yI,
            0);
        return *dynamic_cast<GrenadeStickyPrimary*>(shot);
    }
    SkittishSoldier& Soldier(float x, float y, MentalState mind) {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({x, y, 0.0f});
        auto& m = go.AddComponent<SkittishSoldier>();
        m.SetPlayerNum(-1);
        m.SetXY(x, y);
        m.health = 50;
        auto& brain = go.AddComponent<WatchfulBrain>();
        brain.SetEnabled(false);
        brain.mentalState = mind;
        m.enemyAI = &brain;
        return m;
    }
};

// Once it holds the fuse is at most 1 s, and 0.25 s more for each place
// further on in a swarm; a shorter fuse is kept.
TEST_F(Sticky, OnceItHoldsItsFuseIsCutToASecondOrItsPlaceInTheSwarm) {
    struct Case {
        float life;
        int index;
        float after;
    };
    for (const Case c : {Case{2.4f, 0, 1.0f}, Case{2.4f, 2, 1.5f}, Case{0.6f, 0, 0.6f}}) {
        GrenadeSticky& g = Throw(projectile_templates::kStickyGrenade, 100.0f, 60.0f, 0, 0);
        g.life = c.life;
        g.stickGrenadeSwarmIndex = c.index;
        g.Bounce(true, false);
        EXPECT_TRUE(g.stuck);
        EXPECT_FLOAT_EQ(g.life, c.after) << c.life << " " << c.index;
        EXPECT_FLOAT_EQ(g.xI, 0.0f);
        g.life = 5.0f;
        g.Bounce(false, true);
        EXPECT_FLOAT_EQ(g.life, 5.0f) << "only the first touch cuts the fuse";
        engine_.Destroy(g.gameObject());
    }
    // Thrown at the wall it stops there and stays; then it blows up a second later.
    engine::Ref<GrenadeSticky> g =
        &Throw(projectile_templates::kStickyGrenade, 270.0f, 30.0f, 200.0f, 0.0f);
    g->life = 2.4f;
    int frames = 0;
    for (; frames < 30 && !g->stuck; ++frames) Frames(1);
    ASSERT_TRUE(g->stuck);
    const float x = g->x, y = g->y;
    EXPECT_LT(x, 296.0f);
    EXPECT_GT(x, 286.0f);
    Frames(30);
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->x, x);
    EXPECT_FLOAT_EQ(g->y, y);
    Frames(32);
    EXPECT_FALSE(g) << "a second after it stuck";
}

// Held by the wall, it comes loose when the wall goes, and falls.
TEST_F(Sticky, AStickyGrenadeWhoseWallGoesFalls) {
    engine::Ref<GrenadeSticky> g =
        &Throw(projectile_templates::kStickyGrenade, 285.0f, 20.0f, 200.0f, 0.0f);
    for (int i = 0; i < 30 && !g->stuck; ++i) Frames(1);
    ASSERT_TRUE(g->stuck);
    g->life = 10.0f;
    const float y = g->y;
    for (int r : {1, 2}) Front(19, r)->DestroyBlockInternal(false);
    Frames(10);
    ASSERT_TRUE(g);
    EXPECT_LT(g->y, y - 1.0f);
}

// Flying into an alerted enemy it rides on him and he panics for the fuse left
// and 0.2 s, running its way; an unaware one only wonders.
TEST_F(Sticky, AnAlertedEnemyPanicsAndAnUnawareOneWonders) {
    for (MentalState mind : {MentalState::Alerted, MentalState::Idle}) {
        SkittishSoldier& m = Soldier(150.0f, 8.0f, mind);
        Frames(2);
        GrenadeSticky& g = Throw(projectile_templates::kStickyGrenade, 140.0f, 16.0f, 60.0f, 0.0f);
        g.life = 3.0f;
        Frames(4);
        ASSERT_EQ(g.stuckToUnit.get(), &m);
        EXPECT_LE(g.life, 1.0f);
        EXPECT_TRUE(g.stopRunningTrailAfterStuck);
        auto* brain = m.GetComponent<WatchfulBrain>();
        if (mind == MentalState::Alerted) {
            EXPECT_EQ(m.panics, 1);
            EXPECT_EQ(m.direction, 1);
            EXPECT_NEAR(m.panicTime, g.life + 0.2f, 0.1f);
            EXPECT_EQ(brain->bubbles, 0);
        } else {
            EXPECT_EQ(m.panics, 0);
            EXPECT_EQ(brain->bubbles, 1);
        }
        engine_.Destroy(g.gameObject());
        engine_.Destroy(m.gameObject());
        Frames(1);
    }
}

// Riding a body flying fast it stays on; once the body is below 100 a second it
// falls off, and never takes a unit again.
TEST_F(Sticky, ItRidesABodyUntilItSlows) {
    SkittishSoldier& m = Soldier(150.0f, 8.0f, MentalState::Idle);
    Frames(2);
    GrenadeSticky& g = Throw(projectile_templates::kStickyGrenade, 145.0f, 16.0f, 60.0f, 0.0f);
    Frames(3);
    ASSERT_EQ(g.stuckToUnit.get(), &m);
    g.life = 30.0f;
    m.health = 0;
    for (int i = 0; i < 3; ++i) {
        m.xI = 300.0f;
        Frames(1);
    }
    EXPECT_EQ(g.stuckToUnit.get(), &m);
    for (int i = 0; i < 3; ++i) {
        m.xI = m.yI = 0.0f;
        Frames(1);
    }
    EXPECT_FALSE(g.stuckToUnit);
    EXPECT_FALSE(g.stickyToUnits);
}

// The lure draws the aliens first 0.3 s after launch, then every 0.1 s, in
// flight and stuck alike.
TEST_F(Sticky, TheAlienLurePulsesTenTimesASecondAfterAThirdOfASecond) {
    auto& g = Throw<GrenaderAlienPheromones>(projectile_templates::kAlienPheromoneGrenade, 150.0f,
                                             60.0f, 0.0f, 0.0f);
    g.life = 10.0f;
    Frames(17);  // 0.28 s
    EXPECT_EQ(g.lures, 0);
    Frames(13);  // 0.5 s
    EXPECT_GE(g.lures, 1);
    EXPECT_LE(g.lures, 2);
    for (int i = 0; i < 60 && !g.stuck; ++i) Frames(1);
    ASSERT_TRUE(g.stuck);
    g.life = 10.0f;
    const int lures = g.lures, smokes = g.smokes;
    Frames(60);
    EXPECT_NEAR(g.lures - lures, 10, 1) << "ten a second, stuck as in flight";
    EXPECT_NEAR(g.smokes - smokes, 29, 2) << "stuck, it smokes every 0.034 s";
}

// Fired right at 300 it spins at -660 degrees a second, sticks to the first wall
// and stops spinning; a ceiling sends it down at 40 %, a floor at -100 up at 30,
// and at -30 it lands and stops spinning.
TEST_F(Sticky, TheStickyChargeSpinsClingsAndBounces) {
    GrenadeStickyPrimary& g = Fire(250.0f, 30.0f, 300.0f, 0.0f);
    EXPECT_FLOAT_EQ(g.rI, -660.0f);
    g.life = 10.0f;
    for (int i = 0; i < 30 && !g.stuckRight; ++i) Frames(1);
    ASSERT_TRUE(g.stuckRight);
    EXPECT_FLOAT_EQ(g.x, 294.0f);
    EXPECT_TRUE(g.Stuck());
    const float angle = g.angle;
    Frames(10);
    EXPECT_FLOAT_EQ(g.angle, angle);

    struct Case {
        float y, yI;
        float yAfter, rIAfter;
    };
    GrenadeStickyPrimary& probe = Fire(160.0f, 100.0f, 0.0f, 0.0f);
    for (const Case c : {Case{69.0f, 100.0f, -40.0f, 5.0f}, Case{10.0f, -100.0f, 30.0f, -150.0f},
                         Case{10.0f, -30.0f, 0.0f, 0.0f}}) {
        probe.SetXY(160.0f, c.y);
        probe.xI = 50.0f;
        probe.yI = c.yI;
        probe.rI = 5.0f;
        probe.t = 1.0f / 60.0f;
        probe.HitWalls();
        EXPECT_FLOAT_EQ(probe.yI, c.yAfter) << c.yI;
        EXPECT_FLOAT_EQ(probe.rI, c.rIAfter) << c.yI;
        EXPECT_FALSE(probe.Stuck()) << "floors and ceilings never hold it";
    }
}

// Clinging, it blinks: each frame lasts a quarter of the fuse left and 0.03 s.
TEST_F(Sticky, TheStickyChargeBlinksFasterAsItsFuseRunsDown) {
    GrenadeStickyPrimary& g = Fire(290.5f, 24.0f, 100.0f, 0.0f);
    ASSERT_TRUE(g.stuckRight);
    struct Case {
        float life, delay;
    };
    int frame = g.frame;
    for (const Case c : {Case{2.0f, 0.53f}, Case{1.0f, 0.28f}, Case{0.2f, 0.08f}}) {
        g.life = c.life;
        g.animationDelay = 0.0f;
        g.t = 0.01f;
        g.Animate();
        EXPECT_FLOAT_EQ(g.animationDelay, c.delay) << c.life;
        EXPECT_EQ(g.frame, (frame + 1) % 3);
        frame = g.frame;
    }
}

// Riding an enemy that dies, the charge drops off once his body slows below 100,
// even when its template would keep it on the dead.
TEST_F(Sticky, TheStickyChargeLetsGoOfADeadBodyEvenWhenKeptForTheDead) {
    SkittishSoldier& m = Soldier(150.0f, 8.0f, MentalState::Idle);
    Frames(2);
    GrenadeStickyPrimary& g = Fire(m.x, m.y + 8.0f, 40.0f, 0.0f);
    ASSERT_EQ(g.stuckToUnit.get(), &m);
    g.stickToDeadUnit = true;
    g.life = 30.0f;
    m.health = 0;
    m.xI = m.yI = 0.0f;
    Frames(2);
    EXPECT_FALSE(g.stuckToUnit);
}

}  // namespace
