/*
 * Runs the screen that lists network games and takes the player from browsing to joining one.
 * Awake creates the text boxes, shakes and event subscriptions, Start builds the display and
 * starts a search, and from then on LateUpdate drives Step, which reads input and then lays the
 * screen out. The value of highlightState decides which keys count and what the highlight frames.
 * Listings arrive through UpdateEntries, which rebuilds the rows, and Layout derives selectedRoom
 * from the focused row for the next frame's input. A join accepted by TryJoin is either carried
 * out by the following Step or handed first to the save-slot menu; failures return to the side bar
 * and search again.
 */
#include "session/rooms/lobby.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "effects/sound/sound.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/world_texts.hpp"
#include "flow/game_flow.hpp"
#include "input/input_observer.hpp"
#include "input/ui_input.hpp"
#include "localisation/language_manager.hpp"
#include "menus/list_widgets.hpp"
#include "menus/menu.hpp"
#include "menus/menu_animators.hpp"
#include "menus/menu_bar_item.hpp"
#include "menus/menu_scene.hpp"
#include "menus/menu_sounds.hpp"
#include "menus/save_slots_menu.hpp"
#include "menus/save_slots_scene.hpp"
#include "menus/text_fields.hpp"
#include "net/connect.hpp"
#include "persistence/platform/platform.hpp"
#include "presentation/camera/shake_components.hpp"
#include "session/session_layer.hpp"
#include "session/session_versions.hpp"

namespace {
// One reference per engine, set in Awake and cleared in OnDestroy, so instance() gives null while
// no lobby is up.
engine::EngineLocal<engine::Ref<Lobby>> current;

// Works on its own copy, so the caller's string is unchanged. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which bytes of non-ASCII names can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
engine::InputSystem* Keys() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}
// Reads as not pressed when the engine has no input service, so callers need no check of their
// own.
bool KeyDown(engine::KeyCode k) {
    engine::InputSystem* in = Keys();
    return in && in->GetKeyDown(k);
}
bool KeyHeld(engine::KeyCode k) {
    engine::InputSystem* in = Keys();
    return in && in->GetKey(k);
}
const engine::Color kCursorColour{1.0f, 0.85f, 0.2f, 1.0f};
const engine::Color kRowColour{0.7f, 0.75f, 0.9f, 1.0f};
const engine::Color kPressedColour{1.0f, 0.45f, 0.25f, 1.0f};
// The border at rest, and the colour it flashes to.
const engine::Color kBorderColour{0.25f, 0.3f, 0.45f, 1.0f};
const engine::Color kBorderFlashColour{0.95f, 0.8f, 0.3f, 1.0f};
// A row's backing under the cursor.
const engine::Color kBackingColour{0.5f, 0.22f, 0.08f, 1.0f};

// The sort rows as headings, and the columns they stand over.
constexpr Lobby::SidebarState kHeadingRows[] = {
    Lobby::SidebarState::Games, Lobby::SidebarState::Host,     Lobby::SidebarState::Mode,
    Lobby::SidebarState::Map,   Lobby::SidebarState::Progress, Lobby::SidebarState::OpenSlots};
// Runs parallel to kHeadingRows: the same index gives the sort row and the column it stands over.
// BuildDisplay loops by the size of kHeadingRows, so a new heading needs an entry in both arrays,
// at the same place.
constexpr int kHeadingColumns[] = {JoinEntry::NameColumn,     JoinEntry::HostColumn,
                                   JoinEntry::ModeColumn,     JoinEntry::MapColumn,
                                   JoinEntry::ProgressColumn, JoinEntry::SlotsColumn};
// The list's top-left corner in the screen's units. The border, the headings and the resting
// places in Layout are worked out from it, so moving the list means changing these two values
// only.
constexpr float kListLeft = 380.0f, kListTop = -120.0f;
// The highlight: a frame in the cursor's orange, 3 units thick.
constexpr engine::Color kHighlightColour{1.0f, 0.55f, 0.1f, 1.0f};
constexpr float kHighlightLine = 3.0f;

// These words serve twice: as the English fallback and, in RowText, as the end of the translation
// key. Changing one here also changes the key that is looked up. Rows without a word give an empty
// string.
const char* RowName(Lobby::SidebarState s) {
    switch (s) {
        case Lobby::SidebarState::Refresh:
            return "REFRESH";
        case Lobby::SidebarState::OpenSlots:
            return "OPEN SLOTS";
        case Lobby::SidebarState::Games:
            return "GAME";
        case Lobby::SidebarState::Host:
            return "HOST";
        case Lobby::SidebarState::Mode:
            return "MODE";
        case Lobby::SidebarState::Progress:
            return "PROGRESS";
        case Lobby::SidebarState::Map:
            return "MAP";
        default:
            return "";
    }
}

// The row's word in the player's language ("LOBBY_ROW_" and its name).
std::string RowText(Lobby::SidebarState s) {
    std::string key = std::string("LOBBY_ROW_") + RowName(s);
    // Keys hold no spaces: "OPEN SLOTS" becomes "LOBBY_ROW_OPEN_SLOTS", while the fallback passed
    // below keeps its space.
    for (char& c : key)
        if (c == ' ') c = '_';
    return WorldTexts::Text(key, RowName(s));
}

// Why a join failed, in the player's language when it is one of the reasons a
// room gives (a refusal, or a host that went silent); any other is the
// connection's own account, shown as it came.
std::string ReasonText(const std::string& reason) {
    // Matched by exact text, capitals included, so these strings must stay equal to the ones
    // passed to JoinFailed. HandleInput passes "the host did not answer" itself when a join times
    // out.
    static constexpr std::pair<const char*, const char*> kReasons[] = {
        {"Wrong password", "LOBBY_REASON_WRONG_PASSWORD"},
        {"The room is full", "LOBBY_REASON_ROOM_FULL"},
        {"the host did not answer", "LOBBY_REASON_NO_ANSWER"},
        {"the host closed the connection", "LOBBY_REASON_CLOSED"},
    };
    for (const auto& [english, key] : kReasons)
        if (reason == english) return WorldTexts::Text(key, english);
    return reason;
}
}  // namespace

KAVOX_REGISTER(Lobby) {}

Lobby* Lobby::instance() {
    return current->get();
}

