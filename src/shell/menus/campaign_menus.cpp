/*
 * Takes the player from the choice of campaign to the start of play. The campaign-mode menu writes
 * the chosen mode into the difficulty menu; a new campaign then goes to the save-slot menu, while
 * arcade goes straight to the difficulty menu. There ChooseDifficulty branches on that mode, so
 * campaignMode must be set first: a campaign fills the chosen save slot and prepares the game from
 * it, and arcade either starts at once or opens the continue menu to pick a level. The menus share
 * their results through PlayerProgress, MenuProgress and GameState.
 */
#include "menus/campaign_menus.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/game_flow.hpp"
#include "localisation/language_manager.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "menus/main_menu.hpp"
#include "menus/menu_animators.hpp"
#include "menus/menu_progress.hpp"
#include "menus/save_slots_menu.hpp"
#include "menus/slot_campaign.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_unlocks.hpp"
#include "players/input_reader.hpp"

// SetupItems repeats these names as strings in its entries, so a renamed method has to change in
// both places.
KAVOX_REGISTER(WorldMapOrArcadeMenu) {
    t.Method("ContinueWorldMap", &WorldMapOrArcadeMenu::ContinueWorldMap);
    t.Method("StartWorldMap", &WorldMapOrArcadeMenu::StartWorldMap);
    t.Method("StartArcade", &WorldMapOrArcadeMenu::StartArcade);
    t.Method("StartHardcore", &WorldMapOrArcadeMenu::StartHardcore);
    t.Method("BackToMainMenu", &WorldMapOrArcadeMenu::BackToMainMenu);
}
KAVOX_REGISTER(DifficultyMenu) {
    t.Method("Normal", &DifficultyMenu::Normal);
    t.Method("Hard", &DifficultyMenu::Hard);
    t.Method("BackToMainMenu", &DifficultyMenu::BackToMainMenu);
}
KAVOX_REGISTER(ContinueMenu) {}

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

engine::EngineLocal<engine::Ref<DifficultyMenu>> g_difficulty;
engine::EngineLocal<engine::Ref<ContinueMenu>> g_continue;
}  // namespace

// ---- the campaign-mode menu ----

void WorldMapOrArcadeMenu::SetupItems() {
    // Each entry goes in at the front, so the code reads from the bottom of the menu to its top:
    // continue (when there is a slot to continue), new campaign, arcade, Ironvek, back.
    std::vector<MenuBarItem> list;
    list.insert(list.begin(), {"BACK", "MENU_BACK", "BackToMainMenu", 6});
    list.insert(list.begin(),
                {"START NEW CAMPAIGN (IRONVEK MODE)", "MENU_START_IRONVEK", "StartHardcore", 6});
    list.insert(list.begin(), {"ARCADE MODE", "MENU_ARCADE_MODE", "StartArcade", 6});
    list.insert(list.begin(), {"START NEW CAMPAIGN", "MENU_START_CAMPAIGN", "StartWorldMap", 6});
    if (worldMapAvailable && PlayerProgress::Instance().AreThereAnyCampaignSaveSlots())
        list.insert(list.begin(),
                    {"CONTINUE CAMPAIGN", "MENU_CONTINUE_CAMPAIGN", "ContinueWorldMap", 6});
    const int unlocked = static_cast<int>(HeroUnlockController::GetUnlockedHeroes(false).size());
    isHardcoreAvailable = worldMapAvailable && unlocked >= unlocksNeededForHardcore;
    // With 10 unlocks needed and 9 heroes unlocked this is 1, which picks the "one more"
    // explanation in Update; it is 0 or less once enough are unlocked.
    extraUnlocksNeeded = unlocksNeededForHardcore - unlocked;
    masterItems = std::move(list);
}

