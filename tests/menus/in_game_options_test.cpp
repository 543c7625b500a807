// The pause menu's options in a running level: rumble, the camera shake that
// creeps back to 100 % once the highlight leaves it, and Escape back to the
// pause menu with the options written.

#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/storage/preferences.hpp"
#include "flow/pause_controller.hpp"
#include "input/touch_controls.hpp"
#include "input/touch_layout_editor.hpp"
#include "input/touch_settings.hpp"
#include "map/level_scene.hpp"
#include "menu_game_fixture.hpp"
#include "menus/in_game_options_menu.hpp"
#include "menus/main_menu.hpp"
#include "menus/options_access.hpp"
#include "menus/options_menus.hpp"
#include "menus/pause_menu.hpp"
#include "presentation/camera/camera_controller.hpp"

namespace {

using engine::KeyCode;
using InGameOptions = MenuGame;

TEST_F(InGameOptions, TheShakeCreepsBackOnceLeftAndEscapeReturnsToThePause) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu::Instance()->highlightIndex =
        MainMenu::Instance()->FindIndexOf("START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    Press(KeyCode::Escape);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->highlightIndex = pause->FindIndexOf("OPTIONS");
    ASSERT_GE(pause->highlightIndex, 0);
    Press(KeyCode::Return);
    auto* options = e().FindObjectOfType<InGameOptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->MenuActive());
    auto label = [&] { return options->items[1]->text(); };

    // Rumble flips, and its label says so.
    const bool rumble = OptionsAccess::Rumble();
    Press(KeyCode::Return);
    EXPECT_NE(OptionsAccess::Rumble(), rumble);
    // Down to the shake; three quarters off.
    Press(KeyCode::DownArrow);
    for (int i = 0; i < 3; ++i) Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(OptionsAccess::CameraShake(), 0.25f);
    EXPECT_EQ(label(), "CAMERA SHAKE: 25%");
    // Left alone on another row it creeps back by a fifth a second, through
    // every whole number, and stops at 100.
    Press(KeyCode::DownArrow);
    Steps(60);  // a second (with the press's frames)
    const float crept = OptionsAccess::CameraShake();
    EXPECT_GT(crept, 0.25f + 0.2f * 1.2f);
    EXPECT_LT(crept, 0.25f + 0.2f * 1.5f);
    // Back on the shake row it snaps to the nearest quarter.
    Press(KeyCode::UpArrow);
    EXPECT_FLOAT_EQ(OptionsAccess::CameraShake(), 0.5f);
    Press(KeyCode::DownArrow);
    Steps(200);  // 3.7 s more: 0.5 + 0.2 × 3.7 passes 1
    EXPECT_FLOAT_EQ(OptionsAccess::CameraShake(), 1.0f);
    EXPECT_EQ(label(), "CAMERA SHAKE: 100%");

    Press(KeyCode::Escape);
    EXPECT_FALSE(options->MenuActive());
    EXPECT_TRUE(pause->MenuActive());
    EXPECT_EQ(PauseController::Status(), PauseStatus::MenuPause);
}

TEST_F(InGameOptions, EditTouchControlsOpensTheEditorAndEscapeBringsTheOptionsBack) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu::Instance()->highlightIndex =
        MainMenu::Instance()->FindIndexOf("START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    Press(KeyCode::Escape);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->highlightIndex = pause->FindIndexOf("OPTIONS");
    Press(KeyCode::Return);
    auto* options = e().FindObjectOfType<InGameOptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    options->highlightIndex = options->FindIndexOf("EDIT TOUCH CONTROLS");
    ASSERT_GE(options->highlightIndex, 0);
    Press(KeyCode::Return);
    TouchLayoutEditor* editor = TouchLayoutEditor::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(options->MenuActive());
    EXPECT_TRUE(TouchControls::InputLocked);
    EXPECT_NE(PauseController::Status(), PauseStatus::UnPaused) << "still paused";
    // A panel action in the paused level: the overlay is rebuilt at once.
    editor->RunAction("opacity_up");
    EXPECT_NEAR(TouchSettings::Get().opacity, 0.7f, 1e-5f);
    Press(KeyCode::Escape);
    EXPECT_EQ(TouchLayoutEditor::Instance(), nullptr);
    EXPECT_FALSE(TouchControls::InputLocked);
    EXPECT_TRUE(options->MenuActive()) << "the options come back, not the pause menu";
    EXPECT_FALSE(pause->MenuActive());
    // The layout is in the preferences file, and loads back after a restart.
    Quit();
    Start();
    engine::Engine::Scope again(e());
    EXPECT_NEAR(TouchSettings::Get().opacity, 0.7f, 1e-5f);
}

