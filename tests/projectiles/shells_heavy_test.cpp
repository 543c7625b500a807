// The heavy shell in a drawn level: its ghost runs ahead and shows the cross
// where the shell will land; without a cross there is no prediction; a ghost
// that falls out of the level shows none; a shell still in its starting delay
// keeps its ghost with it; and the smoke stops at 0.35 s of flight, or at 0.65 s
// with the longer trail. A hit marks the shell hurt; only a damageable one
// loses health, and at below 1 it blows up on its killer's side, 0.1 s later
// when the hit comes with that delay, however large the damage.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "projectiles/shells/heavy_shell.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HeavyShells : public level_test::LevelFixture {
  protected:
    HeavyShells() {
        std::vector<std::string> rows(10, std::string(60, '.'));
        rows.push_back(std::string(60, '#'));
        rows.push_back(std::string(60, '#'));
        Load(level_test::Draw(rows));
        engine_.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kFrame);
    }
    HeavyShell& Fire(float x, float y, float xI, float yI, bool withCross = true,
                     float dipStart = 0.0f) {
        engine::GameObject& prefab = engine_.Template(shell_templates::kHeavyShell);
        prefab.GetComponent<HeavyShell>()->dipCounterStart = dipStart;
        Projectile* p =
            ProjectileController::SpawnProjectileLocally(prefab, nullptr, x, y, xI, yI, 0, 0.0f, 5);
        prefab.GetComponent<HeavyShell>()->dipCounterStart = 0.0f;
        auto& s = *dynamic_cast<HeavyShell*>(p);
        if (!withCross) {
            engine::Destroy(s.cross->gameObject());
            s.cross = nullptr;
        }
        return s;
    }
};

// The cross shows where the ghost first met the ground, well before the shell
// gets there, and the shell then lands by it.
TEST_F(HeavyShells, TheCrossShowsWhereTheShellWillLand) {
    HeavyShell& s = Fire(40.0f, 120.0f, 400.0f, 150.0f);
    engine::Ref<HeavyShell> shell = &s;
    engine::Ref<BombardmentCross> cross = s.cross;
    float shownAt = -1.0f, landX = 0.0f, landY = 0.0f, clock = 0.0f;
    int trails = 0;
    engine::Vector3 crossAt;
    for (int f = 0; f < 400 && shell; ++f) {
        landX = shell->x;
        landY = shell->y;
        clock = shell->dipCounter;
        trails = shell->predictionTrails;
        Frames(1);
        if (shownAt < 0.0f && cross && cross->shown) {
            shownAt = clock;
            crossAt = cross->transform().position();
        }
        if (cross && cross->shown && shell) {
            EXPECT_EQ(cross->transform().position(), crossAt) << "it stays put";
        }
    }
    ASSERT_GE(shownAt, 0.0f) << "the cross showed";
    EXPECT_LT(shownAt, clock * 0.75f) << "well before the shell landed";
    EXPECT_NEAR(crossAt.x, landX, 16.0f);
    EXPECT_NEAR(crossAt.y, landY, 16.0f);
    EXPECT_GT(trails, 0) << "it drew the ghost's path";
}

TEST_F(HeavyShells, AShellWithoutACrossRunsNoPrediction) {
    HeavyShell& s = Fire(40.0f, 120.0f, 400.0f, 150.0f, false);
    engine::Ref<HeavyShell> shell = &s;
    for (int f = 0; f < 40 && shell; ++f) {
        Frames(1);
        if (!shell) break;
        EXPECT_FALSE(shell->foundPredictedTarget);
        EXPECT_EQ(shell->predictionTrails, 0);
        EXPECT_FLOAT_EQ(shell->predictedTrailX, 40.0f);
    }
}

// Fired off the level's left end, the ghost falls past y -32 with nothing to
// meet: no cross.
TEST_F(HeavyShells, AGhostFallingOutOfTheLevelShowsNoCross) {
    HeavyShell& s = Fire(20.0f, 60.0f, -400.0f, 60.0f);
    engine::Ref<HeavyShell> shell = &s;
    engine::Ref<BombardmentCross> cross = s.cross;
    bool fell = false;
    for (int f = 0; f < 200 && shell; ++f) {
        Frames(1);
        if (shell) fell = fell || shell->predictedTrailY <= -32.0f;
        ASSERT_FALSE(cross && cross->shown) << "frame " << f;
    }
    EXPECT_TRUE(fell);
}