// Items are found by name because the optional continue entry shifts the indices.
void WorldMapOrArcadeMenu::Recolour() {
    if (const int back = FindIndexOf("BACK"); back >= 0)
        SetMenuItemColor(back, engine::Color::white());
    if (const int iron = FindIndexOf("START NEW CAMPAIGN (IRONVEK MODE)"); iron >= 0) {
        SetMenuItemColor(iron, isHardcoreAvailable ? engine::Color::white() : kGrey);
        itemEnabled[static_cast<std::size_t>(iron)] = isHardcoreAvailable;
    }
    if (const int world = FindIndexOf("START NEW CAMPAIGN"); world >= 0) {
        SetMenuItemColor(world, worldMapAvailable ? engine::Color::white() : kGrey);
        itemEnabled[static_cast<std::size_t>(world)] = worldMapAvailable;
    }
    // A highlight on a disabled item moves to arcade, which this method does not disable.
    if (highlightIndex < static_cast<int>(itemEnabled.size()) &&
        !itemEnabled[static_cast<std::size_t>(highlightIndex)])
        highlightIndex = std::max(0, FindIndexOf("ARCADE MODE"));
}

void WorldMapOrArcadeMenu::SetMenuActive(bool value) {
    // The continue entry comes and goes with the save slots. The highlight
    // keeps its item, except that a menu left at its top opens at its new top.
    if (value && !MenuActive() && !items.empty()) {
        // The name is copied first, as the pointer may not outlive the rebuild. Arcade at index 1
        // is found again at index 2 once a save slot adds the continue entry above it; a highlight
        // at 0 stays at 0 and so lands on continue.
        const MenuBarItem* selected = GetSelectedItem();
        const std::string name = selected && highlightIndex > 0 ? selected->name : std::string();
        InstantiateItems();
        highlightIndex = name.empty() ? 0 : std::max(0, FindIndexOf(name));
    }
    Menu::SetMenuActive(value);
    if (explanationText) explanationText->gameObject().SetActive(value);
    if (value) Recolour();
}

// SetMenuActive rebuilds only when it opens a closed menu, so an open one is not built twice; the
// call recolours the new items and sets the explanation text's visibility.
void WorldMapOrArcadeMenu::RefreshItems() {
    const bool active = MenuActive();
    InstantiateItems();
    SetMenuActive(active);
}

void WorldMapOrArcadeMenu::OpenSaveSlots() {
    SetMenuActive(false);
    if (!saveSlotsMenu) return;
    saveSlotsMenu->PrevMenu = this;
    saveSlotsMenu->Open(false, false);
}

// The mode waits in the difficulty menu until ChooseDifficulty reads it. Both it and createNewGame
// are set before the save-slot menu opens.
void WorldMapOrArcadeMenu::StartWorldMap() {
    if (!worldMapAvailable || !difficultyMenu) return;
    difficultyMenu->campaignMode = CampaignMode::WorldMap;
    SaveSlotsMenu::createNewGame = true;
    OpenSaveSlots();
}

void WorldMapOrArcadeMenu::StartHardcore() {
    if (!isHardcoreAvailable || !difficultyMenu) return;
    difficultyMenu->campaignMode = CampaignMode::Hardcore;
    SaveSlotsMenu::createNewGame = true;
    OpenSaveSlots();
}

// The slot already records its hard and hardcore flags, so no mode is handed to the difficulty
// menu.
void WorldMapOrArcadeMenu::ContinueWorldMap() {
    if (!worldMapAvailable) return;
    SaveSlotsMenu::createNewGame = false;
    OpenSaveSlots();
}

// Arcade needs no save slot. PrevMenu is set so that the difficulty menu's back entry returns
// here.
void WorldMapOrArcadeMenu::StartArcade() {
    if (!difficultyMenu) return;
    difficultyMenu->campaignMode = CampaignMode::Arcade;
    difficultyMenu->PrevMenu = this;
    HandOver(difficultyMenu.get());
}

void WorldMapOrArcadeMenu::BackToMainMenu() {
    HandOver(mainMenu.get());
}

