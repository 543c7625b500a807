// The troop helicopter over open ground: its target point moves at half its
// vertical speed and at its driving speed (0.6 of it while bombing), a
// released button stops the point where the helicopter is, it never sinks
// below 8 over the ground; its rack drops four bombs 0.4 s apart, reloads and
// skips a tick; shot down it falls, crashes and smokes for a second. Its brain
// measures a flight box (walls keep it 64 away) and bombs only on its passes.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "ai/mookopter_poly_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "open_sky.hpp"
#include "vehicles/kopter_bomb.hpp"
#include "vehicles/mookopter.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class KopterSky : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(57);
        Load(vehicles_test::OpenSky());
        engine_.StepFrames(12);
    }
    // A helicopter at (x, y) whose buttons are the test's: its brain is off.
    Mookopter& Place(float x, float y) {
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookopter),
                                       {x, y, 0.0f}, engine::Quaternion::identity());
        auto* kopter = go.GetComponent<Mookopter>();
        engine_.StepFrames(1);
        if (auto* ai = go.GetComponent<MookopterPolyAI>()) ai->SetEnabled(false);
        kopter->enemyAI = nullptr;
        kopter->tankAi = nullptr;
        kopter->SetEnabled(false);
        return *kopter;
    }
    // One frame of 1/60 s of the helicopter's own steps, with `hold` pressed.
    static void Fly(Mookopter& k, bool up, bool down, bool left, bool right, bool special) {
        k.t = kFrame;
        k.up = up;
        k.down = down;
        k.left = left;
        k.right = right;
        k.special = special;
        k.RunInput();
        k.RunMovement();
        k.GetGroundHeight();
    }
};

TEST_F(KopterSky, TheTargetPointMovesAtTheFlightSpeeds) {
    struct Case {
        const char* what;
        bool up, down, left, right, special;
        float dx, dy;  // after one second
    };
    const Case cases[] = {
        {"up", true, false, false, false, false, 0.0f, 45.0f},
        {"down", false, true, false, false, false, 0.0f, -45.0f},
        {"up and down cancel", true, true, false, false, false, 0.0f, 0.0f},
        {"left", false, false, true, false, false, -80.0f, 0.0f},
        {"right while bombing", false, false, false, true, true, 48.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mookopter& k = Place(320.0f, 200.0f);
        k.special4 = true;  // flies backwards: no turn in the way
        const float x0 = k.kopterTargetX, y0 = k.kopterTargetY;
        for (int f = 0; f < 60; ++f) Fly(k, c.up, c.down, c.left, c.right, c.special);
        EXPECT_NEAR(k.kopterTargetX - x0, c.dx, 0.05f);
        EXPECT_NEAR(k.kopterTargetY - y0, c.dy, 0.05f);
        engine_.Destroy(k.gameObject());
        engine_.StepFrames(1);
    }
}

TEST_F(KopterSky, AReleasedButtonStopsTheTargetWhereTheHelicopterIs) {
    Mookopter& k = Place(320.0f, 200.0f);
    for (int f = 0; f < 60; ++f) Fly(k, true, false, false, false, false);
    ASSERT_GT(k.kopterTargetY - k.y, 5.0f) << "the spring lags behind the point";
    // The brain's step: with no brain every button is released.
    k.RunAI();
    EXPECT_EQ(k.kopterTargetY, k.y);
    float highest = k.y;
    for (int f = 0; f < 120; ++f) {
        Fly(k, false, false, false, false, false);
        highest = std::max(highest, k.y);
    }
    EXPECT_LT(highest - k.kopterTargetY, 8.0f) << "a short overshoot only";
    EXPECT_NEAR(k.y, k.kopterTargetY, 1.0f);
}

TEST_F(KopterSky, ItNeverSinksBelowEightOverTheGround) {
    Mookopter& k = Place(320.0f, 40.0f);
    k.GetGroundHeight();
    const float ground = k.groundHeight;
    ASSERT_GT(ground, -100.0f) << "the ground is under it";
    bool touched = false;
    for (int f = 0; f < 180; ++f) {
        Fly(k, false, true, false, false, false);
        EXPECT_GE(k.y, ground + 8.0f - 1e-3f) << "frame " << f;
        if (std::abs(k.y - (ground + 8.0f)) < 1e-3f) {
            touched = true;
            EXPECT_EQ(k.yI, 0.0f) << "touching the floor stops it";
        }
    }
    EXPECT_TRUE(touched);
}

TEST_F(KopterSky, TheRackDropsFourBombsReloadsAndSkipsATick) {
    Mookopter& k = Place(320.0f, 200.0f);
    std::vector<float> drops;
    std::vector<int> rack;
    for (int f = 1; f <= 200; ++f) {
        k.t = kFrame;
        const int before = k.bombsDropped;
        k.UseSpecial();
        if (k.bombsDropped != before) drops.push_back(f * kFrame);
        if (rack.empty() || rack.back() != k.RackFrame()) rack.push_back(k.RackFrame());
    }
    // 0.4 s apart; after the fourth, 0.6 s to an empty tick, then 0.4 s on.
    const float expected[] = {0.4f, 0.8f, 1.2f, 1.6f, 2.6f, 3.0f};
    ASSERT_GE(drops.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(drops[i], expected[i], 1.5f * kFrame) << i;
    // Full, four bombs gone, the reload's cells, the reloaded rack, full again.
    const std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2};
    ASSERT_GE(rack.size(), cells.size());
    EXPECT_EQ(std::vector<int>(rack.begin(), rack.begin() + 13), cells);
    EXPECT_EQ(engine_.FindObjectsOfType<KopterBomb>().size(), drops.size())
        << "each tick's bomb is made";
}

TEST_F(KopterSky, ShotDownItFallsCrashesAndSmokesForASecond) {
    Mookopter& k = Place(320.0f, 150.0f);
    k.SetEnabled(true);
    k.Damage(k.health + 1, DamageType::Bullet, 0.0f, 0.0f, 0, nullptr, k.x, k.y);
    EXPECT_TRUE(k.isDead);
    EXPECT_EQ(k.CellShown(), 9) << "the wreck";
    EXPECT_FALSE(k.rotorMain->activeSelf());
    int frames = 0;
    while (!k.crashed && frames < 600) {
        engine_.StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(k.crashed) << "it reached the ground";
    EXPECT_LT(k.y, 20.0f);
    EXPECT_GT(k.crashTime, 0.5f);
    engine_.StepFrames(90);
    EXPECT_LE(k.crashTime, 0.0f) << "the smoke stops after a second";
}

// ---- the brain ----

class KopterBrain : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(57);
    }
    MookopterPolyAI& Brain(float x, float y) {
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookopter),
                                       {x, y, 0.0f}, engine::Quaternion::identity());
        engine_.StepFrames(2);
        auto* ai = go.GetComponent<MookopterPolyAI>();
        ai->CheckKopterExtents();
        return *ai;
    }
};

