/*
 * Builds the pause menu with its sub-menus under the pause controller and runs it while the game
 * is paused. A change of the menu pause reaches HandlegamePausedChangedEvent, which takes a
 * snapshot of the game, keeps the rows that Shows allows and opens the menu for the controller
 * that paused. Rows call their methods by name; the drastic ones go through Confirm, which lends
 * the popup's YES a method for one question. The confirmation pause in PauseController is shared
 * by the popup, the options and the host set-up, and is lifted before the pause itself when play
 * goes on.
 */
#include "menus/pause_menu.hpp"

#include <algorithm>
#include <cctype>

#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/game_flow.hpp"
#include "flow/pause_controller.hpp"
#include "localisation/language_manager.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "menus/in_game_options_menu.hpp"
#include "menus/kick_menus.hpp"
#include "menus/make_online_menu.hpp"
#include "menus/menu_scene.hpp"
#include "menus/menu_sounds.hpp"
#include "menus/options_menus.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "triggers/trigger_manager.hpp"

// The popup's actions are found by these names. The text given to Confirm or SetInvokeMethod must
// match one of them letter for letter; the compiler does not check it.
KAVOX_REGISTER(PauseGameConfirmationPopup) {
    t.Method("CancelConfirmationPopup", &PauseGameConfirmationPopup::CancelConfirmationPopup);
    t.Method("ConfirmRestartLevel", &PauseGameConfirmationPopup::ConfirmRestartLevel);
    t.Method("ConfirmReturnToMenu", &PauseGameConfirmationPopup::ConfirmReturnToMenu);
    t.Method("ConfirmReturnToWorldMap", &PauseGameConfirmationPopup::ConfirmReturnToWorldMap);
}
// Every row that Shows can let through has its action listed here, so a new row needs its method
// added as well.
KAVOX_REGISTER(PauseMenu) {
    t.Method("ResumeGame", &PauseMenu::ResumeGame);
    t.Method("CloseMenu", &PauseMenu::CloseMenu);
    t.Method("RestartLevel", &PauseMenu::RestartLevel);
    t.Method("ReturnToMap", &PauseMenu::ReturnToMap);
    t.Method("ReturnToMenu", &PauseMenu::ReturnToMenu);
    t.Method("DropOut", &PauseMenu::DropOut);
    t.Method("OpenInGameOptions", &PauseMenu::OpenInGameOptions);
    t.Method("OpenKickPlayerMenu", &PauseMenu::OpenKickPlayerMenu);
    t.Method("OpenMakeOnlineMenu", &PauseMenu::OpenMakeOnlineMenu);
}

namespace {
// The pause menu that woke last. Awake sets it and OnDestroy clears it.
engine::EngineLocal<engine::Ref<PauseMenu>> g_pauseMenu;

// Back to play: out of the question first, then out of the menu pause.
void SetStatus(PauseStatus status) {
    // Only UnPaused has an effect; with another status the call leaves both pauses as they are.
    if (status != PauseStatus::UnPaused) return;
    PauseController::SetConfirmationPause(false);
    PauseController::SetPause(PauseStatus::UnPaused);
}
}  // namespace

// ---- the popup ----

void PauseGameConfirmationPopup::SetInvokeMethod(const std::string& methodToInvoke) {
    // Writes the action into the YES row of masterItems. If there is no such row the index is
    // negative and nothing changes.
    const int yes = FindIndexOf("YES");
    if (yes >= 0) masterItems[static_cast<std::size_t>(yes)].invokeMethod = methodToInvoke;
}

// Takes over the controller of the menu behind it, so that the one who paused also answers the
// question.
void PauseGameConfirmationPopup::OnEnable() {
    Menu::OnEnable();
    if (PrevMenu) controlledByControllerID = PrevMenu->ControlledByControllerID();
}

void PauseGameConfirmationPopup::TransitionIn() {
    if (m_HeaderObject) m_HeaderObject->SetActive(true);
    PauseController::SetConfirmationPause(true);
    // Read again on each opening, since another controller may have paused the game since the
    // popup was enabled.
    if (PrevMenu) controlledByControllerID = PrevMenu->ControlledByControllerID();
    Menu::TransitionIn();
}

