#pragma once
// The menu a level shows while it is paused from the menu. Each opening builds
// the choices that fit: resume, restart (host), return to the map (host, from
// the world map), drop out (with two or more players), kick a player (the
// host of an online game with remote players), options, the main menu.
// Restarting and leaving ask first through a yes/no popup. The pause menu lives
// under the pause controller's object, so pausing never puts it to sleep.

#include <vector>

#include "menus/menu.hpp"

class PauseController;

class PauseGameConfirmationPopup : public Menu {
    KAVOX_COMPONENT(PauseGameConfirmationPopup, Menu)

  public:
    PauseGameConfirmationPopup() = default;
    PauseGameConfirmationPopup(const PauseGameConfirmationPopup& o) : Menu(o) {}
    engine::Ref<engine::GameObject> m_HeaderObject;

    void SetInvokeMethod(const std::string& methodToInvoke);
    void TransitionIn() override;
    void GoBack() override;
    void OnEnable() override;
    void CloseConfirmPopup();
    void CancelConfirmationPopup();
    void ConfirmRestartLevel();
    void ConfirmReturnToMenu();
    void ConfirmReturnToWorldMap();
};

// What decides which items a pause shows.
struct PauseSituation {
    bool online = false;
    bool host = true;  // offline, this peer is its own host
    bool worldMap = false;
    bool hardcore = false;
    bool kickedLast = false;
    bool editing = false;
    int playing = 1;  // players playing
    int mine = 1;     // of them, this peer's
    bool returnToWorldMap = false, worldMapScene = false, gameModeController = false;
    bool makeOnlineScreen = false;
    bool inGameOptions = false;
};

class PauseMenu : public Menu {
    KAVOX_COMPONENT(PauseMenu, Menu)

  public:
    PauseMenu() = default;
    PauseMenu(const PauseMenu& o) : Menu(o) {}

    engine::Ref<PauseGameConfirmationPopup> m_ConfirmationPopup;
    engine::Ref<Menu> m_InGameOptions;   // the in-game options
    engine::Ref<Menu> m_MakeOnlineMenu;  // the host set-up; none without a network
    std::vector<MenuBarItem> cachedItems, currentItems;

    static PauseMenu* Instance();
    // Puts a pause menu and its popup under the pause controller.
    static PauseMenu& AddTo(PauseController& controller);

    // Whether the item of this (upper-case) name shows in this situation.
    static bool Shows(const std::string& name, const PauseSituation& s);

    void HandlegamePausedChangedEvent(bool paused);
    void TransitionIn() override;
    // Item actions.
    void ResumeGame();
    void CloseMenu() { ResumeGame(); }
    void RestartLevel();
    void ReturnToMap();
    void ReturnToMenu();
    void DropOut();
    void OpenInGameOptions();
    void OpenKickPlayerMenu();
    // The host set-up: an offline level becomes a hosted room.
    void OpenMakeOnlineMenu();
    bool TryDropPlayer(int playerID);
    // The options and their audio screen open on their first rows next time.
    void ResetSubMenuHighlight();

    void Awake() override;
    void OnDestroy() override;

  private:
    void Confirm(const char* method);
};
