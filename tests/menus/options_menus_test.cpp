// The options screens with the game's own language bank: the camera-shake
// steps, the typed name's limit, the audio labels, the key bindings, and the
// options file written on leaving.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../persistence/data_folder_fixture.hpp"
#include "screen_fixture.hpp"

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "hud/persistent_overlays.hpp"
#include "localisation/language_manager.hpp"
#include "menus/controls_menus.hpp"
#include "menus/in_game_options_menu.hpp"
#include "menus/options_access.hpp"
#include "menus/options_menus.hpp"
#include "menus/options_scene.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "presentation/camera/camera_controller.hpp"

namespace {

using engine::KeyCode;

class OptionScreens : public testing::Test {
  protected:
    OptionScreens() {
        input = &e.AddService(std::make_unique<engine::InputSystem>());
        e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_SOURCE_DIR "/content/none"}));
        Localisation::LanguageManager::Create(e);
    }
    template <class M>
    M& Make(std::vector<MenuBarItem> items) {
        return MakeScreen<M>(e, std::move(items));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
    std::string Text(Menu& m, int i) { return m.items[static_cast<std::size_t>(i)]->text(); }

    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::InputSystem* input = nullptr;
};

TEST_F(OptionScreens, CameraShakeStepsByQuartersBetweenNoneAndFiveTimes) {
    auto& m = Make<OptionsMenu>({{"CAMERA SHAKE", "MENU_OPTIONS_CAMERA_SHAKE", ""},
                                 {"BACK", "MENU_BACK", "GoBackToMainMenu"}});
    EXPECT_EQ(Text(m, 0), "CAMERA SHAKE: 100%");
    for (int i = 0; i < 17; ++i) m.IncreaseCameraShake();
    EXPECT_EQ(OptionsAccess::CameraShake(), 5.0f);
    EXPECT_EQ(Text(m, 0), "CAMERA SHAKE: 500%");
    for (int i = 0; i < 22; ++i) m.DecreaseCameraShake();
    EXPECT_EQ(Text(m, 0), "CAMERA SHAKE: 0%");
    OptionsAccess::SetCameraShake(0.6f);
    m.RoundCameraShake();
    EXPECT_EQ(OptionsAccess::CameraShake(), 0.5f);
    // Held right on the item: one step per fifth of a second.
    input->script().PressKey(KeyCode::RightArrow, 30);
    Steps(31);
    EXPECT_EQ(OptionsAccess::CameraShake(), 1.25f);
    OptionsAccess::SetCameraShake(0.5f);
    m.GoBackToMainMenu();
    EXPECT_EQ(OptionsAccess::CameraShake(), 1.0f) << "leaving keeps at least the normal shake";
}

// A character is added while the name has at most 14, so a name reaches 15.
TEST_F(OptionScreens, ATypedNameKeepsFifteenCharactersAndEndsWithReturn) {
    auto& m = Make<OptionsMenu>({{"PLAYERNAME", "MENU_OPTIONS_PLAYER_NAME", "SetPlayerName"}});
    OptionsAccess::Extra().playerName.clear();
    m.SetPlayerName();
    for (int i = 0; i < 20; ++i) {
        input->script().PressKey(KeyCode::A, 1);
        Steps(2);
    }
    input->script().PressKey(KeyCode::Backspace, 1);
    Steps(2);
    input->script().PressKey(KeyCode::B, 1);
    Steps(2);
    EXPECT_EQ(OptionsAccess::Extra().playerName, "aaaaaaaaaaaaaab");
    input->script().PressKey(KeyCode::Return, 1);
    Steps(2);
    EXPECT_FALSE(m.settingPlayerName);
    EXPECT_EQ(Text(m, 0), "NAME: aaaaaaaaaaaaaab");
}

TEST_F(OptionScreens, TheAudioLabelsShowTheVolumesAsPercentages) {
    OptionsAccess::SetMasterVolume(1.0f);
    OptionsAccess::SetMusicVolume(0.3f);  // the default: the music's 0 to 0.5 reads 0 to 100
    auto& m = Make<AudioMenu>({{"MASTERVOLUME", "MENU_AUDIO_MASTER", "MasterVolume"},
                               {"MUSICVOLUME", "MENU_AUDIO_MUSIC", "MusicVolume"},
                               {"ANNOUNCER", "MENU_AUDIO_ANNOUNCER", "Announcer"}});
    EXPECT_EQ(Text(m, 0), "MASTER VOLUME: 100%");
    EXPECT_EQ(Text(m, 1), "MUSIC VOLUME: 60%");
    EXPECT_EQ(Text(m, 2), "ANNOUNCER: ON");
    // Held left on the master volume: down a tenth per fifth of a second, to 00.
    input->script().PressKey(KeyCode::LeftArrow, 150);
    Steps(151);
    EXPECT_EQ(Text(m, 0), "MASTER VOLUME: 00%");
    // Held right on the music volume: up 0.05 per fifth of a second, to 0.5
    // ("100"), and there it stays.
    m.highlightIndex = m.musicVolIndex;
    input->script().PressKey(KeyCode::RightArrow, 150);
    Steps(8);  // one step so far: the next waits a fifth of a second
    EXPECT_EQ(Text(m, 1), "MUSIC VOLUME: 70%");
    Steps(143);
    EXPECT_EQ(Text(m, 1), "MUSIC VOLUME: 100%");
    EXPECT_FLOAT_EQ(OptionsAccess::MusicVolume(), 0.5f);
}