// Closes the question without reopening the menu behind it. The pause menu uses it directly when
// the game resumes, where its own rows must not come back; CancelConfirmationPopup adds the
// return. YES gives up its action here and gets a new one from the next Confirm, and index 0 puts
// the highlight back on NO.
void PauseGameConfirmationPopup::CloseConfirmPopup() {
    if (m_HeaderObject) m_HeaderObject->SetActive(false);
    SetMenuActive(false);
    SetInvokeMethod("");
    highlightIndex = 0;
    PauseController::SetConfirmationPause(false);
}

// The popup is shut, and its confirmation pause lifted, before the previous menu is activated, so
// the two are not active together.
void PauseGameConfirmationPopup::CancelConfirmationPopup() {
    CloseConfirmPopup();
    if (PrevMenu) {
        PrevMenu->SetMenuActive(true);
        PrevMenu->TransitionIn();
    }
}

// Does nothing while the popup is closed, so a back press meant for another menu cannot reopen the
// pause menu through it.
void PauseGameConfirmationPopup::GoBack() {
    if (MenuActive()) CancelConfirmationPopup();
}

// What would outlive the attempt is cleared first: the super checkpoint status and the spent
// triggers. Then the pause is lifted, and only after that does the level restart.
void PauseGameConfirmationPopup::ConfirmRestartLevel() {
    Map::ClearSuperCheckpointStatus();
    // The level starts over: its once-only triggers may fire again.
    TriggerManager::ClearAlreadyTriggeredTriggerOnceTriggers();
    GameState& s = GameState::Current();
    // Restarting ends a publish run and goes back to editing: publishRun true and
    // levelEditorActive false become false and true. The pause menu labels its row to match.
    if (s.publishRun) {
        s.publishRun = false;
        s.levelEditorActive = true;
    }
    SetStatus(PauseStatus::UnPaused);
    GameModeController::RestartLevel();
}

void PauseGameConfirmationPopup::ConfirmReturnToMenu() {
    // The pause is lifted before the scene is left, so it is not carried into the main menu.
    SetStatus(PauseStatus::UnPaused);
    // The scene change is this peer's own: the others play on.
    GameFlow::ReturnToMainMenu();
}

void PauseGameConfirmationPopup::ConfirmReturnToWorldMap() {
    SetStatus(PauseStatus::UnPaused);
}

// ---- the pause menu ----

PauseMenu* PauseMenu::Instance() {
    // Null until a pause menu has woken, and again once that one is destroyed.
    return g_pauseMenu->get();
}

