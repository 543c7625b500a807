// The menus as the running game draws them: the main menu, the campaign-mode
// and difficulty menus, the options, the controls and key-binding menus and
// the pause menu over a level. Each
// picture is written to test-output/ to be looked at; the checks find the
// highlight bar's orange and the items' white letters.

#include <gtest/gtest.h>

#include "localisation/language_manager.hpp"

#include <filesystem>
#include <memory>
#include <set>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/texture.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "flow/game_flow.hpp"
#include "hud/scaling_box.hpp"
#include "hud/text_3d.hpp"
#include "input/touch_layout_editor.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menus/controls_menus.hpp"
#include "menus/in_game_options_menu.hpp"
#include "menus/main_menu.hpp"
#include "menus/make_online_menu.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "menus/pause_menu.hpp"
#include "menus/save_slots_menu.hpp"
#include "persistence/player_options.hpp"
#include "test_support.hpp"

namespace {

using engine::KeyCode;

struct Counts {
    int white = 0, orange = 0;
};

Counts Count(const engine::Image& img) {
    Counts c;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 p = img.At(x, y);
            c.white += p.r > 230 && p.g > 230 && p.b > 230;
            c.orange += p.r > 150 && p.g > 60 && p.b < 100 && p.r > p.b + 80;
        }
    return c;
}

// The game in a hidden GL window on a data folder of its own, the keyboard
// pressed through the input script; pictures go to test-output/.
class MenusScreenshot : public testing::Test {
  protected:
    void SetUp() override {
        if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
        std::filesystem::create_directories(out);
        app::Options options;
        options.headless = true;
        options.renderer = "gl";
        options.dataDir = tmp.path().string();
        game = std::make_unique<app::GameApp>(options);
    }
    engine::Engine& e() { return game->engine(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) e().Step();
    }
    void press(KeyCode k) {
        e().Service<engine::InputSystem>().script().PressKey(k, 1);
        steps(30);
    }
    // The choice after a mode start: PLAY OFFLINE, its first row.
    void playOffline() {
        engine::Engine::Scope scope(e());
        ASSERT_NE(OnlineOrOfflineMenu::Instance(), nullptr);
        ASSERT_TRUE(OnlineOrOfflineMenu::Instance()->isOpen);
        press(KeyCode::Return);
    }
    bool reach(const std::string& scene) {
        for (int i = 0; i < 600 && e().ActiveScene().name != scene; ++i) e().Step();
        return e().ActiveScene().name == scene;
    }
    engine::Image Picture(const std::string& name) {
        engine::Engine::Scope scope(e());
        engine::Image img = e().Service<engine::Renderer>().ReadPixels();
        engine::WritePng(out / name, img);
        return img;
    }
    Counts shot(const std::string& name) { return Count(Picture(name)); }

    testing_support::TempFolder tmp;
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::unique_ptr<app::GameApp> game;
};

