/*
 * Runs the two versus menus and the start they share. The mode menu either starts a rotation of
 * built-in campaigns at once or opens the playlist menu, where toggles choose built-in campaigns
 * and published files. Both end in StartVersusRotation, which writes the choice into the level
 * selection and the game state before it loads a scene. In the playlist the position of an item
 * decides what it stands for, so SetupItems, the toggle methods, Update and the item list in
 * versus_scene::Build must agree on the order.
 */
#include "menus/versus_menus.hpp"

#include <filesystem>

#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "flow/game_flow.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "menus/list_widgets.hpp"
#include "menus/main_menu.hpp"
#include "menus/menu_bar_item.hpp"
#include "menus/menu_scene.hpp"
#include "persistence/file_io.hpp"
#include "rules/game_mode_controller.hpp"

// The item lists in versus_scene::Build refer to these actions by their registered names, so a
// renamed method needs the same change there.
KAVOX_REGISTER(DeathmatchCampaignModeMenu) {
    t.Method("DefaultCampaigns", &DeathmatchCampaignModeMenu::DefaultCampaigns);
    t.Method("DefaultDeathmatchOnly", &DeathmatchCampaignModeMenu::DefaultDeathmatchOnly);
    t.Method("DefaultRaceOnly", &DeathmatchCampaignModeMenu::DefaultRaceOnly);
    t.Method("CreatePlaylist", &DeathmatchCampaignModeMenu::CreatePlaylist);
    t.Method("GoBackToMainMenu", &DeathmatchCampaignModeMenu::GoBackToMainMenu);
}

// ToggleCampaign is also named in SetupItems, which gives it to every published file's item.
KAVOX_REGISTER(DeathmatchLevelSelectMenu) {
    t.Method("ToggleCampaign", &DeathmatchLevelSelectMenu::ToggleCampaign);
    t.Method("ToggleDefaultCampaign", &DeathmatchLevelSelectMenu::ToggleDefaultCampaign);
    t.Method("ToggleDefaultRaceCampaign", &DeathmatchLevelSelectMenu::ToggleDefaultRaceCampaign);
    t.Method("StartDeathmatch", &DeathmatchLevelSelectMenu::StartDeathmatch);
    t.Method("GoBackToMainMenu", &DeathmatchLevelSelectMenu::GoBackToMainMenu);
}

bool StartVersusRotation(bool defaultDeathmatch, bool defaultRace,
                         const std::vector<std::string>& files, GameMode mode) {
    // The reset comes before the settings below, so that it cannot undo them.
    GameFlow::ResetToDefault();
    LevelSelectionController& sel = LevelSelectionController::Current();
    sel.usingOnlineDMLevelRotation = false;
    sel.versusRotationList = files;
    sel.defaultDeathmatchCampaignIncludedInRotation = defaultDeathmatch;
    sel.defaultRaceCampaignIncludedInRotation = defaultRace;
    GameState& s = GameState::Current();
    s.publishRun = false;
    s.gameMode = mode;
    GameModeController::SetGameMode(mode);
    // The draw needs the rotation list and both flags set above. When it fails, no scene is
    // loaded, but the rotation, the mode and publishRun have already been changed.
    if (!LevelSelectionController::LoadNextVersusCampaign()) return false;
    s.loadMode = MapLoadMode::Campaign;
    s.levelEditorActive = false;
    GameFlow::Apply(s);
    // Players claim their slots on the join screen where the game has one;
    // offline without it they join in the first round, as in the campaign.
    engine::Engine& e = engine::Engine::Current();
    GameFlow::LoadLevel(e.HasScene(LevelSelectionController::JoinScene)
                            ? LevelSelectionController::JoinScene
                            : LevelSelectionController::CampaignScene);
    return true;
}

// ---- the mode menu ----

void DeathmatchCampaignModeMenu::DefaultCampaigns() {
    StartVersusRotation(true, true, {}, GameMode::DeathMatch);
}

void DeathmatchCampaignModeMenu::DefaultDeathmatchOnly() {
    StartVersusRotation(true, false, {}, GameMode::DeathMatch);
}

void DeathmatchCampaignModeMenu::DefaultRaceOnly() {
    StartVersusRotation(false, true, {}, GameMode::Race);
}

void DeathmatchCampaignModeMenu::CreatePlaylist() {
    // Checked before this menu hides itself; otherwise a missing playlist menu would leave the
    // player with no menu at all.
    if (!levelSelectMenu) return;
    SetMenuActive(false);
    if (explanationText) explanationText->SetText("");
    levelSelectMenu->SetMenuActive(true);
    levelSelectMenu->TransitionIn();
}

