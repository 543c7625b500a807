/*
 * Lets a player be picked from a list and kicked after a yes or no question. AddTo builds both
 * menus, OpenMenu swaps the pause menu for the list, and ConfirmKickPlayer passes the chosen
 * peer's id and the controller on to ConfirmKick::Open. Answering, cancelling or choosing BACK
 * ends in BackToPause, which restores the pause menu. The static entry points find the two menus
 * through g_kick, which Awake fills, so they do nothing before the menus have woken.
 */
#include "menus/kick_menus.hpp"

#include <algorithm>

#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "hud/text_reveals.hpp"
#include "localisation/language_manager.hpp"
#include "menus/menu_scene.hpp"
#include "menus/pause_menu.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "players/hero_controller.hpp"

KAVOX_REGISTER(KickPlayerMenu) {
    t.Method("ConfirmKickPlayer", &KickPlayerMenu::ConfirmKickPlayer);
    t.Method("BackToPauseMenu", &KickPlayerMenu::BackToPauseMenu);
    t.Method("Close", &KickPlayerMenu::Close);
}
KAVOX_REGISTER(ConfirmKick) {
    t.Method("KickPlayer", &ConfirmKick::KickPlayer);
    t.Method("Close", &ConfirmKick::Close);
}

namespace {

// Shared by both menus. The flag lives here and not in ConfirmKick, so it outlasts the menu that
// set it.
struct KickState {
    engine::Ref<KickPlayerMenu> list;
    engine::Ref<ConfirmKick> confirm;
    bool kickedLastPlayer = false;
};
engine::EngineLocal<KickState> g_kick;

// The way out of either menu. It gives up the controller by setting -1, and lifts the confirmation
// pause even when there is no pause menu to show.
void BackToPause(Menu& from, PauseMenu* pause) {
    from.SetMenuActive(false);
    from.SetControlledByControllerID(-1);
    if (pause) {
        pause->SetMenuActive(true);
        pause->TransitionIn();
    }
    PauseController::SetConfirmationPause(false);
}

}  // namespace

// ---- the list ----

KickPlayerMenu* KickPlayerMenu::Instance() {
    return g_kick->list.get();
}

void KickPlayerMenu::AddTo(engine::GameObject& parent, PauseMenu& pause) {
    auto& listRt = menu_scene::MenuElement(parent, "Kick Player Menu", 200);
    auto& list = listRt.gameObject().AddComponent<KickPlayerMenu>();
    list.startActive = false;
    list.menuSheet = pause.menuSheet;
    list.verticalSpacing = 50.0f;
    list.pauseMenu = &pause;
    // The PLAYER row is only a pattern that SetupItems copies for each peer. BACK is kept by its
    // exact name, so that name must match the one tested there.
    list.desktopItems = {
        {"PLAYER", "", "ConfirmKickPlayer", 5},
        {"BACK", "MENU_BACK", "BackToPauseMenu", 5},
    };
    auto& confirmRt = menu_scene::MenuElement(parent, "Confirm Kick", 120);
    auto& confirm = confirmRt.gameObject().AddComponent<ConfirmKick>();
    confirm.startActive = false;
    confirm.menuSheet = pause.menuSheet;
    confirm.pauseMenu = &pause;
    // The safe answer first: the question opens on it.
    confirm.desktopItems = {
        {"NO", "MENU_NO", "Close", 6},
        {"YES", "MENU_YES", "KickPlayer", 6},
    };
    // The text starts empty because ConfirmKick::Open writes the question each time, with the name
    // on a second line.
    auto& question = menu_scene::Label(confirmRt.gameObject(), "Kick question", "", 40,
                                       {0.5f, 1.0f}, {900, 110});
    // Its two lines stand above the answers.
    question.rectTransform()->Set({0.5f, 1.0f}, {0.5f, 0.5f}, {0, 40}, {900, 110});
    question.gameObject().AddComponent<FlashingText>();
    confirm.KickText = &question;
    // Both objects are switched on only after their menus have their rows, links and inactive
    // start set.
    listRt.gameObject().SetActive(true);
    confirmRt.gameObject().SetActive(true);
}

void KickPlayerMenu::Awake() {
    g_kick->list = engine::Ref<KickPlayerMenu>(*this);
    Menu::Awake();
}

void KickPlayerMenu::OnDestroy() {
    if (Instance() == this) g_kick->list = engine::Ref<KickPlayerMenu>();
    Menu::OnDestroy();
}