void Lobby::Awake() {
    current.get() = engine::Ref<Lobby>(*this);
    // The menu keys: the observer samples before the monitors read it, and
    // both before the screen's own step (which runs late in the frame).
    engine::GameObject& keys = gameObject().CreateChild("Menu input");
    // The child stays inactive while it is put together, so that UiInput does not start running
    // before its observer is set.
    keys.SetActive(false);
    auto& observer = keys.AddComponent<InputObserver>();
    auto& ui = keys.AddComponent<UiInput>();
    ui.observer = &observer;
    keys.SetActive(true);
    input = &ui;
    // The two text boxes take typing only while the screen lets them.
    auto& name = gameObject().CreateChild("Player name").AddComponent<TextDialogue>();
    name.caretOffset = 10.0f;
    playerName = &name;
    auto& password = gameObject().CreateChild("Password").AddComponent<TextDialogue>();
    // The typed text itself stays plain in typedText, which is what TypedPassword hands on; only
    // the display hides the letters.
    password.hideLetters = true;
    password.maxChars = kMaxPassword;
    password.caretOffset = 10.0f;
    passwordDialogue = &password;
    uiSounds = &menu_sounds::AddDrums(gameObject());
    // Each shake lives on a child of its own, so the four offsets run independently and Layout can
    // apply them to different parts. The type is written ::Shake because inside the class the
    // plain name means the method Shake().
    auto shaker = [this](const char* what) {
        return engine::Ref<::Shake>(gameObject().CreateChild(what).AddComponent<::Shake>());
    };
    shake = shaker("Screen shake");
    sidebarShake = shaker("Side bar shake");
    borderShake = shaker("Border shake");
    passwordShake = shaker("Password shake");
    // These three last as long as the lobby and are undone in OnDestroy with the same arguments.
    // MatchingError is not among them: GetMatches subscribes to it for the length of a search.
    SessionLayer::ReceiveLobbyListing().Add(this, &Lobby::UpdateEntries);
    SessionLayer::FailedToJoinGame().Add(this, &Lobby::JoinFailed);
    Connect::NetworkConnectionDown().Add(this, &Lobby::NetworkConnectionDown);
}

// The events outlive this object, so a handler left behind would be called on a destroyed lobby.
// RemoveAll covers a search that was still running and does nothing harmful when none was.
void Lobby::OnDestroy() {
    SessionLayer::ReceiveLobbyListing().Remove(this, &Lobby::UpdateEntries);
    SessionLayer::FailedToJoinGame().Remove(this, &Lobby::JoinFailed);
    Connect::NetworkConnectionDown().Remove(this, &Lobby::NetworkConnectionDown);
    SessionLayer::MatchingError().RemoveAll(this);
    HasEntered = false;
    // Cleared only if it still points here: a second lobby may have woken before this one goes,
    // and its reference must stand.
    if (current->get() == this) current.get() = engine::Ref<Lobby>();
}

// The display comes first because a listing that arrives once the search begins hangs its rows
// under listRoot_ and takes its font from counterText_. Both steps rely on the text boxes made in
// Awake.
void Lobby::Start() {
    BuildDisplay();
    Open();
}

// Puts the screen in its starting state, cursor on the refresh row and no join pending, and then
// searches. The name is shown in capitals, and stored back from the box by StoreName.
void Lobby::Open() {
    HasEntered = true;
    if (TextDialogue* name = playerName.get()) {
        name->acceptText = false;
        name->typedText = Menu::Upper(Connect::PlayerName());
    }
    highlightState = HighlightState::Sidebar;
    sidebarState = SidebarState::Refresh;
    _shouldJoinGame = false;
    failedToJoinNotice.clear();
    GetMatches();
}

// Starts a fresh search, dropping the rows and any failure notice at once. It is called again by
// the refresh row, by the timeout in Step and after a failed or cancelled join, so it must be
// repeatable at any moment.
void Lobby::GetMatches() {
    ClearEntries();
    failedToJoinNotice.clear();
    refreshing = true;
    refreshStartTime = Connect::Timef();
    Connect::SetCurrentMultiplayerMatchingMode(Utility::MultiplayerMatchMode::All);
    SessionLayer* layer = SessionLayer::Current();
    // With no layer, or one not ready yet, the search is only marked as owed. Step then calls this
    // method again each frame until the layer is ready, and refreshing stays true meanwhile so the
    // status line keeps saying that it is looking.
    if (layer && layer->ReadyToFindLobby()) {
        _deferGetMatches = false;
        layer->FindLobby();
        // Removing before adding keeps a single subscription. A search repeated after a timeout
        // would otherwise add a second one, and one error would then run NetworkConnectionDown
        // twice.
        SessionLayer::MatchingError().RemoveAll(this);
        SessionLayer::MatchingError().Add(this, &Lobby::NetworkConnectionDown);
    } else {
        _deferGetMatches = true;
    }
}

// Destroys the row objects as well as forgetting them, and puts the cursor back on the first row.
// Code that still needs a row's room must take its shared pointer beforehand, as SetSortByOption
// and TryJoin do.
void Lobby::ClearEntries() {
    for (auto& e : entries)
        if (e) engine::Destroy(e->gameObject());
    entries.clear();
    selectectedIndex = 0;
}

