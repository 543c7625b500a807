#include "menus/online_or_offline_menu.hpp"

#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "menus/main_menu.hpp"
#include "menus/make_online_menu.hpp"
#include "net/connect.hpp"

KAVOX_REGISTER(OnlineOrOfflineMenu) {
    t.Method("ChooseOffline", &OnlineOrOfflineMenu::ChooseOffline);
    t.Method("ChooseOnline", &OnlineOrOfflineMenu::ChooseOnline);
}

namespace {
engine::EngineLocal<engine::Ref<OnlineOrOfflineMenu>> g_choice;

// The scene the game state names, after a fade: an offline start plays its
// level at once (its players join in the level).
void GoOnToTheChosenScene() {
    if (MainMenu* main = MainMenu::Instance()) main->transitioning = true;
    GameFlow::FadeToNextScene("");
}
}  // namespace

OnlineOrOfflineMenu* OnlineOrOfflineMenu::Instance() {
    return g_choice->get();
}

void OnlineOrOfflineMenu::Awake() {
    g_choice.get() = this;
    Menu::Awake();
}

void OnlineOrOfflineMenu::OnDestroy() {
    if (g_choice->get() == this) g_choice.get() = nullptr;
    Menu::OnDestroy();
}

void OnlineOrOfflineMenu::SetupItems() {
    masterItems = {
        {"PLAY OFFLINE", "MENU_PLAY_OFFLINE", "ChooseOffline", characterSizes},
        {"HOST ONLINE", "MENU_PLAY_HOST_ONLINE", "ChooseOnline", characterSizes},
    };
}

bool OnlineOrOfflineMenu::CanHost() {
    return MakeOnlineMenu::Instance() && MakeOnlineMenu::Hooks().hostRunning;
}

void OnlineOrOfflineMenu::Open() {
    OnlineOrOfflineMenu* m = Instance();
    if (!m) {
        GoOnToTheChosenScene();
        return;
    }
    if (m->isOpen) return;
    if (!m->onlineAvalable || !CanHost()) {
        m->TrasitionToScene();
        return;
    }
    m->transitioning = false;
    m->numSelections = 2;
    m->highlightIndex = kOffline;
    m->playOffline = true;
    m->isOpen = true;
    m->SetMenuActive(true);
    m->TransitionIn();
}

void OnlineOrOfflineMenu::TrasitionToScene() {
    if (transitioning) return;
    Close();
    transitioning = true;
    SetEnabled(false);
    // A hosted room has opened its join screen as it was made; the room goes on
    // from there to what the game state names.
    if (!Connect::IsOffline()) return;
    GoOnToTheChosenScene();
}

void OnlineOrOfflineMenu::Close() {
    isOpen = false;
    SetMenuActive(false);
}

void OnlineOrOfflineMenu::ChooseOffline() {
    if (!isOpen) return;
    TrasitionToScene();
}

void OnlineOrOfflineMenu::ChooseOnline() {
    if (!isOpen || !onlineAvalable) return;
    MakeOnlineMenu* host = MakeOnlineMenu::Instance();
    if (!host) return;
    Connect::SetCurrentMultiplayerMode(Utility::MultiplayerPlayMode::Online);
    Close();
    host->PrevMenu = nullptr;
    host->hostsChosenGame = true;
    MakeOnlineMenu::Open();
    // Every pass through here adds one more; once the choice has gone on, the
    // later ones do nothing.
    engine::Ref<OnlineOrOfflineMenu> self = this;
    host->onHostGame.push_back([self] {
        if (OnlineOrOfflineMenu* choice = self.get()) choice->TrasitionToScene();
    });
}

void OnlineOrOfflineMenu::GoBack() {
    if (!MenuActive() || !CancelPressed()) return;
    playOffline = false;
    Close();
    if (PrevMenu) {
        PrevMenu->SetMenuActive(true);
        PrevMenu->TransitionIn();
    } else if (MainMenu* main = MainMenu::Instance()) {
        main->GoBackToMenu();
    }
}

void OnlineOrOfflineMenu::Update() {
    playOffline = !onlineAvalable || highlightIndex == kOffline;
    if (!isOpen) return;
    Menu::Update();
}