void DeathmatchCampaignModeMenu::GoBackToMainMenu() {
    HandOver(mainMenu.get());
}

void DeathmatchCampaignModeMenu::GoBack() {
    // The mode menu and the playlist menu both look for the cancel key, and the MenuActive test
    // keeps the hidden one from answering it.
    if (MenuActive() && CancelPressed()) GoBackToMainMenu();
}

void DeathmatchCampaignModeMenu::Update() {
    Menu::Update();
    // Empties the explanation line on every frame this menu is active; a set wait flag would let a
    // text stand.
    if (!waitingOnOnlineRotationList && explanationText && MenuActive())
        explanationText->SetText("");
}

// ---- the playlist menu ----

void DeathmatchLevelSelectMenu::Awake() {
    Menu::Awake();
    GameFlow::ResetToDefault();
}

void DeathmatchLevelSelectMenu::SetupItems() {
    // Works on a copy, so the file items added below do not pile up in desktopItems or itemNames
    // when the list is set up again.
    std::vector<MenuBarItem> list = desktopItems.empty() ? itemNames : desktopItems;
    localPublishedDeathmatchCampaigns.clear();
    for (const std::string& file : FileIO::FindPublishedDeathmatchCampaignFiles())
        localPublishedDeathmatchCampaigns.push_back(std::filesystem::path(file).stem().string());
    // Runs parallel to the file names: entry i tells whether file i is chosen. Setting up the
    // items again drops earlier choices.
    isCampSelected.assign(localPublishedDeathmatchCampaigns.size(), false);
    // front() on an empty list is undefined, hence the default item. Its size is used for the file
    // items so that they match the first entry.
    const MenuBarItem first = list.empty() ? MenuBarItem() : list.front();
    for (const std::string& name : localPublishedDeathmatchCampaigns) {
        MenuBarItem item{name, "", "ToggleCampaign", first.size, engine::Color::white()};
        // Files go in before the last two items, START and BACK. With four items from Build, the
        // first file lands at 4 - 2 = 2 and the second at 5 - 2 = 3, which keeps the listing's
        // order and puts file i at index 2 + i. A list of fewer than two items takes them at the
        // front.
        const std::ptrdiff_t at = std::max<std::ptrdiff_t>(0, std::ssize(list) - 2);
        list.insert(list.begin() + at, item);
    }
    masterItems = std::move(list);
}

void DeathmatchLevelSelectMenu::SetMenuActive(bool value) {
    Menu::SetMenuActive(value);
    // The header has its own object and Build leaves it switched off, so it has to follow the
    // menu's state here.
    if (engine::GameObject* h = header.get()) h->SetActive(value);
}

void DeathmatchLevelSelectMenu::InstantiateItems() {
    Menu::InstantiateItems();
    // Every toggle carries a check mark beside its text.
    const int toggles = defaultDeathmatchIndex + 1 + static_cast<int>(isCampSelected.size());
    // The count is the two built-in toggles plus the files: with two files it is 1 + 1 + 2 = 4, so
    // items 0 to 3 get a mark and START at 4 does not.
    for (int i = 0; i < toggles && i < static_cast<int>(items.size()); ++i) {
        auto* ui = items[static_cast<std::size_t>(i)].get();
        if (!ui || !ui->itemText) continue;
        engine::GameObject& textGo = ui->itemText->gameObject();
        auto& checker = textGo.AddComponent<SelectChecker>();
        auto& mark = engine::ui::CreateElement(textGo, "Check");
        mark.Set({0.5f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {22, 22});
        mark.gameObject().AddComponent<engine::ui::Image>().SetRaycastTarget(false);
        checker.CheckerSprite = &mark.gameObject();
        checker.SpriteOffset = 18.0f;
    }
    // Must come after the loop, because it finds the marks through the SelectChecker components
    // added there.
    SetItemTexts();
}

bool DeathmatchLevelSelectMenu::ToggleSelected(int index) const {
    // The deathmatch toggle sits at defaultDeathmatchIndex (1), the race toggle just before it (0)
    // and the files right after it. With two files, index 3 is file 3 - 1 - 1 = 1, while START at
    // 4 gives file 2, which is out of range and reads as not selected.
    if (index == defaultDeathmatchIndex) return isDefaultSelected;
    if (index == defaultDeathmatchIndex - 1) return isDefaultRaceSelected;
    const int file = index - defaultDeathmatchIndex - 1;
    if (index >= 0 && file >= 0 && file < static_cast<int>(isCampSelected.size()))
        return isCampSelected[static_cast<std::size_t>(file)];
    return false;
}

void DeathmatchLevelSelectMenu::SetItemTexts() {
    const int toggles = defaultDeathmatchIndex + 1 + static_cast<int>(isCampSelected.size());
    bool any = false;
    for (int i = defaultDeathmatchIndex - 1; i < toggles && i < static_cast<int>(items.size());
         ++i) {
        // The loop starts one before defaultDeathmatchIndex, which would be -1 if that index were
        // 0.
        if (i < 0) continue;
        auto* ui = items[static_cast<std::size_t>(i)].get();
        if (!ui) continue;
        const bool on = ToggleSelected(i);
        any |= on;
        engine::Color c = on ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1};
        // Only the grey or white changes; the alpha the item has at this moment is carried over.
        c.a = ui->color().a;
        ui->SetColor(c);
        if (ui->itemText)
            if (auto* checker = ui->itemText->GetComponent<SelectChecker>();
                checker && checker->Selected() != on)
                checker->SetSelected(on);
    }
    // START is looked up by name because its index moves with the number of files: 2 with none, 4
    // with two. It is active only while at least one toggle is on, so an empty rotation cannot be
    // started from here.
    const int start = FindIndexOf("START");
    if (start >= 0) SetMenuItemActive(start, any, true);
}

