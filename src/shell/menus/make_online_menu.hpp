#pragma once
// The host set-up: the room's name, its password and its player limit, and
// the button that hosts it. The main menu's HOST A GAME opens it (and JOIN A
// LOCAL GAME opens the lobby through the same hooks). Down and up walk the
// rows; accept on the name or the password focuses its text field, which a
// keyboard types into and a pad edits letter by letter (Return or the pad's
// accept keeps the text, Escape or decline restores it); accept on the limit
// starts editing it, left or
// down lowers it, right or up raises it, within 2 to 4. The password is only
// ever shown as one "*" a letter, while it is typed too. Where the mode has no
// password (local wireless) its row cannot be reached.
//
// The hosting itself belongs to the app (it owns the network service): the
// game installs `OnlinePlayHooks` at start-up; without them the rows work and
// HOST says it cannot host.

#include <functional>
#include <string>
#include <vector>

#include "menus/menu.hpp"

namespace engine::ui {
class Text;
}
class ScalingBox;
class Text3D;
class TextField;

struct OnlinePlayHooks {
    // Hosts a room with the name, password and limit the session hub holds;
    // false when there is no network to host on.
    std::function<bool()> host;
    // The same for the level being played (the pause menu's OPEN TO ONLINE
    // PLAYERS): the room plays it from the join screen on.
    std::function<bool()> hostRunning;
    // Opens the lobby of the local network's rooms.
    std::function<void()> lobby;
};

// Asks the primary user whether they may play together in the mode in use;
// `reply` hears the answer (no user: no). The desktop's users always may, and
// answer at once; the menus act on the answer in their next step, so the
// please-wait message stands for at least a frame.
void CheckMultiplayerStatus(std::function<void(bool)> reply);

class MakeOnlineMenu : public Menu {
    KAVOX_COMPONENT(MakeOnlineMenu, Menu)

  public:
    enum class State : int {
        EnterGameName = 0,
        EnterPassword = 1,
        EnterPlayerLimit = 2,
        hostButton = 3
    };
    static constexpr int kMaxTextLength = 12;
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = 4;

    MakeOnlineMenu() = default;
    MakeOnlineMenu(const MakeOnlineMenu& o) : Menu(o) {}

    std::string gameName;
    std::string password;
    int playerLimit = 4;
    bool canChangePassword = true;
    bool canChangeName = true;
    bool edittingPlayerLimit = false;
    bool open = false;
    bool fromLevel = false;  // the pause menu's: hosts the level being played
    // Opened by the online-or-offline choice: the room plays what the mode
    // start chose, and BACK returns to the choice.
    bool hostsChosenGame = false;
    // The row whose text is being typed (the name or the password), or none.
    int typingRow = -1;
    std::string textBeforeTyping;
    // The two text fields the name and the password are typed into; the rows
    // show what they hold (the password as one "*" a letter).
    engine::Ref<TextField> GameNameField, PasswordField;
    std::vector<std::function<void()>> onHostGame;
    engine::Ref<engine::ui::Text> statusText;  // says when hosting failed
    // The title in use, a mesh text behind the rows (the main menu's set-up
    // has one), shown while the set-up is open; the frame around it grows
    // from its least size to fit the title each time the set-up opens.
    engine::Ref<engine::GameObject> Title;
    engine::Ref<Text3D> titleText;
    engine::Ref<ScalingBox> titleBox;
    engine::Vector2 titlePadding{24.0f, 12.0f};

    static MakeOnlineMenu* Instance();
    static void SetHooks(OnlinePlayHooks hooks);
    static const OnlinePlayHooks& Hooks();
    // Opens the set-up on the session hub's name, password and limit.
    static void Open();

    State state() const;
    // What the rows show ("GAME NAME: ...", the masked password, "< 4 >").
    std::string PasswordShown() const { return std::string(password.size(), '*'); }
    void UpdateTexts();
    void DoHostGame();
    void GoBack() override;
    void Close() override;

    // Item actions.
    void EditGameName();
    void EditPassword();
    void EditPlayerLimit();
    void HostGame();
    void Back();

    void SetupItems() override;
    void RunInput() override;
    void Update() override;
    void OnItemRelocalised() override { UpdateTexts(); }
    void Awake() override;
    void OnDestroy() override;

  private:
    TextField* FieldOf(int row) const;
    void StartTyping(int row);
    void EndTyping();
    void StepLimit(int by);
    void HostNow();
    void ShowTitle(bool shown);
    void FitTitleBox();
    bool limitAcceptPrev_ = true;
    bool skipInputNextFrame_ = false;
    bool hostPending_ = false;
    // The multiplayer status check is asked, and whether the please-wait
    // message showed for it.
    bool statusPending_ = false;
    int statusAnswer_ = -1;  // -1: none yet, else 0 or 1
    bool waitShown_ = false;
};