// Starting at -0.3 the ghost stays with the shell until the clock passes -0.1.
TEST_F(HeavyShells, AShellInItsStartingDelayKeepsItsGhostWithIt) {
    HeavyShell& s = Fire(40.0f, 120.0f, 300.0f, 100.0f, true, -0.3f);
    Frames(10);  // the clock at about -0.13
    EXPECT_LT(s.dipCounter, -0.1f);
    // Reset to the shell each step before the shell moves: one step behind it.
    EXPECT_NEAR(s.predictedTrailX, s.x - s.xI * kFrame, 0.01f);
    EXPECT_NEAR(s.predictedTrailY, s.y - s.yI * kFrame, 0.01f);
    EXPECT_EQ(s.predictionTrails, 0);
    Frames(20);
    EXPECT_GT(s.predictedTrailX, s.x + 20.0f) << "the ghost runs ahead once the delay is over";
}

// High in the air, so that neither lands while the smoke is measured.
TEST_F(HeavyShells, TheSmokeStopsAtAThirdOfASecondOrLaterWithTheLongerTrail) {
    struct Case {
        bool longer;
        float stops;
    };
    for (const Case c : {Case{false, 0.35f}, Case{true, 0.65f}}) {
        SCOPED_TRACE(c.longer);
        HeavyShell& s = Fire(40.0f, 400.0f, 350.0f, 300.0f, false);
        s.longerTrail = c.longer;
        int before = 0, lastPuffFrame = 0;
        for (int f = 1; f <= 60; ++f) {
            Frames(1);
            if (s.smokePuffs != before) lastPuffFrame = f;
            before = s.smokePuffs;
        }
        EXPECT_GT(s.smokePuffs, 0);
        EXPECT_NEAR(lastPuffFrame * kFrame, c.stops, 2.5f * kFrame);
        engine::Destroy(s.gameObject());
        Frames(1);
    }
}

namespace {
// The puffs a shell's trail asks for.
struct SmokePuffs : EffectFeedback {
    ~SmokePuffs() override { Uninstall(this); }
    struct Plume {
        float force, xI, yI, lifeM, sizeM;
    };
    std::vector<Plume> plumes;
    int smoke = 0;
    void PlumeParticle(float, float, float force, float xI, float yI, float lifeM,
                       float sizeM) override {
        plumes.push_back({force, xI, yI, lifeM, sizeM});
        ++smoke;
    }
};
struct TrailPuffs : WeaponLooksFeedback {
    struct Streak {
        float z, angle;
        engine::Vector3 velocity;
    };
    std::vector<Streak> streaks;
    void ShellSpeedTrail(float, float, float z, float angleZ, engine::Vector3 v) override {
        streaks.push_back({z, angleZ, v});
    }
};
}  // namespace

// A shell with the speed trail leaves streaks turned as the shell is, at depth
// 0, moving at 0.12 of its speed; no smoke puffs.
TEST_F(HeavyShells, TheSpeedTrailIsStreaksTurnedAsTheShell) {
    SmokePuffs smoke;
    TrailPuffs log;
    EffectFeedback::Install(&smoke);
    WeaponLooksFeedback::Install(&log);
    HeavyShell& s = Fire(40.0f, 400.0f, 350.0f, 300.0f, false);
    s.speedTrail = true;
    Frames(10);
    EffectFeedback::Install(nullptr);
    WeaponLooksFeedback::Install(nullptr);
    EXPECT_EQ(smoke.smoke, 0);
    ASSERT_FALSE(log.streaks.empty());
    const auto& last = log.streaks.back();
    EXPECT_FLOAT_EQ(last.z, 0.0f);
    EXPECT_NEAR(last.angle, s.transform().localEulerAngles().z, 20.0f);
    EXPECT_NEAR(last.velocity.x, 0.12f * s.xI, 0.12f * 30.0f);
    EXPECT_NEAR(last.velocity.y, 0.12f * s.yI, 0.12f * 30.0f);
}

