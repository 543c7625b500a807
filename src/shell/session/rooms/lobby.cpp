#include "session/rooms/lobby.hpp"

#include <algorithm>
#include <cctype>

#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "flow/game_flow.hpp"
#include "net/connect.hpp"
#include "session/session_layer.hpp"
#include "session/session_versions.hpp"

namespace {
engine::EngineLocal<engine::Ref<Lobby>> current;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
constexpr std::size_t kMaxTyped = 32;

// The sort rows as headings, and the columns they stand over.
constexpr Lobby::SidebarState kHeadingRows[] = {
    Lobby::SidebarState::Games, Lobby::SidebarState::Host,     Lobby::SidebarState::Mode,
    Lobby::SidebarState::Map,   Lobby::SidebarState::Progress, Lobby::SidebarState::OpenSlots};
constexpr int kHeadingColumns[] = {JoinEntry::NameColumn,     JoinEntry::HostColumn,
                                   JoinEntry::ModeColumn,     JoinEntry::MapColumn,
                                   JoinEntry::ProgressColumn, JoinEntry::SlotsColumn};
constexpr float kListLeft = 380.0f, kListTop = -120.0f;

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
    for (char& c : key)
        if (c == ' ') c = '_';
    return WorldTexts::Text(key, RowName(s));
}
}  // namespace

KAVOX_REGISTER(Lobby) {}

Lobby* Lobby::instance() {
    return current->get();
}

void Lobby::Awake() {
    current.get() = engine::Ref<Lobby>(*this);
    SessionLayer::ReceiveLobbyListing().Add(this, &Lobby::UpdateEntries);
    SessionLayer::FailedToJoinGame().Add(this, &Lobby::JoinFailed);
    Connect::NetworkConnectionDown().Add(this, &Lobby::NetworkConnectionDown);
}

void Lobby::OnDestroy() {
    SessionLayer::ReceiveLobbyListing().Remove(this, &Lobby::UpdateEntries);
    SessionLayer::FailedToJoinGame().Remove(this, &Lobby::JoinFailed);
    Connect::NetworkConnectionDown().Remove(this, &Lobby::NetworkConnectionDown);
    SessionLayer::MatchingError().RemoveAll(this);
    HasEntered = false;
    if (current->get() == this) current.get() = engine::Ref<Lobby>();
}

void Lobby::Start() {
    BuildDisplay();
    Open();
}

void Lobby::Open() {
    HasEntered = true;
    highlightState = HighlightState::Sidebar;
    sidebarState = SidebarState::Refresh;
    _shouldJoinGame = false;
    failedToJoinNotice.clear();
    GetMatches();
}

void Lobby::GetMatches() {
    ClearEntries();
    failedToJoinNotice.clear();
    refreshing = true;
    refreshStartTime = Connect::Timef();
    Connect::SetCurrentMultiplayerMatchingMode(Utility::MultiplayerMatchMode::All);
    SessionLayer* layer = SessionLayer::Current();
    if (layer && layer->ReadyToFindLobby()) {
        _deferGetMatches = false;
        layer->FindLobby();
        SessionLayer::MatchingError().RemoveAll(this);
        SessionLayer::MatchingError().Add(this, &Lobby::NetworkConnectionDown);
    } else {
        _deferGetMatches = true;
    }
}

void Lobby::ClearEntries() {
    for (auto& e : entries)
        if (e) engine::Destroy(e->gameObject());
    entries.clear();
    selectectedIndex = 0;
}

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
        case SidebarState::OpenSlots:
            by([](const RoomInfo& r) { return -r.OpenSlots(); });
            break;
        case SidebarState::Games:
            by([](const RoomInfo& r) { return r.GameName; });
            break;
        case SidebarState::Map:
            by([](const RoomInfo& r) { return r.campaignName; });
            break;
        default:
            by([](const RoomInfo& r) { return r.HostName; });
    }
}

