// The list-menu base: the shared debounce, moving over disabled items, item
// actions by name, toggles, going back, and the highlight bar's animation.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/pointer.hpp"
#include "menus/menu.hpp"

namespace {

using engine::KeyCode;

class TestMenu final : public Menu {
    KAVOX_COMPONENT(TestMenu, Menu)

  public:
    TestMenu() = default;
    TestMenu(const TestMenu& o) : Menu(o) {}
    int pings = 0, toggles = 0;
    void Ping() { ++pings; }
    void ToggleThing() { ++toggles; }
};

class MenuBase : public testing::Test {
  protected:
    MenuBase() {
        input = &e.AddService(std::make_unique<engine::InputSystem>());
        auto& go = e.CreateObject("menu");
        go.SetActive(false);
        go.AddComponent<engine::ui::RectTransform>();
        menu = &go.AddComponent<TestMenu>();
        menu->desktopItems = {{"ONE", "", "Ping"},
                              {"TWO", "", "Ping"},
                              {"THREE", "", "ToggleThing"},
                              {"BACK", "", ""}};
        go.SetActive(true);
        menu->SetMenuItemActive(1, false, true);
        Steps(30);  // past the opening's pause
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
    void Hold(KeyCode k, int frames) {
        input->script().PressKey(k, frames);
        Steps(frames + 1);
    }

    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::InputSystem* input = nullptr;
    TestMenu* menu = nullptr;
};

TEST_F(MenuBase, AHeldDirectionMovesOncePerFifthOfASecondAndSkipsDisabledItems) {
    // Thirty frames of one sixtieth: moves at 0, 0.2 and 0.4 s.
    Hold(KeyCode::DownArrow, 30);
    // ONE -> THREE (TWO is disabled) -> BACK -> ONE.
    EXPECT_EQ(menu->Index(), 0);
    Steps(20);
    Hold(KeyCode::UpArrow, 1);
    EXPECT_EQ(menu->Index(), 3) << "up from the first wraps to the last";
    Steps(20);
    Hold(KeyCode::UpArrow, 1);
    EXPECT_EQ(menu->Index(), 2) << "the disabled item is skipped";
}

TEST_F(MenuBase, AcceptRunsTheItemsActionByNameOncePerPress) {
    Hold(KeyCode::Return, 1);
    EXPECT_EQ(menu->pings, 1);
    Steps(20);
    Hold(KeyCode::Return, 10);
    EXPECT_EQ(menu->pings, 2) << "a held accept acts once";
    // Accept and a direction in one frame: neither happens.
    Steps(20);
    input->script().PressKey(KeyCode::Return, 1);
    input->script().PressKey(KeyCode::DownArrow, 1);
    Steps(2);
    EXPECT_EQ(menu->pings, 2);
    EXPECT_EQ(menu->Index(), 0);
    EXPECT_FALSE(menu->Invoke("NoSuchAction")) << "nobody answers";
}

TEST_F(MenuBase, LeftAndRightRunOnlyToggleItemsAtMostOncePerFifthOfASecond) {
    Hold(KeyCode::RightArrow, 5);
    EXPECT_EQ(menu->pings, 0) << "not a toggle";
    Steps(20);
    Hold(KeyCode::DownArrow, 1);
    ASSERT_EQ(menu->Index(), 2);
    Steps(20);
    Hold(KeyCode::RightArrow, 30);
    EXPECT_EQ(menu->toggles, 3);
}

TEST_F(MenuBase, CancelGoesBackToThePreviousMenuAndTheBackItemIsNotRemembered) {
    auto& go = e.CreateObject("previous");
    go.AddComponent<engine::ui::RectTransform>();
    auto& prev = go.AddComponent<TestMenu>();
    prev.desktopItems = {{"A", "", "Ping"}};
    prev.startActive = false;
    Steps(20);
    menu->PrevMenu = &prev;
    menu->SetControlledByControllerID(2);
    Hold(KeyCode::UpArrow, 1);
    ASSERT_EQ(menu->GetSelectedItem()->name, "BACK");
    Steps(20);
    Hold(KeyCode::Escape, 1);  // Escape works whoever owns the menu
    EXPECT_FALSE(menu->MenuActive());
    EXPECT_TRUE(prev.MenuActive());
    menu->SetMenuActive(true);
    menu->TransitionIn();
    EXPECT_EQ(menu->Index(), 0) << "a screen never comes back on BACK";
}

// A menu of three items on a canvas the size of the screen (1280 x 720, at
// scale 1), with a pointer driven by the test. The menu's top edge is at the
// screen's middle and item i stands 40 + i x 56 units under it.
class MenuPointer : public ::testing::Test {
  protected:
    MenuPointer() {
        e.AddService(std::make_unique<engine::InputSystem>());
        e.AddService(std::make_unique<engine::ui::CanvasSystem>());
        auto& root = e.CreateObject("canvas");
        root.AddComponent<engine::ui::Canvas>();
        rt = &engine::ui::CreateElement(root, "menu");
        rt->Set({0.5f, 0.5f}, {0.5f, 1.0f}, {0, 0}, {1000, 600});
        rt->gameObject().SetActive(false);
        menu = &rt->gameObject().AddComponent<TestMenu>();
        menu->desktopItems = {
            {"ONE", "", "Ping"}, {"TWO", "", "ToggleThing"}, {"THREE", "", "Ping"}};
    }
    static engine::Vector2 Over(int item, float dx = 0.0f) {
        return {640 + dx, 360.0f - 40 - 56.0f * static_cast<float>(item)};
    }
    void Open() {
        rt->gameObject().SetActive(true);
        for (int i = 0; i < 30; ++i) e.Step();
    }

    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::ui::ScriptedPointer& pointer =
        e.AddService(std::make_unique<engine::ui::ScriptedPointer>());
    engine::ui::RectTransform* rt = nullptr;
    TestMenu* menu = nullptr;
};

TEST_F(MenuPointer, APointerOverAnItemHighlightsItAndAClickAcceptsIt) {
    Open();
    pointer.MoveTo(Over(2));
    e.Step();
    EXPECT_EQ(menu->Index(), 2);
    EXPECT_EQ(menu->pings, 0) << "hovering chooses nothing";
    pointer.Tap(Over(1));
    e.Step();
    e.Step();
    EXPECT_EQ(menu->Index(), 1);
    EXPECT_EQ(menu->toggles, 1);
}

// A mouse resting over the window when a menu opens leaves the highlight on the
// first item; it takes the highlight once it moves.
TEST_F(MenuPointer, APointerRestingAsTheMenuOpensTakesTheHighlightOnlyWhenItMoves) {
    pointer.MoveTo(Over(2));  // before the menu is there
    Open();
    EXPECT_EQ(menu->Index(), 0);
    // Closed and opened again with the pointer where it rests: still the first.
    menu->SetMenuActive(false);
    e.Step();
    menu->SetMenuActive(true);
    menu->TransitionIn();
    for (int i = 0; i < 5; ++i) e.Step();
    EXPECT_EQ(menu->Index(), 0);
    pointer.MoveTo(Over(2, 10.0f));
    e.Step();
    EXPECT_EQ(menu->Index(), 2);
}

TEST(MenuHighlightCanvas, TheHighlightFollowsItsTargetAndJigglesNarrowerAndTaller) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& root = e.CreateObject("root");
    auto& target = engine::ui::CreateElement(root, "target");
    target.SetAnchoredPosition({100, 50});
    auto& rt = engine::ui::CreateElement(root, "highlight");
    auto& h = rt.gameObject().AddComponent<MenuHighlight>();
    h.curveY = engine::AnimationCurve::Linear(0, 1, 10, 1);
    h.SetTarget(&target, {0, -4}, {200, 40});
    for (int i = 0; i < 60; ++i) h.Step(1.0f / 60);
    EXPECT_NEAR(rt.anchoredPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(rt.anchoredPosition().y, 46.0f, 0.01f);
    EXPECT_EQ(rt.sizeDelta().x, 190.0f);
    EXPECT_EQ(rt.sizeDelta().y, 50.0f);
}

TEST(MenuItems, ACopyOfATemplateShowsItsLiteralName) {
    const MenuBarItem item("PLAYER ONE", "MENU_BACK", "Kick", 4);
    const MenuBarItem copy = MenuBarItem::CopyOf(item);
    EXPECT_EQ(copy.localisedKey, "");
    EXPECT_EQ(copy.name, "PLAYER ONE");
    EXPECT_EQ(copy.invokeMethod, "Kick");
    EXPECT_EQ(copy.size, 4);
}

TEST(MenuHighlight, TheBarPlaysItsCellsThenSwingsBetweenTheLastTwo) {
    MenuHighlightTween bar;
    bar.SetTargetPos({0, -50, 0}, true);
    std::vector<int> cells;
    for (int i = 0; i < 10; ++i) {
        bar.Step(0.06f);
        cells.push_back(bar.animFrame);
    }
    EXPECT_EQ(cells, (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 6, 5, 6}));
    EXPECT_EQ(bar.position.y, -50) << "glided and snapped onto the target";
    for (int i = 0; i < 10; ++i) bar.Step(0.06f);
    EXPECT_EQ(bar.scale.x, 1.0f) << "the bounce is over past 0.7";
    EXPECT_EQ(bar.scale.y, 1.0f);
    // The same target again is no move and no bounce.
    bar.animFrame = 5;
    bar.SetTargetPos({0, -50, 0}, true);
    EXPECT_EQ(bar.animFrame, 5);
}

}  // namespace

KAVOX_REGISTER(TestMenu) {
    t.Method("Ping", &TestMenu::Ping);
    t.Method("ToggleThing", &TestMenu::ToggleThing);
}