// Sorts in ascending order of one key chosen by sortBy. The sort is stable, so rooms with equal
// keys keep the order they came in and do not swap places between listings.
void Lobby::SortMatches(std::vector<std::shared_ptr<RoomInfo>>& rooms) const {
    auto by = [&](auto key) {
        std::stable_sort(rooms.begin(), rooms.end(),
                         [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    };
    switch (sortBy) {
        case SidebarState::Mode:
            by([](const RoomInfo& r) { return r.gameMode; });
            break;
        case SidebarState::Progress:
            by([](const RoomInfo& r) { return r.liberatedAreas; });
            break;
        // The count is negated to put the roomiest games first: 3 open slots gives -3, which sorts
        // before the -1 of a room with a single slot.
        case SidebarState::OpenSlots:
            by([](const RoomInfo& r) { return -r.OpenSlots(); });
            break;
        case SidebarState::Games:
            by([](const RoomInfo& r) { return r.GameName; });
            break;
        case SidebarState::Map:
            by([](const RoomInfo& r) { return r.campaignName; });
            break;
        // Covers the Host heading and any value of sortBy without a case of its own.
        default:
            by([](const RoomInfo& r) { return r.HostName; });
    }
}

// Rebuilds the list from a complete set of rooms. It is the handler for a listing from the session
// layer, and SetSortByOption and NetworkConnectionDown also call it directly, the latter with no
// rooms in order to empty the list.
void Lobby::UpdateEntries(const std::vector<std::shared_ptr<RoomInfo>>& matches) {
    // An answer ends the search, so its error handler goes and the timeout in Step stops counting.
    SessionLayer::MatchingError().RemoveAll(this);
    refreshing = false;
    // A listing moves the cursor into the list, but must not pull the player out of typing a name
    // or password, or out of a join in progress. If the list turns out empty, Layout moves the
    // cursor on to the side bar.
    if (highlightState != HighlightState::EnterName && highlightState != HighlightState::Joining &&
        highlightState != HighlightState::Password)
        highlightState = HighlightState::Listing;
    // A listing is the whole list: the rows of the last one go, so a layer that
    // lists again on every advert shows each room once.
    std::shared_ptr<RoomInfo> focusedRoom = selectedRoom;
    // This resets the cursor to the first row, which is why the focused room is remembered above
    // and looked for again while the rows are made.
    ClearEntries();
    std::vector<std::shared_ptr<RoomInfo>> rooms = matches;
    SortMatches(rooms);
    try {
        int i = 0;
        for (const auto& room : rooms) {
            // Counts skipped rooms too, unlike entries.size(). If the second of three rooms is
            // skipped, the third has position 2 for its entrance but stands in row 1, one spacing
            // below the first, so no gap is left.
            const int position = i++;
            if (!room || room->invalidInfo) continue;
            // Rooms of this one campaign are listed only with the debug tools on,
            // and the debug tools are not built yet.
            if (Lower(room->campaignName).find("whitehouse") != std::string::npos) continue;
            auto& go = engine::Engine::Current().CreateObject("Lobby entry");
            if (listRoot_) go.transform().SetParent(&listRoot_->transform());
            auto& rt = go.AddComponent<engine::ui::RectTransform>();
            rt.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1460.0f, 36.0f});
            auto& entry = go.AddComponent<JoinEntry>();
            entry.Setup(room);
            entry.PlaceAt({0.0f, -kEntrySpacing * static_cast<float>(entries.size())});
            entry.LerpIn(static_cast<float>(position) * 0.5f, position);
            // The cells exist only when there is a display to hold them; without one the entries
            // still carry their rooms and can be focused and joined.
            if (listRoot_)
                for (int c = 0; c < JoinEntry::kColumns; ++c) {
                    auto& cell = engine::ui::CreateElement(go, "Column " + std::to_string(c));
                    cell.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {JoinEntry::kColumnX[c], 0.0f},
                             {JoinEntry::kColumnWidth[c], 36.0f});
                    auto& text = cell.gameObject().AddComponent<engine::ui::Text>();
                    // The counter's font is the one BuildDisplay loaded, shared here so that it is
                    // not loaded again for each cell.
                    if (counterText_) text.SetFont(counterText_->font());
                    entry.columns[c] = engine::Ref<engine::ui::Text>(text);
                }
            // The entry is added just below, so the present size is the index it will have. Rooms
            // are compared by pointer: focus follows a room through a re-sort, and through a new
            // listing only if that listing holds the same RoomInfo object.
            if (room == focusedRoom) selectectedIndex = static_cast<int>(entries.size());
            entries.emplace_back(entry);
        }
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The lobby could not list the rooms: ") + e.what());
    }
}

// Gives an empty string when no room is focused or the versions match. A negative comparison means
// the room's build is the older one, a positive one that it is newer.
std::string Lobby::VersionNotice() const {
    if (!selectedRoom) return {};
    const int cmp = selectedRoom->CompareNetworkVersion();
    if (cmp < 0) return WorldTexts::Text("LOBBY_OLDER_BUILD", "THIS GAME IS FROM AN OLDER BUILD");
    if (cmp > 0) return WorldTexts::Text("LOBBY_NEWER_BUILD", "THIS GAME IS FROM A NEWER BUILD");
    return {};
}

// Returns true once the join is under way, not once it has succeeded. On false the rows are
// untouched; a missing password also switches to the password state, from which HandleInput calls
// this again. The room is taken by value, so it outlives the row destroyed by ClearEntries.
bool Lobby::TryJoin(std::shared_ptr<RoomInfo> room) {
    if (highlight) highlight->Jiggle();
    if (!room) return false;
    engine::Console::Log("Lobby: join pressed for " + room->GameName);
    // Both version tests must pass along with the space test. A room that is full and of another
    // version is logged as "no space", since that is asked first.
    if (!room->HasSpace() || !room->HasSameVersion() || room->CompareNetworkVersion() != 0) {
        engine::Console::Log(std::string("Lobby: refused, ") +
                             (!room->HasSpace() ? "no space" : "another version"));
        return false;
    }
    // Only an empty password is caught here. A wrong one is sent with the join, and its refusal
    // comes back through JoinFailed.
    if (room->PrivateGame() && TypedPassword().empty()) {
        engine::Console::Log("Lobby: the room needs a password");
        highlightState = HighlightState::Password;
        return false;
    }
    // Kept apart from selectedRoom, which Layout resets later in this same frame once the rows are
    // gone.
    roomToJoin = room;
    ClearEntries();
    // A world-map campaign is played into a save slot of the joining player's
    // own: the save-slot menu starts a new campaign in the slot chosen and
    // then has the lobby join. A scene without the menu joins at once.
    SaveSlotsMenu* slots = SaveSlotsMenu::Instance();
    if (room->returnToWorldMap && slots) {
        SessionLayer::queryCancelled() = true;
        highlightState = HighlightState::DecideHowToSaveProgress;
        SaveSlotsMenu::createNewGame = true;
        slots->Open(true, false);
    } else {
        // Only a flag: the next Step does the joining, before it reads any input. Until then the
        // password stays in its box, where JoinTheStupidGameAlready reads it.
        _shouldJoinGame = true;
    }
    return true;
}

// Sends the request and starts the clock that HandleInput checks in the Joining state. The state
// is entered even when there is no room or layer to ask; the timeout then leads back out.
void Lobby::JoinTheStupidGameAlready() {
    joinStartTime = Connect::Timef();
    if (roomToJoin) {
        engine::Console::Log("Lobby: joining " + roomToJoin->GameName);
        if (SessionLayer* layer = SessionLayer::Current())
            layer->JoinLobby(roomToJoin, -1, TypedPassword());
    }
    highlightState = HighlightState::Joining;
}