void Lobby::UpdateEntries(const std::vector<std::shared_ptr<RoomInfo>>& matches) {
    SessionLayer::MatchingError().RemoveAll(this);
    refreshing = false;
    if (highlightState != HighlightState::EnterName && highlightState != HighlightState::Joining &&
        highlightState != HighlightState::Password)
        highlightState = HighlightState::Listing;
    // A listing is the whole list: the rows of the last one go, so a layer that
    // lists again on every advert shows each room once.
    std::shared_ptr<RoomInfo> focusedRoom = selectedRoom;
    ClearEntries();
    std::vector<std::shared_ptr<RoomInfo>> rooms = matches;
    SortMatches(rooms);
    try {
        int i = 0;
        for (const auto& room : rooms) {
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
            if (listRoot_)
                for (int c = 0; c < JoinEntry::kColumns; ++c) {
                    auto& cell = engine::ui::CreateElement(go, "Column " + std::to_string(c));
                    cell.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {JoinEntry::kColumnX[c], 0.0f},
                             {JoinEntry::kColumnWidth[c], 36.0f});
                    auto& text = cell.gameObject().AddComponent<engine::ui::Text>();
                    if (sidebarText_) text.SetFont(sidebarText_->font());
                    entry.columns[c] = engine::Ref<engine::ui::Text>(text);
                }
            if (room == focusedRoom) selectectedIndex = static_cast<int>(entries.size());
            entries.emplace_back(entry);
        }
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The lobby could not list the rooms: ") + e.what());
    }
}

std::string Lobby::VersionNotice() const {
    if (!selectedRoom) return {};
    const int cmp = selectedRoom->CompareNetworkVersion();
    if (cmp < 0) return WorldTexts::Text("LOBBY_OLDER_BUILD", "THIS GAME IS FROM AN OLDER BUILD");
    if (cmp > 0) return WorldTexts::Text("LOBBY_NEWER_BUILD", "THIS GAME IS FROM A NEWER BUILD");
    return {};
}

bool Lobby::TryJoin(std::shared_ptr<RoomInfo> room) {
    if (!room) return false;
    engine::Console::Log("Lobby: join pressed for " + room->GameName);
    if (!room->HasSpace() || !room->HasSameVersion() || room->CompareNetworkVersion() != 0) {
        engine::Console::Log(std::string("Lobby: refused, ") +
                             (!room->HasSpace() ? "no space" : "another version"));
        return false;
    }
    if (room->PrivateGame() && typedPassword.empty()) {
        engine::Console::Log("Lobby: the room needs a password");
        highlightState = HighlightState::Password;
        return false;
    }
    roomToJoin = room;
    ClearEntries();
    // World-map campaigns would ask for a save slot first; save slots are not
    // kept yet, so every room is joined at once.
    _shouldJoinGame = true;
    return true;
}

void Lobby::JoinTheStupidGameAlready() {
    joinStartTime = Connect::Timef();
    if (roomToJoin) {
        engine::Console::Log("Lobby: joining " + roomToJoin->GameName);
        if (SessionLayer* layer = SessionLayer::Current())
            layer->JoinLobby(roomToJoin, -1, typedPassword);
    }
    highlightState = HighlightState::Joining;
}

void Lobby::JoinFailed(const std::string& reason) {
    engine::Console::Log("Lobby: the join failed" + (reason.empty() ? "" : ": " + reason));
    sidebarState = SidebarState::Refresh;
    highlightState = HighlightState::Sidebar;
    typedPassword.clear();
    GetMatches();
    failedToJoinNotice = WorldTexts::Text("LOBBY_FAILED_TO_JOIN", "FAILED TO JOIN") +
                         (reason.empty() ? std::string() : ": " + reason);
}

void Lobby::NetworkConnectionDown() {
    UpdateEntries({});
    engine::Console::LogError("The network connection was lost.");
    GameFlow::ReturnToMainMenu();
}

void Lobby::SetSortByOption() {
    if (sidebarState < SidebarState::OpenSlots || sidebarState > SidebarState::Map) return;
    sortBy = sidebarState;
    std::vector<std::shared_ptr<RoomInfo>> rooms;
    for (auto& e : entries)
        if (e) rooms.push_back(e->roomInfo);
    UpdateEntries(rooms);
}

void Lobby::GoBackToMainMenu() {
    HasEntered = false;
    GameFlow::ReturnToMainMenu();
}

bool Lobby::CanRepeat() {
    const float now = static_cast<float>(engine::Time::time());
    if (scrollInputCounter >= 0.0f && now - scrollInputCounter < kRepeatDelay) return false;
    scrollInputCounter = now;
    return true;
}