// The pause's options build their list from the layout: the store-only
// online row goes, and EDIT TOUCH CONTROLS comes in once, just before BACK
// (at the end without one), taking the size of the row before it.
TEST_F(OptionScreens, ThePauseOptionsDropTheStoreRowAndAddTheTouchEditorOnceBeforeBack) {
    const auto names = [](const Menu& m) {
        std::vector<std::string> out;
        for (const MenuBarItem& item : m.masterItems) out.push_back(item.name);
        return out;
    };
    auto& m = Make<InGameOptionsMenu>({{"RUMBLE", "MENU_OPTIONS_RUMBLE", "ToggleRumble", 4.0f},
                                       {"PLAY ONLINE WITH NON STEAM USERS", "", "", 4.0f},
                                       {"BACK", "MENU_BACK", "GoBackToPauseMenu", 6.0f}});
    const std::vector<std::string> expected = {"RUMBLE", "EDIT TOUCH CONTROLS", "BACK"};
    EXPECT_EQ(names(m), expected);
    EXPECT_EQ(m.masterItems[1].size, 4.0f) << "the size of the row before it";
    EXPECT_EQ(m.masterItems[1].invokeMethod, "GoToTouchLayoutEditor");
    m.InstantiateItems();
    EXPECT_EQ(names(m), expected) << "a rebuild adds no second one";
    ASSERT_EQ(m.items.size(), 3u);
    EXPECT_EQ(Text(m, 1), "EDIT TOUCH CONTROLS");

    auto& noBack = Make<InGameOptionsMenu>({{"RUMBLE", "MENU_OPTIONS_RUMBLE", "ToggleRumble"}});
    EXPECT_EQ(names(noBack), (std::vector<std::string>{"RUMBLE", "EDIT TOUCH CONTROLS"}));
}

// The screen distortion steps from the default high through off and low, the
// label following; a layout without the row (and without the wheel's) still
// steps the level.
TEST_F(OptionScreens, ThePauseOptionsStepTheScreenDistortionWithOrWithoutItsRow) {
    CameraController::SetScreenPostFXLevel(2);
    auto& m = Make<InGameOptionsMenu>(
        {{"SCREENDISTORTION", "MENU_OPTIONS_SCREEN_DISTORTION", "ToggleScreenDistortion"},
         {"BACK", "MENU_BACK", "GoBackToPauseMenu"}});
    EXPECT_EQ(Text(m, 0), "SCREEN DISTORTION: HIGH");
    const struct {
        int level;
        const char* label;
    } steps[] = {{0, "SCREEN DISTORTION: OFF"},
                 {1, "SCREEN DISTORTION: LOW"},
                 {2, "SCREEN DISTORTION: HIGH"}};
    for (const auto& s : steps) {
        m.ToggleScreenDistortion();
        EXPECT_EQ(CameraController::ScreenPostFXLevel(), s.level);
        EXPECT_EQ(Text(m, 0), s.label);
    }
    auto& bare = Make<InGameOptionsMenu>({{"BACK", "MENU_BACK", "GoBackToPauseMenu"}});
    bare.ToggleScreenDistortion();
    bare.ToggleDaisyWheel();
    EXPECT_EQ(CameraController::ScreenPostFXLevel(), 0);
    EXPECT_TRUE(OptionsAccess::Extra().disableDaisywheel);
    EXPECT_EQ(Text(bare, 0), "EDIT TOUCH CONTROLS");
    EXPECT_EQ(Text(bare, 1), "BACK");
}