// Creates the pause menu, its popup, the kick menu, the in-game options with their own popup and
// audio menu, and the host set-up where it is available. Each object is switched on only after its
// rows and links are set. The menu returned is still closed; the pause event opens it.
PauseMenu& PauseMenu::AddTo(PauseController& controller) {
    engine::GameObject& parent = controller.gameObject();
    engine::Texture* sheet = menu_scene::MenuSheet(parent.engine());
    auto& menuRt = menu_scene::MenuElement(parent, "Pause Menu", 200);
    auto& menu = menuRt.gameObject().AddComponent<PauseMenu>();
    menu.startActive = false;
    menu.menuSheet = sheet;
    menu.verticalSpacing = 50.0f;
    // The full list, in screen order. Which rows appear is decided anew at each pause by Shows,
    // which compares these names in upper case, so renaming a row here means changing its test
    // there.
    menu.desktopItems = {
        {"RESUME", "MENU_PAUSE_RESUME", "ResumeGame", 5},
        {"RESTART LEVEL", "MENU_PAUSE_RESTART", "RestartLevel", 5},
        {"RETURN TO MAP", "MENU_PAUSE_RETURN_TO_MAP", "ReturnToMap", 5},
        {"DROP OUT", "MENU_PAUSE_DROP_OUT", "DropOut", 5},
        {"KICK PLAYER", "MENU_PAUSE_KICK", "OpenKickPlayerMenu", 5},
        {"OPEN TO ONLINE PLAYERS", "MENU_PAUSE_OPEN_ONLINE", "OpenMakeOnlineMenu", 5},
        {"INVITE FRIEND", "MENU_PAUSE_INVITE", "InviteFriend", 5},
        {"REASSIGN CONTROLLERS", "MENU_PAUSE_REASSIGN", "ReassignControllers", 5},
        {"OPTIONS", "MENU_PAUSE_OPTIONS", "OpenInGameOptions", 5},
        {"RETURN TO MAIN MENU", "MENU_PAUSE_MAIN_MENU", "ReturnToMenu", 5},
    };
    auto& popupRt = menu_scene::MenuElement(parent, "Pause Popup", 120);
    auto& popup = popupRt.gameObject().AddComponent<PauseGameConfirmationPopup>();
    popup.startActive = false;
    popup.menuSheet = sheet;
    // The safe answer first: the question opens on it.
    popup.desktopItems = {
        {"NO", "MENU_NO", "CancelConfirmationPopup", 6},
        {"YES", "MENU_YES", "", 6},
    };
    auto& heading = menu_scene::Label(popupRt.gameObject(), "Heading", "MENU_PAUSE_ARE_YOU_SURE",
                                      44, {0.5f, 1.0f}, {900, 60});
    // Hidden until TransitionIn shows it; CloseConfirmPopup hides it again.
    heading.gameObject().SetActive(false);
    popup.m_HeaderObject = &heading.gameObject();
    // PrevMenu is both where NO leads and the source of the popup's controller.
    popup.PrevMenu = &menu;
    menu.m_ConfirmationPopup = &popup;
    // The overlay keeps the text it has when the heading's translation comes back empty.
    if (controller.overlayText)
        if (std::string text = Localisation::Localise("MENU_PAUSE_HEADING"); !text.empty())
            controller.overlayText->SetText(text);
    KickPlayerMenu::AddTo(parent, menu);
    // The options a level offers.
    auto& optionsRt = menu_scene::MenuElement(parent, "In-game Options", 200);
    auto& options = optionsRt.gameObject().AddComponent<InGameOptionsMenu>();
    options.startActive = false;
    options.menuSheet = sheet;
    options.verticalSpacing = 40.0f;
    // EDIT TOUCH CONTROLS is added before BACK as the list is built.
    options.desktopItems = {
        {"RUMBLE", "MENU_OPTIONS_RUMBLE", "ToggleRumble", 4},
        {"CAMERA SHAKE", "MENU_OPTIONS_CAMERA_SHAKE", "", 4},
        {"DAISY WHEEL", "MENU_OPTIONS_DAISY_WHEEL", "ToggleDaisyWheel", 4},
        {"ALWAYS SHOW PLAYER BUBBLES", "MENU_OPTIONS_PLAYER_BUBBLES", "ToggleBubbles", 4},
        {"SCREENDISTORTION", "MENU_OPTIONS_SCREEN_DISTORTION", "ToggleScreenDistortion", 4},
        {"PLAYERNAME", "MENU_OPTIONS_PLAYER_NAME", "SetPlayerName", 4},
        {"FULLSCREEN", "MENU_OPTIONS_FULLSCREEN", "ToggleFullscreen", 4},
        {"AUDIO OPTIONS", "MENU_OPTIONS_AUDIO", "GoToAudioMenu", 4},
        {"RESET OPTIONS", "MENU_OPTIONS_RESET", "ResetOptions", 4},
        {"BACK", "MENU_BACK", "GoBackToPauseMenu", 4},
    };
    options.PauseMenu = &menu;
    options.PrevMenu = &menu;
    menu.m_InGameOptions = &options;
    // The reset's yes/no question, back to the options either way.
    auto& resetRt = menu_scene::MenuElement(parent, "In-game Options Popup", 120);
    // The same popup class as on the title screen, here tied to the in-game options through
    // PrevMenu and confirmationMenu.
    auto& reset = resetRt.gameObject().AddComponent<OptionsMenuConfirmationPopup>();
    reset.startActive = false;
    reset.menuSheet = sheet;
    reset.desktopItems = {
        {"NO", "MENU_NO", "CancelConfirmationPopup", 6},
        {"YES", "MENU_YES", "", 6},
    };
    auto& resetHeading = menu_scene::Label(
        resetRt.gameObject(), "Heading", "MENU_OPTIONS_CONFIRM_RESET", 40, {0.5f, 1.0f}, {900, 60});
    resetHeading.gameObject().SetActive(false);
    reset.heading = &resetHeading.gameObject();
    reset.PrevMenu = &options;
    options.confirmationMenu = &reset;
    // The volumes, as the title screen's options offer them.
    auto& audioRt = menu_scene::MenuElement(parent, "In-game Audio", 200);
    auto& audio = audioRt.gameObject().AddComponent<AudioMenu>();
    audio.startActive = false;
    audio.menuSheet = sheet;
    audio.verticalSpacing = 50.0f;
    audio.desktopItems = AudioMenu::Items();
    audio.optionsMenu = &options;
    audio.PrevMenu = &options;
    options.audioMenu = &audio;
    // Switched on together, now that the options, the reset question and the audio menu point at
    // one another.
    optionsRt.gameObject().SetActive(true);
    audioRt.gameObject().SetActive(true);
    resetRt.gameObject().SetActive(true);
    // The host set-up, where the game has a network to host on.
    if (MakeOnlineMenu::Hooks().hostRunning) {
        auto& hostRt = menu_scene::MenuElement(parent, "Host Menu", 200);
        auto& host = hostRt.gameObject().AddComponent<MakeOnlineMenu>();
        host.startActive = false;
        host.menuSheet = sheet;
        host.characterSizes = 5;
        host.verticalSpacing = 50.0f;
        host.fromLevel = true;
        host.PrevMenu = &menu;
        // The heading and the status line share this parent, so the host menu can handle both
        // through menuHolder.
        auto& holder = engine::ui::CreateElement(hostRt.gameObject(), "Host Texts");
        holder.Stretch();
        menu_scene::Label(holder.gameObject(), "Heading", "MENU_HOST_TITLE", 44, {0.5f, 1.02f},
                          {900, 60});
        host.statusText =
            &menu_scene::Label(holder.gameObject(), "Status", "", 24, {0.5f, -0.05f}, {1000, 50});
        host.menuHolder = &holder.gameObject();
        // Without this link the menu has no host screen: Shows leaves out OPEN TO ONLINE PLAYERS
        // and OpenMakeOnlineMenu returns at once.
        menu.m_MakeOnlineMenu = &host;
        hostRt.gameObject().SetActive(true);
    }
    menu_sounds::AddDrums(parent);
    // The pause menu comes after its sub-menus, because its Awake starts listening for pause
    // changes and the handler reaches into them.
    menuRt.gameObject().SetActive(true);
    popupRt.gameObject().SetActive(true);
    return menu;
}

