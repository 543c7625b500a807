// The shore's animals. A smart gull sits until disturbed, then takes off at
// (10, 10) plus up to 16 either way, its target 8 times its spread (0.75 to
// 1.25) aside and 8 up, staying with its parent; it beats its wings through the
// row at 32 pixels down, 16 pixels a cell, and is gone once its target passes
// 2000. Only a flying gull can be hurt, and a second disturbance takes it off
// the hurt list. The critters answer the first particle only: the fly follows
// its curve up and drifts left, the bug turns over to 180 degrees and comes
// back down, the worm wriggles through cells 40 pixels apart and moves right
// each time round.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/critters.hpp"

namespace {

class ShoreAnimals : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(level_test::Draw({
            "........................",
            "........................",
            "........................",
            "........................",
            "########################",
        }));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    // An object at (x, y) under `parent`, with a sprite child whose cell starts
    // at `cell`.
    engine::GameObject& Object(float x, float y, engine::Vector2 cell,
                               engine::GameObject* parent = nullptr) {
        auto& go = engine_.CreateObject("animal");
        if (parent) go.transform().SetParent(&parent->transform(), false);
        go.transform().SetPosition({x, y, 0});
        auto& art = go.CreateChild("Sprite");
        art.AddComponent<engine::SpriteSM>().Setup(16, 16, cell, {16, 16}, nullptr);
        return go;
    }
    JungleSeagullSmart& Gull(float x, float y, engine::GameObject* parent = nullptr) {
        auto& gull = Object(x, y, {0, 16}, parent).AddComponent<JungleSeagullSmart>();
        gull.chanceToSpawn = 1.0f;
        return gull;
    }
};

TEST_F(ShoreAnimals, ASmartGullTakesOffEightAsideAndEightUpAndKeepsItsParent) {
    auto& flockPlace = engine_.CreateObject("place");
    engine::Ref<JungleSeagullSmart> gull(&Gull(100, 72, &flockPlace));
    Frames(1);
    ASSERT_TRUE(gull->addedToMap);
    // A resting gull is out of a blast's reach.
    Map::HurtWildLife(100, 72, 32);
    ASSERT_TRUE(gull.get());
    Map::DisturbWildLife(100, 72, 16, -1);
    ASSERT_TRUE(gull->alerted);
    EXPECT_GE(gull->xTargetM, 0.75f);
    EXPECT_LE(gull->xTargetM, 1.25f);
    EXPECT_FLOAT_EQ(gull->targetX, 100.0f + 8.0f * gull->xTargetM);
    EXPECT_FLOAT_EQ(gull->targetY, 72.0f + 8.0f);
    EXPECT_GE(gull->xI, 10.0f - 16.0f);
    EXPECT_LE(gull->xI, 10.0f + 16.0f);
    EXPECT_GE(gull->yI, 10.0f - 16.0f);
    EXPECT_LE(gull->yI, 10.0f + 16.0f);
    EXPECT_GE(gull->returnForce, 0.56f);
    EXPECT_LE(gull->returnForce, 1.16f);
    EXPECT_EQ(gull->transform().parent(), &flockPlace.transform()) << "it stays with its parent";
    EXPECT_EQ(gull->sprite->offset().z, 30.0f);
    // In the air a blast kills it.
    Map::HurtWildLife(gull->x, gull->y, 16);
    Frames(1);
    EXPECT_FALSE(gull.get());
}

TEST_F(ShoreAnimals, ASecondDisturbanceTakesAGullOffTheHurtList) {
    engine::Ref<JungleSeagullSmart> gull(&Gull(200, 72));
    Frames(1);
    Map::DisturbWildLife(200, 72, 16, -1);
    Map::DisturbWildLife(gull->x, gull->y, 16, -1);
    Map::HurtWildLife(gull->x, gull->y, 16);
    Frames(1);
    EXPECT_TRUE(gull.get()) << "no longer on the list a blast reaches";
    EXPECT_TRUE(gull->alerted);
}