TEST_F(MenusScreenshot, EveryMenuShowsItsItemsAndTheHighlight) {
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);  // past the menu's three seconds and its entrance

    const Counts main = shot("main_menu.png");
    EXPECT_GT(main.orange, 300) << "the highlight bar";
    EXPECT_GT(main.white, 8000) << "the title and five items";

    press(KeyCode::Return);  // PLAY CAMPAIGN
    const Counts mode = shot("campaign_mode_menu.png");
    EXPECT_GT(mode.orange, 300);
    EXPECT_GT(mode.white, 5000);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // ARCADE MODE, below START NEW CAMPAIGN
    const Counts difficulty = shot("difficulty_menu.png");
    EXPECT_GT(difficulty.orange, 300);
    EXPECT_GT(difficulty.white, 3000);
    press(KeyCode::Escape);
    press(KeyCode::UpArrow);
    press(KeyCode::Return);  // START NEW CAMPAIGN
    const Counts slots = shot("save_slots_menu.png");
    EXPECT_GT(slots.orange, 3000) << "the box around the selected slot";
    EXPECT_GT(slots.white, 2000) << "the heading and the five slots' texts";
    press(KeyCode::Escape);
    press(KeyCode::Escape);
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // OPTIONS
    const Counts options_ = shot("options_menu.png");
    EXPECT_GT(options_.orange, 300);
    EXPECT_GT(options_.white, 8000) << "thirteen option rows";
    press(KeyCode::Escape);
    press(KeyCode::UpArrow);
    press(KeyCode::Return);  // START ARCADE CAMPAIGN
    playOffline();
    ASSERT_TRUE(reach(LevelSceneLayout::kName));
    steps(120);
    press(KeyCode::Escape);
    const Counts pause = shot("pause_menu.png");
    EXPECT_GT(pause.orange, 300);
    EXPECT_GT(pause.white, 3000) << "the heading and three items";
    {
        engine::Engine::Scope scope(e());
        PauseMenu* menu = PauseMenu::Instance();
        ASSERT_NE(menu, nullptr);
        menu->highlightIndex = menu->FindIndexOf("OPTIONS");
        ASSERT_GE(menu->highlightIndex, 0);
    }
    press(KeyCode::Return);  // the pause's OPTIONS
    const Counts inGame = shot("in_game_options_menu.png");
    EXPECT_GT(inGame.orange, 300);
    EXPECT_GT(inGame.white, pause.white + 3000) << "eleven option rows";
}

// A campaign in a save slot takes its thumbnail when the level's countdown
// ends, writes it when the next level is reached, and the save-slot menu shows
// it. An arcade level takes none.
TEST_F(MenusScreenshot, ASlotsThumbnailIsTakenInItsLevelAndShownByTheMenu) {
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);
    engine::Engine::Scope scope(e());
    SaveSlotsMenu::lastSaveSlotThumbnail->reset();

    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // START ARCADE CAMPAIGN
    playOffline();
    ASSERT_TRUE(reach(LevelSceneLayout::kName));
    steps(240);  // past the countdown
    EXPECT_EQ(*SaveSlotsMenu::lastSaveSlotThumbnail, nullptr) << "an arcade level takes none";
    GameFlow::ReturnToMainMenu();
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);

    press(KeyCode::Return);  // PLAY CAMPAIGN
    press(KeyCode::Return);  // START NEW CAMPAIGN
    press(KeyCode::Return);  // slot 0
    press(KeyCode::Return);  // NORMAL
    playOffline();
    ASSERT_TRUE(reach(LevelSceneLayout::kName));
    steps(240);
    ASSERT_NE(*SaveSlotsMenu::lastSaveSlotThumbnail, nullptr) << "taken after the countdown";
    // The hidden window is 960 x 540: the square is 0.9 of its height.
    ASSERT_EQ(e().Service<engine::Renderer>().screenHeight(), 540);
    EXPECT_EQ((*SaveSlotsMenu::lastSaveSlotThumbnail)->width(), 486);
    EXPECT_EQ(SaveSlotsMenu::lastSaveSlot, 0);

    GameState::Current().levelNumber = 1;  // the first level is won
    GameFlow::LoadLevel(LevelSceneLayout::kName);
    steps(60);
    EXPECT_EQ(*SaveSlotsMenu::lastSaveSlotThumbnail, nullptr) << "written with the progress";
    const engine::Image thumb = engine::ReadPng(tmp.path() / "Saves/Slot Thumbnails/Slot0.png");
    EXPECT_EQ(thumb.width, 486);
    EXPECT_EQ(thumb.height, 486);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < thumb.height; y += 8)
        for (int x = 0; x < thumb.width; x += 8) {
            const engine::Color32 p = thumb.At(x, y);
            colours.insert((std::uint32_t{p.r} << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 20u) << "a picture of the level, not the plain default";

    GameFlow::ReturnToMainMenu();
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);
    press(KeyCode::Return);  // PLAY CAMPAIGN
    press(KeyCode::Return);  // CONTINUE CAMPAIGN
    steps(30);
    Picture("save_slots_with_thumbnail.png");
    SaveSlotsMenu* menu = SaveSlotsMenu::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->open);
    EXPECT_NE(menu->slots[0]->image->sheet(), nullptr) << "slot 0 shows its thumbnail";
}