// Without the speed trail the shell leaves smoke plumes: force 4, still, life
// factor 0.7, size factor 2.1 for a thick trail and 1 for a thin one.
TEST_F(HeavyShells, ItsSmokeTrailIsPlumesThickerForAThickTrail) {
    for (const bool thick : {true, false}) {
        SCOPED_TRACE(thick ? "thick" : "thin");
        SmokePuffs smoke;
        EffectFeedback::Install(&smoke);
        HeavyShell& s = Fire(40.0f, 400.0f, 350.0f, 300.0f, false);
        s.speedTrail = false;
        s.thickTrail = thick;
        Frames(10);
        EffectFeedback::Install(nullptr);
        ASSERT_FALSE(smoke.plumes.empty());
        for (const auto& p : smoke.plumes) {
            EXPECT_FLOAT_EQ(p.force, 4.0f);
            EXPECT_FLOAT_EQ(p.xI, 0.0f);
            EXPECT_FLOAT_EQ(p.yI, 0.0f);
            EXPECT_FLOAT_EQ(p.lifeM, 0.7f);
            EXPECT_FLOAT_EQ(p.sizeM, thick ? 2.1f : 1.0f);
        }
        engine::Destroy(s.gameObject());
        Frames(1);
    }
}

TEST_F(HeavyShells, AHitMarksItHurtAndADamageableShellDiesOnItsKillersSideAfterTheDelay) {
    struct Case {
        bool damageable;
        int damage;
        float delay;
        bool dies;
    };
    for (const Case c : {Case{false, 500, 0.0f, false}, Case{true, 2, 0.0f, false},
                         Case{true, 3, 0.0f, true}, Case{true, 500, 0.1f, true}}) {
        SCOPED_TRACE(testing::Message() << c.damageable << " " << c.damage << " " << c.delay);
        HeavyShell& s = Fire(200.0f, 120.0f, 0.0f, 300.0f, false);
        engine::Ref<HeavyShell> shell = &s;
        s.isDamageable = c.damageable;
        s.health = 3;
        s.Damage(c.damage, DamageType::Bullet, 0.0f, 0.0f, c.delay, 2);
        EXPECT_FLOAT_EQ(s.hurtCounter, 0.0334f);
        EXPECT_EQ(s.playerNum, c.dies ? 2 : 0) << "a killed shell takes its killer's side";
        if (c.delay > 0.0f) {
            Frames(3);
            EXPECT_TRUE(shell.get()) << "not before the delay";
            Frames(6);
        } else {
            Frames(1);
        }
        EXPECT_EQ(!shell.get(), c.dies);
        if (shell) engine_.Destroy(shell->gameObject());
        Frames(1);
    }
}

}  // namespace

namespace {

class HugeBlasts : public EffectFeedback {
  public:
    std::vector<std::pair<float, float>> flashAndMuffle;
    void ShowHugeExplosion(float, float, float, float, float, float, float, float, float, int, int,
                           float, float flashM, float lowPassM) override {
        flashAndMuffle.emplace_back(flashM, lowPassM);
    }
};

// A heavy shell's huge explosion flashes at 0.5 and muffles the sound by 0.5; a
// light one flashes at 0.2 and muffles nothing.
TEST_F(HeavyShells, AHeavyShellsBlastFlashesBrighterAndMufflesTheSound) {
    HugeBlasts eye;
    EffectFeedback::Install(&eye);
    for (bool heavy : {true, false}) {
        SCOPED_TRACE(heavy ? "heavy" : "light");
        eye.flashAndMuffle.clear();
        HeavyShell& s = Fire(300.0f, 100.0f, 0.0f, 0.0f, false);
        s.isHeavy = heavy;
        Frames(1);
        s.Death();
        ASSERT_EQ(eye.flashAndMuffle.size(), 1u);
        EXPECT_FLOAT_EQ(eye.flashAndMuffle[0].first, heavy ? 0.5f : 0.2f);
        EXPECT_FLOAT_EQ(eye.flashAndMuffle[0].second, heavy ? 0.5f : 0.0f);
        Frames(2);
    }
    EffectFeedback::Install(nullptr);
}

}  // namespace