// Returns the player to the refresh row with a new search running and the reason in the status
// line. An empty reason shows the bare "FAILED TO JOIN"; otherwise it follows after a colon.
void Lobby::JoinFailed(const std::string& reason) {
    engine::Console::Log("Lobby: the join failed" + (reason.empty() ? "" : ": " + reason));
    sidebarState = SidebarState::Refresh;
    highlightState = HighlightState::Sidebar;
    // Emptied so that the next try at a private room asks again, as TryJoin opens the password
    // panel only when nothing is typed.
    SetTypedPassword("");
    // Must come before the notice is set, because GetMatches clears failedToJoinNotice.
    GetMatches();
    failedToJoinNotice = WorldTexts::Text("LOBBY_FAILED_TO_JOIN", "FAILED TO JOIN") +
                         (reason.empty() ? std::string() : ": " + ReasonText(reason));
}

// Handles both a lost connection and an error during a search. The list is emptied first, which
// also ends the search, so no timeout starts a new one while the player is being sent away.
void Lobby::NetworkConnectionDown() {
    UpdateEntries({});
    engine::Console::LogError("The network connection was lost.");
    Utility::Platforms::Platform::Instance().SystemDialog(
        Localisation::Localise("ERROR_NETWORK_DISCONNECT"),
        Utility::Platforms::Platform::DialogType::Ok);
    // The lobby is a scene of its own, with no main menu in it to reload: it
    // opens the main menu scene itself.
    GameFlow::ReturnToMainMenu();
}

// Acts only on the sort rows, which lie together in the enum from OpenSlots to Map; the comparison
// depends on that order. The Refresh row leaves the sorting as it is.
void Lobby::SetSortByOption() {
    if (sidebarState < SidebarState::OpenSlots || sidebarState > SidebarState::Map) return;
    sortBy = sidebarState;
    std::vector<std::shared_ptr<RoomInfo>> rooms;
    // The rooms are collected before UpdateEntries destroys the rows holding them. No new search
    // is made: the same rooms are sorted again by the new key.
    for (auto& e : entries)
        if (e) rooms.push_back(e->roomInfo);
    UpdateEntries(rooms);
}

void Lobby::GoBackToMainMenu() {
    HasEntered = false;
    GameFlow::ReturnToMainMenu();
}

// Empty when there is no password box, which TryJoin treats as nothing typed.
std::string Lobby::TypedPassword() const {
    return passwordDialogue ? passwordDialogue->typedText : std::string();
}

void Lobby::SetTypedPassword(const std::string& password) {
    if (passwordDialogue) passwordDialogue->typedText = password;
}

// A negative time means the refresh row is not lit; Step and Layout both test for zero or more.
void Lobby::DisableRefreshAfterTime() {
    refreshPressedUntil_ = -1.0f;
}

// Plays the drum sounds in turn: with three of them the index runs 0, 1, 2 and back to 0. It does
// nothing when there is no holder or the holder is empty, which also avoids a division by zero in
// the remainder.
void Lobby::PlayDrumSound() {
    SoundHolder* drums = uiSounds.get();
    if (!drums || drums->attackSounds.empty()) return;
    // Brings the index back into range in case the holder now has fewer sounds than when it was
    // last advanced.
    drumIndex %= static_cast<int>(drums->attackSounds.size());
    if (Sound* sound = Sound::GetInstance())
        sound->PlaySoundEffect(drums->attackSounds[static_cast<std::size_t>(drumIndex)], 0.25f);
    drumIndex = (drumIndex + 1) % static_cast<int>(drums->attackSounds.size());
}

void Lobby::Shake() {
    if (shake) shake->AddShake(5.0f, 20.0f, 25.0f);
}

// A stronger knock on the same border and list as BorderShake, without adding to its count.
void Lobby::ImpactShake() {
    if (borderShake) borderShake->AddShake(5.0f, 78.0f, 35.0f);
    if (borderFlash) borderFlash->Reset();
}

// Shakes and flashes the list's frame. The count in borderShakes goes up even when there is no
// display to shake.
void Lobby::BorderShake() {
    ++borderShakes;
    if (borderShake) borderShake->AddShake(2.0f, 58.0f, 45.0f);
    if (borderFlash) borderFlash->Reset();
}

void Lobby::SideBarShake() {
    if (sidebarShake) sidebarShake->AddShake(2.0f, 30.0f, 35.0f);
}

// Asking uses up the move: a true answer stamps the time, so call it only when a direction is
// pressed, and once for each press handled. A refused call leaves the stamp alone, so presses
// during the delay do not lengthen it. A negative stamp means nothing has moved yet and lets the
// first press through.
bool Lobby::CanRepeat() {
    const float now = static_cast<float>(engine::Time::time());
    if (scrollInputCounter >= 0.0f && now - scrollInputCounter < kRepeatDelay) return false;
    scrollInputCounter = now;
    return true;
}

void Lobby::LateUpdate() {
    Step();
}

// One frame of the screen. Input comes before Layout so that a change of state or cursor is shown
// in the same frame.
void Lobby::Step() {
    // The flag is cleared before joining so that one accepted join sends one request. The frame
    // ends here, and waiting for the answer begins with the next one.
    if (_shouldJoinGame) {
        _shouldJoinGame = false;
        JoinTheStupidGameAlready();
        return;
    }
    if (_deferGetMatches) GetMatches();
    // A search that brought no listing within RefreshTimeout is started afresh. UpdateEntries
    // turns refreshing off, so once a list has arrived this no longer fires.
    if (refreshing && Connect::Timef() - refreshStartTime > RefreshTimeout) GetMatches();
    if (refreshPressedUntil_ >= 0.0f && Connect::Timef() >= refreshPressedUntil_)
        DisableRefreshAfterTime();
    HandleInput();
    Layout();
}

void Lobby::StoreName() {
    if (playerName) Connect::SetPlayerNameStored(playerName->typedText);
}

