#pragma once
// The host's kick menus, opened from the pause menu of an online game: a list
// of every remote peer by name above the back item, then a one-question menu
// ("KICK PLAYER?" and the name). Confirming sends the kick; the host's
// transport then drops that peer, so a kicked peer leaves even if it ignores
// the notice. Both menus end on the pause menu.

#include "menus/menu.hpp"
#include "net/ids.hpp"

class PauseMenu;
namespace engine::ui {
class Text;
}

class KickPlayerMenu : public Menu {
    KAVOX_COMPONENT(KickPlayerMenu, Menu)

  public:
    KickPlayerMenu() = default;
    KickPlayerMenu(const KickPlayerMenu& o) : Menu(o) {}

    static KickPlayerMenu* Instance();
    // Builds both kick menus beside the pause menu.
    static void AddTo(engine::GameObject& parent, PauseMenu& pause);
    static void OpenMenu(int ControlledByControllerID);

    MenuBarItem templateItem;
    engine::Ref<PauseMenu> pauseMenu;

    void SetupItems() override;
    void ConfirmKickPlayer();
    void BackToPauseMenu();
    void GoBack() override;
    void Close() override;
    void Awake() override;
    void OnDestroy() override;
};

class ConfirmKick : public Menu {
    KAVOX_COMPONENT(ConfirmKick, Menu)

  public:
    ConfirmKick() = default;
    ConfirmKick(const ConfirmKick& o) : Menu(o) {}

    static ConfirmKick* Instance();
    static void Open(const PID& playerToKick, int controllerID);
    // A kick went out while fewer than three players played: the next pause
    // menu hides dropping out and kicking (and clears it).
    static bool KickedLastPlayer();
    static void SetKickedLastPlayer(bool value);

    engine::Ref<engine::ui::Text> KickText;
    PID PlayerToKick = PID::NoID();
    bool hasPlayer = false;
    engine::Ref<PauseMenu> pauseMenu;

    void KickPlayer();
    void GoBack() override;
    void Close() override;
    void Awake() override;
    void OnDestroy() override;
};