TEST_F(KopterBrain, ItsBoxReachesOneHundredAndSixtyEachWayUnderOpenSky) {
    Load(vehicles_test::OpenSky());
    MookopterPolyAI& ai = Brain(320.0f, 40.0f);
    EXPECT_FLOAT_EQ(ai.xMin, 160.0f);
    EXPECT_FLOAT_EQ(ai.xMax, 480.0f);
    EXPECT_FLOAT_EQ(ai.xMinDescending, 128.0f);
    EXPECT_FLOAT_EQ(ai.xMaxDescending, 448.0f);
    // The ends' floor is 28 over the ground, the top at least 128 over it.
    EXPECT_FLOAT_EQ(ai.xMinMinHeight, ai.groundHeight + 28.0f);
    EXPECT_FLOAT_EQ(ai.xMaxMaxHeight, ai.groundHeight + 128.0f);
}

TEST_F(KopterBrain, WallsAHundredApartCollapseTheBoxToItsStart) {
    // Two stone towers; the gap between their faces is 96 wide.
    std::vector<std::string> rows(14, std::string(30, '.'));
    for (int r = 0; r < 13; ++r) rows[r][10] = rows[r][17] = 'S';
    rows[13] = std::string(30, '#');
    Load(level_test::Draw(rows));
    MookopterPolyAI& ai = Brain(208.0f, 40.0f);
    EXPECT_FLOAT_EQ(ai.xMin, 208.0f);
    EXPECT_FLOAT_EQ(ai.xMax, 208.0f);
}

TEST_F(KopterBrain, BombsFallOnlyOnThePassesAfterTheirDelay) {
    Load(vehicles_test::OpenSky());
    MookopterPolyAI& ai = Brain(320.0f, 120.0f);
    ai.SetEnabled(false);
    struct Case {
        const char* what;
        KopterPattern pattern;
        EnemyActionType head;
        float bombDelay;
        bool bombs;
    };
    const Case cases[] = {
        {"moving left", KopterPattern::MovingLeft, EnemyActionType::Move, 0.0f, true},
        {"moving right", KopterPattern::MovingRight, EnemyActionType::Move, -1.0f, true},
        {"a wait heads the queue", KopterPattern::MovingLeft, EnemyActionType::Wait, 0.0f, false},
        {"the delay runs", KopterPattern::MovingRight, EnemyActionType::Move, 0.3f, false},
        {"diving", KopterPattern::DescendingLeft, EnemyActionType::Move, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.actionQueue.clear();
        ai.actionQueue.push_back(std::make_shared<ActionObject>(c.head, GridPoint(5, 5), 1.0f));
        ai.kopterPattern = c.pattern;
        ai.bombDelay = c.bombDelay;
        bool l = false, r = false, u = false, d = false, j = false, f = false, s = false,
             s2 = false, s3 = false, s4 = false, cl = false;
        UnitBrainButtons b{l, r, u, d, j, f, s, s2, s3, s4, cl};
        ai.GetInput(b);
        EXPECT_EQ(s, c.bombs);
    }
}

}  // namespace
