// The touch layout editor on the live screen: its panel's actions, selecting
// and dragging the overlay's controls, and finishing.
#include <gtest/gtest.h>

#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "input/touch_controls.hpp"
#include "input/touch_layout_editor.hpp"
#include "input/touch_settings.hpp"
#include "menus/menu.hpp"
#include "test_support.hpp"

namespace {

using Editor = TouchLayoutEditor;

// The flags and the settings store are static and outlive a test, so each test gets a fresh
// preferences file, engine and overlay. The helpers act as a player would: they find a control or
// panel button on the live screen, touch it, step the engine, then read the editor's state back.
class LayoutEditor : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so prefs_ can be handed over here. Both
    // flags are cleared first because an earlier test may have left them set.
    LayoutEditor() {
        TouchControls::InputLocked = false;
        TouchControls::ForceHide = false;
        TouchSettings::UsePreferences(&prefs_);
    }
    // Opening the editor locks the touch input, and most tests end with it still open, so the lock
    // is released here for whatever runs next.
    ~LayoutEditor() override { TouchControls::InputLocked = false; }

    // The mode is set before the editor opens, so its first frame already shows the right pad. The
    // check is an EXPECT because gtest's fatal ASSERT cannot be used in a function that returns a
    // value.
    Editor& Open(int mode = TouchSettings::ModeDpad, Menu* parent = nullptr) {
        TouchSettings::SetMode(mode);
        Editor::Open(engine_, parent);
        engine_.StepFrames(1);
        EXPECT_NE(Editor::Instance(), nullptr);
        return *Editor::Instance();
    }
    static engine::Vector2 Centre(const engine::ui::RectTransform& rt) {
        const engine::Rect r = rt.ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Looks the control up afresh on each call, because the editor's actions rebuild the overlay
    // and a rectangle kept from before may be gone. An unknown name fails the test but still needs
    // a reference to return, hence the first handle.
    engine::ui::RectTransform& Control(const std::string& name) {
        for (const auto& h : TouchControls::CollectHandles())
            if (h.name == name) return *h.rect;
        ADD_FAILURE() << "no control " << name;
        return *TouchControls::CollectHandles().front().rect;
    }
    // The action string is the key for FindWidget and RunAction alike, so a test can tap a button
    // or run its action directly.
    engine::Vector2 ButtonAt(const std::string& action) {
        return Centre(*Editor::Instance()->FindWidget(action)->rect);
    }
    // Press and release fall in separate frames, because the editor notes the pressed widget in
    // one and acts on the release in the other.
    void Tap(engine::Vector2 at) {
        in_.script().TouchDown(1, at);
        engine_.StepFrames(1);
        in_.script().TouchUp(1, at);
        engine_.StepFrames(1);
    }
    std::string Status() { return Editor::Instance()->statusText->text(); }
    std::string Label(const std::string& action) {
        return Editor::Instance()->FindWidget(action)->label->text();
    }

    // The order matters: members are destroyed in reverse, so the engine goes before the
    // preferences, and the preferences before the folder that holds their file.
    testing_support::TempFolder tmp_;
    engine::Preferences prefs_{tmp_ / "prefs.json"};
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::InputSystem& in_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    // Nothing is drawn, but the 1280 by 720 size fixes the layout, and the positions expected
    // below are worked out from it.
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
};

TEST_F(LayoutEditor, TheSizeButtonsScaleTheSelectedControlWithinItsBounds) {
    Open();
    EXPECT_EQ(Status(), "TAP A CONTROL TO SELECT IT - DRAG TO MOVE IT");
    Tap(ButtonAt("size_up"));  // nothing selected: only the status line
    EXPECT_FLOAT_EQ(TouchSettings::FindEntry("Fire")->size, 170.0f);
    Tap(Centre(Control("Fire")));
    EXPECT_EQ(Editor::Instance()->selectedName, "Fire");
    EXPECT_EQ(Status(), "SELECTED: FIRE   SIZE: 170   OPACITY: 60%");
    Tap(ButtonAt("size_up"));
    // One step up multiplies by 1.08: 170 becomes 183.6. The status line shows it rounded to 184
    // while the store keeps the fraction.
    EXPECT_FLOAT_EQ(TouchSettings::FindEntry("Fire")->size, 183.6f);
    EXPECT_EQ(Status(), "SELECTED: FIRE   SIZE: 184   OPACITY: 60%");
    EXPECT_FLOAT_EQ(Control("Fire").sizeDelta().x, 183.6f) << "the overlay was rebuilt";
    struct Case {
        float from;
        const char* action;
        float to;
    };
    // A step down multiplies by 0.92, so 100 gives 92. The other two cases hit the bounds: 400
    // would become 432 and stops at 420, and 52 would become 47.84 and stops at 50.
    for (const Case& c :
         {Case{400, "size_up", 420}, Case{52, "size_down", 50}, Case{100, "size_down", 92}}) {
        TouchSettings::FindEntry("Fire")->size = c.from;
        Editor::Instance()->RunAction(c.action);
        EXPECT_FLOAT_EQ(TouchSettings::FindEntry("Fire")->size, c.to) << c.from << c.action;
    }
    // The selected control shows in the selection colour at the opacity.
    const engine::Color fire = Control("Fire").GetComponent<engine::ui::Image>()->color();
    EXPECT_EQ(fire, (engine::Color{1, 0.8f, 0.1f, 0.6f}));
    EXPECT_EQ(Control("Jump").GetComponent<engine::ui::Image>()->color(),
              (engine::Color{1, 1, 1, 0.6f}));
}

TEST_F(LayoutEditor, OpacityStepsByTenthsBetweenTwentyAndAHundred) {
    Open();
    Tap(Centre(Control("Jump")));
    Tap(ButtonAt("opacity_up"));
    EXPECT_EQ(Status(), "SELECTED: JUMP   SIZE: 140   OPACITY: 70%");
    // One step has already gone from 60 to 70, so five more would reach 120; the value stops at
    // 100. Ten steps down from there would reach 0 and stop at 20.
    for (int i = 0; i < 5; ++i) Tap(ButtonAt("opacity_up"));
    EXPECT_EQ(Status(), "SELECTED: JUMP   SIZE: 140   OPACITY: 100%");
    for (int i = 0; i < 10; ++i) Editor::Instance()->RunAction("opacity_down");
    EXPECT_EQ(Status(), "SELECTED: JUMP   SIZE: 140   OPACITY: 20%");
}

TEST_F(LayoutEditor, APressThatSlidesOffAButtonDoesNothing) {
    Open();
    // A size other than the default 170 makes a reset visible: 300 afterwards means it did not
    // run.
    TouchSettings::SetLayout("Fire", {-70, 70}, 300);
    const engine::Vector2 reset = ButtonAt("reset");
    in_.script().TouchDown(1, reset);
    engine_.StepFrames(1);
    // The pressed widget is kept as an index into the panel's widgets, where 6 is the reset button
    // and -1 means none.
    EXPECT_EQ(Editor::Instance()->pressedWidget, 6);
    in_.script().TouchMove(1, {reset.x, reset.y - 200});
    engine_.StepFrames(1);
    in_.script().TouchUp(1, {reset.x, reset.y - 200});
    engine_.StepFrames(1);
    EXPECT_EQ(Editor::Instance()->pressedWidget, -1);
    EXPECT_FLOAT_EQ(TouchSettings::FindEntry("Fire")->size, 300.0f);
    Tap(reset);
    EXPECT_FLOAT_EQ(TouchSettings::FindEntry("Fire")->size, 170.0f) << "a real tap resets";
}

TEST_F(LayoutEditor, SwitchingThePadDropsASelectionThatIsGone) {
    Open(TouchSettings::ModeJoystick);
    EXPECT_EQ(Label("type"), "PAD: JOYSTICK");
    EXPECT_EQ(Label("style"), "STYLE: GAME");
    Tap(Centre(Control("Move")));
    EXPECT_EQ(Status(), "SELECTED: JOYSTICK   SIZE: 250   OPACITY: 60%");
    Tap(ButtonAt("type"));
    EXPECT_EQ(Label("type"), "PAD: D-PAD");
    // The joystick's control is named "Move" and the D-pad layout has no such control, so the
    // selection is cleared instead of pointing at something no longer on screen.
    EXPECT_EQ(Editor::Instance()->selectedName, "");
    EXPECT_EQ(Status(), "TAP A CONTROL TO SELECT IT - DRAG TO MOVE IT");
    Tap(ButtonAt("style"));
    EXPECT_EQ(Label("style"), "STYLE: PLAIN");
}

TEST_F(LayoutEditor, ADraggedControlStaysOnScreenAndItsPlaceIsSaved) {
    Open();
    const engine::Vector2 from = Centre(Control("Fire"));
    in_.script().TouchDown(1, from);
    engine_.StepFrames(1);
    // Far beyond the screen's width, so only the clamp can decide where the control ends up.
    in_.script().TouchMove(1, {from.x + 5000, from.y});
    engine_.StepFrames(1);
    in_.script().TouchUp(1, {from.x + 5000, from.y});
    engine_.StepFrames(1);
    // Its centre 8 + 85 units in from the right edge of the 1280 layer.
    EXPECT_NEAR(Centre(Control("Fire")).x, 1280.0f - 93.0f, 1e-3f);
    const TouchSettings::Entry* fire = TouchSettings::FindEntry("Fire");
    // The stored x is the control's right edge measured from the layer's right edge: a centre at
    // 1187 plus half of 170 is 1272, which is 8 short of 1280. The drag was level, so y keeps its
    // 70.
    EXPECT_NEAR(fire->x, -8.0f, 1e-3f);
    EXPECT_NEAR(fire->y, 70.0f, 1e-3f);
    // The drag's end wrote the layout out.
    TouchSettings::Data saved;
    // Parses the stored text itself, since the settings in memory would show the new place even if
    // nothing had been written.
    ASSERT_TRUE(TouchSettings::FromJson(prefs_.GetString(TouchSettings::PrefsKey), saved));
    bool found = false;
    for (const auto& e : saved.controls)
        if (e.name == "Fire") {
            found = true;
            EXPECT_NEAR(e.x, -8.0f, 1e-3f);
        }
    // Without this the loop would pass silently if the saved layout held no entry for the fire
    // button.
    EXPECT_TRUE(found);
}

TEST_F(LayoutEditor, PanelButtonsComeFirstThenTheControlDrawnOnTop) {
    Open();
    // The fire button dragged over the jump button: the later one wins.
    TouchSettings::SetLayout("Fire", {-265, 90}, 170);
    Editor::Instance()->RunAction("opacity_up");  // rebuilds from the layout
    Tap(Centre(Control("Jump")));
    EXPECT_EQ(Editor::Instance()->selectedName, "Jump");
    // A control under a panel button: the tap presses the button.
    // (RESET's centre is at 722, 599; the fire button's corner is its
    // lower right.)
    TouchSettings::SetLayout("Fire", {-473, 514}, 170);
    Editor::Instance()->RunAction("opacity_down");
    const engine::Vector2 reset = ButtonAt("reset");
    // The fire button's centre is at 1280 - 473 - 85 = 722 across and 514 + 85 = 599 up, right on
    // RESET. If the two did not overlap, the tap below would prove nothing about which comes
    // first.
    ASSERT_TRUE(Control("Fire").ContainsScreenPoint(reset));
    Tap(reset);
    EXPECT_EQ(Editor::Instance()->selectedName, "Jump") << "the fire button was not selected";
    EXPECT_FLOAT_EQ(TouchSettings::FindEntry("Fire")->x, -70.0f) << "the reset button ran";
}

TEST_F(LayoutEditor, EscapeSavesAndBringsTheMenuBack) {
    auto& menuGo = engine_.CreateObject("menu");
    menuGo.AddComponent<engine::ui::RectTransform>();
    auto& menu = menuGo.AddComponent<Menu>();
    menu.desktopItems = {{"BACK", "", "", 5}};
    engine_.StepFrames(2);
    // The menu is hidden by hand, so that finding it active at the end shows the editor brought it
    // back.
    menu.SetMenuActive(false);
    Open(TouchSettings::ModeDpad, &menu);
    EXPECT_TRUE(TouchControls::InputLocked);
    Editor::Open(engine_, nullptr);  // a second opening is ignored
    // The second call passed no parent, so a parent that is still the menu shows that the first
    // editor was left as it was.
    EXPECT_EQ(Editor::Instance()->parentMenu.get(), &menu);
    TouchSettings::SetOpacity(0.9f);
    // Changing the opacity touches only the settings in memory; the store stays empty until Escape
    // closes the editor and saves.
    EXPECT_TRUE(prefs_.GetString(TouchSettings::PrefsKey).empty());
    in_.script().PressKey(engine::KeyCode::Escape);
    engine_.StepFrames(2);
    EXPECT_EQ(Editor::Instance(), nullptr);
    EXPECT_FALSE(TouchControls::InputLocked);
    EXPECT_TRUE(menu.MenuActive());
    TouchSettings::Data saved;
    ASSERT_TRUE(TouchSettings::FromJson(prefs_.GetString(TouchSettings::PrefsKey), saved));
    EXPECT_FLOAT_EQ(saved.opacity, 0.9f);
}

// Does without the fixture, because the broken text has to be in the preferences before
// UsePreferences reads them.
TEST(TouchLayoutStore, ABrokenSavedLayoutGivesTheDefaultsAndAWarning) {
    testing_support::TempFolder tmp;
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::Preferences prefs(tmp / "prefs.json");
    prefs.SetString(TouchSettings::PrefsKey,
                    R"({"mode":0,"controls":[{"name":"Fire","size":"x"}]})");
    prefs.SetInt("Other", 7);
    // The capture has to start before the layout is loaded, or the warning would be missed.
    engine::ConsoleCapture log;
    TouchSettings::UsePreferences(&prefs);
    EXPECT_EQ(TouchSettings::Get().mode, TouchSettings::ModeDpad);
    // The entry's name was readable and only its size was not, yet no part of the entry is kept:
    // one bad value rejects the whole layout.
    EXPECT_TRUE(TouchSettings::Get().controls.empty());
    bool warned = false;
    for (const auto& text : log.Texts(engine::LogChannel::Warning))
        warned |= text == "The saved touch layout could not be read; the default layout is used.";
    EXPECT_TRUE(warned);
    // Nothing else is lost, and the broken text stays until a save.
    EXPECT_EQ(prefs.GetInt("Other"), 7);
    EXPECT_NE(prefs.GetString(TouchSettings::PrefsKey).find("\"x\""), std::string::npos);
}

}  // namespace