TEST_F(ShoreAnimals, ASmartGullBeatsItsWingsThroughItsRowAndLeavesPastTwoThousand) {
    engine::Ref<JungleSeagullSmart> gull(&Gull(150, 72));
    Frames(1);
    Map::DisturbWildLife(150, 72, 16, -1);
    const float y0 = gull->transform().position().y;
    for (int i = 0; i < 40; ++i) {
        gull->Step(0.05f);  // clamped to 0.0334: a new cell every step
        EXPECT_EQ(gull->sprite->lowerLeftPixel().x, static_cast<float>(gull->frame % 8) * 16.0f);
        EXPECT_EQ(gull->sprite->lowerLeftPixel().y, 32.0f);
        EXPECT_EQ(gull->transform().position().z, 0.0f);
    }
    EXPECT_EQ(gull->frame, 40);
    EXPECT_GT(gull->transform().position().y, y0) << "flying up";
    const engine::Vector3 p = gull->transform().position();
    EXPECT_EQ(p.x, std::nearbyint(gull->x));
    // Its target rises by 10 to 17 at each wing beat: past 2000 it is gone.
    gull->targetY = 1995.0f;
    for (int i = 0; i < 8 && gull.get(); ++i) {
        gull->Step(0.0334f);
        Frames(1);
    }
    EXPECT_FALSE(gull.get());
}

// The plain gull takes off at its own start speed and leaves its parent; its
// wing beats step from the cell it was made with, a cell width at a time.
TEST_F(ShoreAnimals, APlainGullTakesOffAtItsStartSpeedAndBeatsFromItsOwnCell) {
    auto& place = engine_.CreateObject("place");
    auto& go = engine_.CreateObject("gull");
    go.transform().SetParent(&place.transform(), false);
    go.transform().SetPosition({300, 72, 5});
    go.CreateChild("Sprite").AddComponent<engine::SpriteSM>().Setup(24, 16, {48, 64}, {24, 16},
                                                                    nullptr);
    auto& plain = go.AddComponent<JungleSeagull>();
    plain.chanceToSpawn = 1.0f;
    plain.startXI = 40.0f;
    plain.startYI = 20.0f;
    plain.zOffset = 12.0f;
    plain.frameRate = 0.0625f;
    engine::Ref<JungleSeagull> gull(&plain);
    Frames(1);
    Map::DisturbWildLife(300, 72, 16, -1);
    ASSERT_TRUE(gull->alerted);
    EXPECT_GE(gull->xI, 40.0f - 16.0f);
    EXPECT_LE(gull->xI, 40.0f + 16.0f);
    EXPECT_GE(gull->yI, 20.0f - 16.0f);
    EXPECT_LE(gull->yI, 20.0f + 16.0f);
    EXPECT_FLOAT_EQ(gull->targetX, 300.0f + gull->xTargetM * 0.8f * 40.0f);
    EXPECT_FLOAT_EQ(gull->targetY, 72.0f + 0.8f * 20.0f);
    EXPECT_EQ(gull->sprite->offset().z, 12.0f);
    EXPECT_EQ(gull->transform().parent(), nullptr) << "it leaves its parent";
    // A new cell every 1/16 s: two steps of 1/32 make one.
    for (int i = 0; i < 20; ++i) {
        gull->Step(1.0f / 32.0f);
        EXPECT_EQ(gull->frame, (i + 1) / 2) << i;
        if (gull->frame > 0) {
            EXPECT_EQ(gull->sprite->lowerLeftPixel().x,
                      48.0f + static_cast<float>(gull->frame % 8) * 24.0f);
            EXPECT_EQ(gull->sprite->lowerLeftPixel().y, 64.0f + 16.0f);
        }
        EXPECT_EQ(gull->transform().position().z, 5.0f) << "it keeps its depth";
    }
    gull->targetY = 1995.0f;
    for (int i = 0; i < 40 && gull.get(); ++i) {
        gull->Step(0.05f);
        Frames(1);
    }
    EXPECT_FALSE(gull.get()) << "gone once its target passes 2000";
}