void DeathmatchLevelSelectMenu::ToggleCampaign() {
    // All file items share this action, so the highlighted index tells which file is meant: index
    // 2 is file 0. The range check below ignores a call made while another item is highlighted.
    const int file = Index() - defaultDeathmatchIndex - 1;
    if (file < 0 || file >= static_cast<int>(isCampSelected.size())) return;
    isCampSelected[static_cast<std::size_t>(file)] =
        !isCampSelected[static_cast<std::size_t>(file)];
    SetItemTexts();
}

void DeathmatchLevelSelectMenu::ToggleDefaultCampaign() {
    isDefaultSelected = !isDefaultSelected;
    SetItemTexts();
}

void DeathmatchLevelSelectMenu::ToggleDefaultRaceCampaign() {
    isDefaultRaceSelected = !isDefaultRaceSelected;
    SetItemTexts();
}

void DeathmatchLevelSelectMenu::StartDeathmatch() {
    std::vector<std::string> files;
    // The names and the flags share one index. What is passed on is the base name, without folder
    // or extension.
    for (std::size_t i = 0; i < isCampSelected.size(); ++i)
        if (isCampSelected[i]) files.push_back(localPublishedDeathmatchCampaigns[i]);
    const GameMode mode = campHeader && campHeader->gameMode == GameMode::Race
                              ? GameMode::Race
                              : GameMode::DeathMatch;
    StartVersusRotation(isDefaultSelected, isDefaultRaceSelected, files, mode);
}

void DeathmatchLevelSelectMenu::ClearHeaderStuff() {
    // Labels that are not set are skipped; Build, for one, creates none for the length or the game
    // mode.
    for (engine::ui::Text* t : {nameText.get(), authorText.get(), lengthText.get(),
                                gameModeText.get(), descriptionText.get()})
        if (t) t->SetText("");
}

void DeathmatchLevelSelectMenu::GoBackToMainMenu() {
    SetMenuActive(false);
    // Returns to whichever menu previousMenu holds; Build sets it to the mode menu, not to the
    // main menu.
    if (previousMenu) previousMenu->SetMenuActive(true);
}

void DeathmatchLevelSelectMenu::GoBack() {
    if (MenuActive() && CancelPressed()) GoBackToMainMenu();
}

std::string DeathmatchLevelSelectMenu::ShownName(const std::string& name) {
    // A name of 35 characters stays whole, and one of 36 becomes 32 plus three dots, so the result
    // never exceeds 35. The count is in bytes, as std::string measures it.
    return name.size() > 35 ? name.substr(0, 32) + "..." : name;
}

