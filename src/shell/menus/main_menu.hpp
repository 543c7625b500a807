#pragma once
// The title screen's menu, where every game mode starts. It waits three
// seconds before it takes input, builds its items (the arcade entry reads
// "CONTINUE" once an arcade level was finished), and starts the campaign
// menus, the options and the exit. It also listens for the typed cheat words
// (typed_cheats.hpp). It lives in the main menu scene (menu_scene.hpp).

#include <string>

#include "menus/menu.hpp"
#include "menus/typed_cheats.hpp"

namespace engine::ui {
class Text;
}
class StarFieldAnimation;

class MainMenu : public Menu {
    KAVOX_COMPONENT(MainMenu, Menu)

  public:
    MainMenu() = default;
    MainMenu(const MainMenu& o) : Menu(o) {}

    static constexpr float kInitialisationDelay = 3.0f;
    engine::Ref<Menu> optionsMenu;
    engine::Ref<Menu> worldMapOrArcadeMenu;
    engine::Ref<Menu> deathmatchCampaignSelectMenu;  // none: versus is not built
    engine::Ref<Menu> customCampaignMenu;            // none: custom campaigns are not built
    engine::Ref<Menu> makeOnlineMenu;                // the host set-up
    engine::Ref<engine::GameObject> logo;
    AudioClipRef impactSound;  // played when the title lands
    // The backdrop's star field: it glides in as the menu shows and rushes on
    // as the lobby opens.
    engine::Ref<StarFieldAnimation> starFieldAnimation;
    float ScaleFactor = 1.0f;

    bool transitioning = false;
    bool transitioningToExplanation = false;
    bool hasInitialized = false;
    bool lobbyPending = false;
    // The multiplayer status check before the lobby is asked, and whether the
    // please-wait message showed for it.
    bool lobbyStatusPending = false;
    int lobbyStatusAnswer = -1;  // -1: none yet, else 0 or 1
    bool lobbyWaitShown = false;
    float initialiseTimer = 0.0f;
    float showTimer = -1.0f;  // the show routine's clock; negative: not showing
    TypedCheats cheats;

    static MainMenu* Instance();
    static bool WasShown();
    // Loads the main menu scene again, when a main menu exists.
    static void Reload();
    // The hand-over after a mode start: the online-or-offline choice
    // (online_or_offline_menu.hpp), or the level at once where online play is
    // not offered.
    static void TransitionToOnlineOrOffline(bool onlineAvalable);
    // The game state of an arcade start of the shipped campaign; a fresh start
    // also rebuilds the hero unlocks.
    static void PrepareArcade(bool hardMode, bool fresh);
    // The main menu's impact sound through the sound player (when both exist).
    static void PlayImpactSound();

    void InitializeMenu();
    void SetupItems() override;
    void RunInput() override;
    void GoBackToMenu();
    void Show();

    // Item actions.
    void StartArcade();
    // An explosion run of the game's own run levels.
    void StartExplosionRun();
    void GoToCampaignMenu();
    void CustomCampaign();
    void StartDeathMatch();
    void LevelEditor();
    void GoToOptions();
    void ClearUnlocks();
    void ExitGame();
    // The host set-up, then a room on the local network.
    void HostAGame();
    // The lobby of the local network's rooms.
    void FindALocalGameToJoin();
    // The star field rushes on and the lobby opens in the next step.
    void TransitionToLobby();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
