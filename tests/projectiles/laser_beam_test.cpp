// The heavy beam: how it crushes what its end rests on while it stands still or
// sweeps, whom it burns, how its camera shake and its frame step are bounded,
// and the timeline of its body.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../support/damage_recorder.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "projectiles/laser_beam.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace {

constexpr float kFrame = 0.05f;

// The camera's shakes, counted.
class CountedShakes : public CameraFeedback {
  public:
    int shakes = 0;
    void Shake(float, float, engine::Vector3) override { ++shakes; }
};

// A floor, and one steel block at column 10, row 2 (x 152 to 168, y 24 to 40).
class LaserBeamTest : public level_test::LevelFixture {
  protected:
    LaserBeamTest() {
        Load(level_test::Draw({
            "....................",
            "....................",
            "..........T.........",
            "....................",
            "####################",
        }));
        CameraFeedback::Install(&camera);
    }
    ~LaserBeamTest() override { CameraFeedback::Install(nullptr); }

    CountedShakes camera;

    // A beam from (32, 34): its two terrain rays run at y 26 and y 42 when level.
    LaserBeam& Fire(float angle, float duration, float rotateSpeed) {
        LaserBeam* beam = ProjectileController::SpawnLaserBeamLocally(
            engine_.Template(laser_beam::kTemplate), nullptr, 32.0f, 34.0f, 0.0f, angle, duration,
            rotateSpeed, -15);
        EXPECT_NE(beam, nullptr);
        return *beam;
    }
    // Frames of kFrame until the charge is over.
    static void Charge(LaserBeam& beam) {
        while (beam.beamStartupDelayCounter < beam.beamStartupDelayDelay) beam.Step(kFrame);
    }
    // Frames of kFrame until the beam dissipates; how many burned.
    static int Burn(LaserBeam& beam) {
        int frames = 0;
        while (!beam.dissapating && frames < 1000) {
            beam.Step(kFrame);
            ++frames;
        }
        return frames;
    }
    DamageRecorder& Record(int c, int r) {
        Block* block = Front(c, r);
        EXPECT_NE(block, nullptr);
        return block->gameObject().AddComponent<DamageRecorder>();
    }
};

}  // namespace

TEST_F(LaserBeamTest, AStillBeamCrushesEverySecondTickASweepingOneOnce) {
    struct Case {
        float rotateSpeed, startAngle;
        int crushes;
        bool rotating;
    };
    // The burn lasts 0.475 s: ten frames of 0.05 s, one damage tick each.
    const Case cases[] = {
        {0.0f, 0.0f, 5, false},       // resting on the block: ticks 2, 4, 6, 8 and 10
        {0.05f, -0.1125f, 1, false},  // slow sweep that never leaves it: crushed at the end
        {1.0f, -2.2f, 1, true},       // sweeps up over it and off: crushed as it leaves
        {-1.0f, 2.275f, 1, false},    // the same downwards (clockwise)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotateSpeed);
        DamageRecorder& block = Record(10, 2);
        LaserBeam& beam = Fire(c.startAngle, 0.475f, c.rotateSpeed);
        EXPECT_EQ(beam.IsRotating(), c.rotating);
        Charge(beam);
        EXPECT_TRUE(block.damage.empty()) << "a charging beam deals no damage";
        EXPECT_EQ(Burn(beam), 10);
        EXPECT_EQ(beam.damageCount, 10);
        ASSERT_EQ(static_cast<int>(block.damage.size()), c.crushes);
        for (const DamageObject& d : block.damage) {
            EXPECT_EQ(d.damage, 15);
            EXPECT_EQ(d.damageType, DamageType::Crush);
        }
        EXPECT_TRUE(beam.damagedColliders.empty());
        engine::Destroy(block);
        engine::Destroy(beam.gameObject());
        engine_.Step();
    }
}

