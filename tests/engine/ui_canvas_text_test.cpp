// Canvas texts: colour markup, placement in the element's rectangle, shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/text/font.hpp"
#include "engine/ui/canvas/markup.hpp"
#include "engine/ui/canvas/text.hpp"
#include "ui_fixture.hpp"

using engine::Color;
using engine::ui::ParseMarkup;

TEST(CanvasMarkup, ColourTagsColourTheirTextAndAnythingElseStaysText) {
    const Color red{1, 0, 0, 1}, half{0, 0, 1, 128 / 255.0f};
    struct Case {
        const char* what;
        const char* text;
        const char* plain;
        // Per character: 'r' red, 'h' half-clear blue, '.' the text's own colour.
        const char* colours;
    } cases[] = {
        {"plain text", "abc", "abc", "..."},
        {"one tag", "a<color=#ff0000>bc</color>d", "abcd", ".rr."},
        {"upper-case hex with alpha", "<color=#0000FF80>x</color>", "x", "h"},
        {"nested tags return to the outer colour",
         "<color=#ff0000>a<color=#0000ff80>b</color>c</color>", "abc", "rhr"},
        {"an open tag runs to the end", "<color=#ff0000>ab", "ab", "rr"},
        {"a closing tag with nothing open is text", "a</color>", "a</color>", "........."},
        {"a bad colour is text", "<color=#ff00>a", "<color=#ff00>a", ".............."},
        {"a lone '<' is text", "1 < 2", "1 < 2", "....."},
        {"no closing '>'", "<color=#ff0000", "<color=#ff0000", ".............."},
        {"characters, not bytes", "<color=#ff0000>\xc3\xa9</color>e",
         "\xc3\xa9"
         "e",
         "r."},
    };
    for (const Case& c : cases) {
        const auto m = ParseMarkup(c.text);
        EXPECT_EQ(m.plain, c.plain) << c.what;
        ASSERT_EQ(m.colors.size(), std::string(c.colours).size()) << c.what;
        for (std::size_t i = 0; i < m.colors.size(); ++i) {
            const char want = c.colours[i];
            if (want == '.') {
                EXPECT_FALSE(m.colors[i].has_value()) << c.what << " at " << i;
            } else {
                ASSERT_TRUE(m.colors[i].has_value()) << c.what << " at " << i;
                EXPECT_EQ(*m.colors[i], want == 'r' ? red : half) << c.what << " at " << i;
            }
        }
    }
}

struct CanvasText : CanvasFixture {
    std::shared_ptr<engine::Font> font =
        std::make_shared<engine::Font>(engine::Font::DefaultPath(), 20);
    engine::ui::Text& MakeText(std::string s, engine::Rect r) {
        auto& rt = Element(canvas.gameObject(), "Text", {0, 0}, {0, 0}, r.position(), r.size());
        auto& t = rt.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        t.SetText(std::move(s));
        return t;
    }
};