// Deals with the keys for the current state. States that return from the switch keep cancel for
// themselves; those that break out of it, the side bar and the list, fall through to the last
// line, where cancel leaves the lobby.
void Lobby::HandleInput() {
    const float now = Connect::Timef();
    UiInput* keys = input.get();
    if (!keys) return;
    const bool up = keys->upPressed(), down = keys->downPressed();
    const bool left = keys->leftPressed(), right = keys->rightPressed();
    const bool accept = keys->acceptPressed(), cancel = keys->cancelPressed();
    SessionLayer* layer = SessionLayer::Current();
    // Without a layer, or when it forbids it, the cursor stops at the top row instead of moving up
    // into the name box.
    const bool canEditName = layer && layer->CanEditLobbyName();
    switch (highlightState) {
        case HighlightState::Joining: {
            const ConnectionState s = SessionLayer::GetConnectionState();
            if (s != ConnectionState::Connected && s != ConnectionState::Hosting) {
                // Only a join that is still unconnected can time out. The clock started in
                // JoinTheStupidGameAlready, and the text given below is one that ReasonText can
                // translate.
                if (now - joinStartTime > JoinTimeout) {
                    engine::Console::Log("Lobby: the join timed out");
                    Connect::Disconnect();
                    JoinFailed("the host did not answer");
                    return;
                }
            } else if (now - joinStartTime > JoinRetryDelay) {
                // Still waiting for the host's scene: ask again.
                joinStartTime = now;
                engine::Console::Log("Lobby: asking the host again");
                Connect::IDsAreSetup();
            }
            if (cancel) {
                Connect::Disconnect();
                // The new search empties the list, so Layout shows the side bar until rooms arrive
                // and UpdateEntries moves the cursor back to them.
                highlightState = HighlightState::Listing;
                GetMatches();
            }
            return;
        }
        case HighlightState::Sidebar:
            if ((up || down) && CanRepeat()) {
                SideBarShake();
                PlayDrumSound();
                // The refresh row is the top of the side bar, and the name box lies above it.
                if (up && sidebarState == SidebarState::Refresh && canEditName) {
                    highlightState = HighlightState::EnterName;
                    break;
                }
                int row = static_cast<int>(sidebarState) + (down ? 1 : -1);
                // The public and friends rows are not shown on the local network.
                if (down && sidebarState == SidebarState::Refresh) row = 3;
                if (up && sidebarState == SidebarState::OpenSlots) row = 0;
                // Stops the cursor at both ends instead of wrapping: up from row 0 gives -1 and
                // returns to 0, and down from Map stays on Map.
                row = std::clamp(row, 0, static_cast<int>(SidebarState::Map));
                sidebarState = static_cast<SidebarState>(row);
            }
            if (right && !entries.empty()) {
                highlightState = HighlightState::Listing;
                BorderShake();
                PlayDrumSound();
            }
            if (accept) {
                SideBarShake();
                if (highlight) highlight->Jiggle();
                if (sidebarState == SidebarState::Refresh) {
                    // Lights the refresh row for a short while; Step puts it out when this time
                    // has passed.
                    refreshPressedUntil_ = now + kRefreshPressedTime;
                    BorderShake();
                    PlayDrumSound();
                    GetMatches();
                } else {
                    PlayDrumSound();
                    SetSortByOption();
                    // UpdateEntries, called by the sort, moves the cursor into the list. It is put
                    // back so that the player can go on to try another heading.
                    highlightState = HighlightState::Sidebar;
                }
            }
            break;
        case HighlightState::Listing:
            if ((up || down) && CanRepeat()) {
                if (up && selectectedIndex == 0 && canEditName) {
                    highlightState = HighlightState::EnterName;
                    PlayDrumSound();
                    break;
                }
                selectectedIndex += down ? 1 : -1;
                BorderShake();
                PlayDrumSound();
            }
            // Runs each frame, not just after a move, since the list may have become shorter. With
            // 5 rows, going down from index 4 gives 5 and is brought back to 4; with no rows the
            // upper bound is held at 0, because -1 would make the range invalid.
            selectectedIndex =
                std::clamp(selectectedIndex, 0, std::max(0, static_cast<int>(entries.size()) - 1));
            if (left) {
                highlightState = HighlightState::Sidebar;
                if (borderFlash) borderFlash->Stop();
                SideBarShake();
            }
            // The room is the one the last Layout focused, so it is the one the player saw
            // highlighted when pressing, even if the cursor moved in this same frame.
            if (accept && selectedRoom) {
                if (highlight) highlight->Jiggle();
                TryJoin(selectedRoom);
            }
            break;
        case HighlightState::Password:
            // Enter is read straight from the keyboard instead of through the accept key. On
            // success the state stays Password until the next Step starts the join; on failure the
            // panel shakes and typing goes on.
            if (KeyDown(engine::KeyCode::Return) || KeyDown(engine::KeyCode::KeypadEnter)) {
                PlayDrumSound();
                if (!TryJoin(selectedRoom) && passwordShake)
                    passwordShake->AddShake(12.0f, 30.0f, 0.0f);
            }
            // Cancel counts only with Escape held, so a cancel that comes from another key does
            // not throw away a half-typed password.
            if (cancel && KeyHeld(engine::KeyCode::Escape)) {
                SetTypedPassword("");
                highlightState = HighlightState::Listing;
                PlayDrumSound();
            }
            return;
        case HighlightState::DecideHowToSaveProgress:
            if (cancel) {
                SetTypedPassword("");
                // Backing out of the overwrite question reopens the slots;
                // the lobby closes them too, so that only the list is left.
                if (SaveSlotsMenu* slots = SaveSlotsMenu::Instance()) {
                    OverwriteSaveMenu* prompt = slots->overwriteSaveMenu.get();
                    if (prompt && prompt->MenuActive()) prompt->CancelSaveGameOverwrite();
                    slots->CloseSaveMenu();
                }
                highlightState = HighlightState::Listing;
                // Forgets the room that TryJoin set aside for the save-slot menu, as that join has
                // been given up.
                roomToJoin.reset();
                GetMatches();
            }
            return;
        case HighlightState::EnterName: {
            TextDialogue* name = playerName.get();
            // Taken before the keys below can change acceptText, so it tells whether the player
            // was typing when this frame began.
            const bool typing = name && name->acceptText;
            if (KeyDown(engine::KeyCode::Escape)) {
                StoreName();
                if (name) name->acceptText = false;
                highlightState = HighlightState::Listing;
                PlayDrumSound();
                return;
            }
            if (KeyDown(engine::KeyCode::Return) || KeyDown(engine::KeyCode::KeypadEnter)) {
                StoreName();
                // The same key starts and ends typing. The name is stored on both presses, so what
                // was typed is kept on the second.
                if (name) name->acceptText = !name->acceptText;
                PlayDrumSound();
                return;
            }
            // While the name is typed, its letters are no menu keys.
            if (typing) return;
            // Reached only when the box is focused but not being typed in, so here the menu keys
            // have their usual meaning.
            if (accept) {
                StoreName();
                if (name) name->acceptText = true;
                PlayDrumSound();
            } else if (down) {
                highlightState = HighlightState::Listing;
                PlayDrumSound();
            } else if (left) {
                highlightState = HighlightState::Sidebar;
                SideBarShake();
                PlayDrumSound();
            }
            return;
        }
    }
    if (cancel) GoBackToMainMenu();
}