Lobby::MenuInput Lobby::ReadInput() {
    MenuInput in;
    auto* sys = engine::Engine::Current().FindService<engine::InputSystem>();
    if (!sys) return in;
    using engine::KeyCode;
    in.up = sys->GetKeyDown(KeyCode::UpArrow) || sys->GetKeyDown(KeyCode::W);
    in.down = sys->GetKeyDown(KeyCode::DownArrow) || sys->GetKeyDown(KeyCode::S);
    in.left = sys->GetKeyDown(KeyCode::LeftArrow);
    in.right = sys->GetKeyDown(KeyCode::RightArrow);
    in.accept = sys->GetButtonDown("Fire1") || sys->GetKeyDown(KeyCode::Return);
    in.cancel = sys->GetKeyDown(KeyCode::Escape);
    in.backspace = sys->GetKeyDown(KeyCode::Backspace);
    in.returnKey = sys->GetKeyDown(KeyCode::Return);
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
        if (sys->GetKeyDown(static_cast<KeyCode>(k)))
            in.typed += static_cast<char>('a' + (k - static_cast<int>(KeyCode::A)));
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
        if (sys->GetKeyDown(static_cast<KeyCode>(k)))
            in.typed += static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    return in;
}

void Lobby::Update() {
    Step(ReadInput());
}

void Lobby::Step(const MenuInput& in) {
    if (_shouldJoinGame) {
        _shouldJoinGame = false;
        JoinTheStupidGameAlready();
        return;
    }
    if (_deferGetMatches) GetMatches();
    if (refreshing && Connect::Timef() - refreshStartTime > RefreshTimeout) GetMatches();
    HandleInput(in);
    Layout();
}

void Lobby::HandleInput(const MenuInput& in) {
    const float now = Connect::Timef();
    switch (highlightState) {
        case HighlightState::Joining: {
            const ConnectionState s = SessionLayer::GetConnectionState();
            if (s != ConnectionState::Connected && s != ConnectionState::Hosting) {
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
            if (in.cancel) {
                Connect::Disconnect();
                highlightState = HighlightState::Listing;
                GetMatches();
            }
            return;
        }
        case HighlightState::Sidebar:
            if ((in.up || in.down) && CanRepeat()) {
                int row = static_cast<int>(sidebarState) + (in.down ? 1 : -1);
                // The public and friends rows are not shown on the local network.
                if (in.down && sidebarState == SidebarState::Refresh) row = 3;
                if (in.up && sidebarState == SidebarState::OpenSlots) row = 0;
                row = std::clamp(row, 0, static_cast<int>(SidebarState::Map));
                sidebarState = static_cast<SidebarState>(row);
            }
            if (in.right && !entries.empty()) highlightState = HighlightState::Listing;
            if (in.accept) {
                if (sidebarState == SidebarState::Refresh) {
                    BorderShake();
                    GetMatches();
                } else {
                    SetSortByOption();
                    highlightState = HighlightState::Sidebar;
                }
            }
            break;
        case HighlightState::Listing:
            if ((in.up || in.down) && CanRepeat()) selectectedIndex += in.down ? 1 : -1;
            selectectedIndex =
                std::clamp(selectectedIndex, 0, std::max(0, static_cast<int>(entries.size()) - 1));
            if (in.left) highlightState = HighlightState::Sidebar;
            if (in.accept && selectedRoom) TryJoin(selectedRoom);
            break;
        case HighlightState::Password:
            for (char c : in.typed)
                if (typedPassword.size() < kMaxTyped) typedPassword += c;
            if (in.backspace && !typedPassword.empty()) typedPassword.pop_back();
            if (in.returnKey && !typedPassword.empty()) TryJoin(selectedRoom);
            if (in.cancel) {
                typedPassword.clear();
                highlightState = HighlightState::Listing;
            }
            return;
        case HighlightState::DecideHowToSaveProgress:
        case HighlightState::EnterName:
            if (in.cancel) highlightState = HighlightState::Listing;
            return;
    }
    if (in.cancel) GoBackToMainMenu();
}

void Lobby::Layout() {
    if (highlightState == HighlightState::Listing && entries.empty())
        highlightState = HighlightState::Sidebar;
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
        const float scroll =
            kEntrySpacing * static_cast<float>(std::max(0, selectectedIndex - kVisibleEntries));
        e->SetTargetPosition({0.0f, -kEntrySpacing * static_cast<float>(i) + scroll});
        e->greyedOut = greyOutEntriesWithMoreProgress;
    }
    // The side bar holds the refresh row and the count; the sort rows are the
    // list's headings, each over the column it sorts.
    auto rowText = [this](SidebarState s) {
        const bool at = highlightState == HighlightState::Sidebar && s == sidebarState;
        return std::string(at ? "> " : "") + RowText(s) + (s == sortBy ? " *" : "");
    };
    if (sidebarText_)
        sidebarText_->SetText(rowText(SidebarState::Refresh) + "\n\n" +
                              std::to_string(entries.empty() ? 0 : selectectedIndex + 1) + "/" +
                              std::to_string(entries.size()));
    for (std::size_t c = 0; c < headings_.size(); ++c)
        if (engine::ui::Text* heading = headings_[c].get()) {
            const SidebarState s = kHeadingRows[c];
            heading->SetText(rowText(s));
            const bool at = highlightState == HighlightState::Sidebar && s == sidebarState;
            heading->SetColor(at ? engine::Color{1.0f, 0.85f, 0.2f, 1.0f}
                                 : engine::Color{0.7f, 0.75f, 0.9f, 1.0f});
        }
    if (statusText_) {
        std::string status;
        if (refreshing)
            status = WorldTexts::Text("LOBBY_LOOKING_FOR_GAMES", "LOOKING FOR GAMES...");
        else if (entries.empty())
            status = WorldTexts::Text("LOBBY_NO_GAMES_FOUND", "NO GAMES FOUND");
        if (highlightState == HighlightState::Joining)
            status = WorldTexts::Text("LOBBY_JOINING", "JOINING...");
        if (!failedToJoinNotice.empty()) status = failedToJoinNotice;
        if (std::string v = VersionNotice(); !v.empty()) status = v;
        statusText_->SetText(status);
    }
    if (passwordText_)
        passwordText_->SetText(highlightState == HighlightState::Password
                                   ? PasswordPrompt(typedPassword.size())
                                   : std::string());
}

