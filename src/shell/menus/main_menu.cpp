/*
 * Runs the title menu as a series of stages in Update: the start delay, the growing in, the wait
 * for a multiplayer check, the opening of the lobby, and then ordinary menu input. The rows name
 * their actions as strings, and an action either hands over to another menu or fills the shared
 * GameState and opens the online-or-offline choice. Joining a game is spread over several steps by
 * flags, which a callback answers and Update clears.
 */
#include "menus/main_menu.hpp"

#include <algorithm>
#include <cctype>

#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "flow/game_flow.hpp"
#include "hud/persistent_overlays.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "menus/make_online_menu.hpp"
#include "menus/menu_progress.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "menus/show_mouse_controller.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/input_reader.hpp"
#include "presentation/backdrop/starfield_texture.hpp"

// SetupItems compares some of these names with the rows' invokeMethod strings, so a renamed action
// has to change in both places.
KAVOX_REGISTER(MainMenu) {
    t.Method("StartArcade", &MainMenu::StartArcade);
    t.Method("StartExplosionRun", &MainMenu::StartExplosionRun);
    t.Method("GoToCampaignMenu", &MainMenu::GoToCampaignMenu);
    t.Method("CustomCampaign", &MainMenu::CustomCampaign);
    t.Method("StartDeathMatch", &MainMenu::StartDeathMatch);
    t.Method("LevelEditor", &MainMenu::LevelEditor);
    t.Method("GoToOptions", &MainMenu::GoToOptions);
    t.Method("ClearUnlocks", &MainMenu::ClearUnlocks);
    t.Method("ExitGame", &MainMenu::ExitGame);
    t.Method("HostAGame", &MainMenu::HostAGame);
    t.Method("FindALocalGameToJoin", &MainMenu::FindALocalGameToJoin);
}

namespace {
struct MainMenuStatics {
    engine::Ref<MainMenu> instance;
    bool wasShown = false;
};
engine::EngineLocal<MainMenuStatics> g_main;

}  // namespace

MainMenu* MainMenu::Instance() {
    return g_main->instance.get();
}
// Set by the first Awake and left alone by OnDestroy, so it stays true after the menu is gone.
bool MainMenu::WasShown() {
    return g_main->wasShown;
}

void MainMenu::PlayImpactSound() {
    MainMenu* menu = Instance();
    Sound* sound = Sound::GetInstance();
    if (menu && sound && menu->impactSound) sound->PlaySoundEffect(menu->impactSound, 0.25f);
}

void MainMenu::Reload() {
    if (Instance()) GameFlow::LoadLevel(LevelSelectionController::MainMenuScene);
}

void MainMenu::Awake() {
    g_main->instance = this;
    Map::State().isEditing = false;
    // A player who left a network game for the menu leaves its session too:
    // every start from here plays offline.
    if (!Connect::IsOffline()) Connect::Disconnect();
    g_main->wasShown = true;
    Map::ClearSuperCheckpointStatus();
    HeroController::ResetPlayersPlaying();
    ShowMouseController::SetForceMouse(false);
    if (Map::TryingToReduceLoadingTimes()) Map::ClearPersistenBlocksInstant();
    Menu::Awake();
    // Input is refused until the menu has initialised.
    SetMenuActive(false);
    hasInitialized = false;
    initialiseTimer = 0.0f;
    InputReader::StopAllRumble();
}

void MainMenu::OnDestroy() {
    // Only the registered menu clears the slot. If a newer menu has already run Awake, destroying
    // the old one must not erase it.
    if (g_main->instance.get() == this) g_main->instance = nullptr;
    Menu::OnDestroy();
}

void MainMenu::InitializeMenu() {
    SetMenuActive(true);
    hasInitialized = true;
    // The title's own shout: the announcer keeps it silent on the menu.
    Announcer::AnnounceKavox();
    TransitionIn();
    Show();
}

void MainMenu::Show() {
    gameObject().SetActive(true);
    if (StarFieldAnimation* stars = starFieldAnimation.get()) stars->Play();
    if (logo) logo->SetActive(true);
    // Starts the growing in at size zero. Update adds 5 per second of unscaled time, so full size
    // comes after 0.2 s, and -1 then marks the end.
    showTimer = 0.0f;
    transform().SetLocalScale({0, 0, 1});
}