// Always sets the resting place plus the offset, never adding to the present position, so a shake
// cannot make an element drift. Without a shake it sits exactly at rest, and a missing element is
// skipped.
void Lobby::Place(engine::ui::RectTransform* rt, engine::Vector2 rest, const ::Shake* by) {
    if (!rt) return;
    const engine::Vector3 o = by ? by->offset : engine::Vector3{};
    rt->SetAnchoredPosition({rest.x + o.x, rest.y + o.y});
}

// Brings the whole display into line with the state, each frame. The parts may be missing when
// BuildDisplay returned early, so each is tested before use; the focus and selectedRoom are still
// worked out then.
void Lobby::Layout() {
    if (highlightState == HighlightState::Listing && entries.empty())
        highlightState = HighlightState::Sidebar;
    // The boxes take text only in their own states.
    if (passwordDialogue) passwordDialogue->acceptText = highlightState == HighlightState::Password;
    // Leaving the name box by any route ends typing. Within its state HandleInput decides, as the
    // box can be focused without taking letters.
    if (playerName && highlightState != HighlightState::EnterName) playerName->acceptText = false;
    // Worked out anew each frame, so it is null unless the cursor is on a row in the Listing or
    // Password state. VersionNotice and the accept key rely on that.
    selectedRoom.reset();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        JoinEntry* e = entries[i].get();
        if (!e) continue;
        // The row stays focused while its password is typed.
        const bool focus = (highlightState == HighlightState::Listing ||
                            highlightState == HighlightState::Password) &&
                           static_cast<int>(i) == selectectedIndex;
        if (focus) selectedRoom = e->roomInfo;
        e->SetFocused(focus);
        // The list begins to scroll once the cursor passes kVisibleEntries. Two rows beyond it,
        // every row is raised by two spacings, so the focused one stays kVisibleEntries spacings
        // below the top while the others move past it.
        const float scroll =
            kEntrySpacing * static_cast<float>(std::max(0, selectectedIndex - kVisibleEntries));
        e->SetTargetPosition({0.0f, -kEntrySpacing * static_cast<float>(i) + scroll});
        e->greyedOut = greyOutEntriesWithMoreProgress;
    }
    // The side bar holds the refresh row and the count; the sort rows are the
    // list's headings, each over the column it sorts. A row under the cursor
    // grows its backing.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        SideBarEntry* row = rows[static_cast<std::size_t>(r)].get();
        // Sidebar states for which BuildDisplay makes no row have an empty place in the array.
        if (!row) continue;
        const auto s = static_cast<SidebarState>(r);
        const bool at = highlightState == HighlightState::Sidebar && s == sidebarState;
        row->selected = at;
        if (engine::ui::Text* text = row->text.get()) {
            // The arrow marks the cursor and the star the sort in use: the GAME heading reads ">
            // GAME *" when it is both.
            text->SetText(std::string(at ? "> " : "") + RowText(s) + (s == sortBy ? " *" : ""));
            const bool pressed = s == SidebarState::Refresh && refreshPressedUntil_ >= 0.0f;
            text->SetColor(pressed ? kPressedColour : at ? kCursorColour : kRowColour);
        }
    }
    // Counts from one for the player: the first of five rows shows "1/5", and an empty list "0/0".
    if (counterText_)
        counterText_->SetText(std::to_string(entries.empty() ? 0 : selectectedIndex + 1) + "/" +
                              std::to_string(entries.size()));
    if (nameLabel_) {
        nameLabel_->SetColor(highlightState == HighlightState::EnterName ? kCursorColour
                                                                         : kRowColour);
        if (playerName && playerName->text)
            playerName->text->SetColor(highlightState == HighlightState::EnterName
                                           ? kCursorColour
                                           : engine::Color::white());
    }
    // The tests run from the weakest message to the strongest, each replacing the one before: the
    // search, joining, a failed join, and last the focused room's version. Changing their order
    // changes which one wins.
    if (statusText_) {
        std::string status;
        if (refreshing)
            status = WorldTexts::Text("LOBBY_LOOKING_FOR_GAMES", "LOOKING FOR GAMES...");
        else if (entries.empty())
            status = WorldTexts::Text("LOBBY_NO_GAMES_FOUND", "NO GAMES FOUND");
        if (highlightState == HighlightState::Joining)
            status = WorldTexts::Text("LOBBY_JOINING", "JOINING...");
        if (!failedToJoinNotice.empty()) status = failedToJoinNotice;
        // The focused room's notice waits while the cursor runs through the list.
        const bool scrolling = input && (input->upHeld() || input->downHeld());
        if (std::string v = VersionNotice(); !v.empty() && !scrolling) status = v;
        statusText_->SetText(status);
    }
    if (passwordPanel_)
        passwordPanel_->gameObject().SetActive(highlightState == HighlightState::Password);
    // The shakes move what they shake about its resting place.
    Place(screen_.get(), {0.0f, 0.0f}, shake.get());
    // The resting places here must match those given in BuildDisplay, since these replace them
    // from the first frame on. The border and the list share one shake so that the rows move with
    // their frame.
    Place(sidebar_.get(), {60.0f, -120.0f}, sidebarShake.get());
    Place(border_.get(), {kListLeft - 8.0f, kListTop + 4.0f}, borderShake.get());
    Place(list_.get(), {kListLeft, kListTop}, borderShake.get());
    Place(passwordPanel_.get(), {60.0f, 140.0f}, passwordShake.get());
    // Comes last, so that the highlight is measured against elements already put in place for this
    // frame.
    PlaceHighlight();
}

namespace {
// The middle of `target` in the units of `space`, from its top-left corner.
engine::Vector2 MiddleIn(const engine::ui::RectTransform& space,
                         const engine::ui::RectTransform& target) {
    // The y axis points up, so the top edge of the space is its y plus its height. For a space of
    // 1920 by 1080 at the origin and a target at (60, 900) of 300 by 36, the middle is 60 + 150 =
    // 210 across and 918 - 1080 = -162 down.
    const engine::Rect s = space.CanvasRect();
    const engine::Rect t = target.CanvasRect();
    return {t.x + t.width * 0.5f - s.x, t.y + t.height * 0.5f - (s.y + s.height)};
}
}  // namespace

