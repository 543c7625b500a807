// The chakram: its ricochet rule, when it turns home and can be caught, whom it
// cuts between two bounces, its blood stages, what it does to cages and blocks,
// its catch box, and a life that never runs out.

#include <gtest/gtest.h>

#include <vector>

#include "../map/level_fixture.hpp"
#include "../support/damage_recorder.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "projectiles/chakram.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/thrown_weapon_post.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"

namespace {

// A closed room, a steel block at column 10, row 2 (x 152 to 168, y 24 to 40),
// and a cage on the floor at column 3.
class ChakramTest : public level_test::LevelFixture {
  protected:
    // Tiles are 16 units wide and centred on multiples of 16, and the drawing's last line is row
    // 0. The floor's top is therefore at y 8 and the ceiling's underside at 80 - 8 = 72. The
    // thrower at (40, 8) stands right on the floor.
    ChakramTest() {
        Load(level_test::Draw({
            "####################",
            "#..................#",
            "#..................#",
            "#.........T........#",
            "#..C...............#",
            "####################",
        }));
        thrower = &engine_.CreateObject("thrower").AddComponent<ThrownWeaponPost>();
        thrower->transform().SetPosition({40.0f, 8.0f, 0.0f});
    }

    // Handed only to the throws of the catch test. Every other throw leaves by null, so no thrower
    // is there to end the ring's flight.
    ThrownWeaponPost* thrower = nullptr;

    // Most callers pass a direction of length one, since the ring flies at its own startingSpeed.
    // The reference is to an object the engine can remove, so a test that steps for long should
    // hold an engine::Ref instead.
    Chakram& Throw(float x, float y, float xI, float yI, engine::Behaviour* by = nullptr) {
        auto* shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(chakram::kTemplate), by, x, y, xI, yI, 0);
        auto* ring = dynamic_cast<Chakram*>(shot);
        EXPECT_NE(ring, nullptr);
        return *ring;
    }
    // Invulnerability and health are set after the step, so nothing the unit does in its first
    // frame can overwrite them. The 1000 health keeps it alive through repeated cuts.
    TestMarvadiAnim& Soldier(float x, float y) {
        auto& u = engine_.CreateObject("soldier").AddComponent<TestMarvadiAnim>();
        u.SetPlayerNum(-1);
        u.SetXY(x, y);
        u.SetPosition();
        engine_.Step();
        u.SetInvulnerable(false);
        u.SetInvulnerableTime(0.0f);
        u.health = 1000;
        return u;
    }
    // A hand-made hit that bounces a ring without flying it into anything. The normal points away
    // from the surface, so (-1, 0) is a wall on the ring's right and (0, 1) a floor. With go left
    // null the bounce has no object to damage.
    static ProjectileRayHit Wall(float nx, float ny, engine::GameObject* go = nullptr) {
        return {{0.0f, 0.0f, 0.0f}, {nx, ny, 0.0f}, go};
    }
};

}  // namespace