TEST_F(CanvasText, MarkupColoursGlyphsAndTheShadowDrawsFirstUnderThem) {
    auto& t = MakeText("A<color=#ff0000>B</color>C", {100, 100, 300, 50});
    t.SetColor({1, 1, 1, 0.5f});
    t.SetShadow(true);
    t.SetShadowDistance({2, -3});
    engine.Step();
    const auto& d = backend.draws();
    ASSERT_EQ(d.size(), 6u) << "three glyphs and their shadows";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i].tint, (Color{0, 0, 0, 0.25f})) << "shadow alpha is the text's times its own";
        EXPECT_NEAR(d[i].corners[0].x - d[i + 3].corners[0].x, 2.0f, 1e-4f);
        EXPECT_NEAR(d[i].corners[0].y - d[i + 3].corners[0].y, -3.0f, 1e-4f);
        EXPECT_NE(d[i + 3].texture, nullptr) << "glyphs sample the font's atlas";
    }
    EXPECT_EQ(d[3].tint, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(d[4].tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(d[5].tint, (Color{1, 1, 1, 0.5f}));
}

TEST_F(CanvasText, AlignmentPlacesTheBlockInsideTheRectangle) {
    auto& t = MakeText("Hi", {0, 0, 200, 100});
    const engine::Vector2 size = t.PreferredSize();
    ASSERT_GT(size.x, 0);
    struct Case {
        engine::TextAnchor anchor;
        float left, top;  // of the block, relative to the rectangle's lower-left corner
    } cases[] = {
        {engine::TextAnchor::UpperLeft, 0, 100},
        {engine::TextAnchor::MiddleCenter, (200 - size.x) / 2, 50 + size.y / 2},
        {engine::TextAnchor::LowerRight, 200 - size.x, size.y},
    };
    for (const Case& c : cases) {
        t.SetAlignment(c.anchor);
        const auto glyphs = t.LayoutGlyphs({200, 100});
        ASSERT_EQ(glyphs.size(), 2u);
        float minX = 1e9f, maxY = -1e9f;
        for (auto& g : glyphs) {
            minX = std::min(minX, g.quad.x);
            maxY = std::max(maxY, g.quad.yMax());
        }
        // Glyph boxes sit within the block, close to its left and top edges.
        EXPECT_GE(minX, c.left - 0.01f) << static_cast<int>(c.anchor);
        EXPECT_LT(minX, c.left + 4) << static_cast<int>(c.anchor);
        EXPECT_LE(maxY, c.top + 0.01f) << static_cast<int>(c.anchor);
        EXPECT_GT(maxY, c.top - 8) << static_cast<int>(c.anchor);
    }
    // The font size scales the block.
    t.SetFontSize(40);
    EXPECT_NEAR(t.PreferredSize().x, size.x * 2, 1e-3f);
}

// A text drawn frame after frame follows each change to what it is laid out
// from: its text, colour, size, alignment, markup reading, rectangle and font.
TEST_F(CanvasText, EachFrameDrawsTheTextAsItNowIs) {
    auto& t = MakeText("<color=#ff0000>AB</color>", {100, 100, 300, 50});
    auto& rt = *t.rectTransform();
    struct Drawn {
        std::size_t glyphs;
        float left, right, width;  // of the glyphs' quads, and the first one's width
        Color tint;                // the first glyph's
    };
    auto draw = [&] {
        engine.Step();
        const auto& d = backend.draws();
        Drawn out{d.size(), 1e9f, -1e9f, 0, {}};
        if (d.empty()) return out;
        out.width = d[0].corners[1].x - d[0].corners[0].x;
        out.tint = d[0].tint;
        for (const auto& g : d) {
            out.left = std::min(out.left, g.corners[0].x);
            out.right = std::max(out.right, g.corners[1].x);
        }
        return out;
    };
    const Drawn first = draw();
    ASSERT_EQ(first.glyphs, 2u);
    EXPECT_EQ(first.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(draw().left, first.left) << "unchanged, drawn the same";

    t.SetText("<color=#ff0000>ABC</color>");
    EXPECT_EQ(draw().glyphs, 3u);
    t.SetText("AB");
    t.SetColor({0, 1, 0, 1});
    EXPECT_EQ(draw().tint, (Color{0, 1, 0, 1}));
    t.SetFontSize(40);
    EXPECT_NEAR(draw().width, first.width * 2, 1e-3f);
    const float s = canvas.scaleFactor();  // canvas units to the screen's pixels
    t.SetFontSize(0);
    t.SetAlignment(engine::TextAnchor::UpperRight);
    const Drawn right = draw();
    EXPECT_GT(right.left, first.left + 200 * s);
    EXPECT_NEAR(right.right, 400 * s, 4 * s);
    rt.SetSizeDelta({200, 50});  // the rectangle's right edge at 300
    EXPECT_NEAR(draw().right, 300 * s, 4 * s);
    t.SetText("<color=#ff0000>A</color>");
    t.SetSupportRichText(false);
    EXPECT_EQ(draw().glyphs, 24u) << "the tags drawn as written";
    t.SetText("AB");
    t.SetAlignment(engine::TextAnchor::UpperLeft);
    t.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(), 40));
    EXPECT_NEAR(draw().width, first.width * 2, 3 * s);
}

// A text whose rectangle has no size takes its glyphs to the screen by the
// scale of the nearest canvas above it: a canvas inside the screen's canvas
// with half its reference size draws the same glyph twice as wide, both when
// the outer canvas's walk reaches it and when it is drawn as a canvas itself.
TEST_F(CanvasText, ATextOfNoSizeTakesTheScaleOfTheNearestCanvas) {
    MakeText("A", {100, 100, 0, 0});
    auto& inner =
        canvas.gameObject().CreateChild("Inner canvas").AddComponent<engine::ui::Canvas>();
    inner.SetReferenceResolution({640, 360});
    ASSERT_NEAR(inner.scaleFactor(), 2 * canvas.scaleFactor(), 1e-4f);
    auto& rt = Element(inner.gameObject(), "Inner text", {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto& t = rt.gameObject().AddComponent<engine::ui::Text>();
    t.SetFont(font);
    t.SetText("A");
    engine.Step();
    std::vector<float> widths;
    for (const auto& d : backend.draws()) widths.push_back(d.corners[1].x - d.corners[0].x);
    std::sort(widths.begin(), widths.end());
    ASSERT_EQ(widths.size(), 3u);
    ASSERT_GT(widths[0], 0.0f);
    EXPECT_NEAR(widths[1], 2 * widths[0], 1e-3f) << "the inner canvas's scale";
    EXPECT_NEAR(widths[2], 2 * widths[0], 1e-3f) << "the inner canvas's scale";
}
