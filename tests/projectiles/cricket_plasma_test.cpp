// The cricket shot and the plasma bullet on a small level: the cricket blows up
// once whatever asks it to again, shakes the camera hard on a hit and softly
// when it runs out, and lays its trail puffs eight units ahead of each trail
// point either way; plasma bullets mirror every other trail, hit one unit
// without their area pop, and pop once with the 16-unit area hit on a wall.

#include <gtest/gtest.h>

#include <vector>

#include "bullets_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "projectiles/cricket_shot.hpp"
#include "projectiles/plasma_bullet.hpp"

namespace {

class ShotLooks : public ShotWaveFeedback {
  public:
    int balls = 0;
    struct Puff {
        float x;
        bool plasma, mirrored;
    };
    std::vector<Puff> puffs;
    int whitePops = 0;
    void CricketBall(float, float) override { ++balls; }
    void ShotBeamPuff(float x, float, float, bool plasma, bool mirrored) override {
        puffs.push_back({x, plasma, mirrored});
    }
    void ShotSparks(int kind, float, float, float, float, int, float, float) override {
        whitePops += kind == 2 ? 1 : 0;
    }
};

class Shakes : public CameraFeedback {
  public:
    std::vector<std::pair<float, float>> shakes;
    void Shake(float m, float speedM, engine::Vector3) override { shakes.push_back({m, speedM}); }
};

class CricketPlasma : public bullets_test::BulletLevel {
  protected:
    ShotLooks looks;
    Shakes camera;
    CricketPlasma() {
        ShotWaveFeedback::Install(&looks);
        CameraFeedback::Install(&camera);
    }
    ~CricketPlasma() override {
        CameraFeedback::Install(nullptr);
        ShotWaveFeedback::Install(nullptr);
    }
};

TEST_F(CricketPlasma, TheCricketBlowsUpOnceHardOnAHitAndSoftWhenItRunsOut) {
    // Into the block at column 18, one row over the floor.
    const auto kind = Kind<NoisyCricket>(5, 2.0f, 5.0f);
    engine::Ref<NoisyCricket> hit(Shoot<NoisyCricket>(kind, 200.0f, 24.0f, 300.0f, 0.0f, 0));
    ASSERT_TRUE(hit);
    for (int i = 0; i < 60 && hit; ++i) Frames(1);
    EXPECT_FALSE(hit) << "it met the block";
    EXPECT_EQ(looks.balls, 1);
    ASSERT_EQ(camera.shakes.size(), 1u);
    EXPECT_FLOAT_EQ(camera.shakes[0].first, 0.9f);
    EXPECT_FLOAT_EQ(camera.shakes[0].second, 5.0f);

    // In open air, with a short life: it still explodes, with the soft shake.
    NoisyCricket* out =
        Shoot<NoisyCricket>(Kind<NoisyCricket>(5, 0.1f, 5.0f), 40.0f, 56.0f, 100.0f, 0.0f, 0);
    ASSERT_NE(out, nullptr);
    Frames(20);
    EXPECT_EQ(looks.balls, 2);
    ASSERT_EQ(camera.shakes.size(), 2u);
    EXPECT_FLOAT_EQ(camera.shakes[1].first, 0.25f);
    EXPECT_FLOAT_EQ(camera.shakes[1].second, 2.5f);
}

TEST_F(CricketPlasma, ACricketAskedTwiceToExplodeExplodesOnce) {
    NoisyCricket* c =
        Shoot<NoisyCricket>(Kind<NoisyCricket>(5, 2.0f, 5.0f), 40.0f, 56.0f, 100.0f, 0.0f, 0);
    ASSERT_NE(c, nullptr);
    Frames(1);
    // A barrier and the end of its life in the same frame both ask.
    c->MakeEffects(false, c->x, c->y, false, {}, {});
    c->MakeEffects(false, c->x, c->y, false, {}, {});
    EXPECT_EQ(looks.balls, 1);
    EXPECT_EQ(camera.shakes.size(), 1u);
}

TEST_F(CricketPlasma, TrailPuffsLieEightAheadOfEachTrailPointEitherWay) {
    for (float xI : {240.0f, -240.0f}) {
        looks.puffs.clear();
        NoisyCricket* c =
            Shoot<NoisyCricket>(Kind<NoisyCricket>(5, 2.0f, 5.0f), 160.0f, 56.0f, xI, 0.0f, 0);
        ASSERT_NE(c, nullptr);
        Frames(12);
        ASSERT_GE(looks.puffs.size(), 2u) << xI;
        const float s = xI > 0.0f ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(looks.puffs[0].x, 160.0f + 8.0f * s) << xI;
        EXPECT_FLOAT_EQ(looks.puffs[1].x, 160.0f + 24.0f * s) << xI;
        EXPECT_FALSE(looks.puffs[0].plasma);
        engine_.Destroy(c->gameObject());
        Frames(1);
    }
}

TEST_F(CricketPlasma, EveryOtherPlasmaBulletDrawsItsTrailMirrored) {
    const auto kind = Kind<PlasmaBullet>(3, 2.0f);
    std::vector<bool> mirrored;
    for (int i = 0; i < 3; ++i) {
        looks.puffs.clear();
        PlasmaBullet* p = Shoot<PlasmaBullet>(kind, 40.0f, 56.0f, 240.0f, 0.0f, 0);
        ASSERT_NE(p, nullptr);
        Frames(8);
        ASSERT_FALSE(looks.puffs.empty());
        EXPECT_TRUE(looks.puffs[0].plasma);
        mirrored.push_back(looks.puffs[0].mirrored);
        engine_.Destroy(p->gameObject());
        Frames(1);
    }
    EXPECT_NE(mirrored[0], mirrored[1]);
    EXPECT_EQ(mirrored[0], mirrored[2]);
}

TEST_F(CricketPlasma, APlasmaBulletHitsOneUnitOrPopsOnceRoundItOnAWall) {
    // At a unit: it takes the bullet's 3, and the one just behind it nothing.
    TestMarvadiAnim& front = Unit(120.0f, -1);
    TestMarvadiAnim& behind = Unit(130.0f, -1);
    engine::Ref<PlasmaBullet> shot(
        Shoot<PlasmaBullet>(Kind<PlasmaBullet>(3, 2.0f), 60.0f, 14.0f, 240.0f, 0.0f, 0));
    ASSERT_TRUE(shot);
    for (int i = 0; i < 40 && shot; ++i) Frames(1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(front.health, 17);
    EXPECT_EQ(behind.health, 20) << "no area hit after a unit hit";
    EXPECT_EQ(looks.whitePops, 1);

    // At the block at column 18: the unit standing by it takes the area hit, once.
    engine_.Destroy(front.gameObject());
    engine_.Destroy(behind.gameObject());
    Frames(1);
    TestMarvadiAnim& byWall = Unit(280.0f, -1);
    engine::Ref<PlasmaBullet> wall(
        Shoot<PlasmaBullet>(Kind<PlasmaBullet>(3, 2.0f), 200.0f, 24.0f, 240.0f, 0.0f, 0));
    ASSERT_TRUE(wall);
    for (int i = 0; i < 40 && wall; ++i) Frames(1);
    EXPECT_FALSE(wall);
    EXPECT_EQ(byWall.health, 17);
    EXPECT_EQ(looks.whitePops, 2);
}

}  // namespace
