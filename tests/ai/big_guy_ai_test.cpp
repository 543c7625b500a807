// The big guy's brain: he turns round to the side he attacks before firing,
// wanders after three thinks without a sighting and gives up after seven, and
// one that cannot be scared ignores panic.

#include "ai/big_guy_ai.hpp"
#include "ai_fixture.hpp"

namespace {
using namespace ai_test;
using T = EnemyActionType;

TEST_F(BrainTest, ABigGuyTurnsToTheSideHeAttacksBeforeFiring) {
    Level(30, 6);
    auto& b = Soldier<BigGuyAI>(15, 1);
    Frames(2);
    b.ClearActionQueue(false);
    b.mentalState = MentalState::Alerted;
    b.attackingDirection = -1;  // behind him
    b.DoAlertedThink();
    const auto types = Types();
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types[0], T::FacePoint);
    EXPECT_EQ(b.actionQueue[0]->gridPoint->collumn, b.lastCollumn - 6);
    EXPECT_EQ(types[1], T::Wait);
    EXPECT_EQ(types[2], T::Fire);
}

TEST_F(BrainTest, ABigGuyLosesInterestAfterThinksWithoutASighting) {
    Level(30, 6);
    auto& b = Soldier<BigGuyAI>(15, 1);
    Frames(2);
    b.mentalState = MentalState::Alerted;
    b.attackingDirection = 1;
    for (int think = 1; think <= 7; ++think) {
        b.ClearActionQueue(false);
        b.DoAlertedThink();
        const auto types = Types();
        const bool gaveUp = std::find(types.begin(), types.end(), T::QuestionMark) != types.end();
        EXPECT_EQ(b.attackingDirection == 0, think >= 3) << think;
        EXPECT_EQ(gaveUp, think >= 7) << think;
    }
}

TEST_F(BrainTest, ABigGuyThatCannotBeScaredIgnoresPanic) {
    Level(30, 6);
    auto& b = Soldier<BigGuyAI>(15, 1);
    Frames(2);
    b.canBeScared = false;
    EXPECT_FALSE(b.Panic(1, true));
    EXPECT_NE(b.mentalState, MentalState::Panicking);
    b.canBeScared = true;
    EXPECT_TRUE(b.Panic(1, true));
}

}  // namespace