// The base class goes first, as masterItems is copied right after it. cachedItems then stays the
// full list for the menu's whole life, while currentItems and masterItems are cut down at each
// pause.
void PauseMenu::Awake() {
    g_pauseMenu.get() = this;
    Menu::Awake();
    cachedItems = masterItems;
    currentItems = cachedItems;
    PauseController::MenuPauseChanged().Add(this, &PauseMenu::HandlegamePausedChangedEvent);
}

// Takes back the subscription made in Awake, so that no pause change calls a destroyed menu.
void PauseMenu::OnDestroy() {
    PauseController::MenuPauseChanged().Remove(this, &PauseMenu::HandlegamePausedChangedEvent);
    // A newer menu may already have put itself here; its entry must survive the end of the older
    // one.
    if (g_pauseMenu->get() == this) {
        g_pauseMenu.get() = nullptr;
    }
    Menu::OnDestroy();
}

// Opens or closes the menu as the menu pause changes. Closing also resets the highlights of the
// sub-menus and shuts an open question. Opening gathers the facts into a PauseSituation, rebuilds
// the rows from them and only then shows the menu.
void PauseMenu::HandlegamePausedChangedEvent(bool paused) {
    // Input timing starts afresh at both changes, on the unscaled clock, which does not depend on
    // the game's time scale.
    SetLastInputTime(engine::Time::unscaledTime());
    if (!paused) {
        SetMenuActive(false);
        ResetSubMenuHighlight();
        if (m_ConfirmationPopup && m_ConfirmationPopup->MenuActive())
            m_ConfirmationPopup->CloseConfirmPopup();
        return;
    }
    // The menu belongs to the controller that paused; DropOut later uses this ID to find the
    // player who is leaving.
    controlledByControllerID = PauseController::PausedByController();
    InputReader::StopAllRumble();
    PauseSituation now;
    now.online = !Connect::IsOffline();
    // An offline game counts as hosted here, so the rows that need a host, such as RESTART LEVEL,
    // are also offered in local play.
    now.host = !now.online || Connect::IsHost();
    now.worldMap = false;  // the world map has no scene of its own yet
    now.playing = HeroController::GetPlayersPlayingCount();
    now.hardcore = GameState::HardCoreMode();
    now.kickedLast = ConfirmKick::KickedLastPlayer();
    // The number of players on this peer. Compared with now.playing it tells whether anyone else
    // is in the game: 3 playing and 1 mine leaves two who could be kicked, 2 and 2 leaves none.
    now.mine = static_cast<int>(HeroController::GetPlayerNums(PID::MyID()).size());
    now.editing = Map::State().isEditing;
    now.returnToWorldMap = GameState::Current().returnToWorldMap;
    now.worldMapScene = gameObject().engine().HasScene(LevelSelectionController::WorldMapScene);
    now.gameModeController = GameModeController::Instance() != nullptr;
    now.makeOnlineScreen = static_cast<bool>(m_MakeOnlineMenu);
    now.inGameOptions = static_cast<bool>(m_InGameOptions);
    auto shown = [&now](const std::string& name) { return Shows(name, now); };
    // Filters the full list, not the rows of the last pause, so a hidden row can return. DROP OUT
    // is missing with one player and is back at the next pause if a second has joined.
    currentItems.clear();
    for (const MenuBarItem& item : cachedItems)
        if (shown(Menu::Upper(item.name))) currentItems.push_back(item);
    // In editing or a publish run, restarting returns to the editor.
    const GameState& s = GameState::Current();
    // Only the copies in currentItems get the new label. cachedItems keeps the usual key, and the
    // row still invokes RestartLevel.
    if (Map::State().isEditing || s.levelEditorActive || s.publishRun)
        for (MenuBarItem& item : currentItems)
            if (Menu::Upper(item.name) == "RESTART LEVEL")
                item.localisedKey = "MENU_PAUSE_RETURN_TO_EDITING";
    masterItems = currentItems;
    InstantiateItems();
    // Every kept item back at its place in the column, at its size and spacing.
    RearragneSpacing();
    // Cleared only after the snapshot has read it, so a kick hides DROP OUT and KICK PLAYER for
    // one pause and not for later ones.
    ConfirmKick::SetKickedLastPlayer(false);
    SetMenuActive(true);
    TransitionIn();
}

