// The touch overlay: fingers (or the mouse standing in) on its controls become
// held and pressed states of controller 0, and its layout is kept in the
// preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "input/touch_controls.hpp"
#include "input/touch_settings.hpp"
#include "players/input_reader.hpp"
#include "test_support.hpp"

namespace {
using B = TouchButton;

// These tests script touches into an engine with no real screen, step whole frames so that the
// overlay takes them in, then ask the static TouchControls queries and InputReader what became of
// them. Make comes first in a test that uses overlay_ or ButtonAt, as the pointer is null until
// then. The settings tests at the end need no overlay: they run text and preferences through
// TouchSettings and read back what it kept.
class Touch : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::InputSystem& in_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    TouchControls* overlay_ = nullptr;

    // The mode goes into the shared settings before Create, so that the overlay is built under it.
    // One frame then runs before a test reads a rect or puts a finger down.
    void Make(int mode) {
        TouchSettings::Get().mode = mode;
        overlay_ = &TouchControls::Create(engine_);
        engine_.StepFrames(1);
    }
    // The rect's x and y are its lower-left corner: the fire button at (1040, 70), 170 square,
    // gives (1125, 155).
    static engine::Vector2 Centre(const engine::ui::RectTransform& rt) {
        const engine::Rect r = rt.ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The enum's value is the index into buttons, so the two orders must agree; Fire is 0.
    engine::Vector2 ButtonAt(B b) {
        return Centre(*overlay_->buttons[static_cast<std::size_t>(b)].rect);
    }
};

TEST_F(Touch, ATapOnFireIsHeldWhileDownAndPressedForItsFrames) {
    Make(TouchSettings::ModeDpad);
    // The fire button: 170 units square, its lower-right corner 70 in from the
    // screen's lower-right corner.
    const engine::Rect r = overlay_->buttons[0].rect->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 1280 - 70 - 170);
    EXPECT_FLOAT_EQ(r.y, 70);
    in_.script().TouchDown(3, ButtonAt(B::Fire));
    engine_.StepFrames(1);
    EXPECT_TRUE(TouchControls::Held(B::Fire));
    EXPECT_TRUE(TouchControls::Pressed(B::Fire));
    EXPECT_TRUE(InputReader::GetInput(0).fire);
    // The 0 is the controller's number, not a false.
    EXPECT_EQ(InputReader::GetControllerPressingFire(), 0);
    // Three frames after the touch the press has run out, while held lasts as long as the finger
    // is down.
    engine_.StepFrames(2);
    EXPECT_FALSE(TouchControls::Pressed(B::Fire));
    EXPECT_TRUE(TouchControls::Held(B::Fire));
    in_.script().TouchUp(3, ButtonAt(B::Fire));
    engine_.StepFrames(1);
    EXPECT_FALSE(TouchControls::Held(B::Fire));
    EXPECT_FALSE(InputReader::GetInput(0).fire);
}

TEST_F(Touch, AFingerKeepsItsControlAndOneThatMissedPressesNothing) {
    Make(TouchSettings::ModeDpad);
    in_.script().TouchDown(1, ButtonAt(B::Jump));
    in_.script().TouchDown(2, {640, 400});
    engine_.StepFrames(1);
    // The fingers trade places: the one that began on jump goes to an empty spot, the one that
    // began on nothing goes onto fire. Where a finger came down decides its control, not where it
    // is now.
    in_.script().TouchMove(1, {640, 500});
    in_.script().TouchMove(2, ButtonAt(B::Fire));
    engine_.StepFrames(1);
    EXPECT_TRUE(TouchControls::Held(B::Jump));
    EXPECT_FALSE(TouchControls::Held(B::Fire));
}

