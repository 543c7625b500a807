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
//
// The screen reads the menu keys through a UiInput (a held direction repeats,
// faster the longer it is held). Each cursor move drums and shakes the side
// bar or the list's border, whose frame flashes; the side bar's rows and the
// sort headings are side-bar entries whose backing grows under the cursor.
// The player's name and a private room's password are typed into text boxes:
// up from the refresh row or from the first room reaches the name.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "session/rooms/join_entry.hpp"
#include "session/rooms/room_info.hpp"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class FlashColor;
class MenuHighlight;
class Shake;
class SideBarEntry;
class SoundHolder;
class TextDialogue;
class UiInput;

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
    static constexpr float kRefreshPressedTime = 0.2f;
    // The longest password the box takes.
    static constexpr int kMaxPassword = 32;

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
    int drumIndex = 0;
    // The menu keys, the two text boxes, the cursor's drums, the shakes of
    // the screen, the side bar, the border and the password panel, and the
    // border's flash.
    engine::Ref<UiInput> input;
    engine::Ref<TextDialogue> playerName, passwordDialogue;
    engine::Ref<SoundHolder> uiSounds;
    engine::Ref<::Shake> shake, sidebarShake, borderShake, passwordShake;
    engine::Ref<FlashColor> borderFlash;
    // The box that frames what the cursor is on and jiggles on every choice.
    engine::Ref<MenuHighlight> highlight;
    static constexpr float kHighlightMarginX = 9.0f, kHighlightMarginY = 9.0f;
    static constexpr float kListingHighlightWidth = 1460.0f, kListingHighlightHeight = 64.0f;
    // The side-bar rows by their state (public and friends have none here).
    std::array<engine::Ref<SideBarEntry>, static_cast<int>(SidebarState::NumStates)> rows;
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
    void DisableRefreshAfterTime();
    void PlayDrumSound();
    void Shake();
    void ImpactShake();
    void BorderShake();
    void SideBarShake();
    int borderShakes = 0;
    // The password typed into the box (sent with the join, never shown).
    std::string TypedPassword() const;
    void SetTypedPassword(const std::string& password);
    // The notice for the focused room's network version: older, newer or none.
    std::string VersionNotice() const;
    // The password panel's label: the word in the player's language.
    static std::string PasswordLabel();

    // One frame's work (after the menu keys and the text boxes took the
    // frame's input).
    void Step();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void HandleInput();
    void Layout();
    void BuildDisplay();
    bool CanRepeat();
    void StoreName();
    // Puts an element at its resting place plus its shake's offset.
    static void Place(engine::ui::RectTransform* rt, engine::Vector2 rest, const ::Shake* by);

    engine::Ref<engine::GameObject> listRoot_;
    engine::Ref<engine::ui::Text> counterText_, statusText_, nameLabel_;
    engine::Ref<engine::ui::RectTransform> screen_, sidebar_, border_, list_, passwordPanel_;
    // Where the highlight glides to, in the screen's own units, and the name box.
    engine::Ref<engine::ui::RectTransform> highlightTarget_, nameBox_;
    void PlaceHighlight();
    float refreshPressedUntil_ = -1.0f;
};

// Registers the lobby's scene.
void RegisterLobbyScene(engine::Engine& engine);
