// Measuring and placing text with the distribution's DejaVu font.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"

using namespace engine;

namespace {
Font& Sans() {
    static Font font(Font::DefaultPath(), 20);
    return font;
}
float Advance(char32_t c) {
    CharacterInfo info;
    EXPECT_TRUE(Sans().GetCharacterInfo(c, info));
    return static_cast<float>(info.advance);
}
}  // namespace

TEST(TextLayout, WidthIsTheSumOfAdvancesAndLinesStackByLineHeight) {
    Font& f = Sans();
    EXPECT_GT(f.lineHeight(), 0);
    EXPECT_GT(f.ascent(), 0);
    EXPECT_LT(f.descent(), 0);
    // Narrow and wide letters differ: the font is not monospaced.
    EXPECT_LT(Advance(U'i'), Advance(U'W'));
    TextLayout one = TextLayout::Make(f, "Wi ll", TextAlignment::Left);
    EXPECT_FLOAT_EQ(one.width, Advance(U'W') + Advance(U'i') + Advance(U' ') + 2 * Advance(U'l'));
    EXPECT_FLOAT_EQ(one.height, static_cast<float>(f.lineHeight()));
    EXPECT_EQ(one.glyphs.size(), 4u);  // the space advances but draws nothing

    TextLayout two = TextLayout::Make(f, "W\nii\n", TextAlignment::Left, 1.5f);
    ASSERT_EQ(two.lineWidths.size(), 3u);  // a trailing newline opens an empty line
    EXPECT_FLOAT_EQ(two.lineWidths[1], 2 * Advance(U'i'));
    EXPECT_FLOAT_EQ(two.height, 3 * 1.5f * f.lineHeight());
    // The second line's glyphs sit one spaced line lower.
    EXPECT_NEAR(two.glyphs[0].quad.yMax() - two.glyphs[1].quad.yMax(), 1.5f * f.lineHeight(),
                1e-4f);
}

TEST(TextLayout, LinesAlignWithinTheWidestLine) {
    Font& f = Sans();
    const float wide = 3 * Advance(U'W'), narrow = Advance(U'i');
    struct Case {
        TextAlignment alignment;
        float narrowLineStart;  // where the "i" line's origin lies
    } cases[] = {
        {TextAlignment::Left, 0.0f},
        {TextAlignment::Center, (wide - narrow) / 2},
        {TextAlignment::Right, wide - narrow},
    };
    for (const auto& c : cases) {
        TextLayout l = TextLayout::Make(f, "WWW\ni", c.alignment);
        ASSERT_EQ(l.glyphs.size(), 4u);
        CharacterInfo info;
        f.GetCharacterInfo(U'i', info);
        EXPECT_NEAR(l.glyphs[3].quad.x - static_cast<float>(info.quadX), c.narrowLineStart, 1e-4f);
        EXPECT_FLOAT_EQ(l.width, wide);
    }
}

TEST(TextLayout, AnchorPlacesTheBlockAndCharacterSizeScalesIt) {
    Engine engine;
    Engine::Scope scope(engine);
    auto font = std::shared_ptr<Font>(&Sans(), [](Font*) {});
    auto& text = engine.CreateObject("Text").AddComponent<TextMesh>();
    text.SetFont(font);
    text.SetText("Ab");
    text.SetCharacterSize(0.5f);
    const Vector2 size = text.Size();
    EXPECT_FLOAT_EQ(size.x, (Advance(U'A') + Advance(U'b')) * 0.5f);
    EXPECT_FLOAT_EQ(size.y, Sans().lineHeight() * 0.5f);
    // Where the block's upper-left corner goes for each anchor (block origin shift).
    struct Case {
        TextAnchor anchor;
        Vector2 upperLeft;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 0}},
        {TextAnchor::MiddleCenter, {-size.x / 2, size.y / 2}},
        {TextAnchor::LowerRight, {-size.x, size.y}},
    };
    text.SetAnchor(TextAnchor::UpperLeft);
    const Rect base = text.LocalQuads()[0].second;
    for (const auto& c : cases) {
        text.SetAnchor(c.anchor);
        auto quads = text.LocalQuads();
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].first, U'A');
        EXPECT_NEAR(quads[0].second.x - base.x, c.upperLeft.x, 1e-4f);
        EXPECT_NEAR(quads[0].second.y - base.y, c.upperLeft.y, 1e-4f);
    }
}

TEST(TextLayout, MissingGlyphsFallBackAndUtf8IsDecoded) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},  // two-byte sequences
        {"\xE2\x82\xAC", U"\u20AC"},              // three bytes
        {"\xF0\x9F\x98\x80", U"\U0001F600"},      // four bytes
        {"a\xC3", U"a\uFFFD"},                    // cut short
        {"\x80z", U"\uFFFDz"},                    // a stray continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.chars) << c.bytes;
    // A character the font lacks is drawn as '?', keeping the line's advance honest.
    TextLayout l = TextLayout::Make(Sans(), "\U000E0001", TextAlignment::Left);
    EXPECT_FLOAT_EQ(l.width, Advance(U'?'));
    EXPECT_THROW(Font("/no/such/font.ttf", 12), std::runtime_error);
}
