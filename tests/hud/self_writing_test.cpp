// The self-writing text: how many letters a 0.0334 s step writes by the text's
// length, the delay, the same text not restarting, and the fade.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/text/text_mesh.hpp"
#include "hud/text_reveals.hpp"

namespace {

TEST(SelfWriting, LongerTextsWriteMoreLettersAStep) {
    const struct {
        std::size_t length;
        float letters;
    } table[] = {{1, 1},  {29, 1}, {30, 1.5f}, {60, 1.5f}, {61, 2},
                 {90, 2}, {91, 3}, {120, 3},   {121, 4},   {400, 4}};
    for (const auto& row : table)
        EXPECT_FLOAT_EQ(TextWritesSelf::LettersPerStep(row.length), row.letters) << row.length;
}

class SelfWritingText : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::GameObject& go_ = engine_.CreateObject("Info");
    engine::TextMesh& mesh_ = go_.AddComponent<engine::TextMesh>();
    TextWritesSelf& w_ = go_.AddComponent<TextWritesSelf>();
};

TEST_F(SelfWritingText, ItWaitsItsDelayWritesAStepAtATimeAndFades) {
    const std::string s(40, 'A');  // 1.5 letters a step
    w_.Write(s, 0.09f);
    engine_.StepFrames(6);  // the delay (0.09 s at 60 a second)
    EXPECT_EQ(mesh_.text(), "");
    engine_.StepFrames(3);  // past one step of 0.0334 s
    EXPECT_EQ(mesh_.text().size(), 1u) << "1.5 letters: one shows";
    engine_.StepFrames(2);
    EXPECT_EQ(mesh_.text().size(), 3u);
    // The same text again does not start over.
    w_.Write(s);
    EXPECT_EQ(mesh_.text().size(), 3u);
    engine_.StepFrames(60);
    EXPECT_EQ(mesh_.text(), s);
    EXPECT_FALSE(w_.writing);
    w_.Fade();
    engine_.StepFrames(10);
    EXPECT_NEAR(mesh_.color().a, 1 - 3 * 10 / 60.0f, 0.02);
    engine_.StepFrames(20);
    EXPECT_FLOAT_EQ(mesh_.color().a, 0);
    // After a full fade another fade does nothing.
    w_.Fade();
    engine_.StepFrames(2);
    EXPECT_FLOAT_EQ(w_.fadingCount, 1);
    EXPECT_FLOAT_EQ(mesh_.color().a, 0);
}

}  // namespace