TEST_F(Touch, TheStickHoldsDirectionsPastItsDeadZoneAndRepeatsPresses) {
    Make(TouchSettings::ModeJoystick);
    const engine::Vector2 c = Centre(*overlay_->stick.rect);
    // The finger has to come down on the stick first, or the moves below would belong to no
    // control.
    in_.script().TouchDown(1, c);
    engine_.StepFrames(1);
    in_.script().TouchMove(1, {c.x, c.y + 300});  // the knob stops 100 up
    engine_.StepFrames(1);
    // The pull of 300 is cut to the knob's reach of 100, so the stick reads 100 / 100 = 1 and not
    // 3.
    EXPECT_NEAR(TouchControls::Stick().y, 1, 1e-4);
    EXPECT_TRUE(TouchControls::DirectionHeld(0));
    EXPECT_TRUE(TouchControls::DirectionPressed(0));
    engine_.StepFrames(3);
    EXPECT_FALSE(TouchControls::DirectionPressed(0));
    engine_.StepFrames(19);  // about 0.4 s after it went on: pressed again
    // 22 frames have passed since the direction went on. The next four, the 23rd to the 26th, span
    // about 0.38 to 0.43 s at 60 frames a second, so the repeat need not fall on one exact frame.
    int pressed = 0;
    for (int f = 0; f < 4; ++f) {
        engine_.StepFrames(1);
        pressed += TouchControls::DirectionPressed(0);
    }
    EXPECT_GT(pressed, 0);
    // 35 units right holds right; 34.9 does not.
    in_.script().TouchMove(1, {c.x + 35, c.y});
    engine_.StepFrames(1);
    EXPECT_TRUE(TouchControls::DirectionHeld(3));
    // The hold ends on the next frame, a tenth of a unit inside the edge: letting go has no wider
    // margin than going on.
    in_.script().TouchMove(1, {c.x + 34.9f, c.y});
    engine_.StepFrames(1);
    EXPECT_FALSE(TouchControls::DirectionHeld(3));
}

TEST_F(Touch, APadHidesTheOverlayAndItsStates) {
    Make(TouchSettings::ModeDpad);
    in_.script().TouchDown(1, ButtonAt(B::Fire));
    engine_.StepFrames(1);
    // The queries answer false at once, before a frame has run. The flag is static and outlives
    // the overlay, so it must be put back for the tests that follow.
    TouchControls::ForceHide = true;
    EXPECT_FALSE(TouchControls::Held(B::Fire));
    EXPECT_FALSE(TouchControls::Pressed(B::Fire));
    engine_.StepFrames(1);
    TouchControls::ForceHide = false;
    // The finger never lifted, yet the frame spent hidden dropped its hold, and showing the
    // overlay again does not bring it back.
    EXPECT_FALSE(TouchControls::Held(B::Fire));
}

