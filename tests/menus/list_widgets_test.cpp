// The small widgets of the canvas screens.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "menus/list_widgets.hpp"

namespace {

// Each test builds a few elements in an engine of its own, adds one widget, sets its public fields
// and reads back the positions, colours or sizes it gives. Where a widget needs a first frame, the
// whole engine steps once. After that the button and the side bar entry are stepped by hand, so
// their clocks run on exactly the times the test chooses.
class Widgets : public testing::Test {
  protected:
    engine::GameObject& Element(engine::GameObject* parent, const char* name) {
        auto& go = parent ? parent->CreateChild(name) : e.CreateObject(name);
        // Added before the widget, so a test can size the element first and fetch this component
        // without a null check.
        go.AddComponent<engine::ui::RectTransform>();
        return go;
    }
    engine::Engine e;
    engine::Engine::Scope scope{e};
};

TEST_F(Widgets, ASpacedListLeavesAGapAroundItsSelectedEntry) {
    auto& go = Element(nullptr, "list");
    for (const char* n : {"a", "b", "c", "d"}) Element(&go, n);
    auto& list = go.AddComponent<SpacedList>();
    list.selected = 1;
    e.Step();
    ASSERT_EQ(list.transforms.size(), 4u);
    std::vector<float> heights;
    for (engine::Vector2 t : list.Targets()) heights.push_back(t.y);
    // Neighbours stand 40 apart, but 55 on either side of the selected entry 1: 0 to -55 to -110,
    // then 40 more to -150.
    EXPECT_EQ(heights, (std::vector<float>{0, -55, -110, -150}));
    EXPECT_EQ(list.selectedTransform(), list.transforms[1].get());
}

TEST_F(Widgets, APressedButtonShowsPressedThenFlickersWithOver) {
    auto& go = Element(nullptr, "button");
    go.AddComponent<engine::ui::Image>();
    auto& b = go.AddComponent<SimpleButton>();
    e.Step();
    b.Click();
    auto colour = [&go] { return go.GetComponent<engine::ui::Image>()->color(); };
    EXPECT_EQ(colour(), b.buttonPressedMaterial);
    b.Step(0.05f);
    EXPECT_EQ(colour(), b.buttonPressedMaterial) << "within the first tenth";
    // Brings the press to 0.11 s, past the steady first tenth; the checks at 0.181 s and 0.252 s
    // then find one colour each.
    b.Step(0.06f);
    b.Step(0.071f);
    EXPECT_EQ(colour(), b.buttonOverMaterial);
    b.Step(0.071f);
    EXPECT_EQ(colour(), b.buttonPressedMaterial);
}

TEST_F(Widgets, ASideBarEntryGrowsOverASecondAndShrinksBack) {
    auto& go = Element(nullptr, "entry");
    auto& back = Element(&go, "backing");
    back.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 30});
    auto& entry = go.AddComponent<SideBarEntry>();
    entry.backing = &back.AddComponent<engine::ui::Image>();
    e.Step();
    entry.selected = true;
    for (int i = 0; i < 10; ++i) entry.Step(0.1f);
    EXPECT_NEAR(back.GetComponent<engine::ui::RectTransform>()->sizeDelta().x, 200.0f, 0.01f);
    entry.selected = false;
    // Half a second back from the full 200 leaves 100, the same pace as the growth.
    for (int i = 0; i < 5; ++i) entry.Step(0.1f);
    EXPECT_NEAR(back.GetComponent<engine::ui::RectTransform>()->sizeDelta().x, 100.0f, 0.01f);
}

TEST_F(Widgets, TheSearchBarsOffsetIsFourNarrower) {
    auto& go = Element(nullptr, "search");
    go.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({300, 40});
    auto& bar = go.AddComponent<SearchBar>();
    EXPECT_EQ(bar.Offset().x, 296.0f);
    EXPECT_EQ(bar.Offset().y, 40.0f);
}

}  // namespace