void MainMenu::SetupItems() {
    std::vector<MenuBarItem> list = desktopItems.empty() ? itemNames : desktopItems;
    // The modes behind the title's first two entries.
    const MenuBarItem first = list.empty() ? MenuBarItem() : list.front();
    std::vector<MenuBarItem> added = {
        {"LEVEL EDITOR", "MENU_MAIN_LEVEL_EDITOR", "LevelEditor", first.size, first.color},
        {"CUSTOM CAMPAIGN ^", "MENU_MAIN_CUSTOM_CAMPAIGN", "CustomCampaign", first.size,
         first.color},
        {"Versus", "MENU_MAIN_VERSUS", "StartDeathMatch", first.size, first.color},
    };
    // A mode this game does not have yet is not offered: its entry would lead
    // nowhere.
    std::erase_if(added, [this](const MenuBarItem& item) {
        if (item.invokeMethod == "LevelEditor") return true;
        if (item.invokeMethod == "CustomCampaign") return !customCampaignMenu;
        return !deathmatchCampaignSelectMenu;
    });
    // The added rows follow the first two entries in their own order, or go at the end of a
    // shorter list. This happens before the filters below, so a row they remove still counts as
    // one of the two.
    const std::size_t at = std::min<std::size_t>(2, list.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at + i), added[i]);
    // One of the two arcade rows is dropped: with 0 as the last finished level CONTINUE goes and
    // START stays, from 1 on the reverse. The match is on the full upper-case name, caret
    // included, so a reworded row must be changed here too.
    const std::string hidden = MenuProgress::LastFinishedLevelOffline() < 1
                                   ? "CONTINUE ARCADE CAMPAIGN ^"
                                   : "START ARCADE CAMPAIGN ^";
    std::erase_if(list, [&hidden](const MenuBarItem& item) {
        const std::string name = Menu::Upper(item.name);
        return name == hidden || name.find("PROC") != std::string::npos;
    });
    // Hosting needs its set-up screen and the game's network; joining the
    // network's lobby.
    std::erase_if(list, [this](const MenuBarItem& item) {
        if (item.invokeMethod == "HostAGame")
            return !makeOnlineMenu || !MakeOnlineMenu::Hooks().host;
        if (item.invokeMethod == "FindALocalGameToJoin") return !MakeOnlineMenu::Hooks().lobby;
        return false;
    });
    masterItems = std::move(list);
}

void MainMenu::RunInput() {
    // Only the moves up and down are dropped during a transition; the other input still reaches
    // Menu::RunInput.
    if (transitioning || transitioningToExplanation) up = down = false;
    Menu::RunInput();
}

void MainMenu::Update() {
    if (!hasInitialized) {
        // Unscaled time keeps the delay running at any time scale. Until it ends nothing below is
        // reached, neither the rows nor the cheats.
        initialiseTimer += engine::Time::unscaledDeltaTime();
        if (initialiseTimer >= kInitialisationDelay) InitializeMenu();
        return;
    }
    // There is no return in this stage, so the steps below, input included, go on while the menu
    // grows.
    if (showTimer >= 0.0f) {
        showTimer = std::min(1.0f, showTimer + 5.0f * engine::Time::unscaledDeltaTime());
        transform().SetLocalScale({showTimer, showTimer, 1});
        if (showTimer >= 1.0f) showTimer = -1.0f;
    }
    // The answer to the status check: the lobby, or the menu as it was.
    if (lobbyStatusPending) {
        // No reply yet: the whole step ends here, which holds back the rows and the cheats until
        // the callback writes 0 or 1.
        if (lobbyStatusAnswer < 0) return;
        lobbyStatusPending = false;
        if (lobbyWaitShown) Interface::PersistentOverlayUI::HideOverlayMessage(false);
        lobbyWaitShown = false;
        if (lobbyStatusAnswer == 1) {
            TransitionToLobby();
        } else {
            // A refusal undoes what FindALocalGameToJoin set, so the player can move and choose
            // again.
            transitioning = false;
            SetMenuActive(true);
        }
        return;
    }
    // The lobby opens in the menu's own step, whatever chose the entry.
    if (lobbyPending) {
        // Cleared before the hook is called, so one request opens the lobby once.
        lobbyPending = false;
        if (const OnlinePlayHooks& hooks = MakeOnlineMenu::Hooks(); hooks.lobby) hooks.lobby();
        return;
    }
    Menu::Update();
    cheats.CheckCheats([this](float) { Bounce(); });
}

void MainMenu::GoBackToMenu() {
    SetMenuActive(true);
    TransitionIn();
    PlayDrumSound(1);
}

// Callers fill in the campaign and the mode first, since only the scene is set here.
// MakeOnlineMenu::Back calls it too, so a missing main menu is allowed for.
void MainMenu::TransitionToOnlineOrOffline(bool onlineAvalable) {
    if (MainMenu* m = Instance()) m->SetMenuActive(false);
    // Offline, the players join in the level itself; a hosted room replaces
    // the scene with its join screen.
    GameState& s = GameState::Current();
    s.sceneToLoad = LevelSelectionController::CampaignScene;
    GameFlow::Apply(s);
    if (OnlineOrOfflineMenu* choice = OnlineOrOfflineMenu::Instance())
        choice->onlineAvalable = onlineAvalable;
    OnlineOrOfflineMenu::Open();
}

