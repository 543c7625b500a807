// The heat-wave spawner: on screen it lets go a ring every 0.34 s scattered
// within 4 of its release point, drifting as set; spawners start out of step by
// their start order; one beyond the view waits before it looks again, longer
// the farther off it is, at most 5 s.

#include <cmath>

#include "effects/small/heat_wave_spawner.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects_fixture.hpp"

using effects_test::EffectsFixture;

namespace {

class HeatWave : public EffectsFixture {
  protected:
    HeatWaveSpawner& Spawner(float x, float y) {
        auto& go = engine_.CreateObject("heat");
        go.transform().SetPosition({x, y, 0.0f});
        return go.AddComponent<HeatWaveSpawner>();
    }
};

}  // namespace

TEST_F(HeatWave, OnScreenItReleasesAboutThreeRingsASecondScatteredAboutItsPoint) {
    MakeLevel();
    HeatWaveSpawner& s = Spawner(160.0f, 100.0f);
    s.velocity = {0.0f, 12.0f, 0.0f};
    Frames(1);
    const int first = s.released;
    float maxDx = 0.0f, maxDy = 0.0f;
    int seen = s.released;
    for (int f = 0; f < 60 * 3; ++f) {
        Frames(1);
        if (s.released != seen) {
            seen = s.released;
            maxDx = std::max(maxDx, std::abs(s.lastRing.x - 160.0f));
            maxDy = std::max(maxDy, std::abs(s.lastRing.y - 104.0f));
            EXPECT_FLOAT_EQ(s.lastRing.z, 40.0f);
        }
    }
    // 3 s at one ring per 0.34 s: 8 or 9 rings.
    EXPECT_GE(s.released - first, 8);
    EXPECT_LE(s.released - first, 9);
    EXPECT_LE(maxDx, 4.0f);
    EXPECT_LE(maxDy, 4.0f);
    EXPECT_GT(maxDx + maxDy, 0.0f) << "scattered, not all on one point";
    ASSERT_GT(Alive(fx_->distortionHeatWavePrefab), 0);
    for (DistortionGrow* ring : AliveOf(fx_->distortionHeatWavePrefab)) {
        EXPECT_TRUE(ring->moving);
        EXPECT_FLOAT_EQ(ring->velocity.y, 12.0f) << "each ring drifts as set";
    }
}

TEST_F(HeatWave, NeighboursStartOutOfStepByTheirStartOrder) {
    MakeLevel();
    std::vector<HeatWaveSpawner*> spawners;
    for (int i = 0; i < 4; ++i) spawners.push_back(&Spawner(100.0f + 16.0f * i, 100.0f));
    const int before = HeatWaveSpawner::heatWaveSpawnerCount;
    engine_.Step(0.0f);  // they start, no time passes
    ASSERT_EQ(HeatWaveSpawner::heatWaveSpawnerCount, before + 4);
    std::vector<int> quarters;
    for (int i = 0; i < 4; ++i) {
        // The counter is the frequency times a quarter of a random number plus
        // a quarter by the start order, modulo 4.
        const int k = (before + 1 + i) % 4;
        const float q = spawners[i]->fireCounter / 0.34f;
        EXPECT_GE(q, 0.25f * k);
        EXPECT_LT(q, 0.25f * k + 0.25f);
    }
}

TEST_F(HeatWave, BeyondTheViewItWaitsLongerTheFartherOffUpToFiveSeconds) {
    MakeLevel();
    struct Case {
        const char* name;
        float x, y;
        float minDelay, maxDelay;
    };
    const Case cases[] = {
        // Off to the right and far above: the smaller distance over 150, at most 5.
        {"far right and above", 160.0f + 3000.0f, 100.0f + 3000.0f, 4.9f, 5.0f},
        // Off to the right but level with the view: tests again at once.
        {"right, level with the view", 160.0f + 3000.0f, 100.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeatWaveSpawner& s = Spawner(c.x, c.y);
        s.fireCounter = 0.0f;
        for (int f = 0; f < 60 && s.offScreenDelay <= 0.003f && s.xOffScreen == 0.0f; ++f)
            Frames(1);
        Frames(25);  // a test fell due on the way
        EXPECT_EQ(s.released, 0) << "no ring off screen";
        EXPECT_GE(s.offScreenDelay + 25.0f / 60.0f, c.minDelay);
        EXPECT_LE(s.offScreenDelay, c.maxDelay);
        s.gameObject().SetActive(false);
    }
}
