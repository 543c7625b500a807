#pragma once
// The choice after a mode start has written what to play into the game state:
// play it offline, or host it as a room of the local network. Offline goes on
// to the level at once; hosting opens the host set-up (make_online_menu.hpp),
// whose room then plays what the mode start chose, and whose BACK comes here
// again. Where online play is not offered (a mode that plays offline only, or
// a game without a network to host on) the choice is never shown and the
// level loads at once. Two rows, offline first; up and down wrap; cancel goes
// back to the screen that led here, or to the main menu.

#include "menus/menu.hpp"

class OnlineOrOfflineMenu : public Menu {
    KAVOX_COMPONENT(OnlineOrOfflineMenu, Menu)

  public:
    static constexpr int kOffline = 0;
    static constexpr int kOnline = 1;

    OnlineOrOfflineMenu() = default;
    OnlineOrOfflineMenu(const OnlineOrOfflineMenu& o) : Menu(o) {}

    bool isOpen = false;
    int numSelections = 3;  // two once opened: offline and online
    bool playOffline = true;
    // Online play may be offered; the hand-over sets it before each opening.
    bool onlineAvalable = false;
    bool transitioning = false;

    static OnlineOrOfflineMenu* Instance();
    // Opens the choice, or goes straight on when online play is not offered.
    static void Open();
    // Whether the choice would be shown: online play is offered and the game
    // can host (the host set-up and the network are there).
    static bool CanHost();
    // Goes on to the scene the game state names (offline: the level).
    void TrasitionToScene();
    void Close() override;
    int selectionIndex() const { return highlightIndex; }

    // Item actions.
    void ChooseOffline();
    void ChooseOnline();

    void SetupItems() override;
    void GoBack() override;
    void Update() override;
    void Awake() override;
    void OnDestroy() override;
};