TEST_F(LaserBeamTest, ItReachesTheFirstGroundOrAThousandUnits) {
    LaserBeam& level = Fire(0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(level.currentLength, 152.0f - 32.0f);
    EXPECT_FLOAT_EQ(level.linePoint1.x, 152.0f);
    LaserBeam& up = Fire(1.5707964f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(up.currentLength, 1000.0f);
}

TEST_F(LaserBeamTest, UnitsAlongTheBeamBurnTwelveATick) {
    auto& go = engine_.CreateObject("soldier");
    auto& soldier = go.AddComponent<TestMarvadiAnim>();
    soldier.SetPlayerNum(-1);
    soldier.SetXY(96.0f, 20.0f);  // 14 below the beam: within its 16
    soldier.SetPosition();
    engine_.Step();
    soldier.SetInvulnerable(false);
    soldier.SetInvulnerableTime(0.0f);
    soldier.health = 1000;
    LaserBeam& beam = Fire(0.0f, 0.475f, 0.0f);
    Charge(beam);
    EXPECT_EQ(soldier.health, 1000);
    beam.Step(kFrame);
    EXPECT_EQ(soldier.health, 1000 - 12);
}

TEST_F(LaserBeamTest, TheCameraShakesEveryTenthOfASecondNotEveryFrame) {
    LaserBeam& beam = Fire(0.0f, 1.0f, 0.0f);
    Charge(beam);
    for (int i = 0; i < 60; ++i) beam.Step(1.0f / 60.0f);
    // A second of burning: a shake each tenth of a second, not one in every frame.
    EXPECT_GE(camera.shakes, 9);
    EXPECT_LE(camera.shakes, 10);
}

TEST_F(LaserBeamTest, OneLongFrameCountsAsATenthOfASecond) {
    LaserBeam& beam = Fire(0.0f, 1.0f, 0.5f);
    beam.Step(5.0f);
    EXPECT_FLOAT_EQ(beam.beamStartupDelayCounter, 0.1f) << "a hitch skipped the charge";
    EXPECT_FLOAT_EQ(beam.angle, 0.05f) << "a hitch swept the beam across the level";
}

// The beam coming on muffles the whole mix once, by 0.2, for its life less
// 0.6 held between 0.1 and 0.5 seconds.
TEST_F(LaserBeamTest, ComingOnItMufflesTheMixForItsLifeLessSixTenthsWithinBounds) {
    struct Muffles : SoundFeedback {
        ~Muffles() override { Uninstall(this); }
        std::vector<std::pair<float, float>> calls;
        void LowPassFilter(float m, float duration) override { calls.push_back({m, duration}); }
    } log;
    SoundFeedback::Install(&log);
    struct Case {
        float life, duration;
    };
    for (const Case c : {Case{2.0f, 0.5f}, Case{0.9f, 0.3f}, Case{0.5f, 0.1f}}) {
        SCOPED_TRACE(c.life);
        log.calls.clear();
        LaserBeam& beam = Fire(0.0f, c.life, 0.0f);
        while (beam.beamStartupDelayCounter + kFrame < beam.beamStartupDelayDelay)
            beam.Step(kFrame);
        EXPECT_TRUE(log.calls.empty()) << "not while it charges";
        Charge(beam);
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_FLOAT_EQ(log.calls[0].first, 0.2f);
        EXPECT_NEAR(log.calls[0].second, c.duration, 1e-5f);
        Burn(beam);
        EXPECT_EQ(log.calls.size(), 1u) << "once";
        engine::Destroy(beam.gameObject());
        engine_.Step();
    }
    SoundFeedback::Install(nullptr);
}

TEST(LaserBeamVisualsTest, GrowsHoldsAndShrinksEachBeamItsOwn) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& a = e.CreateObject("a").AddComponent<LaserBeamVisuals>();
    auto& b = e.CreateObject("b").AddComponent<LaserBeamVisuals>();
    for (auto* v : {&a, &b}) v->InitValues();
    // The beam's defaults: a charge of 2.1 s, width 16 x 0.025, one second's burn
    // and a shrink of 0.37 s.
    a.Fire(2.1f, 0.4f, 1.0f, 0.37f);
    a.beamEnd = {100.0f, 0.0f, 0.0f};
    a.Step(1.05f);  // halfway through the charge: a quarter of the full width
    EXPECT_NEAR(a.Width, 0.1f, 1e-4f);
    EXPECT_TRUE(a.dissolveEmitting);
    EXPECT_TRUE(a.rendererEnabled);
    EXPECT_FLOAT_EQ(a.beamLength, 170.0f) << "a short beam is drawn 170 long";
    EXPECT_FLOAT_EQ(a.material.mainTexScaleY, 170.0f);
    a.Step(1.3f);  // burning
    EXPECT_FLOAT_EQ(a.Width, 0.4f);
    EXPECT_FALSE(a.dissolveEmitting);
    EXPECT_FLOAT_EQ(a.material.tint.g, 1.0f);
    EXPECT_FLOAT_EQ(a.material.params.y, 1.008f);
    a.Step(1.12f - 0.001f);  // nearly gone
    a.Step(0.01f);
    EXPECT_FLOAT_EQ(a.Width, 0.0f);
    EXPECT_FALSE(a.rendererEnabled);
    EXPECT_FALSE(a.dissolveEmitting);
    // The other beam's body was never touched by this one's show.
    b.Step(0.0f);
    EXPECT_FALSE(b.rendererEnabled);
    EXPECT_FLOAT_EQ(b.material.params.y, 0.0f);
    EXPECT_FLOAT_EQ(b.material.width, 0.0f);
}