// The fields are written after ResetToDefault so that the reset cannot undo them. With fresh false
// the hero unlocks stay as they are, which is how MakeOnlineMenu::Back calls it when no campaign
// is named.
void MainMenu::PrepareArcade(bool hardMode, bool fresh) {
    if (fresh) HeroUnlockController::ClearHeroUnlockIntervals();
    GameFlow::ResetToDefault();
    if (fresh) HeroUnlockController::Initialize();
    GameState& s = GameState::Current();
    s.campaignName = LevelSelectionController::OfflineCampaign;
    s.gameMode = GameMode::Campaign;
    s.loadMode = MapLoadMode::Campaign;
    s.levelNumber = 0;
    s.arcadeHardMode = hardMode;
    MenuProgress::SetArcadeIsInHardMode(hardMode);
    GameFlow::Apply(s);
}

void MainMenu::StartArcade() {
    PrepareArcade(false, true);
    TransitionToOnlineOrOffline(true);
    SetMenuActive(false);
}

void MainMenu::StartExplosionRun() {
    // Does not go through PrepareArcade, so the hero unlocks and the stored hard mode setting are
    // not touched on this path.
    GameFlow::ResetToDefault();
    GameState& s = GameState::Current();
    s.campaignName = LevelSelectionController::DefaultExplosionRun;
    s.gameMode = GameMode::ExplosionRun;
    s.loadMode = MapLoadMode::Campaign;
    GameFlow::Apply(s);
    TransitionToOnlineOrOffline(true);
}

void MainMenu::GoToCampaignMenu() {
    HandOver(worldMapOrArcadeMenu.get());
}

void MainMenu::CustomCampaign() {
    HandOver(customCampaignMenu.get());
}

void MainMenu::StartDeathMatch() {
    HandOver(deathmatchCampaignSelectMenu.get());
}

void MainMenu::LevelEditor() {}

void MainMenu::GoToOptions() {
    HandOver(optionsMenu.get());
}

void MainMenu::ClearUnlocks() {
    // Below, items and masterItems are read in parallel: the index of a name in one is the row to
    // colour in the other, and the loop stops at the shorter list. Only the colour changes; the
    // row stays in the list.
    HeroUnlockController::ClearUnlocks();
    // The row is found by its name, which is the same in every language.
    for (std::size_t i = 0; i < items.size() && i < masterItems.size(); ++i)
        if (items[i] && masterItems[i].name.find("RESET") != std::string::npos)
            SetMenuItemColor(static_cast<int>(i), {0.06f, 0.06f, 0.06f, 1});
}

void MainMenu::ExitGame() {
    gameObject().engine().Quit();
}

void MainMenu::HostAGame() {
    if (!makeOnlineMenu) return;
    SetMenuActive(false);
    // MakeOnlineMenu::Back returns to this menu through PrevMenu when it does not reopen the
    // online-or-offline choice.
    makeOnlineMenu->PrevMenu = this;
    // The reference is a plain Menu, hence the cast. With hostsChosenGame false, HostNow uses the
    // host hook rather than hostRunning, unless fromLevel is set.
    if (auto* host = dynamic_cast<MakeOnlineMenu*>(makeOnlineMenu.get()))
        host->hostsChosenGame = false;
    MakeOnlineMenu::Open();
}

void MainMenu::FindALocalGameToJoin() {
    const OnlinePlayHooks& hooks = MakeOnlineMenu::Hooks();
    // The transitioning test stops a second request while the first is still waiting for its
    // reply.
    if (!hooks.lobby || transitioning) return;
    SetMenuActive(false);
    transitioning = true;
    // First whether this player may play together, under the please-wait
    // message; the answer comes in the next step.
    lobbyWaitShown = Interface::PersistentOverlayUI::ShowPleaseWaitOverlay();
    lobbyStatusPending = true;
    // Both fields must be set before the check is started. Without a primary user
    // CheckMultiplayerStatus replies false at once, inside the call, and resetting the answer to
    // -1 afterwards would lose that reply and leave Update waiting.
    lobbyStatusAnswer = -1;
    engine::Ref<MainMenu> self = this;
    // The reply only records its result and Update acts on it, so the menu changes in its own step
    // whenever the reply comes. The captured Ref is checked because the menu may be gone by then.
    CheckMultiplayerStatus([self](bool success) {
        if (MainMenu* menu = self.get()) menu->lobbyStatusAnswer = success ? 1 : 0;
    });
}

void MainMenu::TransitionToLobby() {
    // Update returns right after this call, so the hook runs one step later. The flag alone opens
    // the lobby, with or without a star field to play.
    lobbyPending = true;
    if (StarFieldAnimation* stars = starFieldAnimation.get())
        stars->Play(StarFieldAnimation::kLobbyTransition);
}