TEST_F(ChakramTest, ARicochetFlattensSteepHitsAndLiftsFlatOnes) {
    struct Case {
        float vx, vy, nx, ny, ex, ey;
    };
    // Worked through for the second row: the mirror turns (20, -200) into (-20, -200), which is
    // steep. Then 0.33 x 200 = 66 is added to the run, giving -86, and 0.66 x 200 = 132 is left of
    // the fall. The last row does the same with the axes swapped: 50 + 66 = 116 up and 132 along.
    const Case cases[] = {
        {100.0f, -100.0f, 0.0f, 1.0f, 100.0f, 100.0f},   // down at 45 degrees onto a floor
        {20.0f, -200.0f, -1.0f, 0.0f, -86.0f, -132.0f},  // steeply down onto a side wall
        {100.0f, 50.0f, -1.0f, 0.0f, -100.0f, 50.0f},    // a plain side-wall bounce
        // Flat onto a floor: a third of the run is lifted into the rise.
        {200.0f, -50.0f, 0.0f, 1.0f, 132.0f, 116.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        // A new ring for each case, because a ricochet also counts towards turning home and would
        // carry over into the next one.
        Chakram& ring = Throw(100.0f, 40.0f, 1.0f, 0.0f);
        // The velocity is written after the throw, as the throw sets a speed of its own.
        ring.xI = c.vx;
        ring.yI = c.vy;
        ring.Richochet(Wall(c.nx, c.ny));
        EXPECT_NEAR(ring.xI, c.ex, 1e-3f);
        EXPECT_NEAR(ring.yI, c.ey, 1e-3f);
        engine::Destroy(ring.gameObject());
    }
}

TEST_F(ChakramTest, ItTurnsHomeAfterItsBouncesAndIsCatchableFromTheSecond) {
    Chakram& ring = Throw(100.0f, 40.0f, 1.0f, 0.0f);
    ring.bouncesToReturn = 3;
    const bool catchable[] = {false, true, true};
    const bool returning[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        // Richochet alone moves the count on, so no flight is needed. With three bounces to
        // return, the second makes it catchable while it still flies out, and the third turns it
        // home.
        ring.Richochet(Wall(-1.0f, 0.0f));
        EXPECT_EQ(ring.canBeCaught, catchable[i]) << "bounce " << i + 1;
        EXPECT_EQ(ring.isReturning, returning[i]) << "bounce " << i + 1;
    }
}

TEST_F(ChakramTest, ThrownDownOntoTheFloorItLeavesUpwardsAtTheSameSlant) {
    Chakram& ring = Throw(100.0f, 40.0f, 0.7071f, -0.7071f);
    EXPECT_FLOAT_EQ(ring.currentSpeed, ring.startingSpeed) << "the throw sets its own speed";
    // Stops at the first bounce, before another surface can change the velocity, and gives up
    // after 60 steps if the floor is never met.
    for (int i = 0; i < 60 && ring.bounceCount == 0; ++i) engine_.Step();
    ASSERT_EQ(ring.bounceCount, 1);
    EXPECT_GT(ring.yI, 0.0f);
    // At 45 degrees the hit is neither steep nor flat, so the plain mirror keeps rise and run
    // equal and their ratio is 1.
    EXPECT_NEAR(ring.yI / ring.xI, 1.0f, 1e-3f);
}

TEST_F(ChakramTest, AUnitIsCutOnceBetweenTwoBouncesAndBloodiesTheRing) {
    TestMarvadiAnim& soldier = Soldier(200.0f, 8.0f);
    Chakram& ring = Throw(200.0f, 16.0f, 1.0f, 0.0f);
    for (int pass = 0; pass < 6; ++pass) {
        SCOPED_TRACE(pass);
        // Put back on the soldier for each pass, so a shift made by the last bounce can't make the
        // next cut miss.
        ring.SetXY(200.0f, 16.0f);
        const int before = soldier.health;
        ring.HitUnits();
        const int after = soldier.health;
        EXPECT_LT(after, before) << "not cut again after the bounce";
        ring.HitUnits();
        EXPECT_EQ(soldier.health, after) << "cut twice between two bounces";
        EXPECT_TRUE(ring.isReturning) << "a cut turns it home";
        // The bounce is what lets the same unit be cut again; without it the next pass would find
        // the health unchanged.
        ring.Bounce(Wall(0.0f, 1.0f));
    }
    EXPECT_EQ(ring.bloodiness, 5) << "six red cuts: the last blood stage";
}

TEST_F(ChakramTest, ACageBreaksOpenAtOnceAnOrdinaryBlockTakesNothing) {
    Cage* cage = engine_.FindObjectOfType<Cage>();
    ASSERT_NE(cage, nullptr);
    DamageRecorder& steel = Front(10, 2)->gameObject().AddComponent<DamageRecorder>();
    Chakram& ring = Throw(100.0f, 40.0f, 1.0f, 0.0f);
    ring.Bounce(Wall(-1.0f, 0.0f, &Front(10, 2)->gameObject()));
    // The hit must still arrive, though it carries 0 damage, and back() below needs an entry to
    // read.
    ASSERT_FALSE(steel.damage.empty());
    EXPECT_EQ(steel.damage.back().damage, 0);
    // Read before the bounce, because the hit takes this health away. It must be above 0, or a hit
    // of nothing, like the steel block's, would match it too.
    const int health = cage->health;
    ASSERT_GT(health, 0);
    DamageRecorder& bars = cage->gameObject().AddComponent<DamageRecorder>();
    ring.Bounce(Wall(-1.0f, 0.0f, &cage->gameObject()));
    ASSERT_FALSE(bars.damage.empty());
    EXPECT_EQ(bars.damage.back().damage, health) << "the cage's whole health in one hit";
}

TEST_F(ChakramTest, TheThrowerCatchesItInsideItsBox) {
    // The thrower at (40, 8): caught within 9 across, and from 4 below to 24 above.
    struct Case {
        float dx, dy;
        bool catchable, caught;
    };
    // The edges themselves are outside: 8.9 across is caught and 9.0 is not, and likewise -3.9
    // against -4.0 and 23.9 against 24.0. The last row lies well inside the box but isn't
    // catchable yet.
    const Case cases[] = {
        {0.0f, 10.0f, true, true},  {8.9f, 10.0f, true, true},   {9.0f, 10.0f, true, false},
        {0.0f, -3.9f, true, true},  {0.0f, -4.0f, true, false},  {0.0f, 23.9f, true, true},
        {0.0f, 24.0f, true, false}, {0.0f, 10.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << ", " << c.catchable);
        Chakram& ring = Throw(120.0f, 40.0f, 1.0f, 0.0f, thrower);
        ring.SetXY(40.0f + c.dx, 8.0f + c.dy);
        // Set by hand in place of the two bounces that would otherwise earn it.
        ring.canBeCaught = c.catchable;
        ring.RunChakramCatch();
        // The step lets the removal of a caught ring take effect before the search. From here on
        // the ring reference may be dead, so the engine is asked instead.
        engine_.Step();
        EXPECT_EQ(engine_.FindObjectsOfType<Chakram>().empty(), c.caught);
        // An uncaught ring has to go, or the next case would find it and count as not caught.
        for (auto* left : engine_.FindObjectsOfType<Chakram>()) engine::Destroy(left->gameObject());
        engine_.Step();
    }
}

TEST_F(ChakramTest, ItsLifeNeverRunsOut) {
    Chakram& ring = Throw(100.0f, 40.0f, 0.6f, 0.8f);
    // The Ref turns false if the ring is removed, where the plain reference would dangle.
    engine::Ref<Chakram> alive = &ring;
    for (int i = 0; i < 600; ++i) engine_.Step();  // ten seconds
    ASSERT_TRUE(alive);
    EXPECT_GT(alive->bounceCount, 3) << "it kept ricocheting round the room";
    EXPECT_GT(alive->x, 8.0f);
    EXPECT_LT(alive->x, 312.0f);
    EXPECT_GT(alive->y, 8.0f);
    EXPECT_LT(alive->y, 72.0f);
}

TEST_F(ChakramTest, ThrownAgainstAWallItDamagesItAndStaysAmongTheLevelsShots) {
    DamageRecorder& wall = Front(0, 2)->gameObject().AddComponent<DamageRecorder>();
    // The wall's face is at x 8, two units from the throw point, and y 32 is the middle of row 2.
    // No step follows, so the hit and the listing both happen within the spawn itself.
    Chakram& ring = Throw(10.0f, 32.0f, -1.0f, 0.0f);
    EXPECT_FALSE(wall.damage.empty()) << "the wall at the throw point takes the hit";
    EXPECT_TRUE(ring.gameObject().activeSelf()) << "the ring is not destroyed";
    EXPECT_TRUE(Map::State().projectiles.Contains(engine::Ref<Projectile>(&ring)))
        << "a ring thrown into a wall is still among the shots others can hit";
}

namespace {

// The trails a flying ring asks for.
struct GrenadeTrailLog : EffectFeedback {
    int grenadeTrails = 0;
    engine::Behaviour* GrenadeTrailStarted(float, float, float, float, engine::Color) override {
        ++grenadeTrails;
        return nullptr;
    }
};
struct TrailLog : WeaponLooksFeedback {
    std::vector<float> ringTrailLives;
    engine::Behaviour* ChakramTrailStarted(float, float, float, float life,
                                           engine::Color) override {
        ringTrailLives.push_back(life);
        return nullptr;  // no trail to move: each frame starts one
    }
};

}  // namespace

// A ring flying fast starts its own kind of trail, never a grenade's, each with
// a life of a tenth of a second.
TEST_F(ChakramTest, AFastRingStartsARingsTrail) {
    GrenadeTrailLog grenades;
    TrailLog log;
    // Installed before the throw, so a trail started by the spawn itself is heard too.
    EffectFeedback::Install(&grenades);
    WeaponLooksFeedback::Install(&log);
    Throw(100.0f, 40.0f, 400.0f, 0.0f);
    engine_.StepFrames(5);
    // Both logs live on this function's stack, so they are taken out before any ASSERT can return
    // early and leave the engine a dangling pointer.
    EffectFeedback::Install(nullptr);
    WeaponLooksFeedback::Install(nullptr);
    EXPECT_EQ(grenades.grenadeTrails, 0);
    // Without an entry the loop below would pass having checked nothing.
    ASSERT_FALSE(log.ringTrailLives.empty());
    for (float life : log.ringTrailLives) EXPECT_FLOAT_EQ(life, 0.1f);
}
