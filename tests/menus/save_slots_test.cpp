// The save-slot menu in the running game (headless): the overwrite prompt, a
// damaged thumbnail replaced, and the capture's square of the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image.hpp"
#include "engine/resources/texture.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/pointer.hpp"
#include "map/level_scene.hpp"
#include "menu_game_fixture.hpp"
#include "menus/campaign_menus.hpp"
#include "menus/main_menu.hpp"
#include "menus/save_slots_menu.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_progress.hpp"
#include "rules/game_state.hpp"

namespace {

using engine::KeyCode;

// A used slot: a campaign with its first area liberated.
WorldMapProgressSaveSlot UsedSlot() {
    WorldMapProgressSaveSlot slot;
    slot.currentWorldMapProgress->territoryProgress = {{"LEVEL 1", TerritoryState::Liberated},
                                                       {"LEVEL 2", TerritoryState{}}};
    slot.currentWorldMapProgress->currentTerritoryName = "LEVEL 2";
    return slot;
}

class SaveSlots : public MenuGame {
  protected:
    // Opens the save-slot menu for a new campaign, with slot 1 in use and
    // selected.
    SaveSlotsMenu& OpenForANewCampaign() {
        PlayerProgress::Instance().saveSlots[1] = UsedSlot();
        Press(KeyCode::Return);  // PLAY CAMPAIGN
        Press(KeyCode::DownArrow);
        Press(KeyCode::Return);  // START NEW CAMPAIGN, below CONTINUE CAMPAIGN
        SaveSlotsMenu& menu = *SaveSlotsMenu::Instance();
        EXPECT_TRUE(menu.open);
        Press(KeyCode::RightArrow);
        return menu;
    }
    static bool SlotIsFresh(int i) {
        const auto& slot = PlayerProgress::Instance().saveSlots[static_cast<std::size_t>(i)];
        return slot && slot->currentWorldMapProgress &&
               slot->currentWorldMapProgress->territoryProgress.empty();
    }
};

TEST_F(SaveSlots, ANewCampaignInAUsedSlotAsksFirst) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    SaveSlotsMenu& menu = OpenForANewCampaign();
    OverwriteSaveMenu& prompt = *menu.overwriteSaveMenu;
    Press(KeyCode::Return);
    ASSERT_TRUE(prompt.MenuActive());
    EXPECT_EQ(prompt.SaveSlotIndex(), 1);
    EXPECT_FALSE(menu.root->activeSelf());

    Press(KeyCode::Return);  // the prompt opens on NO
    EXPECT_FALSE(prompt.MenuActive());
    EXPECT_TRUE(menu.open) << "the save-slot menu opens again";
    EXPECT_FALSE(SlotIsFresh(1)) << "the slot is kept";

    Press(KeyCode::Return);
    Press(KeyCode::DownArrow);
    Press(KeyCode::UpArrow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Escape);  // backs out with YES highlighted
    ASSERT_FALSE(prompt.MenuActive());
    EXPECT_FALSE(SlotIsFresh(1));
    Press(KeyCode::Return);
    Press(KeyCode::Return);  // it asks again on NO
    EXPECT_FALSE(SlotIsFresh(1));
    Press(KeyCode::Return);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);  // YES
    EXPECT_TRUE(SlotIsFresh(1)) << "a new campaign replaces the slot";
    EXPECT_TRUE(DifficultyMenu::Instance()->MenuActive());
}

TEST_F(SaveSlots, WithoutThePromptANewCampaignReplacesTheSlotAtOnce) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    SaveSlotsMenu::Instance()->useOverwriteMenu = false;
    SaveSlotsMenu& menu = OpenForANewCampaign();
    Press(KeyCode::Return);
    EXPECT_FALSE(menu.overwriteSaveMenu->MenuActive());
    EXPECT_TRUE(SlotIsFresh(1));
    EXPECT_TRUE(DifficultyMenu::Instance()->MenuActive());
}

TEST_F(SaveSlots, AClickOnASlotChoosesAndContinuesIt) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    PlayerProgress::Instance().saveSlots[2] = UsedSlot();
    Press(KeyCode::Return);  // PLAY CAMPAIGN
    Press(KeyCode::Return);  // CONTINUE CAMPAIGN
    SaveSlotsMenu& menu = *SaveSlotsMenu::Instance();
    ASSERT_TRUE(menu.open);
    // The headless game has no mouse: a scripted pointer stands in for it.
    auto& pointer = e().AddService(std::make_unique<engine::ui::ScriptedPointer>());
    pointer.Tap(menu.slots[0]->rect->ScreenRect().center());
    Steps(10);
    EXPECT_TRUE(menu.open) << "an empty slot cannot be continued";
    pointer.Tap(menu.slots[2]->rect->ScreenRect().center());
    Steps(2);  // the menu goes with its scene soon after
    EXPECT_EQ(PlayerProgress::currentWorldMapSaveSlot, 2);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    EXPECT_EQ(GameState::Current().levelNumber, 1) << "the slot's second level";
}

