// The text-entry fields and the menu animators.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "menus/menu_animators.hpp"
#include "menus/text_fields.hpp"

namespace {

using engine::KeyCode;

// Drives the text field, the text dialogue and three animators in an engine of the test's own,
// without any scene of the game. A test puts the component on an object from Element, scripts keys
// on the input service or calls the component directly, runs frames, then reads back the text,
// colour or position. The engine owns the input service, so input is a plain pointer into it. The
// scope is declared after the engine because it is built from it and must end before it.
class Fields : public testing::Test {
  protected:
    Fields() { input = &e.AddService(std::make_unique<engine::InputSystem>()); }
    // The rect and the text are added first, so that a component put on the object afterwards
    // finds both beside it.
    engine::GameObject& Element(const char* name) {
        auto& go = e.CreateObject(name);
        go.AddComponent<engine::ui::RectTransform>();
        go.AddComponent<engine::ui::Text>();
        return go;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::InputSystem* input = nullptr;
};

TEST_F(Fields, LettersCycleThroughTheAcceptedSetAndWrap) {
    auto& f = Element("field").AddComponent<TextField>();
    f.Focus();
    struct Case {
        const char* from;
        int by;
        const char* to;
    };
    // "-" stands twice in the set: it encodes as the first one.
    for (const Case& c : {Case{"AB", +1, "AC"}, Case{"AA", -1, "A-"}, Case{"A-", -1, "A."},
                          Case{"A_", +1, "A-"}, Case{"A-", +1, "A?"}, Case{"A$", +1, "AB"}}) {
        // The text is set afresh for each case, so a step has just the last character to go by.
        // Thus "_" goes forward to "-", yet "-" goes on to "?" and not round to "A". "$" gives
        // "B", as "A" would.
        f.SetText(c.from);
        c.by > 0 ? f.NextLetter() : f.PrevLetter();
        EXPECT_EQ(f.Text(), c.to) << c.from;
    }
    f.SetText("ABCDEFGHIJKL");
    f.AddLetter();
    EXPECT_EQ(f.Text(), "ABCDEFGHIJKL") << "twelve is the limit";
    f.SetText("");
    f.DeleteLetter();
    EXPECT_EQ(f.Text(), "");
}

TEST_F(Fields, TypedKeysRespectTheLimitAndEscapeRestores) {
    auto& go = Element("field");
    auto& f = go.AddComponent<TextField>();
    int unfocused = 0;
    f.onUnfocus = [&unfocused] { ++unfocused; };
    // Eleven characters leave one free place. They are set before the focus, and this is the text
    // that Escape must bring back.
    f.SetText("ABCDEFGHIJK");
    f.Focus();
    Steps(2);
    // Three keys in one frame: only the twelfth character fits.
    input->script().PressKey(KeyCode::X, 1);
    input->script().PressKey(KeyCode::Y, 1);
    input->script().PressKey(KeyCode::Period, 1);
    Steps(2);
    EXPECT_EQ(f.Text(), "ABCDEFGHIJKX");
    input->script().PressKey(KeyCode::Escape, 1);
    Steps(2);
    EXPECT_FALSE(f.focused);
    EXPECT_EQ(f.Text(), "ABCDEFGHIJK");
    EXPECT_EQ(unfocused, 1);
}

TEST_F(Fields, ThePressThatFocusesTheFieldDoesNotCloseIt) {
    auto& f = Element("field").AddComponent<TextField>();
    f.SetText("AB");
    input->script().PressKey(KeyCode::Return, 1);
    // This frame makes Return a current press before the field gets the focus. The field must not
    // take that same press as its own closing key.
    e.Step();
    f.Focus();
    Steps(3);
    EXPECT_TRUE(f.focused);
}

TEST_F(Fields, TheDialogueMasksPasswordsAndHoldsBackspace) {
    auto& go = Element("box");
    auto& d = go.AddComponent<TextDialogue>();
    d.text = go.GetComponent<engine::ui::Text>();
    // An empty dialogue shows a single space, not an empty text.
    EXPECT_EQ(d.Shown(), " ");
    d.hideLetters = true;
    d.typedText = "abc";
    EXPECT_EQ(d.Shown(), "***");
    d.hideLetters = false;
    d.acceptText = true;
    d.typedText = "abcdefgh";
    // At 60 frames a second the hold removes one letter at once and one more at 0.1, 0.2 and 0.3
    // s: eight letters less four leaves "abcd".
    input->script().PressKey(KeyCode::Backspace, 24);  // 0.4 s
    Steps(26);
    EXPECT_EQ(d.typedText, "abcd") << "one at once, then one every tenth of a second";
    // Assigning the text directly goes past the check made on typing, so the next frame has to cut
    // it to the 16 allowed.
    d.typedText = std::string(20, 'x');
    Steps(1);
    EXPECT_EQ(d.typedText.size(), 16u);
}

TEST_F(Fields, TheDialogueTypesTheKeyboardsCharacters) {
    auto& go = Element("box");
    auto& d = go.AddComponent<TextDialogue>();
    d.text = go.GetComponent<engine::ui::Text>();
    d.maxChars = 40;
    const struct {
        KeyCode key;
        bool shift;
        const char* typed;
    } cases[] = {
        {KeyCode::A, true, "A"},          {KeyCode::Alpha1, true, "!"},
        {KeyCode::Alpha6, true, "^"},     {KeyCode::Alpha9, false, "9"},
        {KeyCode::BackQuote, false, "~"}, {KeyCode::Slash, true, "?"},
        {KeyCode::Caret, true, "|"},      {KeyCode::Colon, false, ""},
        {KeyCode::Keypad5, false, ""},    {KeyCode::Return, false, ""},
    };
    for (const auto& c : cases) {
        d.typedText.clear();
        d.acceptText = true;
        // Shift is scripted before the key and held for two frames, so that it is already down
        // when the key is read.
        if (c.shift) input->script().PressKey(KeyCode::LeftShift, 2);
        input->script().PressKey(c.key);
        Steps(3);  // Shift is let go again before the next key
        EXPECT_EQ(d.typedText, c.typed) << static_cast<int>(c.key);
    }
    // Not accepting, it takes nothing.
    d.typedText.clear();
    d.acceptText = false;
    input->script().PressKey(KeyCode::B);
    Steps(2);
    EXPECT_EQ(d.typedText, "");
}

TEST_F(Fields, AFlashSwapsColoursFiveTimesAndRestsOnTheSecond) {
    auto& go = Element("flash");
    auto& flash = go.AddComponent<FlashColor>();
    flash.color1 = {1, 0, 0, 1};
    flash.color2 = {0, 0, 1, 1};
    flash.Reset();
    auto* text = go.GetComponent<engine::ui::Text>();
    std::vector<float> blues;
    for (int i = 0; i < 8; ++i) {
        // A little over a tenth of a second, so that rounding cannot leave a step just short of
        // the next swap. Blue is 1 in the second colour alone, so the list below reads as second,
        // first, second, first, second, then rest.
        flash.Step(0.1001f);
        blues.push_back(text->color().b);
    }
    EXPECT_EQ(blues, (std::vector<float>{1, 0, 1, 0, 1, 1, 1, 1}));
    flash.Stop();
    EXPECT_EQ(text->color().r, 1.0f);
    flash.Step(0.5f);
    EXPECT_EQ(text->color().r, 1.0f) << "stopped until the next reset";
}

TEST_F(Fields, AGlowPingRestsOnTheMainColourAfterItsTime) {
    auto& go = Element("ping");
    auto& glow = go.AddComponent<GlowPingText>();
    glow.mainColor = {0, 0, 0, 1};
    glow.Ping();
    EXPECT_EQ(go.GetComponent<engine::ui::Text>()->color().r, 1.0f);
    // Twelve steps of 0.1 s make 1.2 s, past the end of the ping. Red must then be exactly 0, not
    // just close to it.
    for (int i = 0; i < 11; ++i) glow.Step(0.1f);
    glow.Step(0.1f);
    EXPECT_EQ(go.GetComponent<engine::ui::Text>()->color().r, 0.0f);
}

TEST_F(Fields, APanelSlidesInFromItsOutPoseAndSnaps) {
    auto& go = Element("panel");
    go.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({10, 20});
    auto& lerp = go.AddComponent<LerpInOut>();
    // The offset is added to the resting place set above: 20 - 300 gives the out pose at y = -280,
    // where the panel also ends when it is sent out again.
    lerp.lerpOutOffset = {0, -300};
    lerp.startLerpIn = true;
    e.Step();
    auto* rt = go.GetComponent<engine::ui::RectTransform>();
    EXPECT_LT(rt->anchoredPosition().y, 0.0f) << "starts out";
    Steps(120);
    EXPECT_EQ(rt->anchoredPosition().y, 20.0f) << "in, snapped";
    lerp.lerpingIn = false;
    Steps(120);
    EXPECT_EQ(rt->anchoredPosition().y, -280.0f);
}

}  // namespace