// The title's options screen has the rows for the screen distortion, the text
// wheel, the players' bubbles and the German keyboard, each flipping its option
// and relabelling itself in the bank's words as it is chosen.
TEST_F(OptionScreens, TheTitlesOptionsToggleDistortionWheelBubblesAndKeyboard) {
    auto& canvas = e.CreateObject("canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    Menu& mainMenu = Make<InGameOptionsMenu>({{"BACK", "MENU_BACK", ""}});
    OptionsMenu* m = options_scene::Build(canvas, mainMenu, nullptr);
    ASSERT_NE(m, nullptr);
    Steps(30);
    CameraController::SetScreenPostFXLevel(2);
    PlayerOptions& o = OptionsAccess::Extra();
    o.disableDaisywheel = false;
    o.alwaysShowBubbles = false;
    o.GermanKeyboardLayout = false;
    m->UpdateMenuText();
    struct Case {
        const char* row;
        const char* before;
        const char* after;
        std::function<bool()> flipped;
    } cases[] = {
        {"SCREENDISTORTION", "SCREEN DISTORTION: HIGH", "SCREEN DISTORTION: OFF",
         [] { return CameraController::ScreenPostFXLevel() == 0; }},
        {"DAISY WHEEL", "TEXT WHEEL: ON", "TEXT WHEEL: OFF", [&o] { return o.disableDaisywheel; }},
        {"ALWAYS SHOW PLAYER BUBBLES", "ALWAYS SHOW PLAYER BUBBLES: OFF",
         "ALWAYS SHOW PLAYER BUBBLES: ON", [&o] { return o.alwaysShowBubbles; }},
        {"GERMANKEYBOARD", "GERMAN KEYBOARD: NO", "GERMAN KEYBOARD: YES",
         [&o] { return o.GermanKeyboardLayout; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int i = m->FindIndexOf(c.row);
        ASSERT_GE(i, 0);
        EXPECT_EQ(Text(*m, i), c.before);
        ASSERT_TRUE(m->Invoke(m->masterItems[static_cast<std::size_t>(i)].invokeMethod));
        EXPECT_TRUE(c.flipped());
        EXPECT_EQ(Text(*m, i), c.after);
    }
    CameraController::SetScreenPostFXLevel(2);
}

class KeyBindings : public OptionScreens {
  protected:
    KeyBindings() { OptionsAccess::Keys() = DefaultPlayerKeys(); }
};

TEST_F(KeyBindings, AKeyLeavesEveryOtherActionButJumpMayShare) {
    auto& m = Make<KeyBindingMenu>({});
    m.SetControlToBind(KeyBindingMenu::ControlToBind::Keyboard1);
    auto& keys = OptionsAccess::Keys();
    m.Bind(InputKey::fire, KeyCode::Keypad0);  // player 2's jump
    EXPECT_EQ(keys[0].Fire, std::vector<KeyCode>{KeyCode::Keypad0});
    EXPECT_TRUE(keys[1].Jump.empty());
    m.Bind(InputKey::jump, KeyCode::Keypad0);
    EXPECT_EQ(keys[0].Fire, std::vector<KeyCode>{KeyCode::Keypad0}) << "jump shares";
    EXPECT_EQ(
        KeyBindingMenu::GetCurrentBinding(KeyBindingMenu::ControlToBind::Keyboard1, InputKey::up),
        "UPARROW / W");
    EXPECT_EQ(
        KeyBindingMenu::GetCurrentBinding(KeyBindingMenu::ControlToBind::Keyboard3, InputKey::up),
        "NONE");
}

TEST_F(KeyBindings, ACaptureEndsWithAKeyWithEscapeOrByItself) {
    auto& m = Make<KeyBindingMenu>({});
    m.SetControlToBind(KeyBindingMenu::ControlToBind::Keyboard1);
    const auto before = OptionsAccess::Keys()[0].Fire;
    m.SetKeyFire();
    Steps(10);
    ASSERT_TRUE(m.bindingKey);
    input->script().PressKey(KeyCode::Escape, 1);
    Steps(2);
    EXPECT_FALSE(m.bindingKey);
    EXPECT_EQ(OptionsAccess::Keys()[0].Fire, before) << "Escape binds nothing";

    m.SetKeyFire();
    Steps(static_cast<int>(KeyBindingMenu::kCaptureTimeout * 60) + 20);
    EXPECT_FALSE(m.bindingKey) << "a capture without a key ends by itself";
    EXPECT_TRUE(m.timedOut);
    EXPECT_EQ(OptionsAccess::Keys()[0].Fire, before);

    m.SetKeyFire();
    Steps(10);
    input->script().PressKey(KeyCode::M, 1);
    Steps(2);
    EXPECT_EQ(OptionsAccess::Keys()[0].Fire, std::vector<KeyCode>{KeyCode::M});
}

// With a data folder of its own: what the options screen set is in the options
// file once the player leaves it, and the next start reads it back.
class SavedOptionScreens : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine_.AddService(std::make_unique<engine::InputSystem>());
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_SOURCE_DIR "/content/none"}));
        Localisation::LanguageManager::Create(engine_);
    }
};

