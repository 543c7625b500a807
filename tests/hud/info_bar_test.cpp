// The info bar: it opens, holds its text and closes on its timeline, emits a
// row of light rays a message, and a new message starts it over.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "hud/info_bar.hpp"

namespace {

class InfoBars : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    InfoBar& bar_ = MakeBar();

    InfoBar& MakeBar() {
        auto& go = engine_.CreateObject("HUD");
        go.AddComponent<engine::ui::Canvas>();
        return InfoBar::AddTo(go, nullptr);
    }
    // Steps of 1/60 s until `seconds` have passed.
    void Run(float seconds) { engine_.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(InfoBars, ItOpensHoldsAndClosesOnItsTimeline) {
    EXPECT_EQ(InfoBar::Instance(), &bar_);
    EXPECT_FALSE(bar_.gameObject().activeSelf());
    InfoBar::Appear(2.0f, "GO!", {0, 0, 0, 1}, 1.0f);
    EXPECT_TRUE(bar_.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar_.tweenTime, 0.5f);
    EXPECT_EQ(bar_.particles.size(), 17u);  // 2 x 8 + 1 rays
    Run(0.25f);
    EXPECT_NEAR(bar_.BarHeight(), 0.5f * 19 + 1, 0.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(bar_.BarHeight(), 20);
    EXPECT_FLOAT_EQ(bar_.TextX(), 0);
    EXPECT_FLOAT_EQ(bar_.TextAlpha(), 1);
    Run(2.0f);  // 2.75 s: the text held 2 s, closing
    EXPECT_TRUE(bar_.fading);
    EXPECT_LT(bar_.BarHeight(), 20);
    EXPECT_GT(bar_.TextX(), 0) << "the text slides on to the right";
    Run(0.3f);  // past 0.5 + 2 + 0.5 s
    EXPECT_FALSE(bar_.gameObject().activeSelf());
    EXPECT_TRUE(bar_.particles.empty());
}

TEST_F(InfoBars, AShortMessageTweensFasterAndANewOneStartsOver) {
    InfoBar::Appear(0.4f, "3", {0, 0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(bar_.tweenTime, 0.2f);
    Run(0.65f);  // past 0.2 + 0.4 s
    EXPECT_TRUE(bar_.fading);
    InfoBar::Appear(0.5f, "2", {0, 0, 0, 1}, 1.0f);
    EXPECT_FALSE(bar_.fading);
    EXPECT_TRUE(bar_.growing);
    EXPECT_FLOAT_EQ(bar_.timeCounter, 0);
    Run(0.3f);
    EXPECT_TRUE(bar_.gameObject().activeSelf());
}

}  // namespace
