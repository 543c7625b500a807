// The flare: a floor first bursts it at once; a wall first turns it back at a
// fifth to a quarter of its speed, rising at 60 to 80, once; the next wall
// bursts it; the burst happens once however often it is asked for; and a fire
// trail lays a point every 3 units.

#include <gtest/gtest.h>

#include <algorithm>

#include "projectiles/flare.hpp"
#include "thrown_fixture.hpp"

namespace {

// A room: the floor, and walls at columns 2 and 20.
class FlareFlight : public thrown_test::ThrownLevel {
  protected:
    FlareFlight()
        : ThrownLevel({
              "..............................",
              "..#.................#.........",
              "..#.................#.........",
              "..#.................#.........",
              "##############################",
          }) {}
    std::string kind = Kind<Flare>(3, 4.0f, 4.0f);
    // Bursts: showers of six sparks.
    int Bursts() const {
        return static_cast<int>(std::count(seen.sparkShowers.begin(), seen.sparkShowers.end(), 6));
    }
    Flare* Fire(float x, float y, float xI, float yI) {
        Flare* f = Shoot<Flare>(kind, x, y, xI, yI, 0);
        f->horizontalProjectile = false;
        return f;
    }
};

TEST_F(FlareFlight, AFloorFirstBurstsItAtOnce) {
    engine::Ref<Flare> f = Fire(150.0f, 30.0f, 20.0f, -200.0f);
    for (int i = 0; i < 30 && f; ++i) Frames(1);
    EXPECT_FALSE(f);
    EXPECT_EQ(Bursts(), 1);
}

TEST_F(FlareFlight, AWallFirstTurnsItBackOnceAndTheNextWallBurstsIt) {
    engine::Ref<Flare> f = Fire(280.0f, 40.0f, 300.0f, 0.0f);
    float xI = 300.0f;
    for (int i = 0; i < 30 && f && !f->hasBounced; ++i) {
        xI = f->xI;
        Frames(1);
    }
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->hasBounced);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_GE(f->xI, -0.25f * xI - 1e-3f);
    EXPECT_LE(f->xI, -0.2f * xI + 1e-3f);
    EXPECT_GE(f->yI, 60.0f - 10.0f);  // one frame of gravity 500 at most
    EXPECT_LE(f->yI, 80.0f);
    // Sent at the other wall from close by: it bursts there.
    f->SetXY(60.0f, 40.0f);
    f->xI = -400.0f;
    f->yI = 0.0f;
    for (int i = 0; i < 60 && f; ++i) Frames(1);
    EXPECT_FALSE(f);
    EXPECT_EQ(Bursts(), 1);
}

TEST_F(FlareFlight, ItBurstsOnceHoweverOftenAsked) {
    auto& soldier = Unit(200.0f, -1);
    Frames(1);
    OpenToHarm(soldier, 20);
    engine::Ref<Flare> f = Fire(200.0f, 60.0f, 0.0f, 0.0f);
    f->range = 16.0f;
    for (int i = 0; i < 3; ++i) f->MakeEffects(true, 200.0f, 12.0f, false, {}, {});
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(seen.Count("flare_burst"), 1);
    EXPECT_EQ(soldier.health, 17);
}

TEST_F(FlareFlight, AFireTrailLaysAPointEveryThreeUnits) {
    engine::Ref<Flare> f = Fire(100.0f, 60.0f, 0.0f, 0.0f);
    f->trailType = TrailType::FireTrail;
    f->lastTrailX = 100.0f;
    f->lastTrailY = 60.0f;
    f->x = 110.0f;
    seen.plumes = 0;
    f->RunSmokeTrail(0.02f);
    EXPECT_EQ(seen.plumes, 3);
    // Each a plume of force 4, still, of life factor 0.4 and size factor 1.3.
    EXPECT_FLOAT_EQ(seen.plumeForce, 4.0f);
    EXPECT_FLOAT_EQ(seen.plumeXI, 0.0f);
    EXPECT_FLOAT_EQ(seen.plumeYI, 0.0f);
    EXPECT_FLOAT_EQ(seen.plumeLifeM, 0.4f);
    EXPECT_FLOAT_EQ(seen.plumeSizeM, 1.3f);
    EXPECT_FLOAT_EQ(f->lastTrailX, 110.0f);
}

}  // namespace