// A held button shrinks to 0.87 and grows back when let go; the arrows alike.
TEST_F(Touch, AHeldButtonShrinksAndGrowsBack) {
    Make(TouchSettings::ModeDpad);
    engine::Transform& fire = overlay_->buttons[0].rect->transform();
    in_.script().TouchDown(1, ButtonAt(B::Fire));
    // Three frames must finish the whole shrink, since the checks want 0.87 itself and not a value
    // on the way there.
    engine_.StepFrames(3);
    EXPECT_FLOAT_EQ(fire.localScale().x, 0.87f);
    EXPECT_FLOAT_EQ(fire.localScale().y, 0.87f);
    EXPECT_FLOAT_EQ(fire.localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(overlay_->buttons[1].rect->transform().localScale().x, 1.0f);
    in_.script().TouchUp(1, ButtonAt(B::Fire));
    engine_.StepFrames(3);
    EXPECT_FLOAT_EQ(fire.localScale().x, 1.0f);
}

// The watchdog keeps the overlay: a part switched off comes back on, a hidden
// overlay stays off until shown, and a destroyed one is made again, told twice
// in the log.
TEST_F(Touch, TheWatchdogSwitchesTheOverlayBackOnAndMakesItAgain) {
    engine::ConsoleCapture log;
    // Make is not used here, so overlay_ stays null and the overlay is reached through Instance().
    TouchControls::EnsureExists(engine_);
    engine_.StepFrames(1);
    TouchControls* first = TouchControls::Instance();
    ASSERT_NE(first, nullptr);
    engine::GameObject& button = first->buttons[0].rect->gameObject();
    button.SetActive(false);
    engine_.StepFrames(1);
    EXPECT_TRUE(button.activeSelf());

    TouchControls::HideNow();
    // Two frames give the watchdog its chance to switch the overlay on again, as it did with the
    // button after one.
    engine_.StepFrames(2);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "hidden stays off";
    EXPECT_FALSE(TouchControls::Held(B::Fire));
    TouchControls::ShowNow();
    EXPECT_TRUE(first->gameObject().activeSelf());

    // The Ref turns false once its object is destroyed; the plain pointer `first` would dangle and
    // could not be tested.
    engine::Ref<TouchControls> old = first;
    engine_.Destroy(first->gameObject());
    engine_.StepFrames(2);
    EXPECT_FALSE(old) << "the old overlay is gone";
    ASSERT_NE(TouchControls::Instance(), nullptr) << "and a new one is there";
    int destroyed = 0, rebuilt = 0;
    for (const auto& text : log.Texts(engine::LogChannel::Warning)) {
        // Each comparison adds 1 for an exact match, so a warning repeated on every frame without
        // an overlay would fail the counts below.
        destroyed += text == "[TouchControls] overlay destroyed - watchdog will rebuild it";
        rebuilt += text == "[TouchControls] overlay missing - rebuilding";
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(rebuilt, 1);
}

TEST(TouchSettingsStore, TheLayoutSurvivesARestart) {
    testing_support::TempFolder tmp;
    const std::filesystem::path file = tmp / "prefs.json";
    {
        engine::Engine e;
        engine::Engine::Scope scope(e);
        engine::Preferences prefs(file);
        // Save takes no argument and works on the preferences handed over here. They end with this
        // block, so the second run hands over its own before it reads anything.
        TouchSettings::UsePreferences(&prefs);
        EXPECT_EQ(TouchSettings::Get().mode, TouchSettings::ModeDpad);
        EXPECT_FLOAT_EQ(TouchSettings::Get().opacity, 0.6f);
        TouchSettings::SetMode(TouchSettings::ModeJoystick);
        TouchSettings::SetOpacity(0.1f);
        // 0.1 is raised to the floor of 0.2, and the raised value is what the second run reads
        // back.
        EXPECT_FLOAT_EQ(TouchSettings::Get().opacity, 0.2f);
        TouchSettings::SetLayout("Fire", {-100, 80}, 150);
        TouchSettings::Save();
    }
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::Preferences prefs(file);
    TouchSettings::UsePreferences(&prefs);
    const TouchSettings::Entry* fire = TouchSettings::FindEntry("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->x, -100);
    EXPECT_FLOAT_EQ(fire->size, 150);
    EXPECT_EQ(TouchSettings::Get().mode, TouchSettings::ModeJoystick);
    EXPECT_FLOAT_EQ(TouchSettings::Get().opacity, 0.2f);
}

TEST(TouchSettingsStore, StoredTextWithoutControlsOrOpacityFallsBackToTheDefaults) {
    struct Case {
        const char* text;
        // Whether FromJson accepts the text: an object without controls is refused like broken
        // text or a bare array, but an empty list of controls passes.
        bool parsed;
    } cases[] = {{"{}", false},
                 {"not json", false},
                 {"[1,2]", false},
                 {R"({"mode":0,"opacity":0,"controls":[]})", true}};
    for (const Case& c : cases) {
        TouchSettings::Data d;
        EXPECT_EQ(TouchSettings::FromJson(c.text, d), c.parsed) << c.text;
    }
    engine::Engine e;
    engine::Engine::Scope scope(e);
    testing_support::TempFolder tmp;
    engine::Preferences prefs(tmp / "prefs.json");
    // The text is stored before UsePreferences, which is when the settings read it.
    prefs.SetString(TouchSettings::PrefsKey, R"({"mode":0,"opacity":0,"controls":[]})");
    TouchSettings::UsePreferences(&prefs);
    // A stored opacity of 0 counts as not set and gives the default 0.6, not the floor of 0.2,
    // while a mode of 0 is kept as a real value.
    EXPECT_FLOAT_EQ(TouchSettings::Get().opacity, 0.6f);
    EXPECT_EQ(TouchSettings::Get().mode, 0);
    EXPECT_TRUE(TouchSettings::Get().controls.empty());
    // A missing entry is added from the fallback and found again as it is.
    TouchSettings::Entry& a = TouchSettings::GetEntry("Fire", {-70, 70}, 170);
    // The entry exists by now, so this fallback is ignored: the size stays 170 and does not become
    // 1.
    TouchSettings::Entry& b = TouchSettings::GetEntry("Fire", {0, 0}, 1);
    EXPECT_EQ(&a, &b);
    EXPECT_FLOAT_EQ(b.size, 170);
}

}  // namespace