void DeathmatchLevelSelectMenu::Update() {
    Menu::Update();
    if (!MenuActive()) {
        ClearHeaderStuff();
        return;
    }
    // The header is read from disk, so this is done only when the highlight moves and not on every
    // frame.
    if (Index() == lastHighlightIndex) return;
    lastHighlightIndex = Index();
    // The last item is BACK, which has no header to show.
    if (Index() == static_cast<int>(items.size()) - 1) {
        ClearHeaderStuff();
        return;
    }
    const int file = Index() - defaultDeathmatchIndex - 1;
    // Dropped before the load, so that a built-in item or an unreadable file does not show the
    // header of the file highlighted before.
    campHeader = nullptr;
    if (file >= 0 && file < static_cast<int>(localPublishedDeathmatchCampaigns.size())) {
        // A file that throws while being read costs only a warning: campHeader stays null and the
        // labels are cleared below.
        try {
            auto campaign = FileIO::LoadPublishedCampaignFromDisk(
                localPublishedDeathmatchCampaigns[static_cast<std::size_t>(file)], ".qzd");
            if (campaign) campHeader = campaign->header;
        } catch (const std::exception& ex) {
            engine::Console::LogWarning(std::string("A versus file cannot be read: ") + ex.what());
        }
    }
    if (!campHeader || !campHeader->name) {
        ClearHeaderStuff();
        return;
    }
    if (nameText) nameText->SetText(ShownName(*campHeader->name));
    // The length shares the author's label, since Build makes no label of its own for it. A header
    // without an author leaves that part blank.
    if (authorText)
        authorText->SetText(WorldTexts::Format("MENU_VERSUS_AUTHOR", "AUTHOR: {0}",
                                               campHeader->author.value_or("")) +
                            "   " +
                            WorldTexts::Format("MENU_VERSUS_LENGTH", "LENGTH: {0}",
                                               std::to_string(campHeader->length)));
    if (descriptionText) descriptionText->SetText(campHeader->description.value_or(""));
}

// ---- the scene ----

namespace versus_scene {

// Creates both menus, fills in their items and labels, and links them in both directions, with the
// main menu behind the mode menu and the mode menu behind the playlist.
void Build(engine::GameObject& canvas, Menu& mainMenu, engine::Texture* sheet,
           engine::ui::Text& explanation) {
    using menu_scene::Label;
    auto& modeGo = menu_scene::MenuElement(canvas, "Versus Menu", 150).gameObject();
    auto& mode = modeGo.AddComponent<DeathmatchCampaignModeMenu>();
    mode.startActive = false;
    mode.menuSheet = sheet;
    mode.desktopItems = {
        {"DEATHMATCH AND RACE", "MENU_VERSUS_DEFAULT", "DefaultCampaigns", 6},
        {"DEATHMATCH", "MENU_VERSUS_DEATHMATCH", "DefaultDeathmatchOnly", 6},
        {"RACE", "MENU_VERSUS_RACE", "DefaultRaceOnly", 6},
        {"CHOOSE CAMPAIGNS", "MENU_VERSUS_PLAYLIST", "CreatePlaylist", 6},
        {"BACK", "MENU_BACK", "GoBackToMainMenu", 6},
    };
    mode.explanationText = &explanation;
    mode.mainMenu = &mainMenu;
    mode.PrevMenu = &mainMenu;

    auto& listGo = menu_scene::MenuElement(canvas, "Versus Playlist Menu", 150).gameObject();
    auto& list = listGo.AddComponent<DeathmatchLevelSelectMenu>();
    list.startActive = false;
    list.menuSheet = sheet;
    // The order is fixed by the index arithmetic: RACE at 0 and DEATHMATCH at 1 to match
    // defaultDeathmatchIndex, then START and BACK as the last two, between which and the toggles
    // SetupItems inserts the files.
    list.desktopItems = {
        {"RACE", "MENU_VERSUS_RACE", "ToggleDefaultRaceCampaign", 6},
        {"DEATHMATCH", "MENU_VERSUS_DEATHMATCH", "ToggleDefaultCampaign", 6},
        {"START", "MENU_VERSUS_START", "StartDeathmatch", 6},
        {"BACK", "MENU_BACK", "GoBackToMainMenu", 6},
    };
    auto& header = engine::ui::CreateElement(listGo, "Header");
    header.Stretch();
    Label(header.gameObject(), "Heading", "MENU_VERSUS_PLAYLIST", 44, {0.5f, 1.02f}, {900, 60});
    list.nameText = &Label(header.gameObject(), "Name", "", 28, {0.5f, -0.02f}, {1000, 40});
    list.authorText = &Label(header.gameObject(), "Author", "", 22, {0.5f, -0.08f}, {1000, 36});
    list.descriptionText =
        &Label(header.gameObject(), "Description", "", 20, {0.5f, -0.14f}, {1000, 36});
    list.header = &header.gameObject();
    list.previousMenu = &mode;
    list.PrevMenu = &mode;
    mode.levelSelectMenu = &list;

    // A menu of another type is accepted as well; it just receives no link to the versus menus.
    if (auto* main = dynamic_cast<MainMenu*>(&mainMenu)) main->deathmatchCampaignSelectMenu = &mode;
    // The objects are switched on only after their items and links are filled in. The header goes
    // off last and appears with the playlist through SetMenuActive.
    modeGo.SetActive(true);
    listGo.SetActive(true);
    header.gameObject().SetActive(false);
}

}  // namespace versus_scene