// The title's options open the same editor, and it brings them back.
TEST_F(InGameOptions, TheTitlesOptionsOpenTheTouchEditorToo) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu::Instance()->highlightIndex = MainMenu::Instance()->FindIndexOf("OPTIONS");
    Press(KeyCode::Return);
    auto* options = e().FindObjectOfType<OptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->MenuActive());
    options->highlightIndex = options->FindIndexOf("EDIT TOUCH CONTROLS");
    ASSERT_GE(options->highlightIndex, 0);
    Press(KeyCode::Return);
    ASSERT_NE(TouchLayoutEditor::Instance(), nullptr);
    EXPECT_FALSE(options->MenuActive());
    EXPECT_TRUE(TouchControls::InputLocked);
    Press(KeyCode::Escape);
    EXPECT_EQ(TouchLayoutEditor::Instance(), nullptr);
    EXPECT_FALSE(TouchControls::InputLocked);
    EXPECT_TRUE(options->MenuActive());
    EXPECT_FALSE(MainMenu::Instance()->MenuActive());
}

// The volumes from the pause: a master volume lowered there keeps the pause's
// ducking (0.35 of it) while the menu shows, and is the volume play resumes
// with, not the one the pause began with.
TEST_F(InGameOptions, AVolumeChangedInThePauseStaysDuckedAndIsKeptOnResume) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu::Instance()->highlightIndex =
        MainMenu::Instance()->FindIndexOf("START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    engine::AudioSystem& audio = *engine::AudioSystem::Find();
    OptionsAccess::SetMasterVolume(0.8f);
    AudioMenu::ApplyVolumes();
    Press(KeyCode::Escape);
    EXPECT_NEAR(audio.volume(), 0.8f * 0.35f, 1e-5f);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->highlightIndex = pause->FindIndexOf("OPTIONS");
    Press(KeyCode::Return);
    auto* options = e().FindObjectOfType<InGameOptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    options->highlightIndex = options->FindIndexOf("AUDIO OPTIONS");
    ASSERT_GE(options->highlightIndex, 0);
    Press(KeyCode::Return);
    auto* volumes = dynamic_cast<AudioMenu*>(options->audioMenu.get());
    ASSERT_NE(volumes, nullptr);
    ASSERT_TRUE(volumes->MenuActive());
    EXPECT_FALSE(options->MenuActive());
    EXPECT_EQ(volumes->highlightIndex, volumes->masterVolIndex);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(OptionsAccess::MasterVolume(), 0.6f, 1e-5f);
    EXPECT_EQ(volumes->items[0]->text(), "MASTER VOLUME: 60%");
    EXPECT_NEAR(audio.volume(), 0.6f * 0.35f, 1e-5f) << "still ducked in the pause";

    // Escape climbs back one screen at a time, and the pause keys wait meanwhile.
    Press(KeyCode::Escape);
    EXPECT_TRUE(options->MenuActive());
    EXPECT_FALSE(volumes->MenuActive());
    EXPECT_NE(PauseController::Status(), PauseStatus::UnPaused);
    Press(KeyCode::Escape);
    EXPECT_TRUE(pause->MenuActive());
    Press(KeyCode::Escape);
    ASSERT_EQ(PauseController::Status(), PauseStatus::UnPaused);
    EXPECT_NEAR(audio.volume(), 0.6f, 1e-5f) << "play resumes at the new volume";
}