TEST_F(SavedOptionScreens, LeavingTheOptionsWritesThemForTheNextStart) {
    auto& go = engine_.CreateObject("menu");
    go.SetActive(false);
    go.AddComponent<engine::ui::RectTransform>();
    auto& m = go.AddComponent<OptionsMenu>();
    m.desktopItems = {{"VSYNC", "MENU_OPTIONS_VSYNC", "ToggleVsync"},
                      {"DIFFICULTY", "MENU_OPTIONS_DIFFICULTY", "ToggleDifficulty"},
                      {"BACK", "MENU_BACK", "GoBackToMainMenu"}};
    go.SetActive(true);
    for (int i = 0; i < 30; ++i) engine_.Step();
    ASSERT_FALSE(PlayerOptions::Instance().vSync);
    m.ToggleVsync();
    m.ToggleDifficulty();
    m.IncreaseCameraShake();
    // The name typed on the screen is the options' own.
    PlayerOptions::Instance().playerName.clear();
    m.SetPlayerName();
    for (KeyCode k : {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::Return}) {
        engine_.FindService<engine::InputSystem>()->script().PressKey(k, 1);
        for (int i = 0; i < 2; ++i) engine_.Step();
    }
    m.GoBackToMainMenu();
    PlayerOptions::ReInitializeOptions();
    const PlayerOptions& back = PlayerOptions::Instance();
    EXPECT_TRUE(back.vSync);
    EXPECT_TRUE(back.hardMode);
    EXPECT_FLOAT_EQ(back.cameraShakeAmount, 1.25f);
    EXPECT_EQ(back.playerName, "abc");
}

// Each write of the options or of the progress shows the saving spinner, and
// it goes a moment after the write.
TEST_F(SavedOptionScreens, EachWriteOfTheOptionsOrTheProgressShowsTheSavingSpinner) {
    auto& overlays = Interface::PersistentOverlayUI::AddPersistent(engine_);
    engine::GameObject* spinner = overlays.m_Spinner->m_Canvas.get();
    PlayerProgress::Instance();
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"options", [] { FileIO::SaveOptions(PlayerOptions::Instance()); }},
        {"progress", [] { PlayerProgress::Save(); }},
    };
    for (const auto& [what, write] : writes) {
        for (int i = 0; i < 40; ++i) engine_.Step();
        ASSERT_FALSE(spinner->activeSelf()) << what;
        write();
        engine_.Step();
        EXPECT_TRUE(spinner->activeSelf()) << what;
        for (int i = 0; i < 40; ++i) engine_.Step();
        EXPECT_FALSE(spinner->activeSelf()) << what << ": gone after the write";
    }
}

// The clearing and the reset ask first; "YES" does it and writes it, "NO"
// leaves everything as it was.
TEST_F(SavedOptionScreens, ThePopupAsksBeforeClearingTheArcadeProgressOrResetting) {
    auto menu = [&](const char* name) -> engine::GameObject& {
        auto& go = engine_.CreateObject(name);
        go.SetActive(false);
        go.AddComponent<engine::ui::RectTransform>();
        return go;
    };
    auto& optionsGo = menu("options");
    auto& options = optionsGo.AddComponent<OptionsMenu>();
    options.desktopItems = {{"BACK", "MENU_BACK", "GoBackToMainMenu"}};
    auto& popupGo = menu("popup");
    auto& popup = popupGo.AddComponent<OptionsMenuConfirmationPopup>();
    popup.desktopItems = {{"YES", "MENU_YES", ""}, {"NO", "MENU_NO", "CancelConfirmationPopup"}};
    popup.startActive = false;
    options.confirmationMenu = &popup;
    optionsGo.SetActive(true);
    popupGo.SetActive(true);
    for (int i = 0; i < 30; ++i) engine_.Step();

    PlayerProgress::Instance().SetLastArcadeFinishedLevel(4);
    options.ClearArcadeProgress();
    ASSERT_TRUE(popup.MenuActive());
    popup.CancelConfirmationPopup();
    EXPECT_EQ(PlayerProgress::Instance().maxLevelFinished, 4) << "NO clears nothing";
    options.ClearArcadeProgress();
    ASSERT_TRUE(popup.Invoke(popup.masterItems[0].invokeMethod));
    EXPECT_FALSE(popup.MenuActive());
    EXPECT_TRUE(options.MenuActive());
    PlayerProgress::Forget();
    EXPECT_EQ(PlayerProgress::Instance().maxLevelFinished, 0) << "cleared in the file";
    EXPECT_EQ(PlayerProgress::Instance().lastFinishedLevelOffline, 0);

    PlayerOptions::Instance().gamePadMapping3 = "Fire=Button A";
    PlayerOptions::Instance().cameraShakeAmount = 3.0f;
    options.ResetOptions();
    ASSERT_TRUE(popup.Invoke(popup.masterItems[0].invokeMethod));
    PlayerOptions::ReInitializeOptions();
    EXPECT_EQ(PlayerOptions::Instance().gamePadMapping3, "") << "the pads' own layout again";
    EXPECT_FLOAT_EQ(PlayerOptions::Instance().cameraShakeAmount, 1.0f);
}

}  // namespace