std::string Lobby::PasswordPrompt(std::size_t typed) {
    return WorldTexts::Text("MENU_HOST_GAME_PASSWORD", "PASSWORD") + ": " +
           std::string(typed, '*') + "_";
}

void Lobby::BuildDisplay() {
    engine::Engine& e = engine::Engine::Current();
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
    auto text = [&](const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size) {
        auto& rt = engine::ui::CreateElement(canvas.gameObject(), name);
        rt.Set(anchor, anchor, pos, size);
        auto& t = rt.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        return engine::Ref<engine::ui::Text>(t);
    };
    auto title = text("Title", {0.0f, 1.0f}, {60.0f, -40.0f}, {800.0f, 40.0f});
    title->SetText(WorldTexts::Text("LOBBY_TITLE", "GAMES ON THE LOCAL NETWORK"));
    sidebarText_ = text("Side bar", {0.0f, 1.0f}, {60.0f, -120.0f}, {300.0f, 400.0f});
    statusText_ = text("Status", {0.0f, 0.0f}, {60.0f, 80.0f}, {1400.0f, 40.0f});
    passwordText_ = text("Password", {0.0f, 0.0f}, {60.0f, 140.0f}, {800.0f, 40.0f});
    auto& list = engine::ui::CreateElement(canvas.gameObject(), "Rooms");
    list.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {kListLeft, kListTop}, {1460.0f, 800.0f});
    // The headings stand in one line above the rows, each at its column.
    for (std::size_t c = 0; c < headings_.size(); ++c) {
        const int column = kHeadingColumns[c];
        headings_[c] = text("Heading " + std::string(RowName(kHeadingRows[c])), {0.0f, 1.0f},
                            {kListLeft + JoinEntry::kColumnX[column], kListTop + kEntrySpacing},
                            {JoinEntry::kColumnWidth[column], 36.0f});
    }
    listRoot_ = engine::Ref<engine::GameObject>(list.gameObject());
}

void RegisterLobbyScene(engine::Engine& engine) {
    engine.RegisterScene(Lobby::kSceneName, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0.06f, 0.07f, 0.1f, 1});
        e.CreateObject("Lobby").AddComponent<Lobby>();
    });
}