TEST_F(ShoreAnimals, EachCritterAnswersTheFirstParticleOnly) {
    // The fly: up by its curve times its amplitude, left by its speed times the
    // timer, which runs at half a second a second.
    auto& fly = Object(50, 72, {0, 28}).AddComponent<PissFly>();
    fly.yCurve = engine::AnimationCurve::Linear(0, 0, 10, 10);
    fly.amplitude = 4.0f;
    fly.xSpeed = 2.0f;
    auto& bug = Object(80, 72, {0, 26}).AddComponent<PissBug>();
    Frames(1);
    // Outside every box: nothing.
    EXPECT_EQ(Critter::ParticleHitAt({50, 90, 0}), 0);
    EXPECT_EQ(Critter::ParticleHitAt({59, 72, 0}), 0);
    EXPECT_EQ(Critter::ParticleHitAt({57, 63, 0}), 1) << "the ground under the fly";
    ASSERT_TRUE(fly.hasBeenknocked);
    EXPECT_FALSE(bug.hasBeenknocked);
    for (int i = 0; i < 60; ++i) engine_.Step(1.0f / 60.0f);
    const engine::Vector3 f = fly.transform().position();
    EXPECT_NEAR(fly.timer, 0.5f, 1e-3f);
    EXPECT_NEAR(f.x, 50.0f - 2.0f * 0.5f, 1e-3f);
    EXPECT_NEAR(f.y, 72.0f + 0.5f * 4.0f, 1e-3f);
    // A second particle does not start it again.
    Critter::ParticleHitAt(f);
    Frames(1);
    EXPECT_GT(fly.timer, 0.5f);

    // The bug hops and turns over, 360 degrees a second up to 180.
    Critter::ParticleHitAt({80, 72, 0});
    ASSERT_TRUE(bug.hasBeenknocked);
    engine_.Step(0.25f);
    EXPECT_NEAR(bug.rot, 90.0f, 1e-3f);
    EXPECT_GT(bug.transform().position().y, 72.0f) << "up off the ground";
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_EQ(bug.rot, 180.0f);
    EXPECT_EQ(bug.transform().position().y, 72.0f) << "back down, on its back";
    EXPECT_NEAR(std::abs(bug.transform().rotation().eulerAngles().z - 180.0f), 0.0f, 0.01f);
}

TEST_F(ShoreAnimals, CrittersFlickerBetweenTheirCellsAndTheWormCreepsRight) {
    auto& fly = Object(50, 72, {0, 28}).AddComponent<PissFly>();
    auto& bug = Object(80, 72, {0, 26}).AddComponent<PissBug>();
    engine::SpriteSM* flyArt = fly.sprite;
    engine::SpriteSM* bugArt = bug.sprite;
    ASSERT_TRUE(flyArt && bugArt);
    // Every 0.1 s the fly shows the cell 14 pixels up, the bug 13, and back.
    const float flyCells[] = {14, 28, 14, 28};
    const float bugCells[] = {13, 26, 13, 26};
    for (int k = 0; k < 4; ++k) {
        engine_.Step(0.1f);
        EXPECT_EQ(flyArt->lowerLeftPixel().y, flyCells[k]) << k;
        EXPECT_EQ(bugArt->lowerLeftPixel().y, bugCells[k]) << k;
    }
    // The worm's cells 0, 40, 80 for 0.2 s each; on each return to the first,
    // a step of its speed (0.01) to the right.
    auto& worm = Object(160, 72, {0, 16}).AddComponent<PissWorm>();
    ASSERT_TRUE(worm.sprite);
    const float wormCells[] = {40, 80, 0, 40, 80, 0};
    for (int k = 0; k < 6; ++k) {
        engine_.Step(0.2f);
        EXPECT_EQ(worm.sprite->lowerLeftPixel().x, wormCells[k]) << k;
    }
    EXPECT_NEAR(worm.transform().position().x, 160.0f + 2 * 0.01f, 1e-4f);
    // A particle changes nothing about a worm.
    Critter::ParticleHitAt({160, 72, 0});
    EXPECT_NEAR(worm.transform().position().x, 160.02f, 1e-4f);
}

}  // namespace
