// The pad's text wheel: which group the stick picks, how the centre group
// shares suggestions and completions, and the word predictor's stores.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "input/auto_complete.hpp"
#include "input/daisy_wheel.hpp"
#include "input/message_controller.hpp"
#include "players/player_slots.hpp"

namespace {

TEST(DaisyWheelGroups, TheStickPicksTheGroup) {
    struct Case {
        bool up, down, left, right;
        int group;
    };
    const Case cases[] = {
        {true, false, false, false, 0}, {true, false, false, true, 1},
        {false, false, false, true, 2}, {false, true, false, true, 3},
        {false, true, false, false, 4}, {false, true, true, false, 5},
        {false, false, true, false, 6}, {true, false, true, false, 7},
        {true, false, true, true, 7},   {false, true, true, true, 5},
        {false, false, true, true, 2},  {false, false, false, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaisyWheel::GroupFor(c.up, c.down, c.left, c.right), c.group)
            << c.up << c.down << c.left << c.right;
}

TEST(DaisyWheelGroups, LettersAndTheNumbersPage) {
    struct Case {
        int group;
        const char *x, *y, *b, *a;
    };
    const Case letters[] = {{0, "A", "B", "C", "D"},
                            {5, "U", "V", "W", "X"},
                            {6, "Y", "Z", ",", "."},
                            {7, "!", "/", "?", "-"}};
    for (const Case& c : letters) {
        LetterGroup g;
        g.Setup(c.group, 8, 100.0f);
        EXPECT_EQ(g.letterX.letterChar + g.letterY.letterChar + g.letterB.letterChar +
                      g.letterA.letterChar,
                  std::string(c.x) + c.y + c.b + c.a)
            << c.group;
    }
    LetterGroup g;
    g.Setup(3, 8, 100.0f);
    EXPECT_EQ(g.letterX.letterChar, "M");
    g.SetNumbers();
    EXPECT_EQ(g.letterB.letterChar, "$");
    EXPECT_EQ(g.letterA.letterChar, "`");
    g.SetLetters();
    EXPECT_EQ(g.letterA.letterChar, "P");
    // Group 2 stands to the right of the centre.
    g.Setup(2, 8, 100.0f);
    EXPECT_NEAR(g.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(g.direction.y, 0.0f, 1e-5f);
}

class Wheel : public ::testing::Test {
  protected:
    void SetUp() override { AutoComplete::Reset(); }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    DaisyWheel& wheel_ = engine_.CreateObject("Wheel").AddComponent<DaisyWheel>();
};

// The group the stick points at grows to 1.1 of its size and distance, in the
// selected colour; a tap throws it out to 1.15 at once and it eases back, 20
// times the frame time of the way each frame; a tapped entry doubles and
// shrinks back within a fifth of a second.
TEST_F(Wheel, TheSelectedGroupGrowsATapThrowsItOutAndTheEntryFlashes) {
    DaisyWheel::BuildFace(wheel_);
    LetterGroup& g = wheel_.letterGroups[2];  // straight right, 100 out
    auto at = [&] { return g.rect->anchoredPosition(); };
    auto scale = [&] { return g.rect->transform().localScale().x; };
    ASSERT_NEAR(at().x, 100.0f, 1e-4f);
    g.LetterSelectedEffects();
    EXPECT_NEAR(at().x, 115.0f, 1e-4f);
    EXPECT_NEAR(scale(), 1.15f, 1e-5f);
    g.selected = true;
    g.RunLateUpdate(0.01f);  // a fifth of the way back toward 1.1
    EXPECT_NEAR(at().x, 114.0f, 1e-3f);
    EXPECT_NEAR(scale(), 1.14f, 1e-5f);
    EXPECT_NEAR(at().y, 0.0f, 1e-4f);
    EXPECT_TRUE(g.letterX.highlighted);
    EXPECT_FALSE(g.selected) << "a selection lasts one frame";
    EXPECT_EQ(g.backing->color().r, g.selectedColor.r);
    for (int i = 0; i < 60; ++i) {
        g.selected = true;
        g.RunLateUpdate(0.01f);
    }
    EXPECT_NEAR(at().x, 110.0f, 1e-2f);
    EXPECT_NEAR(scale(), 1.1f, 1e-4f);
    for (int i = 0; i < 60; ++i) g.RunLateUpdate(0.01f);
    EXPECT_NEAR(at().x, 100.0f, 1e-2f);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    EXPECT_FALSE(g.letterX.highlighted);
    EXPECT_EQ(g.backing->color().r, g.deselectedColor.r);

    // The X entry (blue) tapped: after 0.1 s half its flash is left.
    Letter& x = g.letterX;
    x.Tapped();
    x.RunUpdate(0.1f);
    EXPECT_NEAR(x.letterText->transform().localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(x.letterText->color().b, 1.0f + (x.color.b - 1.0f) * 0.5f, 1e-5f);
    EXPECT_NEAR(x.letterText->color().r, 1.0f + (x.color.r - 1.0f) * 0.5f, 1e-5f);
    x.RunUpdate(0.1f);
    EXPECT_NEAR(x.letterText->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(x.letterText->color().r, 1.0f);
}

// The closed wheel waits off to the right: from its start at 1500 it slides a
// fraction ten times the frame time of the way to 1000, then switches off.
TEST_F(Wheel, TheClosedWheelSlidesOffToTheRight) {
    DaisyWheel::BuildFace(wheel_);
    ASSERT_NEAR(wheel_.wheelRoot->anchoredPosition().x, 1500.0f, 1e-4f);
    engine_.Step(0.02f);
    EXPECT_NEAR(wheel_.wheelRoot->anchoredPosition().x, 1400.0f, 1e-2f);
    for (int i = 0; i < 200; ++i) engine_.Step(0.02f);
    EXPECT_NEAR(wheel_.wheelRoot->anchoredPosition().x, 1000.0f, 0.5f);
    EXPECT_FALSE(wheel_.wheelRoot->gameObject().activeSelf());
}

TEST_F(Wheel, SuggestionsFillFromAAndCompletionsFromB) {
    LetterGroup& g = wheel_.prediciveWordsGroup;
    wheel_.AssignPredictiveWords({"P1", "P2", "P3"}, {"C1", "C2", "C3", "C4", "C5"});
    EXPECT_EQ(g.letterA.letterChar, "P1");
    EXPECT_EQ(g.letterX.letterChar, "P2");
    EXPECT_EQ(g.letterY.letterChar, "P3");
    EXPECT_EQ(g.letterB.letterChar, "C1");
    EXPECT_TRUE(g.letterB.isAutoCompleteWord);
    EXPECT_TRUE(g.letterY.isPredictiveWord);

    wheel_.AssignPredictiveWords({}, {"C1", "C2", "C3", "C4"});
    EXPECT_EQ(
        g.letterB.letterChar + g.letterY.letterChar + g.letterX.letterChar + g.letterA.letterChar,
        "C1C2C3C4");
    EXPECT_FALSE(g.letterA.isPredictiveWord);

    wheel_.AssignPredictiveWords({}, {});
    EXPECT_EQ(g.letterA.letterChar, "");
    EXPECT_FALSE(g.letterB.isAutoCompleteWord);
}

TEST_F(Wheel, TheWheelReadsTheStoreItsPlayersSentencesGoTo) {
    // Pad controller 4 plays as player 1: its sentences go to store 1, and its
    // suggestions must come from there too.
    Slots().PIDS[1] = PID::MyID();
    Slots().playerControllerIDs[1] = 4;
    Slots().playersPlaying[1] = true;
    wheel_.currentChatControllerIndex = 4;
    MessageController::message() = "GOOD LUCK";
    MessageController::SubmitMessage(PID::MyID(), 1);
    EXPECT_EQ(AutoComplete::getMessageList(1), std::vector<std::string>{"GOOD LUCK"});

    engine_.Step(1.0f / 60);
    EXPECT_EQ(wheel_.PlayerNum(), 1);
    EXPECT_EQ(AutoComplete::UpdatePredictiveWordList("GOOD", wheel_.predictiveTextPlayerNum),
              std::vector<std::string>{"LUCK"});
    // Another player's store offers nothing.
    EXPECT_TRUE(AutoComplete::UpdatePredictiveWordList("GOOD", 0).empty());
}

TEST_F(Wheel, CompletionsNeverOfferTheWordItself) {
    AutoComplete::AddSentence("go good gone", 0, false);
    const auto c = AutoComplete::GetAutoCompleteWordList("LETS GO");
    EXPECT_NE(std::find(c.begin(), c.end(), "GOOD"), c.end());
    EXPECT_NE(std::find(c.begin(), c.end(), "GONE"), c.end());
    EXPECT_EQ(std::find(c.begin(), c.end(), "GO"), c.end());
    EXPECT_TRUE(AutoComplete::GetAutoCompleteWordList("GO ").empty());
    // Shared-store sentences (no player) feed completions, never player 0's
    // next words; an empty line offers the player's first words.
    AutoComplete::AddSentence("GOLD RUSH", -1, false);
    EXPECT_EQ(AutoComplete::GetAutoCompleteWordList("GOL"), std::vector<std::string>{"GOLD"});
    EXPECT_TRUE(AutoComplete::UpdatePredictiveWordList("GOLD", 0).empty());
    EXPECT_EQ(AutoComplete::UpdatePredictiveWordList("", 0), std::vector<std::string>{"GO"});
}

}  // namespace

namespace {

TEST(PhraseList, TheShippedPhrasesFeedCompletionsOnly) {
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    engine.AddService(std::make_unique<engine::AssetSystem>(
        engine::AssetPaths{KAVOX_SOURCE_DIR "/content/Resources", ""}));
    AutoComplete::Reset();
    const auto c = AutoComplete::GetAutoCompleteWordList("LUC");
    EXPECT_NE(std::find(c.begin(), c.end(), "LUCK"), c.end());
    EXPECT_FALSE(AutoComplete::getMessageList(-1).empty());
    EXPECT_TRUE(AutoComplete::UpdatePredictiveWordList("GOOD", 0).empty());
}

}  // namespace
