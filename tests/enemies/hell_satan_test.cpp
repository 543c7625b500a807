// The devil on a small level: placed in view he fades in over 18 frames,
// untouchable and with his brain off, then turns fully alert; placed out of
// view he is active at once; his brain's shots are laughs of nine cycles, after
// which he forgets the hero; killed he lies still, then dissolves and is gone;
// at most eight evil sparks fly between two fade-ins.

#include <gtest/gtest.h>

#include <tuple>

#include "enemies/hell/satan.hpp"
#include "enemy_fixture.hpp"
#include "feedback/camera_feedback.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

struct NothingInView : CameraFeedback {
    bool IsItSortOfVisible(float, float, float, float) override { return false; }
};

class SatanTest : public EnemyTest {
  protected:
    Satan* satan = nullptr;
    SatanAI* brain = nullptr;
    engine::Ref<Satan> ref;

    void Devil(int c) {
        std::tie(satan, brain) = Place<Satan, SatanAI>(c, -1, 3);
        ref = engine::Ref<Satan>(satan);
    }
    // His first frame and the fade-in it starts.
    void Appear() {
        Frames(1);
        for (int f = 0; f < 120 && satan->fadeInFrames > 0; ++f) Frames(1);
    }
};

TEST_F(SatanTest, InViewHeFadesInUntouchableThenTurnsAlert) {
    Devil(10);
    Character hero = Hero(4);
    Frames(1);
    EXPECT_TRUE(satan->invulnerable());
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(satan->evilSparksShot, 3);
    for (int f = 0; f < 120 && satan->fadeInFrames > 0; ++f) Frames(1);
    EXPECT_EQ(satan->fadeInFrames, 0);
    EXPECT_FALSE(satan->invulnerable());
    EXPECT_TRUE(brain->enabled());
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
}

TEST_F(SatanTest, OutOfViewHeIsActiveAtOnce) {
    NothingInView view;
    CameraFeedback::Install(&view);
    Devil(10);
    Frames(2);
    CameraFeedback::Uninstall(&view);
    EXPECT_EQ(satan->fadeInFrames, 0);
    EXPECT_FALSE(satan->invulnerable());
    EXPECT_EQ(satan->evilSparksShot, 0);
}

TEST_F(SatanTest, HisShotIsANineCycleLaughAfterWhichHeForgetsTheHero) {
    Devil(10);
    Character hero = Hero(4);
    Appear();
    PolymorphicAI::thinkingEnabled = false;
    brain->ClearActionQueue(false);
    brain->AddAction(T::Fire, 0.1f);
    int laughFrames = 0;
    for (int f = 0; f < 600; ++f) {
        Frames(1);
        laughFrames += satan->laughing ? 1 : 0;
    }
    PolymorphicAI::thinkingEnabled = true;
    EXPECT_FALSE(satan->fire) << "he never fires";
    // 9 x 15 frames of 1/30 s: 4.5 s, or 270 updates of 1/60 s.
    EXPECT_NEAR(laughFrames, 270, 12);
    EXPECT_FALSE(satan->laughing);
    EXPECT_NE(brain->mentalState, MentalState::Alerted) << "he forgot the hero";
}

TEST_F(SatanTest, KilledHeDissolvesAndAtMostEightSparksFlyBetweenFadeIns) {
    Devil(10);
    Appear();
    ASSERT_EQ(satan->evilSparksShot, 3);  // the fade-in's, which start the count afresh
    satan->Damage(10, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, satan->x, satan->y + 8.0f);
    for (int f = 0; f < 600 && ref; ++f) Frames(1);
    EXPECT_FALSE(ref) << "dissolved and gone";
}

TEST_F(SatanTest, GibbedAfterDyingHeShootsNoMoreThanEightSparks) {
    Devil(10);
    Appear();
    satan->Damage(10, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, satan->x, satan->y + 8.0f);
    for (int f = 0; f < 40 && ref; ++f) Frames(1);
    ASSERT_TRUE(ref);
    satan->ShootOffEvilSpunk(20);
    EXPECT_EQ(satan->evilSpunkCount, 8);
    EXPECT_EQ(satan->evilSparksShot, 3 + 8);
}

}  // namespace