TEST_F(SaveSlots, ADamagedThumbnailIsReplacedByTheDefaultPicture) {
    const std::filesystem::path file = tmp.path() / "Saves/Slot Thumbnails/Slot1.png";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "not a picture";
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    PlayerProgress::Instance().saveSlots[1] = UsedSlot();
    SaveSlotsMenu& menu = *SaveSlotsMenu::Instance();
    menu.PopulateSaveSlotPercentages();
    std::ifstream in(file, std::ios::binary);
    const engine::Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    const auto written = engine::Texture2D::FromPng("Slot1", bytes);
    EXPECT_EQ(written->width(), menu.defaultSaveSlotThumbnail.width);
    const engine::Color32 c = menu.defaultSaveSlotThumbnail.At(0, 0);
    EXPECT_EQ(written->PixelRGBA(0, written->height() - 1),
              (std::uint32_t{c.r} << 24) | (c.g << 16) | (c.b << 8) | 255u)
        << "the default picture's top-left pixel";
    EXPECT_NE(menu.slots[1]->image->sheet(), nullptr) << "the entry shows it";
}

// The slot is square; a thumbnail of another shape keeps its own, centred: a
// wide picture fills the slot's width and 90/160 of its height, a tall one the
// other way round, a square one the whole slot.
TEST_F(SaveSlots, AThumbnailKeepsItsShapeCentredInTheSquareSlot) {
    const struct {
        int width, height;
        float across, up;
    } cases[] = {{160, 90, 1.0f, 0.5625f}, {90, 160, 0.5625f, 1.0f}, {64, 64, 1.0f, 1.0f}};
    const std::filesystem::path file = tmp.path() / "Saves/Slot Thumbnails/Slot1.png";
    std::filesystem::create_directories(file.parent_path());
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    PlayerProgress::Instance().saveSlots[1] = UsedSlot();
    SaveSlotsMenu& menu = *SaveSlotsMenu::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::WritePng(file, engine::Image(c.width, c.height, engine::Color32(200, 40, 40, 255)));
        menu.PopulateSaveSlotPercentages();
        const engine::Rect slot = menu.slots[1]->rect->CanvasRect();
        const engine::Rect picture =
            menu.slots[1]->image->GetComponent<engine::ui::RectTransform>()->CanvasRect();
        EXPECT_NEAR(picture.width / slot.width, c.across, 1e-3f);
        EXPECT_NEAR(picture.height / slot.height, c.up, 1e-3f);
        EXPECT_NEAR(picture.x + picture.width / 2, slot.x + slot.width / 2, 1e-2f);
        EXPECT_NEAR(picture.y + picture.height / 2, slot.y + slot.height / 2, 1e-2f);
    }
}

// The capture reads the centred square 0.9 of the screen's height.
TEST(SaveSlotThumbnails, TheCaptureIsTheCentredSquareOfTheScreen) {
    struct Case {
        int w, h, left, bottom, side;
    };
    for (const Case c : {Case{1920, 1080, 474, 54, 972}, Case{1280, 720, 316, 36, 648},
                         Case{100, 100, 5, 5, 90}}) {
        const SaveSlotsMenu::Square sq = SaveSlotsMenu::CaptureSquare(c.w, c.h);
        EXPECT_EQ(sq.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(sq.bottom, c.bottom) << c.w << "x" << c.h;
        EXPECT_EQ(sq.side, c.side) << c.w << "x" << c.h;
    }
    // A 20 x 10 screen: the square is 9 wide from left 5, bottom 0. The
    // picture's rows run from the top, the texture's from the bottom. The
    // capture waits in its engine until the progress is written.
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    engine::Image screen(20, 10, engine::Color32(0, 0, 0, 255));
    screen.Set(5, 9, engine::Color32(255, 0, 0, 255));   // the square's lower-left corner
    screen.Set(13, 1, engine::Color32(0, 255, 0, 255));  // its upper-right corner
    screen.Set(4, 9, engine::Color32(0, 0, 255, 255));   // just outside
    SaveSlotsMenu::HoldCapture(screen, 3);
    ASSERT_NE(*SaveSlotsMenu::lastSaveSlotThumbnail, nullptr);
    const engine::Texture2D& tex = **SaveSlotsMenu::lastSaveSlotThumbnail;
    EXPECT_EQ(tex.width(), 9);
    EXPECT_EQ(tex.height(), 9);
    EXPECT_EQ(tex.PixelRGBA(0, 0), 0xFF0000FFu);
    EXPECT_EQ(tex.PixelRGBA(8, 8), 0x00FF00FFu);
    EXPECT_EQ(SaveSlotsMenu::lastSaveSlot, 3);
    SaveSlotsMenu::lastSaveSlotThumbnail->reset();
}

}  // namespace