// The text is looked up again each frame while the menu is active, so it follows both the
// highlight and the language. Items that are neither arcade nor Ironvek clear it.
void WorldMapOrArcadeMenu::Update() {
    Menu::Update();
    engine::ui::Text* text = explanationText.get();
    const MenuBarItem* item = GetSelectedItem();
    if (!text || !item || !MenuActive()) return;
    const std::string name = Menu::Upper(item->name);
    std::string key;
    if (name.find("ARCADE") != std::string::npos) {
        key = "MENU_EXPLANATION_ARCADE";
    } else if (name.find("IRONVEK") != std::string::npos) {
        key = isHardcoreAvailable       ? "MENU_EXPLANATION_IRONVEK"
              : extraUnlocksNeeded == 1 ? "MENU_EXPLANATION_IRONVEK_ONEMOREUNLOCK"
                                        : "MENU_EXPLANATION_IRONVEK_MOREUNLOCKS";
    }
    text->SetText(key.empty() ? std::string() : Localisation::Localise(key));
}

// ---- the difficulty menu ----

DifficultyMenu* DifficultyMenu::Instance() {
    return g_difficulty->get();
}

void DifficultyMenu::Awake() {
    g_difficulty.get() = this;
    Menu::Awake();
}

void DifficultyMenu::OnDestroy() {
    // Cleared only while it still points here, so that a newer menu which registered itself in
    // Awake is not lost when an older one is destroyed.
    if (g_difficulty->get() == this) g_difficulty.get() = nullptr;
    Menu::OnDestroy();
}

void DifficultyMenu::OnLanguageChanged() {
    localisedHardString = Localisation::Localise("MENU_EXPLANATION_HARD");
    localisedIronVekString = Localisation::Localise("MENU_EXPLANATION_HARD_IRONVEK");
}

void DifficultyMenu::ChooseDifficulty(bool isHard) {
    switch (campaignMode) {
        case CampaignMode::Arcade:
            StartArcade(isHard);
            break;
        case CampaignMode::WorldMap:
            StartWorldMap(isHard);
            break;
        case CampaignMode::Hardcore:
            StartHardcore(isHard);
            break;
    }
}

namespace {
// The save slot the save-slot menu chose, made fresh for a new campaign (null
// without one), its truck clean.
WorldMapProgressSaveSlot* NewCampaignSlot(bool hardMode, bool hardcore) {
    // Without a valid slot number nothing is touched, and the callers then start nothing. The
    // pointer returned leads into PlayerProgress itself, so what a caller writes through it lands
    // in the stored slot.
    const int index = PlayerProgress::currentWorldMapSaveSlot;
    if (index < 0 || index >= PlayerProgress::kSaveSlots) return nullptr;
    PlayerProgress& progress = PlayerProgress::Instance();
    progress.truckBloodSplatter = 0;
    progress.lastMissionThatBloodiedTheTruck.clear();
    auto& slot = progress.saveSlots[static_cast<std::size_t>(index)];
    if (!slot) slot.emplace();
    slot->worldMapIsHardcoreCampaign = hardcore;
    slot->worldMapIsInHardMode = hardMode;
    return &*slot;
}

// Prepare is given the slot as it stands, so the caller must have finished filling it:
// StartHardcore sets heroes and lives first.
void StartSlotCampaign(const WorldMapProgressSaveSlot& slot) {
    SlotCampaign::Prepare(slot);
    GameState::Current().startNewWorldMapGame = true;
    HeroUnlockController::Initialize();
}
}  // namespace

void DifficultyMenu::StartWorldMap(bool hardMode) {
    WorldMapProgressSaveSlot* slot = NewCampaignSlot(hardMode, false);
    if (!slot) return;
    StartSlotCampaign(*slot);
    SetMenuActive(false);
    MainMenu::TransitionToOnlineOrOffline(true);
}

