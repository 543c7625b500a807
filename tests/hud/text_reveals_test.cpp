// Typed and flashing texts: the typewriter's waits after letters and
// punctuation, a speech bubble's hold, and the flash's two colours.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/text_reveals.hpp"

namespace {

class Reveals : public ::testing::Test {
  protected:
    engine::ui::Text& MakeText(engine::GameObject& parent) {
        auto& rt = engine::ui::CreateElement(parent, "Text");
        return rt.gameObject().AddComponent<engine::ui::Text>();
    }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::GameObject& canvas_ = engine_.CreateObject("Canvas");
};

TEST_F(Reveals, EachCharacterWaitsForThePunctuationBeforeIt) {
    auto& bubble = engine::ui::CreateElement(canvas_, "Bubble").gameObject();
    auto& text = MakeText(bubble);
    auto& typer = text.gameObject().AddComponent<TypewriterText>();
    typer.IsSpeechBubble = true;
    typer.Say("AB,C.D");
    // When each character shows, in steps of 1 ms.
    std::vector<int> at;
    int shown = 0;
    for (int ms = 1; ms <= 1000 && shown < 6; ++ms) {
        engine_.Step(0.001f);
        if (typer.currentChar > shown) {
            shown = typer.currentChar;
            at.push_back(ms);
        }
    }
    ASSERT_EQ(at.size(), 6u);
    const int waits[] = {50, 50, 60, 50, 100};  // after A, B, the comma, C, the full stop
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(at[i + 1] - at[i], waits[i], 2) << i;
    // The unrevealed rest is laid out unseen.
    EXPECT_EQ(text.text(), "AB,C.D<color=#00000000></color>");
    // The finished bubble holds 3 s, then hides its parent.
    for (int i = 0; i < 58; ++i) engine_.Step(0.05f);
    EXPECT_TRUE(bubble.activeSelf());
    for (int i = 0; i < 4; ++i) engine_.Step(0.05f);
    EXPECT_FALSE(bubble.activeSelf());
}

TEST_F(Reveals, ASkipFinishesACaption) {
    auto& text = MakeText(canvas_);
    text.SetText("A LONG CAPTION");
    auto& typer = text.gameObject().AddComponent<TypewriterText>();
    static bool skip = false;
    typer.skipPressed = [] { return skip; };
    engine_.Step(0.06f);
    engine_.Step(0.06f);
    EXPECT_LT(typer.currentChar, 4);
    skip = true;
    engine_.Step(0.01f);
    skip = false;
    EXPECT_TRUE(typer.Finished());
    EXPECT_EQ(text.text(), "A LONG CAPTION");
}

TEST_F(Reveals, AFlashingTextSwapsItsColoursEachStep) {
    auto& text = MakeText(canvas_);
    auto& flash = text.gameObject().AddComponent<FlashingText>();
    std::vector<bool> yellow;
    for (int i = 0; i < 4; ++i) {
        engine_.Step(0.034f);
        yellow.push_back(text.color().g > 0.5f);
    }
    EXPECT_EQ(yellow, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(flash.count, 4);
}

}  // namespace