// Decides from the snapshot alone whether a row appears. The name must be in upper case. A name
// without a test is shown, which is how RESUME, RETURN TO MAIN MENU and BACK-style rows need no
// entry.
bool PauseMenu::Shows(const std::string& name, const PauseSituation& s) {
    if (name == "DROP OUT")
        return !(s.hardcore || s.worldMap || s.playing < 2 || s.kickedLast || s.editing);
    // An online host with 3 playing and 1 of them local sees this row; a client, or a host whose
    // players are all local, does not.
    if (name == "KICK PLAYER")
        return s.online && s.host && !s.worldMap && s.playing != s.mine && !s.kickedLast;
    if (name == "RESTART LEVEL") return s.host && !s.worldMap;
    // A game already online has nothing to open.
    if (name == "OPEN TO ONLINE PLAYERS") return s.makeOnlineScreen && !s.online;
    if (name == "INVITE FRIEND") return false;  // the local network invites no one
    if (name == "REASSIGN CONTROLLERS") return false;
    if (name == "RETURN TO MAP")
        // A save slot's campaign plays without a world map while it has no scene.
        return s.returnToWorldMap && s.worldMapScene && s.gameModeController && s.host &&
               s.playing > 0;
    if (name == "OPTIONS") return s.inGameOptions;
    return true;
}

