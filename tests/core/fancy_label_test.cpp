// The rich label of the immediate-mode interface: its markup walked into lines
// of runs with their colours and fonts, a bad colour code stopping it, and the
// lines placed by their alignment.

#include <gtest/gtest.h>

#include "core/maths/tools.hpp"
#include "engine/engine.hpp"
#include "engine/ui/imgui/immediate_gui.hpp"

namespace {

using Font = Tools::FancyFont;

// The runs of every line, "|" between runs and "/" between lines.
std::string Shape(const Tools::FancyText& t) {
    std::string s;
    for (std::size_t l = 0; l < t.lines.size(); ++l) {
        if (l) s += "/";
        for (std::size_t r = 0; r < t.lines[l].size(); ++r)
            s += (r ? "|" : "") + t.lines[l][r].text;
    }
    return s + (t.stopped ? " (stopped)" : "");
}

TEST(FancyLabel, TheMarkupSplitsTheTextIntoRunsAndLines) {
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"a##b", "a#|b"},                     // "##" draws one "#"
        {"#x", "|"},                          // an empty run, then bold for what follows
        {"#FF0000FFred", "|red"},             // a colour code, nine characters, is skipped whole
        {"one\ntwo", "one/two"},              // a line break ends the line
        {"ok#FF0000FF", " (stopped)"},        // a code that ends the text: "ok" is not drawn either
        {"a\nok#GG0000FFx", "a/ (stopped)"},  // a pair that is not hexadecimal
        {"end#", " (stopped)"},               // a "#" with nothing after it
    };
    for (const auto& c : cases) EXPECT_EQ(Shape(Tools::FancyLabelRuns(c.text)), c.shape) << c.text;
}

TEST(FancyLabel, RunsTakeTheColourAndFontChosenBeforeThem) {
    const Tools::FancyText t = Tools::FancyLabelRuns("a#FF000080b#xc#!d#ie  ");
    ASSERT_EQ(t.lines.size(), 1u);
    const auto& runs = t.lines[0];
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].color) << "the interface's own colour at first";
    ASSERT_TRUE(runs[1].color);
    EXPECT_EQ(*runs[1].color, engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].font, Font::Bold);
    EXPECT_TRUE(runs[2].color) << "the colour lasts until \"#!\"";
    EXPECT_FALSE(runs[3].color);
    EXPECT_EQ(runs[4].font, Font::Italic);
    EXPECT_EQ(runs[4].trailingSpaces, 2);
}

TEST(FancyLabel, ALineIsPlacedByItsAlignment) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& gui = e.AddService(std::make_unique<engine::ui::ImmediateGui>());
    const auto placed = [&](engine::TextAlignment a) {
        Tools::FancyLabel({0, 0, 400, 100}, "word", a);
        return gui.lastControlRect();
    };
    const engine::Rect left = placed(engine::TextAlignment::Left);
    const engine::Rect centre = placed(engine::TextAlignment::Center);
    const engine::Rect right = placed(engine::TextAlignment::Right);
    // The area's inside, from the left-aligned word's start.
    gui.BeginArea({0, 0, 400, 100});
    const float inside = gui.AvailableWidth();
    gui.EndArea();
    EXPECT_NEAR(right.x + right.width - left.x, inside, 1.0f) << "flush with the right";
    EXPECT_NEAR((centre.x - left.x) * 2.0f + centre.width, inside, 1.0f) << "as far from each side";
    EXPECT_NO_THROW(e.Step());
}

}  // namespace