void DifficultyMenu::StartHardcore(bool hardMode) {
    WorldMapProgressSaveSlot* slot = NewCampaignSlot(hardMode, true);
    if (!slot) return;
    // The campaign begins with one of the owned heroes, drawn on this machine
    // alone (the campaign is played offline), and one life.
    slot->hardcoreModeAvailableVeks.clear();
    const std::vector<HeroType> owned = HeroUnlockController::GetUnlockedHeroes(false);
    // With 3 owned heroes the index is 0, 1 or 2; with none there is no draw and the list stays
    // empty.
    if (!owned.empty())
        slot->hardcoreModeAvailableVeks.push_back(owned[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(owned.size())))]);
    // NewCampaignSlot keeps the contents of an occupied slot, so the heroes of an earlier campaign
    // have to be cleared in this method.
    slot->hardcoreModeDeadVeks.clear();
    slot->hardcoreLives = 1;
    StartSlotCampaign(*slot);
    SetMenuActive(false);
    MainMenu::TransitionToOnlineOrOffline(false);
}

void DifficultyMenu::StartArcade(bool hardMode) {
    // Levels count from 0. A last finished level of 0 or less skips the level choice; with 3 the
    // continue menu opens on that level, shown as 4.
    const bool fresh = MenuProgress::LastFinishedLevelOffline() < 1;
    MainMenu::PrepareArcade(hardMode, fresh);
    SetMenuActive(false);
    if (fresh) {
        MainMenu::TransitionToOnlineOrOffline(true);
        return;
    }
    Map::ContinueLevel();
    if (auto* c = ContinueMenu::Instance()) {
        c->Open(this);
    } else {
        MainMenu::TransitionToOnlineOrOffline(true);
    }
}

// Returns to whichever menu was set as PrevMenu, for arcade the campaign-mode menu, and does
// nothing without one.
void DifficultyMenu::BackToMainMenu() {
    if (PrevMenu) HandOver(PrevMenu.get());
}

void DifficultyMenu::Update() {
    if (!fetched_) {
        fetched_ = true;
        OnLanguageChanged();
    }
    Menu::Update();
    engine::ui::Text* warning = hardModeWarningText.get();
    if (!warning) return;
    // Index 1 is taken to be the hard entry, so the warning depends on the order of this menu's
    // items.
    const bool show = MenuActive() && highlightIndex == 1;
    warning->gameObject().SetActive(show);
    if (!show) return;
    // k is 0 at 0 s, 0.5 at 0.5 s, 1 at 1 s and 0 again at 2 s, which takes the text from white to
    // red and back. Unscaled time keeps the pulse independent of the game's time scale.
    const auto t = static_cast<float>(engine::Time::unscaledTime());
    const float k = 1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f);  // ping-pong over 0..1
    warning->SetColor({1.0f, 1.0f - k, 1.0f - k, 1.0f});
    warning->SetText(campaignMode == CampaignMode::Hardcore ? localisedIronVekString
                                                            : localisedHardString);
}

// ---- the continue menu ----

ContinueMenu* ContinueMenu::Instance() {
    return g_continue->get();
}

void ContinueMenu::Awake() {
    g_continue.get() = this;
    Menu::Awake();
    if (anchor) anchor->SetActive(false);
}

void ContinueMenu::OnDestroy() {
    if (g_continue->get() == this) g_continue.get() = nullptr;
    Menu::OnDestroy();
}

// A best level of 4 with completed missions 2 and 7 gives 7. This is only the end of the range:
// Update still locks the gaps below it.
int ContinueMenu::HighestReachableLevel() {
    int highest = MenuProgress::GetMaxFinishedLevel();
    for (int level : MenuProgress::CompletedArcadeMissions()) highest = std::max(highest, level);
    return std::clamp(highest, 0, totalNumberOfArcadeLevels);
}

void ContinueMenu::Open(Menu* EnableOnClose) {
    PrevMenu = EnableOnClose;
    enableOnClose = EnableOnClose;
    if (anchor) anchor->SetActive(true);
    startingLevel = MenuProgress::LastFinishedLevelOffline();
    open = true;
    timer = 0.0f;
    // The last input is set 0.1 s into the future. Until then Update draws the menu but ignores
    // steps, cancel and accept, so the press that opened it cannot also pick a level.
    SetLastInputTime(engine::Time::unscaledTime() + 0.1);
}