// Hides the menu but leaves the game paused. PrevMenu is set before Open, so the host screen has
// its way back from the start.
void PauseMenu::OpenMakeOnlineMenu() {
    if (!m_MakeOnlineMenu) return;
    SetMenuActive(false);
    PauseController::SetConfirmationPause(true);
    m_MakeOnlineMenu->PrevMenu = this;
    MakeOnlineMenu::Open();
}

void PauseMenu::OpenKickPlayerMenu() {
    SetMenuActive(false);
    // The kick menu gets the same controller, so control stays with the one who paused.
    KickPlayerMenu::OpenMenu(controlledByControllerID);
}

// Each opening starts on the first row, also on the way back from a question answered with NO.
// That row is RESUME, which Shows never removes.
void PauseMenu::TransitionIn() {
    Menu::TransitionIn();
    highlightIndex = 0;
}

void PauseMenu::ResumeGame() {
    // -1 means that no controller owns the menu; the next pause sets a new owner.
    controlledByControllerID = -1;
    SetMenuActive(false);
    PauseController::SetPause(PauseStatus::UnPaused);
}

// Swaps the menu for the yes/no question and stores the method that YES will run. The method is
// set on every opening because closing the popup drops it. Without a popup the call returns before
// hiding the menu, so the player is not left without one.
void PauseMenu::Confirm(const char* method) {
    PauseGameConfirmationPopup* popup = m_ConfirmationPopup.get();
    if (!popup) return;
    SetMenuActive(false);
    popup->SetMenuActive(true);
    popup->TransitionIn();
    popup->SetInvokeMethod(method);
}

void PauseMenu::RestartLevel() {
    Confirm("ConfirmRestartLevel");
}
void PauseMenu::ReturnToMap() {
    Confirm("ConfirmReturnToWorldMap");
}
void PauseMenu::ReturnToMenu() {
    Confirm("ConfirmReturnToMenu");
}

void PauseMenu::OpenInGameOptions() {
    if (!m_InGameOptions) return;
    SetMenuActive(false);
    // The pause keys wait while the options are open: Escape leaves them.
    PauseController::SetConfirmationPause(true);
    m_InGameOptions->PrevMenu = this;
    m_InGameOptions->SetMenuActive(true);
    m_InGameOptions->TransitionIn();
}

// Called when the game resumes, so the next visit to the options starts at the top. The reference
// is held as a plain Menu, hence the cast to reach the options' own sub-menus.
void PauseMenu::ResetSubMenuHighlight() {
    if (!m_InGameOptions) return;
    m_InGameOptions->ResetHighlightIndex();
    if (auto* options = dynamic_cast<InGameOptionsMenu*>(m_InGameOptions.get()))
        options->ResetSubMenuHighlight();
}

// Drops the player only if it exists, its slot is playing and it belongs to this peer; the result
// tells whether it happened. The ID is used as an index, so it must be a valid slot number.
bool PauseMenu::TryDropPlayer(int playerID) {
    Player* player = HeroController::GetPlayer(playerID);
    if (!player || !Slots().playersPlaying[static_cast<std::size_t>(playerID)] || !player->IsMine())
        return false;
    HeroController::Dropout(playerID, true);
    return true;
}

// Drops the player whose controller holds the menu. If no playing slot uses that controller, the
// highest-numbered local player goes instead, provided more than one is local, so this path never
// removes the last one. With slots 0 and 1 local and no match, the search fails at 3 and 2 and
// drops 1.
void PauseMenu::DropOut() {
    int found = -1;
    for (int p = 0; p < PlayerSlots::kSlots && found < 0; ++p)
        if (Slots().playersPlaying[static_cast<std::size_t>(p)] &&
            Slots().playerControllerIDs[static_cast<std::size_t>(p)] == controlledByControllerID)
            found = p;
    if (found >= 0) {
        if (Player* player = HeroController::GetPlayer(found); player && player->IsMine())
            HeroController::Dropout(found, true);
    } else if (HeroController::GetLocalPlayerCount() > 1) {
        for (int p = 3; p >= 0; --p)
            if (TryDropPlayer(p)) break;
    }
    // Must come after the search, since ResumeGame resets the controller ID that the search
    // compares. Play goes on even if nobody was dropped.
    ResumeGame();
}