// The rows the pause adds to the volumes and the shake: the text wheel, the
// bubbles and the screen distortion flip with their labels, the name is typed
// (Return ends it), the reset asks first, and all of it is in the options file
// at the next start.
TEST_F(InGameOptions, TheWheelBubblesDistortionAndNameChangeInThePauseAndAreKept) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu::Instance()->highlightIndex =
        MainMenu::Instance()->FindIndexOf("START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    Press(KeyCode::Escape);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->highlightIndex = pause->FindIndexOf("OPTIONS");
    Press(KeyCode::Return);
    auto* options = e().FindObjectOfType<InGameOptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->MenuActive());
    const int back = options->FindIndexOf("BACK");
    EXPECT_EQ(options->FindIndexOf("EDIT TOUCH CONTROLS"), back - 1);
    auto row = [&](const char* name) {
        const int i = options->FindIndexOf(name);
        return i < 0 ? std::string("(none)") : options->items[static_cast<std::size_t>(i)]->text();
    };
    auto choose = [&](const char* name) {
        options->highlightIndex = options->FindIndexOf(name);
        ASSERT_GE(options->highlightIndex, 0) << name;
        Press(KeyCode::Return);
    };
    ASSERT_EQ(CameraController::ScreenPostFXLevel(), 2);
    const struct {
        const char* row;
        const char* before;
        const char* after;
    } toggles[] = {
        {"DAISY WHEEL", "TEXT WHEEL: ON", "TEXT WHEEL: OFF"},
        {"ALWAYS SHOW PLAYER BUBBLES", "ALWAYS SHOW PLAYER BUBBLES: OFF",
         "ALWAYS SHOW PLAYER BUBBLES: ON"},
        {"SCREENDISTORTION", "SCREEN DISTORTION: HIGH", "SCREEN DISTORTION: OFF"},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.row);
        EXPECT_EQ(row(t.row), t.before);
        choose(t.row);
        EXPECT_EQ(row(t.row), t.after);
    }
    EXPECT_TRUE(OptionsAccess::Extra().disableDaisywheel);
    EXPECT_TRUE(OptionsAccess::Extra().alwaysShowBubbles);
    EXPECT_EQ(CameraController::ScreenPostFXLevel(), 0);
    choose("SCREENDISTORTION");
    EXPECT_EQ(row("SCREENDISTORTION"), "SCREEN DISTORTION: LOW");

    // The name: typed letters and a backspace; Escape does not leave while
    // typing, Return ends it.
    OptionsAccess::Extra().SetPlayerName("AB");
    choose("PLAYERNAME");
    ASSERT_TRUE(options->settingPlayerName);
    for (KeyCode k : {KeyCode::C, KeyCode::D, KeyCode::Backspace, KeyCode::E}) Press(k);
    EXPECT_EQ(row("PLAYERNAME"), "ABce_");
    Press(KeyCode::Escape);
    EXPECT_TRUE(options->MenuActive()) << "Escape does not leave while the name is typed";
    Press(KeyCode::Return);
    EXPECT_FALSE(options->settingPlayerName);
    EXPECT_EQ(row("PLAYERNAME"), "NAME: ABce");

    // The reset asks; NO changes nothing and comes back here.
    choose("RESET OPTIONS");
    auto* popup = dynamic_cast<OptionsMenuConfirmationPopup*>(options->confirmationMenu.get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->MenuActive());
    EXPECT_FALSE(options->MenuActive());
    EXPECT_EQ(popup->ControlledByControllerID(), options->ControlledByControllerID());
    Press(KeyCode::Return);  // the safe answer stands first
    EXPECT_TRUE(options->MenuActive());
    EXPECT_TRUE(OptionsAccess::Extra().disableDaisywheel) << "NO keeps the options";

    Press(KeyCode::Escape);
    EXPECT_TRUE(pause->MenuActive());
    Quit();
    Start();
    engine::Engine::Scope again(e());
    const PlayerOptions& kept = PlayerOptions::Instance();
    EXPECT_TRUE(kept.disableDaisywheel);
    EXPECT_TRUE(kept.alwaysShowBubbles);
    EXPECT_EQ(kept.cameraPostFXLevel, 1);
    EXPECT_EQ(kept.playerName, "ABce");
}

// YES in the reset's question: the defaults are written and read back, and
// the options come back showing them.
TEST_F(InGameOptions, TheResetsYesRestoresTheDefaultsAndReturnsToTheOptions) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu::Instance()->highlightIndex =
        MainMenu::Instance()->FindIndexOf("START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    Press(KeyCode::Escape);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->highlightIndex = pause->FindIndexOf("OPTIONS");
    Press(KeyCode::Return);
    auto* options = e().FindObjectOfType<InGameOptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    OptionsAccess::Extra().disableDaisywheel = true;
    options->UpdateMenuText();
    options->highlightIndex = options->FindIndexOf("RESET OPTIONS");
    Press(KeyCode::Return);
    auto* popup = dynamic_cast<OptionsMenuConfirmationPopup*>(options->confirmationMenu.get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->MenuActive());
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_FALSE(popup->MenuActive());
    ASSERT_TRUE(options->MenuActive());
    EXPECT_FALSE(PlayerOptions::Instance().disableDaisywheel);
    EXPECT_EQ(options->items[static_cast<std::size_t>(options->FindIndexOf("DAISY WHEEL"))]->text(),
              "TEXT WHEEL: ON");
}

}  // namespace
