// The info bar: it opens, holds its text and closes on its timeline, emits a
// row of light rays a message, and a new message starts it over; its text is
// slanted while it moves and upright while it holds.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/info_bar.hpp"

namespace {

class InfoBars : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    std::shared_ptr<engine::Font> upright_ =
        std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 16);
    std::shared_ptr<engine::Font> slanted_ =
        std::make_shared<engine::Font>(engine::Font::DefaultPath(true, true), 16);
    InfoBar& bar_ = MakeBar();

    InfoBar& MakeBar() {
        auto& go = engine_.CreateObject("HUD");
        go.AddComponent<engine::ui::Canvas>();
        return InfoBar::AddTo(go, upright_, slanted_);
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

TEST_F(InfoBars, TheTextIsSlantedWhileItMovesAndUprightWhileItHolds) {
    ASSERT_NE(bar_.textMesh.get(), nullptr);
    const std::string slanted = "DejaVuSans-BoldOblique", upright = "DejaVuSans-Bold";
    const auto font = [&] { return bar_.textMesh->font()->name(); };
    // Two seconds of text: it slides in for the half-second tween, holds to
    // 2.5 s and slides out until 3 s.
    InfoBar::Appear(2.0f, "GO!", {0, 0, 0, 1}, 1.0f);
    EXPECT_EQ(font(), slanted);
    Run(0.25f);
    EXPECT_EQ(font(), slanted) << "still sliding in";
    Run(0.3f);  // 0.55 s: the fade-in ended
    EXPECT_EQ(font(), upright);
    Run(1.9f);  // 2.45 s: held
    EXPECT_EQ(font(), upright);
    Run(0.1f);  // 2.55 s: sliding out
    EXPECT_EQ(font(), slanted);
    // A new message starts slanted again, whatever the bar was doing.
    InfoBar::Appear(0.5f, "2", {0, 0, 0, 1}, 1.0f);
    Run(0.3f);
    EXPECT_EQ(font(), upright);
    InfoBar::Appear(0.5f, "1", {0, 0, 0, 1}, 1.0f);
    EXPECT_EQ(font(), slanted);
}

}  // namespace
