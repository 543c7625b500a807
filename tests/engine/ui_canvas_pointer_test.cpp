// The pointer on a canvas: the topmost target takes the hit and what lies
// beneath never hears of it; buttons click, toggles flip, scroll bars drag.
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

using engine::Rect;
using engine::Vector2;
using engine::ui::Button;

namespace {

struct ButtonPair : CanvasFixture {
    // "Under" is made first, so "Over" draws on top of it where they overlap:
    // Under covers 100..300 x 100..200, Over 250..400 x 100..200.
    Button& under = MakeButton("Under", {100, 100, 200, 100});
    Button& over = MakeButton("Over", {250, 100, 150, 100});
    int underClicks = 0, overClicks = 0;

    void SetUp() override {
        under.onClick.Add(this, 1, [this] { ++underClicks; });
        over.onClick.Add(this, 2, [this] { ++overClicks; });
    }
    Button& MakeButton(std::string name, Rect r) {
        auto& img = Box(canvas.gameObject(), std::move(name), r);
        return img.gameObject().AddComponent<Button>();
    }
};

}  // namespace

TEST_F(ButtonPair, AClickWhereButtonsOverlapReachesOnlyTheTopOne) {
    Click({275, 150});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    Click({150, 150});
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(overClicks, 1);
    // A tap (down and up within one frame) is a click too.
    pointer.Tap({390, 110});
    engine.Step();
    EXPECT_EQ(overClicks, 2);
}

TEST_F(ButtonPair, TheClickScalesWithTheScreen) {
    SetScreen(2560, 1440);  // two pixels a unit
    Click({275, 300});      // on Under alone now
    EXPECT_EQ(underClicks, 1);
    Click({550, 300});  // the overlap
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(ButtonPair, PressesThatDoNotEndOverTheSameButtonDoNotClick) {
    struct Case {
        const char* what;
        Vector2 down, up;
    } cases[] = {
        {"released off every button", {150, 150}, {600, 600}},
        {"pressed on one, released on the other", {150, 150}, {350, 150}},
        {"released where the other lies on top", {150, 150}, {275, 150}},
        {"pressed on nothing, released on a button", {50, 50}, {150, 150}},
    };
    for (const Case& c : cases) {
        pointer.Press(c.down);
        engine.Step();
        pointer.Release(c.up);
        engine.Step();
        EXPECT_EQ(underClicks + overClicks, 0) << c.what;
    }
    // Held across frames, moved away and back, released over it: a click.
    pointer.Press({150, 150});
    engine.Step();
    pointer.MoveTo({700, 700});
    engine.Step();
    pointer.Release({160, 150});
    engine.Step();
    EXPECT_EQ(underClicks, 1);
}

TEST_F(ButtonPair, AGraphicOnTopBlocksUnlessItIsNoRaycastTarget) {
    auto& cover = Box(canvas.gameObject(), "Cover", {0, 0, 500, 500}, {0, 0, 0, 0.3f});
    Click({150, 150});
    EXPECT_EQ(underClicks, 0) << "a plain image on top swallows the click";
    EXPECT_EQ(engine::ui::CanvasSystem::HitTest(engine, {150, 150}), &cover);
    cover.SetRaycastTarget(false);
    Click({150, 150});
    EXPECT_EQ(underClicks, 1);
    // A label on a button is part of the button: the hit walks up to it.
    auto& label = Box(under.gameObject(), "Label", {0, 0, 20, 20});
    (void)label;
    Click({110, 110});
    EXPECT_EQ(underClicks, 2);
    // A disabled or hidden button takes no clicks, and lets them through to nothing.
    under.gameObject().SetActive(false);
    Click({150, 150});
    EXPECT_EQ(underClicks, 2);
}

TEST_F(CanvasFixture, TogglesFlipOnClickAndShowTheirMarkWhileOn) {
    auto& box = Box(canvas.gameObject(), "Toggle", {0, 0, 40, 40});
    auto& mark = Box(box.gameObject(), "Mark", {0, 0, 20, 20});
    mark.SetRaycastTarget(false);
    auto& toggle = box.gameObject().AddComponent<engine::ui::Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.Add(this, 1, [&](bool v) { seen.push_back(v); });
    engine.Step();
    EXPECT_TRUE(mark.enabled());
    Click({30, 30});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    Click({30, 30});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(CanvasFixture, ScrollBarsMoveTheirHandleAndFollowADrag) {
    // A bar 200 units long at x 100..300; the handle covers a quarter of it.
    auto& bar = Box(canvas.gameObject(), "Bar", {100, 100, 200, 20});
    auto& area = engine::ui::CreateElement(bar.gameObject(), "Sliding area");
    area.Stretch();
    auto& handle = engine::ui::CreateElement(area.gameObject(), "Handle");
    handle.gameObject().AddComponent<engine::ui::Image>();
    handle.SetSizeDelta({0, 0});
    handle.SetAnchorMin({0, 0});
    handle.SetAnchorMax({0, 1});
    auto& sb = bar.gameObject().AddComponent<engine::ui::Scrollbar>();
    sb.handleRect = &handle;
    sb.SetSize(0.25f);
    EXPECT_EQ(handle.CanvasRect(), (Rect{100, 100, 50, 20}));
    sb.SetValue(1.0f);
    EXPECT_EQ(handle.CanvasRect(), (Rect{250, 100, 50, 20}));

    struct Case {
        const char* what;
        float down, dragTo;
        float wantAfterDown, wantAfterDrag;
    } cases[] = {
        // Travel is 150 units; the handle's centre runs from 125 to 275.
        {"press on the track jumps the centre there", 200, 200, 0.5f, 0.5f},
        {"a drag beyond the end stops there", 125, 400, 0.0f, 1.0f},
        {"grabbing the handle off-centre keeps the grab", 290, 215, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        pointer.Press({c.down, 110});
        engine.Step();
        EXPECT_NEAR(sb.value(), c.wantAfterDown, 1e-4f) << c.what;
        pointer.MoveTo({c.dragTo, 110});
        engine.Step();
        EXPECT_NEAR(sb.value(), c.wantAfterDrag, 1e-4f) << c.what;
        pointer.Release();
        engine.Step();
    }
    sb.SetDirection(engine::ui::Scrollbar::Direction::RightToLeft);
    sb.SetValue(0.0f);
    EXPECT_EQ(handle.CanvasRect(), (Rect{250, 100, 50, 20}));
}