void KickPlayerMenu::SetupItems() {
    Menu::SetupItems();
    if (masterItems.empty()) return;
    // Taken before the rows are filtered, since the pattern row itself is removed just below.
    templateItem = masterItems.front();
    std::vector<MenuBarItem> list = masterItems;
    // Runs from the end so that an erased row does not shift the ones still to be tested.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i].name != "BACK") list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    // Each remote peer goes in at the top, so the list runs against the peer
    // table's order; this peer is never listed.
    if (ConnectionLayer* layer = Connect::Layer())
        for (auto& [id, rec] : layer->PlayerIDPairs()) {
            const PID pid(id);
            if (pid.IsMine()) continue;
            MenuBarItem item = MenuBarItem::CopyOf(templateItem);
            item.name = Connect::GetPlayerName(pid);
            item.invokeMethod = "ConfirmKickPlayer";
            // The row carries the peer's id, so two players with the same name can still be told
            // apart.
            item.storage = pid;
            list.insert(list.begin(), item);
        }
    masterItems = list;
}

void KickPlayerMenu::OpenMenu(int controllerID) {
    KickPlayerMenu* m = Instance();
    if (!m) return;
    // Comes after the instance check: a missing list must not leave the confirmation pause set
    // with no menu to lift it.
    PauseController::SetConfirmationPause(true);
    if (m->pauseMenu) m->pauseMenu->SetMenuActive(false);
    m->SetMenuActive(true);
    m->TransitionIn();
    m->SetControlledByControllerID(controllerID);
    m->InstantiateItems();
    m->highlightIndex = 0;
    // The press that opened the menu does not also choose a player.
    m->accept = true;
    m->activatedThisFrame = true;
}

// The pointer form of any_cast gives null instead of throwing when a row holds no id. Such a row
// opens the question with NoID, and YES then sends no kick.
void KickPlayerMenu::ConfirmKickPlayer() {
    const MenuBarItem* item = GetSelectedItem();
    const PID* pid = item ? std::any_cast<PID>(&item->storage) : nullptr;
    SetMenuActive(false);
    ConfirmKick::Open(pid ? *pid : PID::NoID(), controlledByControllerID);
}

void KickPlayerMenu::BackToPauseMenu() {
    BackToPause(*this, pauseMenu.get());
}

void KickPlayerMenu::GoBack() {
    if (!MenuActive() || !CancelPressed()) return;
    Close();
}

void KickPlayerMenu::Close() {
    BackToPauseMenu();
}

// ---- the question ----

ConfirmKick* ConfirmKick::Instance() {
    return g_kick->confirm.get();
}

bool ConfirmKick::KickedLastPlayer() {
    return g_kick->kickedLastPlayer;
}
void ConfirmKick::SetKickedLastPlayer(bool value) {
    g_kick->kickedLastPlayer = value;
}

void ConfirmKick::Awake() {
    g_kick->confirm = engine::Ref<ConfirmKick>(*this);
    Menu::Awake();
}

void ConfirmKick::OnDestroy() {
    if (Instance() == this) g_kick->confirm = engine::Ref<ConfirmKick>();
    Menu::OnDestroy();
}

// Sets up the question afresh for each peer, so nothing is left over from an earlier one. An id
// that is absent or NoID leaves hasPlayer false and the name line empty.
void ConfirmKick::Open(const PID& playerToKick, int controllerID) {
    ConfirmKick* c = Instance();
    if (!c) return;
    c->SetMenuActive(true);
    c->TransitionIn();
    c->highlightIndex = 0;  // every question opens on NO
    c->SetControlledByControllerID(controllerID);
    c->PlayerToKick = playerToKick;
    c->hasPlayer = playerToKick.present() && playerToKick != PID::NoID();
    const std::string name = c->hasPlayer ? Upper(Connect::GetPlayerName(playerToKick)) : "";
    if (c->KickText)
        c->KickText->SetText(Localisation::Localise("MENU_PAUSE_KICK_PLAYER") + "?\n" + name);
    c->accept = true;
    c->activatedThisFrame = true;
}

void ConfirmKick::KickPlayer() {
    // The kick must go out before Close, which forgets the player.
    if (hasPlayer) Connect::SendKick(PlayerToKick);
    // The count is read right after the send. With two playing the flag becomes true, and with
    // three it becomes false, which also clears an earlier true.
    SetKickedLastPlayer(HeroController::GetPlayersPlayingCount() < 3);
    Close();
}

void ConfirmKick::GoBack() {
    if (!MenuActive() || !CancelPressed()) return;
    Close();
}

// Reached from NO, from cancel and after a kick. The target is dropped first, so a later YES
// cannot send to the old peer.
void ConfirmKick::Close() {
    PlayerToKick = PID::NoID();
    hasPlayer = false;
    BackToPause(*this, pauseMenu.get());
}
