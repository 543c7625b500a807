// The brain's action queue: where each mode puts an action, what an empty queue
// answers, and when the runner drops each kind of action.

#include "ai_fixture.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/sound_holders.hpp"
#include "hud/reaction_bubble.hpp"

namespace {

// A brain's sign as the reaction bubble the template made it.
const ReactionBubble& Bubble(const engine::Ref<engine::Behaviour>& sign) {
    return static_cast<const ReactionBubble&>(*sign);
}
using namespace ai_test;
using T = EnemyActionType;

TEST_F(BrainTest, AnEmptyQueueIsReadyToThinkAndWaits) {
    Level(10, 6);
    Soldier(3);
    EXPECT_TRUE(brain->ReadyToThink());
    EXPECT_EQ(brain->CurrentAction(), nullptr);
    EXPECT_EQ(brain->GetActionType(), T::Wait);
    EXPECT_EQ(brain->GetActionGridPoint(), GridPoint(-1, -1));
    EXPECT_FALSE(brain->ActionsContains(T::Wait));
}

TEST_F(BrainTest, EachQueueModePutsTheActionInItsPlace) {
    Level(10, 6);
    Soldier(3);
    brain->AddAction(T::Fire, QueueMode::AfterCurrent);  // empty queue: appended
    EXPECT_EQ(Types(), (std::vector<T>{T::Fire}));
    brain->AddAction(T::Wait, 1.0f);
    brain->AddAction(T::Move, GridPoint(4, 1));
    brain->AddAction(T::Laugh, QueueMode::AfterCurrent);  // second of four
    EXPECT_EQ(Types(), (std::vector<T>{T::Fire, T::Laugh, T::Wait, T::Move}));
    brain->AddAction(T::Jump, QueueMode::First);
    EXPECT_EQ(brain->GetActionType(), T::Jump);
    brain->hasActionQueueChanged = false;
    brain->AddAction(T::Reassess, QueueMode::Clear);
    EXPECT_EQ(Types(), (std::vector<T>{T::Reassess}));
    EXPECT_TRUE(brain->hasActionQueueChanged);
    // The one-argument form lasts one short frame.
    brain->AddAction(T::Fire);
    EXPECT_FLOAT_EQ(brain->actionQueue.back()->duration, 0.0334f);
    EXPECT_EQ(brain->actionQueue.back()->ToString(), "Fire, no gridpoint, 0.0334");
}

// Each kind runs out at its own threshold: a normal action at 0 or less, a
// jump or third special only below 0, a face-point below -0.05.
TEST_F(BrainTest, TimedActionsEndAtTheirOwnThresholds) {
    struct Case {
        T type;
        float duration, t;
        int runsStaying;  // runs after which it is still queued; the next one drops it
    } cases[] = {
        {T::Wait, 0.5f, 0.25f, 1},         {T::Fire, 0.5f, 0.25f, 1},
        {T::UseSpecial3, 0.5f, 0.25f, 2},  {T::Jump, 0.5f, 0.25f, 2},
        {T::FacePoint, 0.0f, 0.03125f, 1},
    };
    Level(10, 6);
    Soldier(3);
    for (const Case& c : cases) {
        brain->ClearActionQueue(false);
        brain->AddAction(c.type, GridPoint(3, 1), c.duration);
        Run(c.runsStaying, c.t);
        EXPECT_EQ(brain->actionQueue.size(), 1u) << EnemyActionTypeName(c.type);
        Run(1, c.t);
        EXPECT_TRUE(brain->actionQueue.empty()) << EnemyActionTypeName(c.type);
    }
}

TEST_F(BrainTest, BecomeIdleDropsTheRestOfTheQueue) {
    Level(10, 6);
    Soldier(3);
    brain->SetMentalState(MentalState::Alerted);
    brain->AddAction(T::BecomeIdle);
    brain->AddAction(T::Wait, 1.0f);
    brain->AddAction(T::Fire, 1.0f);
    Run(1, 0.1f);
    EXPECT_TRUE(brain->actionQueue.empty());
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
    EXPECT_TRUE(brain->hasActionQueueChanged);
}

TEST_F(BrainTest, AMoveIntoAWallIsDroppedAfterMoreThanAThirdOfASecond) {
    Level(10, 6);
    Put(engine_, 4, 1);  // a wall right beside him
    Soldier(3, 1);
    Frames(2);
    brain->ClearActionQueue(false);
    brain->AddAction(T::Move, GridPoint(6, 1), 5.0f);
    Run(2, 0.125f);  // 0.25 s blocked
    EXPECT_EQ(brain->GetActionType(), T::Move);
    Run(1, 0.125f);  // 0.375 s
    EXPECT_TRUE(brain->actionQueue.empty());
}

TEST_F(BrainTest, AMoveThatNeverLeavesItsCellIsDroppedAfterTwoSeconds) {
    Level(10, 6);
    Soldier(3, 1);
    Frames(2);
    brain->ClearActionQueue(false);
    brain->lastCollumn = soldier->collumn;
    brain->lastRow = soldier->row;
    brain->AddAction(T::Move, GridPoint(7, 1), 5.0f);
    Run(4, 0.5f);  // 2.0 s in one cell: not yet more than 2
    EXPECT_EQ(brain->GetActionType(), T::Move);
    Run(1, 0.5f);
    EXPECT_TRUE(brain->actionQueue.empty());
}

TEST_F(BrainTest, AFollowPathGivesUpAfterItsSixthPathRequest) {
    Level(10, 6);
    Soldier(3);
    Frames(1);
    brain->ClearActionQueue(false);
    // Walled in: no route leaves the cell, so the agent never holds a path.
    // The walls are two blocks high: he hops onto a single block.
    for (int r = 1; r <= 2; ++r) {
        Put(engine_, 2, r);
        Put(engine_, 4, r);
    }
    Put(engine_, 3, 3);
    brain->AddAction(T::FollowPath, GridPoint(8, 1));
    for (int i = 0; i < 6; ++i) Run(1, 0.01f);
    EXPECT_EQ(brain->repathCount, 6);
    EXPECT_EQ(brain->GetActionType(), T::FollowPath);
    Run(1, 0.01f);
    EXPECT_TRUE(brain->actionQueue.empty());
    EXPECT_EQ(brain->repathCount, 0);
}

// The greeting and the laugh raise the "!" over the soldier, a question the
// "?"; a soldier who cannot speak raises neither, and a dead one no question.
// Only a voice with laughs laughs.
TEST_F(BrainTest, TheReactionsRaiseTheirOwnBubbles) {
    Level(10, 6);
    const struct {
        T action;
        bool mute, dead, noLaughs;
        bool exclamation, question;
    } cases[] = {{T::GreetPlayer, false, false, false, true, false},
                 {T::Laugh, false, false, false, true, false},
                 {T::Laugh, false, false, true, false, false},
                 {T::QuestionMark, false, false, false, false, true},
                 {T::GreetPlayer, true, false, false, false, false},
                 {T::QuestionMark, false, true, false, false, false}};
    int c = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(ActionObject(k.action).ToString() + (k.mute ? " mute" : "") +
                     (k.dead ? " dead" : "") + (k.noLaughs ? " without laughs" : ""));
        Soldier(c += 1);
        auto& voice = soldier->gameObject().AddComponent<SoundHolder>();
        if (!k.noLaughs)
            voice.laughSounds = {
                engine::AudioClip::Create("laugh", std::vector<float>(800, 0.1f), 1, 8000)};
        soldier->soundHolder = &voice;
        enemy_templates::AddBubbles(soldier->gameObject(), *brain, 26.0f);
        Frames(1);
        brain->ClearActionQueue(false);
        ASSERT_TRUE(Bubble(brain->exclamationMark).IsHidden());
        ASSERT_TRUE(Bubble(brain->questionMark).IsHidden());
        soldier->canSpeak = !k.mute;
        if (k.dead) soldier->health = 0;
        brain->AddAction(k.action);
        // The queue's runner skips a dead unit: a dead one's question is asked
        // straight.
        if (k.dead)
            brain->ShowQuestionBubble();
        else
            Run(1, 0.02f);
        EXPECT_EQ(!Bubble(brain->exclamationMark).IsHidden(), k.exclamation);
        EXPECT_EQ(!Bubble(brain->questionMark).IsHidden(), k.question);
    }
}

}  // namespace