void ContinueMenu::TransitionIn() {
    Menu::TransitionIn();
    Open(PrevMenu.get());
}

// Only hides the menu; Update decides what follows, the previous menu after a cancel or the game
// after an accept.
void ContinueMenu::Close() {
    open = false;
    if (anchor) anchor->SetActive(false);
}

void ContinueMenu::Update() {
    if (!open) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // Keys count as they go down, pads and keyboard players while held.
    MenuButtons edge, held;
    InputReader::GetMenuInputStandardKeys(edge);
    InputReader::GetMenuInputCombined(held, 0);
    held.left |= edge.left;
    held.right |= edge.right;
    held.up |= edge.up;
    held.down |= edge.down;
    const bool opening = engine::Time::unscaledTime() < LastInputTime();
    // Letting go clears the timer, so a new press steps at once, while a held direction repeats
    // every 0.2 s. Left and right together cancel out and start no wait.
    if (!(held.left || held.right || held.up || held.down)) timer = 0.0f;
    timer -= dt;
    if (timer <= 0.0f && !opening) {
        const int before = startingLevel;
        if (held.left) startingLevel -= 1;
        if (held.right) startingLevel += 1;
        if (held.down) startingLevel -= 5;
        if (held.up) startingLevel += 5;
        if (startingLevel != before) {
            timer = 0.2f;
            const float dir = startingLevel > before ? 1.0f : -1.0f;
            if (arrows) arrows->Offset({5.0f * dir, 0});
        }
    }
    // Overshooting lands on the opposite end, without carrying the remainder: with 7 as the
    // highest, 6 plus 5 gives 11 and then 0, and 3 minus 5 gives -2 and then 7.
    const int highest = HighestReachableLevel();
    if (startingLevel < 0) startingLevel = highest;
    if (startingLevel > highest) startingLevel = 0;
    const auto& completed = MenuProgress::CompletedArcadeMissions();
    const bool finished =
        std::find(completed.begin(), completed.end(), startingLevel) != completed.end();
    // The last finished offline level is tested first, so it is red and open even when it is not
    // among the completed ones. Level 0 is open too; any other level not completed is grey and
    // locked.
    locked = false;
    engine::Color colour = kGrey;
    if (startingLevel == MenuProgress::LastFinishedLevelOffline()) {
        colour = {1, 0.2f, 0.2f, 1};
    } else if (startingLevel == 0 || finished) {
        colour = engine::Color::white();
    } else {
        locked = true;
    }
    if (levelText) {
        levelText->SetText(std::to_string(startingLevel + 1));
        levelText->SetColor(colour);
        // After a refused choice the text swings up to 8 units to either side while shake runs
        // down from 0.3; at 0 the offset is 0, so it comes to rest in the middle.
        if (auto* rt = levelText->rectTransform())
            rt->SetAnchoredPosition({shake > 0.0f ? std::sin(shake * 60.0f) * 8.0f : 0.0f, 0});
    }
    shake = std::max(0.0f, shake - dt);
    if (lockedText) lockedText->SetActive(locked);
    // Placed after the drawing, so that level, colour and lock are right from the first frame.
    if (opening) return;
    if (CancelPressed()) {
        Close();
        if (enableOnClose) {
            enableOnClose->gameObject().SetActive(true);
            enableOnClose->SetMenuActive(true);
            enableOnClose->TransitionIn();
        }
        return;
    }
    // A locked level only starts the shake and leaves the menu open. Otherwise the level number,
    // counted from 0, is stored before the transition begins.
    if (edge.accept || InputReader::GetControllerPressingConfirmation(true, false) >= 0) {
        if (locked) {
            shake = 0.3f;
            return;
        }
        Close();
        GameState::Current().levelNumber = startingLevel;
        MainMenu::TransitionToOnlineOrOffline(true);
    }
}