// The highlight frames the side-bar row under the cursor (its width by the
// rows' height, and the margin), the focused room, the password panel or the
// name box; while joining or choosing a save it is hidden.
void Lobby::PlaceHighlight() {
    MenuHighlight* box = highlight.get();
    engine::ui::RectTransform* target = highlightTarget_.get();
    if (!box || !target || !screen_) return;
    const engine::ui::RectTransform* framed = nullptr;
    engine::Vector2 size{0.0f, 0.0f};
    switch (highlightState) {
        case HighlightState::Sidebar:
            if (SideBarEntry* row = rows[static_cast<std::size_t>(sidebarState)].get()) {
                framed = row->GetComponent<engine::ui::RectTransform>();
                // Taken from the row's default size and not its present one, so the frame keeps
                // its size while the backing grows.
                size = {row->defaultRectSize.x + kHighlightMarginX,
                        row->defaultRectSize.y + kHighlightMarginY};
            }
            break;
        case HighlightState::Listing:
            if (selectectedIndex >= 0 && selectectedIndex < static_cast<int>(entries.size()))
                if (JoinEntry* e = entries[static_cast<std::size_t>(selectectedIndex)].get()) {
                    framed = e->GetComponent<engine::ui::RectTransform>();
                    size = {kListingHighlightWidth, kListingHighlightHeight};
                }
            break;
        case HighlightState::Password:
            framed = passwordPanel_.get();
            if (framed) size = framed->sizeDelta();
            break;
        case HighlightState::EnterName:
            framed = nameBox_.get();
            if (framed) size = framed->sizeDelta();
            break;
        case HighlightState::Joining:
        case HighlightState::DecideHowToSaveProgress:
            break;
    }
    // Nothing to frame, be it from the state, an empty list or a missing row, hides the highlight.
    const bool shown = framed != nullptr;
    // Tested for a change so that Warp is called only when the highlight reappears, and not on
    // each frame, where it would get in the way of the gliding.
    if (box->gameObject().activeSelf() != shown) {
        box->gameObject().SetActive(shown);
        if (shown) box->Warp();
    }
    if (!shown) return;
    // The target is anchored at the screen's top-left corner with its pivot in the middle, which
    // is just the point MiddleIn gives.
    target->SetAnchoredPosition(MiddleIn(*screen_, *framed));
    box->SetTarget(target, {0.0f, 0.0f}, size);
}

std::string Lobby::PasswordLabel() {
    return WorldTexts::Text("MENU_HOST_GAME_PASSWORD", "PASSWORD") + ":";
}