// A pad player reaches its own key-binding list through the options, binds a
// second button to fire, and leaving the list writes the pad's map.
TEST_F(MenusScreenshot, APadPlayerRebindsFireThroughTheOptions) {
    auto& script = e().Service<engine::InputSystem>().script();
    script.ConnectPad(30);
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);
    for (int i = 0; i < 3; ++i) press(KeyCode::DownArrow);  // past VERSUS
    press(KeyCode::Return);                                 // OPTIONS
    for (int i = 0; i < 11; ++i) press(KeyCode::DownArrow);
    press(KeyCode::Return);  // CONFIGURE CONTROLS
    const Counts controls = shot("controls_menu.png");
    EXPECT_GT(controls.orange, 300);
    EXPECT_GT(controls.white, 4000) << "four keyboards, a pad and the back row";
    for (int i = 0; i < 4; ++i) press(KeyCode::DownArrow);
    press(KeyCode::Return);  // SETUP GAMEPAD 1 (the other pads' rows are skipped)
    for (int i = 0; i < 6; ++i) press(KeyCode::DownArrow);
    press(KeyCode::Return);  // FIRE
    script.PressPadButton(30, engine::PadButton::RightShoulder);
    steps(30);
    const Counts binding = shot("key_binding_pad_menu.png");
    EXPECT_GT(binding.white, 6000) << "thirteen rows with the pad's buttons";
    engine::Engine::Scope scope(e());
    EXPECT_EQ(
        KeyBindingMenu::GetCurrentBinding(KeyBindingMenu::ControlToBind::Gamepad1, InputKey::fire),
        "Button X / Right Shoulder");
    press(KeyCode::Escape);
    EXPECT_EQ(
        PlayerOptions::Instance().gamePadMapping1.find("Fire=Right Shoulder") != std::string::npos,
        true)
        << PlayerOptions::Instance().gamePadMapping1;
}

}  // namespace

// The host set-up from the main menu's HOST A GAME: the name, the password as
// stars, the limit and the host button under the highlight.
TEST_F(MenusScreenshot, TheHostSetUpShowsItsRowsWithThePasswordMasked) {
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);
    press(KeyCode::UpArrow);  // EXIT GAME, then JOIN A LOCAL GAME and HOST A GAME
    press(KeyCode::UpArrow);
    press(KeyCode::UpArrow);
    press(KeyCode::Return);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // the password row types
    for (KeyCode k : {KeyCode::S, KeyCode::E, KeyCode::C}) press(k);
    press(KeyCode::Return);
    const engine::Image img = Picture("host_setup_menu.png");
    const Counts host = Count(img);
    EXPECT_GT(host.orange, 300) << "the highlight bar";
    EXPECT_GT(host.white, 3000) << "five rows";
    // The title: "HOST A GAME" in nine character meshes merged into one (four
    // corners each), drawn in gold in the backdrop below the rows, inside its
    // frame, which has grown to fit it.
    engine::Engine::Scope scope(e());
    MakeOnlineMenu* menu = MakeOnlineMenu::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Title && menu->Title->activeInHierarchy());
    auto* mesh = menu->titleText->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->mesh);
    EXPECT_EQ(mesh->mesh->vertices.size(), 9u * 4u);
    EXPECT_FALSE(menu->titleBox->IsBusyGrowing());
    EXPECT_GT(menu->titleBox->lastSize.x, 100.0f);
    int gold = 0;
    for (int y = img.height * 2 / 3; y < img.height; ++y)  // the lowest third
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 p = img.At(x, y);
            gold += p.r > 200 && p.g > 150 && p.g < 225 && p.b < 120;
        }
    EXPECT_GT(gold, 400) << "the title's letters";
}

