#pragma once
// The lobby browser: the rooms found on the local network, one row each, with a
// side bar to refresh and sort them; joining checks space and version, asks for
// the password of a private room, and hands the room to the layer, then waits
// for the connection with its own time-outs.
//
// What differs from the lobby as first written down: every listing replaces the
// rows (a layer lists again on every advert it hears, and rows used to pile up
// one set per advert); and a private room's password is not known here (rooms
// carry only that they are private), so the typed password goes with the join
// and the host checks it, a wrong one coming back as a failed join with the
// host's reason.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "session/rooms/join_entry.hpp"
#include "session/rooms/room_info.hpp"

namespace engine::ui {
class Text;
}

class Lobby : public engine::Behaviour {
    KAVOX_COMPONENT(Lobby, engine::Behaviour)

  public:
    static constexpr const char* kSceneName = "Lobby";
    enum class HighlightState {
        Sidebar = 0,
        Listing = 1,
        Password = 2,
        Joining = 3,
        DecideHowToSaveProgress = 4,
        EnterName = 5,
    };
    enum class SidebarState {
        Refresh = 0,
        Public = 1,
        Friends = 2,
        OpenSlots = 3,
        Games = 4,
        Host = 5,
        Mode = 6,
        Progress = 7,
        Map = 8,
        NumStates = 9,
    };
    static constexpr float JoinTimeout = 10.0f;
    static constexpr float RefreshTimeout = 10.0f;
    static constexpr float JoinRetryDelay = 5.0f;
    static constexpr float kEntrySpacing = 40.0f;
    static constexpr int kVisibleEntries = 9;
    static constexpr float kRepeatDelay = 0.15f;

    // The menu keys of this frame.
    struct MenuInput {
        bool up = false, down = false, left = false, right = false;
        bool accept = false, cancel = false;
        // Characters typed this frame (letters, digits), and Backspace and Return.
        std::string typed;
        bool backspace = false, returnKey = false;
    };

    static Lobby* instance();

    std::vector<engine::Ref<JoinEntry>> entries;
    int selectectedIndex = 0;
    HighlightState highlightState = HighlightState::Sidebar;
    SidebarState sidebarState = SidebarState::Games;
    SidebarState sortBy = SidebarState::Host;
    std::shared_ptr<RoomInfo> selectedRoom;
    std::shared_ptr<RoomInfo> roomToJoin;
    bool refreshing = false;
    bool _shouldJoinGame = false;
    bool _deferGetMatches = false;
    float joinStartTime = 0.0f, refreshStartTime = 0.0f, scrollInputCounter = -1.0f;
    bool HasEntered = false;
    std::string typedPassword;
    // Shown until the next refresh: why the last join failed.
    std::string failedToJoinNotice;
    static inline bool greyOutEntriesWithMoreProgress = false;

    void Open();
    void GetMatches();
    void UpdateEntries(const std::vector<std::shared_ptr<RoomInfo>>& matches);
    void JoinFailed(const std::string& reason);
    void NetworkConnectionDown();
    bool TryJoin(std::shared_ptr<RoomInfo> room);
    void JoinTheGame() { _shouldJoinGame = true; }
    void JoinTheStupidGameAlready();
    void ClearEntries();
    void SortMatches(std::vector<std::shared_ptr<RoomInfo>>& rooms) const;
    void SetSortByOption();
    void GoBackToMainMenu();
    void BorderShake() { ++borderShakes; }
    int borderShakes = 0;
    // The notice for the focused room's network version: older, newer or none.
    std::string VersionNotice() const;
    // The password box while a password is typed: the word in the player's
    // language, a star for each character typed and the cursor. The typed
    // text is sent with the join and checked by the host, never shown.
    static std::string PasswordPrompt(std::size_t typed);

    // One frame's work with the given keys (Update reads them from the input).
    void Step(const MenuInput& in);
    static MenuInput ReadInput();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HandleInput(const MenuInput& in);
    void Layout();
    void BuildDisplay();
    bool CanRepeat();

    engine::Ref<engine::GameObject> listRoot_;
    engine::Ref<engine::ui::Text> sidebarText_, statusText_, passwordText_;
    std::array<engine::Ref<engine::ui::Text>, JoinEntry::kColumns> headings_;
};

// Registers the lobby's scene.
void RegisterLobbyScene(engine::Engine& engine);