// Makes the canvas and everything on it, once, from Start. It needs the text boxes from Awake, as
// it gives them their text and caret.
void Lobby::BuildDisplay() {
    engine::Engine& e = engine::Engine::Current();
    // Without a renderer nothing is built and the references stay empty. The rest of the class
    // tests them, so the lobby still runs; the same holds when the font cannot be loaded.
    if (!e.FindService<engine::Renderer>()) return;
    std::shared_ptr<engine::Font> font;
    try {
        font = std::make_shared<engine::Font>(engine::Font::DefaultPath(false), 22);
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The lobby draws no text: ") + ex.what());
        return;
    }
    auto& canvas = e.CreateObject("Lobby canvas").AddComponent<engine::ui::Canvas>();
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    // Everything stands on one screen-sized element, from the top-left corner.
    auto& screen = engine::ui::CreateElement(canvas.gameObject(), "Screen");
    screen.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    screen_ = &screen;
    // Uses one anchor for both the corner of the parent and the corner of the element, so a
    // position reads as the distance between the two.
    auto text = [&](engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 pos, engine::Vector2 size) {
        auto& rt = engine::ui::CreateElement(parent, name);
        rt.Set(anchor, anchor, pos, size);
        auto& t = rt.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        return engine::Ref<engine::ui::Text>(t);
    };
    auto image = [&](engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                     engine::Vector2 size, engine::Color colour) -> engine::ui::Image& {
        auto& rt = engine::ui::CreateElement(parent, name);
        rt.Set({0.0f, 1.0f}, {0.0f, 1.0f}, pos, size);
        auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
        img.SetColor(colour);
        return img;
    };
    // A side-bar row: a backing that grows under the cursor, and its text.
    auto row = [&](engine::GameObject& parent, SidebarState s, engine::Vector2 pos, float width) {
        auto& rt = engine::ui::CreateElement(parent, std::string("Row ") + RowName(s));
        rt.Set({0.0f, 1.0f}, {0.0f, 1.0f}, pos, {width, 36.0f});
        auto& entry = rt.gameObject().AddComponent<SideBarEntry>();
        auto& backing =
            image(rt.gameObject(), "Backing", {0.0f, 0.0f}, {width, 36.0f}, kBackingColour);
        entry.backing = &backing;
        entry.defaultRectSize = {width, 36.0f};
        entry.frequency = 4.0f;
        entry.text = text(rt.gameObject(), "Text", {0.0f, 1.0f}, {0.0f, 0.0f}, {width, 36.0f});
        // Filed under its state's own number, because Layout and PlaceHighlight find a row by
        // casting between the index and SidebarState.
        rows[static_cast<std::size_t>(s)] = &entry;
    };
    auto title = text(screen.gameObject(), "Title", {0.0f, 1.0f}, {60.0f, -40.0f}, {800.0f, 40.0f});
    title->SetText(WorldTexts::Text("LOBBY_TITLE", "GAMES ON THE LOCAL NETWORK"));
    // The player's name, up in the top right.
    nameLabel_ =
        text(screen.gameObject(), "Name label", {0.0f, 1.0f}, {1180.0f, -40.0f}, {160.0f, 40.0f});
    nameLabel_->SetText(WorldTexts::Text("LOBBY_NAME", "NAME") + ":");
    if (TextDialogue* name = playerName.get()) {
        auto& box = engine::ui::CreateElement(screen.gameObject(), "Name box");
        // The pivot is in the middle here, so the box spans 1250 to 1550 across. The caret below
        // starts from the same centre.
        box.Set({0.0f, 1.0f}, {0.5f, 0.5f}, {1400.0f, -58.0f}, {300.0f, 36.0f});
        nameBox_ = &box;
        auto& t = box.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        t.SetAlignment(engine::TextAnchor::MiddleCenter);
        name->text = &t;
        auto& caret = engine::ui::CreateElement(screen.gameObject(), "Name caret");
        caret.Set({0.0f, 1.0f}, {0.5f, 0.5f}, {1400.0f, -58.0f}, {14.0f, 26.0f});
        auto& img = caret.gameObject().AddComponent<engine::ui::Image>();
        img.SetEnabled(false);
        name->caret = &img;
    }
    auto& sidebar = engine::ui::CreateElement(screen.gameObject(), "Side bar");
    sidebar.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {60.0f, -120.0f}, {300.0f, 120.0f});
    sidebar_ = &sidebar;
    row(sidebar.gameObject(), SidebarState::Refresh, {0.0f, 0.0f}, 300.0f);
    counterText_ =
        text(sidebar.gameObject(), "Counter", {0.0f, 1.0f}, {0.0f, -52.0f}, {300.0f, 30.0f});
    // The list's frame, which flashes when the list is shaken.
    auto& frame = image(screen.gameObject(), "Border", {kListLeft - 8.0f, kListTop + 4.0f},
                        {1476.0f, 700.0f}, kBorderColour);
    border_ = frame.rectTransform();
    // Inset by 3 on each side, 1476 - 6 by 700 - 6, which leaves a 3 unit rim of the frame showing
    // as the border that flashes.
    image(frame.gameObject(), "Panel", {3.0f, -3.0f}, {1470.0f, 694.0f},
          {0.06f, 0.07f, 0.1f, 1.0f});
    auto& flash = frame.gameObject().AddComponent<FlashColor>();
    flash.graphic = &frame;
    // The first colour equals the frame's own, so the flash goes between the resting look and the
    // bright one.
    flash.color1 = kBorderColour;
    flash.color2 = kBorderFlashColour;
    flash.interval = 0.08f;
    flash.iterations = 6;
    borderFlash = &flash;
    // The headings stand in one line above the rows, each at its column.
    for (std::size_t c = 0; c < std::size(kHeadingRows); ++c) {
        const int column = kHeadingColumns[c];
        // One spacing above the list's top, and at the same offset as the cells that UpdateEntries
        // makes, so each heading stays over its column.
        row(screen.gameObject(), kHeadingRows[c],
            {kListLeft + JoinEntry::kColumnX[column], kListTop + kEntrySpacing},
            JoinEntry::kColumnWidth[column]);
    }
    auto& list = engine::ui::CreateElement(screen.gameObject(), "Rooms");
    list.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {kListLeft, kListTop}, {1460.0f, 800.0f});
    list_ = &list;
    listRoot_ = engine::Ref<engine::GameObject>(list.gameObject());
    statusText_ =
        text(screen.gameObject(), "Status", {0.0f, 0.0f}, {60.0f, 80.0f}, {1400.0f, 40.0f});
    // The password panel: its label, the box of stars and the caret.
    auto& panel = engine::ui::CreateElement(screen.gameObject(), "Password panel");
    panel.Set({0.0f, 0.0f}, {0.0f, 0.0f}, {60.0f, 140.0f}, {800.0f, 40.0f});
    passwordPanel_ = &panel;
    text(panel.gameObject(), "Label", {0.0f, 0.0f}, {0.0f, 0.0f}, {220.0f, 40.0f})
        ->SetText(PasswordLabel());
    if (TextDialogue* password = passwordDialogue.get()) {
        auto& box = engine::ui::CreateElement(panel.gameObject(), "Box");
        box.Set({0.0f, 0.0f}, {0.5f, 0.5f}, {330.0f, 20.0f}, {200.0f, 36.0f});
        auto& t = box.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        t.SetAlignment(engine::TextAnchor::MiddleCenter);
        password->text = &t;
        auto& caret = engine::ui::CreateElement(panel.gameObject(), "Caret");
        caret.Set({0.0f, 0.0f}, {0.5f, 0.5f}, {330.0f, 20.0f}, {14.0f, 26.0f});
        auto& img = caret.gameObject().AddComponent<engine::ui::Image>();
        img.SetEnabled(false);
        password->caret = &img;
    }
    // Starts hidden; Layout shows it only in the Password state.
    panel.gameObject().SetActive(false);
    // The highlight, over everything else: it glides to a target placed in
    // the screen's units each frame.
    auto& target = engine::ui::CreateElement(screen.gameObject(), "Highlight target");
    target.Set({0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    highlightTarget_ = &target;
    auto& box = engine::ui::CreateElement(screen.gameObject(), "Highlight");
    box.Set({0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // A frame of four edges, so what it frames shows whole inside it.
    const struct {
        engine::Vector2 min, max, size;
    } edges[] = {{{0, 1}, {1, 1}, {0, kHighlightLine}},
                 {{0, 0}, {1, 0}, {0, kHighlightLine}},
                 {{0, 0}, {0, 1}, {kHighlightLine, 0}},
                 {{1, 0}, {1, 1}, {kHighlightLine, 0}}};
    for (const auto& edge : edges) {
        auto& rt = engine::ui::CreateElement(box.gameObject(), "Edge");
        rt.SetAnchorMin(edge.min);
        rt.SetAnchorMax(edge.max);
        // The pivot equals the lower anchor, which keeps each edge inside the box: the top one
        // hangs 3 units down from the upper side, and the right one reaches 3 units in. A size of
        // 0 along an edge means the full length of the box, so the frame follows its size.
        rt.SetPivot({edge.min.x, edge.min.y});
        rt.SetAnchoredPosition({0.0f, 0.0f});
        rt.SetSizeDelta(edge.size);
        auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
        // The edges are drawing only and take no pointer hits away from what they frame.
        img.SetRaycastTarget(false);
        img.SetColor(kHighlightColour);
    }
    auto& jiggle = box.gameObject().AddComponent<MenuHighlight>();
    // Swings to 1, back past rest to -0.6, and ends at 0 after 0.35, so a jiggle leaves no lasting
    // offset.
    jiggle.curveY = engine::AnimationCurve({{0, 0}, {0.1f, 1}, {0.2f, -0.6f}, {0.35f, 0}});
    highlight = &jiggle;
}

// Registers a builder that makes the scene's objects when it is run; nothing is created at
// registration.
void RegisterLobbyScene(engine::Engine& engine) {
    engine.RegisterScene(Lobby::kSceneName, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0.06f, 0.07f, 0.1f, 1});
        menu_sounds::EnsureSoundPlayer(e);
        // The menus may be built after the lobby because TryJoin looks the save-slot menu up at
        // the moment of joining, not at start.
        e.CreateObject("Lobby").AddComponent<Lobby>();
        // The save slots a world-map campaign joined from here is played into.
        auto& menus = e.CreateObject("Lobby menus");
        menus.AddComponent<engine::ui::Canvas>().SetSortingOrder(10);
        // When the menu or its overwrite prompt is missing this step is skipped, and without a
        // menu TryJoin joins at once.
        if (SaveSlotsMenu* slots = save_slots_scene::Build(menus, menu_scene::MenuSheet(e)))
            if (OverwriteSaveMenu* prompt = slots->overwriteSaveMenu.get()) prompt->inLobby = true;
        menu_sounds::AddDrums(menus);
    });
}