// The main menu and the options in the second shipped language.
TEST_F(MenusScreenshot, TheSecondLanguageShowsOnEveryScreen) {
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);
    {
        engine::Engine::Scope scope(e());
        Localisation::LanguageManager::ChangeLanguage("de");
    }
    steps(10);
    const Counts main = shot("main_menu_second_language.png");
    EXPECT_GT(main.white, 8000) << "the title and the German items";
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // OPTIONEN
    const Counts options_ = shot("options_menu_second_language.png");
    EXPECT_GT(options_.white, 8000);
}

// The host set-up's mesh title in German: "SPIEL ERÖFFNEN" is thirteen
// letters of four corners each, the "Ö" one letter, not two bytes.
TEST_F(MenusScreenshot, TheHostSetUpsTitleIsSpeltInTheSecondLanguage) {
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(300);
    {
        engine::Engine::Scope scope(e());
        Localisation::LanguageManager::ChangeLanguage("de");
    }
    press(KeyCode::UpArrow);
    press(KeyCode::UpArrow);
    press(KeyCode::UpArrow);
    press(KeyCode::Return);
    Picture("host_setup_second_language.png");
    engine::Engine::Scope scope(e());
    MakeOnlineMenu* menu = MakeOnlineMenu::Instance();
    ASSERT_TRUE(menu && menu->open);
    auto* mesh = menu->titleText->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->mesh);
    EXPECT_EQ(mesh->mesh->vertices.size(), 13u * 4u);
}

// The title's shine crosses the middle of the logo 2.5 s after the title
// screen starts and is gone by 4.2 s; the touch layout editor lays its panel
// (its DONE button orange) over a paused level.
TEST_F(MenusScreenshot, TheTitleShinesAndTheTouchEditorShowsItsPanel) {
    ASSERT_TRUE(reach(LevelSelectionController::MainMenuScene));
    steps(149);
    const engine::Image mid = Picture("title_logo_shine.png");
    steps(100);
    const engine::Image after = Picture("title_logo.png");
    // The brightness of a strip down the middle of the title (the top rows).
    auto strip = [](const engine::Image& img) {
        long sum = 0;
        const int x0 = img.width / 2 - img.width / 16, x1 = img.width / 2 + img.width / 16;
        for (int y = 0; y < img.height / 4; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color32 p = img.At(x, y);
                sum += p.r + p.g + p.b;
            }
        return sum;
    };
    EXPECT_GT(strip(mid), strip(after) + strip(after) / 20) << "the shine brightens the logo";
    // The glow warms the dusk behind the title (the backdrop alone is bluer
    // than it is red).
    int warm = 0;
    for (int y = 0; y < after.height / 4; ++y)
        for (int x = 0; x < after.width; ++x) {
            const engine::Color32 p = after.At(x, y);
            warm += p.r > 80 && p.r > p.b + 40;
        }
    EXPECT_GT(warm, 5000) << "the glow behind the title";

    engine::Engine::Scope scope(e());
    MainMenu* main = MainMenu::Instance();
    ASSERT_NE(main, nullptr);
    main->highlightIndex = main->FindIndexOf("START ARCADE CAMPAIGN ^");
    press(KeyCode::Return);
    playOffline();
    ASSERT_TRUE(reach(LevelSceneLayout::kName));
    steps(120);
    press(KeyCode::Escape);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->highlightIndex = pause->FindIndexOf("OPTIONS");
    press(KeyCode::Return);
    auto* options = e().FindObjectOfType<InGameOptionsMenu>(true);
    ASSERT_NE(options, nullptr);
    options->highlightIndex = options->FindIndexOf("EDIT TOUCH CONTROLS");
    press(KeyCode::Return);
    ASSERT_NE(TouchLayoutEditor::Instance(), nullptr);
    steps(5);
    const engine::Image editor = Picture("touch_editor.png");
    int done = 0;
    for (int y = 0; y < editor.height / 4; ++y)
        for (int x = editor.width / 2; x < editor.width; ++x) {
            const engine::Color32 p = editor.At(x, y);
            done += p.r > 150 && p.g > 70 && p.g < 130 && p.b < 40;
        }
    EXPECT_GT(done, 500) << "the DONE button";
    press(KeyCode::Escape);
    EXPECT_EQ(TouchLayoutEditor::Instance(), nullptr);
}
