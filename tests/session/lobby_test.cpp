// The lobby browser: one row per room however often it is advertised, the
// checks before a join, the password going with the join, sorting, the rows'
// texts, and the screen driven by its keys: a held direction repeats, each
// move shakes what it moves in, and up from the top reaches the name.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"

#include "menus/list_widgets.hpp"
#include "menus/menu_bar_item.hpp"
#include "menus/save_slots_menu.hpp"
#include "menus/text_fields.hpp"
#include "net/connect.hpp"
#include "net/parameter_list.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_progress.hpp"
#include "presentation/camera/shake_components.hpp"
#include "rules/game_state.hpp"
#include "session/rooms/join_entry.hpp"
#include "session/rooms/lobby.hpp"
#include "session/session_versions.hpp"
#include "session_fixture.hpp"
#include "test_support.hpp"

namespace {

std::vector<std::uint8_t> AdvertOf(const std::string& id, const RoomInfo& r) {
    const std::string text = r.EncodeGameInfo();
    const std::string ad =
        id + "|25060|" + Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end()));
    std::vector<std::uint8_t> m{LanLayer::MsgAdvertise};
    m.insert(m.end(), ad.begin(), ad.end());
    return m;
}

RoomInfo Room(const std::string& name, int players = 1) {
    RoomInfo r;
    r.GameName = name;
    r.HostName = "host of " + name;
    r.VersAppendage = std::to_string(session::CurrentVersions().networkVersion);
    r.Version = session::CurrentVersions().version;
    r._playerCount = players;
    return r;
}

struct LobbyFixture : ::testing::Test {
    RecordedLan l;
    engine::InputSystem* keys = nullptr;
    Lobby* lobby = nullptr;
    void SetUp() override {
        keys = &l.engine.AddService(std::make_unique<engine::InputSystem>());
        lobby = &l.engine.CreateObject("Lobby").AddComponent<Lobby>();
        l.Step();  // it opens and browses
        while (l.lan->Browsing()) l.Step();
    }
    void Advertise(const std::string& id, const RoomInfo& r) {
        l.net->Deliver({Ip("192.168.1.7"), 25060}, AdvertOf(id, r));
        l.Step();
    }
    // A key held for `frames` frames, then a frame with it up.
    void Press(engine::KeyCode key, int frames = 1) {
        keys->script().PressKey(key, frames);
        l.Step(frames + 1);
    }
};

}  // namespace

TEST_F(LobbyFixture, EachRoomHasOneRowHoweverOftenItIsAdvertised) {
    for (int i = 0; i < 3; ++i) Advertise("aaaaaaaaaaaa", Room("ONE"));
    Advertise("bbbbbbbbbbbb", Room("TWO"));
    Advertise("aaaaaaaaaaaa", Room("ONE"));
    EXPECT_EQ(lobby->entries.size(), 2u);
}

TEST_F(LobbyFixture, AFullRoomOrOneOfAnotherVersionCannotBeJoined) {
    RoomInfo full = Room("FULL", 4);
    auto fullRoom = std::make_shared<RoomInfo>(full);
    EXPECT_FALSE(lobby->TryJoin(fullRoom));
    RoomInfo older = Room("OLD");
    older.VersAppendage = "999";
    EXPECT_FALSE(lobby->TryJoin(std::make_shared<RoomInfo>(older)));
    Advertise("cccccccccccc", older);
    lobby->highlightState = Lobby::HighlightState::Listing;
    l.Step();
    EXPECT_EQ(lobby->VersionNotice(), "THIS GAME IS FROM AN OLDER BUILD");
    EXPECT_TRUE(l.net->connects.empty());
}

TEST_F(LobbyFixture, APrivateRoomAsksForThePasswordThatThenGoesWithTheJoin) {
    RoomInfo priv = Room("PRIVATE");
    priv.Password = "secret";
    Advertise("dddddddddddd", priv);
    ASSERT_EQ(lobby->entries.size(), 1u);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Listing);
    Press(engine::KeyCode::Return);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Password);
    // Return with nothing typed is refused and shakes the password panel.
    Press(engine::KeyCode::Return);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Password);
    EXPECT_NEAR(lobby->passwordShake->amplitudeX, 12.0f, 0.1f);
    for (engine::KeyCode k : {engine::KeyCode::A, engine::KeyCode::B, engine::KeyCode::C}) Press(k);
    EXPECT_EQ(lobby->TypedPassword(), "abc");
    EXPECT_EQ(lobby->passwordDialogue->Shown(), "***") << "the box shows a star a letter";
    Press(engine::KeyCode::Return);  // the join starts on the next frame
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Joining);
    EXPECT_EQ(Connect::Password(), "abc");
    ASSERT_EQ(l.net->connects.size(), 1u);
    EXPECT_EQ(l.net->connects.front(), (engine::net::Endpoint{Ip("192.168.1.7"), 25060}));
}

// Holding down in the list steps once at once, again after about 0.2 s, and
// then on and on; each step shakes the list's border, and each move in the
// side bar shakes the side bar (amplitude 2 both).
TEST_F(LobbyFixture, AHeldDirectionRepeatsAndEachMoveShakesWhatItMovesIn) {
    for (int i = 0; i < 12; ++i)
        Advertise(std::string(11, 'a') + "0123456789ab"[i], Room("ROOM " + std::to_string(10 + i)));
    ASSERT_EQ(lobby->entries.size(), 12u);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Listing);
    l.Step(420);  // every row has flown in (and drummed as it landed)
    const int shakes = lobby->borderShakes;
    keys->script().KeyDown(engine::KeyCode::DownArrow);
    l.Step(9);  // 0.15 s
    EXPECT_EQ(lobby->selectectedIndex, 1) << "one step at the press";
    EXPECT_NEAR(lobby->borderShake->amplitudeX, 2.0f, 0.35f);
    l.Step(21);  // 0.5 s in all
    EXPECT_GE(lobby->selectectedIndex, 3) << "held, it repeats";
    keys->script().KeyUp(engine::KeyCode::DownArrow);
    l.Step(2);
    EXPECT_EQ(lobby->borderShakes - shakes, lobby->selectectedIndex) << "a shake for each step";

    Press(engine::KeyCode::LeftArrow);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Sidebar);
    lobby->sidebarShake->amplitudeX = 0.0f;
    l.Step(10);
    Press(engine::KeyCode::DownArrow);
    EXPECT_EQ(lobby->sidebarState, Lobby::SidebarState::OpenSlots);
    EXPECT_NEAR(lobby->sidebarShake->amplitudeX, 2.0f, 0.1f);
}

// Up from the refresh row, or from the first room, reaches the name; accept
// starts typing it, the menu keys type letters then, and Return keeps it;
// Escape goes to the list.
TEST_F(LobbyFixture, UpFromTheTopReachesTheNameWhichReturnKeeps) {
    Advertise("abcabcabcabc", Room("ONE"));
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Listing);
    Press(engine::KeyCode::UpArrow);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::EnterName) << "up from the first room";
    Press(engine::KeyCode::LeftArrow);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Sidebar);
    ASSERT_EQ(lobby->sidebarState, Lobby::SidebarState::Refresh);
    l.Step(10);
    Press(engine::KeyCode::UpArrow);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::EnterName) << "up from refresh";
    lobby->playerName->typedText.clear();
    Press(engine::KeyCode::X);  // accept
    ASSERT_TRUE(lobby->playerName->acceptText);
    // While the name is typed, the menu's keys are letters: x and z do not
    // accept or leave, the arrows do not move.
    for (engine::KeyCode k : {engine::KeyCode::Z, engine::KeyCode::E, engine::KeyCode::D,
                              engine::KeyCode::X, engine::KeyCode::DownArrow})
        Press(k);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::EnterName);
    EXPECT_EQ(lobby->playerName->typedText, "zedx");
    Press(engine::KeyCode::Return);
    EXPECT_FALSE(lobby->playerName->acceptText) << "Return keeps the name";
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Listing) << "not out of the screen";
}

TEST_F(LobbyFixture, SortingByOpenSlotsListsTheEmptierRoomFirst) {
    Advertise("eeeeeeeeeeee", Room("NEARLY FULL", 3));
    Advertise("ffffffffffff", Room("EMPTY", 1));
    RoomInfo hidden = Room("HIDDEN");
    hidden.campaignName = "The WhiteHouse run";
    Advertise("aaaaaaaaaaaa", hidden);
    lobby->sidebarState = Lobby::SidebarState::OpenSlots;
    lobby->SetSortByOption();
    ASSERT_EQ(lobby->entries.size(), 2u);
    EXPECT_EQ(lobby->entries[0]->roomInfo->GameName, "EMPTY");
    EXPECT_EQ(lobby->entries[1]->roomInfo->GameName, "NEARLY FULL");
}

TEST(JoinEntry, ClampsAndNamesRowsAsTheLobbyShowsThem) {
    EXPECT_EQ(JoinEntry::ClampTextLength(std::string(20, 'a'), 18), std::string(16, 'a') + "...");
    EXPECT_EQ(JoinEntry::ClampTextLength(std::string(17, 'a'), 18), std::string(16, 'a') + "...");
    EXPECT_EQ(JoinEntry::ClampTextLength(std::string(16, 'a'), 18), std::string(16, 'a'));

    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& entry = e.CreateObject("Row").AddComponent<JoinEntry>();
    auto room = std::make_shared<RoomInfo>();
    room->gameMode = "Campaign";
    room->returnToWorldMap = true;
    room->campaignName = "wm_Green_Hills (mouse)";
    room->liberatedAreas = 5;
    room->Password = "x";
    room->capacity = 4;
    room->_playerCount = 2;
    entry.Setup(room);
    EXPECT_EQ(entry.MapName, "GREENHILLS ");
    EXPECT_EQ(entry.GameMode, "WORLD CAMPAIGN");
    EXPECT_EQ(entry.Progress, "5/22  ");
    EXPECT_EQ(entry.Slots, "2/4");
    EXPECT_TRUE(entry.lockIcon);
    room->returnToWorldMap = false;
    room->campaignName = "my_own_map";
    entry.Setup(room);
    EXPECT_EQ(entry.GameMode, "CUSTOM MAP");
    EXPECT_EQ(entry.MapName, "MYOWNMAP");
    // The shipped campaign, as a host of it names its room.
    room->campaignName = "KAVOX";
    room->levelNumber = 4;
    entry.Setup(room);
    EXPECT_EQ(entry.GameMode, "ARCADE");
    EXPECT_EQ(entry.MapName, "MISSION 5");
    EXPECT_TRUE(entry.isArcade);
    EXPECT_TRUE(entry.HasMoreProgressThanMe());
}

// A row that lands while the lobby shows shakes its border with a drum hit;
// the fourteenth row and beyond land silently. A row that gains the focus
// flashes between its own colour and the focus colour, ending on the focus
// colour; losing the focus puts its own colour back at once.
TEST_F(LobbyFixture, ALandingRowDrumsAndAFocusedRowFlashes) {
    lobby->HasEntered = true;
    const int shakes = lobby->borderShakes;
    auto row = [&](int index) -> JoinEntry& {
        auto& go = l.engine.CreateObject("Row " + std::to_string(index));
        go.AddComponent<engine::ui::RectTransform>();
        auto& entry = go.AddComponent<JoinEntry>();
        auto& cell = engine::ui::CreateElement(go, "Column");
        entry.columns[0] =
            engine::Ref<engine::ui::Text>(cell.gameObject().AddComponent<engine::ui::Text>());
        entry.LerpIn(0.0f, index);
        return entry;
    };
    JoinEntry& first = row(0);
    JoinEntry& twelfth = row(12);
    JoinEntry& late = row(13);
    twelfth.SetFocused(true);  // focused before its first frame
    l.Step(12);                // 1 / 15 s of flight, after the skipped first frame
    EXPECT_EQ(first.landingDrums, 1);
    EXPECT_EQ(twelfth.landingDrums, 1);
    EXPECT_EQ(late.landingDrums, 0);
    EXPECT_EQ(lobby->borderShakes - shakes, 2);
    const engine::Color focus{1.0f, 0.85f, 0.2f, 1.0f};
    l.Step(40);
    EXPECT_EQ(twelfth.columns[0]->color(), focus) << "a row focused from the start is lit";

    ASSERT_EQ(first.flash.size(), 1u);
    engine::ui::Text& text = *first.columns[0];
    EXPECT_EQ(text.color(), engine::Color::white());
    first.SetFocused(true);
    std::vector<bool> lit;
    for (int i = 0; i < 40; ++i) {
        l.Step();
        lit.push_back(text.color() == focus);
    }
    EXPECT_NE(std::count(lit.begin(), lit.end(), false), 0) << "it flashes";
    EXPECT_TRUE(lit.back()) << "and stays lit";
    first.SetFocused(true);  // still focused: the flash does not start again
    l.Step();
    EXPECT_EQ(text.color(), focus);
    first.SetFocused(false);
    EXPECT_EQ(text.color(), engine::Color::white());
}

namespace {
// The lobby drawn (on the recording backend), so its highlight box exists.
struct DrawnLobby : LobbyFixture {
    void SetUp() override {
        l.engine.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1920, 1080)));
        LobbyFixture::SetUp();
    }
    engine::ui::RectTransform& Box() {
        return *lobby->highlight->GetComponent<engine::ui::RectTransform>();
    }
    // The middle of an element, from the lobby screen's top-left corner.
    engine::Vector2 Middle(const engine::ui::RectTransform& rt) {
        const engine::Rect s =
            l.engine.Find("Screen")->GetComponent<engine::ui::RectTransform>()->CanvasRect();
        const engine::Rect t = rt.CanvasRect();
        return {t.x + t.width / 2 - s.x, t.y + t.height / 2 - (s.y + s.height)};
    }
};
}  // namespace

// The highlight frames the refresh row (its 300 by 36 and 9 by 9 more), then the
// focused room at 1460 by 64; a choice jiggles it (the box narrows and grows
// taller, then settles); while joining it is hidden.
TEST_F(DrawnLobby, TheHighlightFramesWhatTheCursorIsOnAndJigglesOnAChoice) {
    ASSERT_NE(lobby->highlight.get(), nullptr);
    l.Step(40);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Sidebar);
    ASSERT_EQ(lobby->sidebarState, Lobby::SidebarState::Refresh);
    auto* refresh = lobby->rows[0]->GetComponent<engine::ui::RectTransform>();
    EXPECT_TRUE(lobby->highlight->gameObject().activeSelf());
    EXPECT_EQ(Box().sizeDelta(), (engine::Vector2{309.0f, 45.0f}));
    EXPECT_NEAR(Box().anchoredPosition().x, Middle(*refresh).x, 0.5f);
    EXPECT_NEAR(Box().anchoredPosition().y, Middle(*refresh).y, 0.5f);

    Advertise("eeeeeeeeeeee", Room("OPEN"));
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Listing);
    l.Step(60);
    EXPECT_EQ(Box().sizeDelta(), (engine::Vector2{1460.0f, 64.0f}));
    auto* entry = lobby->entries[0]->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(Box().anchoredPosition().y, Middle(*entry).y, 0.5f);

    EXPECT_GT(lobby->highlight->timer, 0.5f);
    Press(engine::KeyCode::Return);  // join: the box jiggles
    EXPECT_LT(lobby->highlight->timer, 0.1f);
    const engine::Vector2 jiggled = Box().sizeDelta();
    EXPECT_LT(jiggled.x, 309.0f) << "narrower than its rest (the list emptied for the join)";
    EXPECT_GT(jiggled.y, 45.0f) << "and taller";
    l.Step(2);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Joining);
    EXPECT_FALSE(lobby->highlight->gameObject().activeSelf());
}

namespace {
// The lobby as its scene holds it, with the save slots a world-map campaign
// joined from it is played into. The slots' thumbnails go to a data folder of
// the test's own, never into the working folder the next test starts in.
struct LobbyScene : LobbyFixture {
    testing_support::TempFolder data;
    void SetUp() override {
        FileIO::SetDataRoot(data.path());
        keys = &l.engine.AddService(std::make_unique<engine::InputSystem>());
        RegisterLobbyScene(l.engine);
        l.engine.LoadScene(Lobby::kSceneName);
        l.Step();
        lobby = Lobby::instance();
        ASSERT_NE(lobby, nullptr);
        while (l.lan->Browsing()) l.Step();
        for (auto& slot : PlayerProgress::Instance().saveSlots) slot.reset();
        PlayerProgress::Instance().saveSlots[1] = WorldMapProgressSaveSlot{};
        PlayerProgress::Instance().saveSlots[1]->currentWorldMapProgress->currentTerritoryName =
            "LEVEL 4";
    }
    void TearDown() override {
        SaveSlotsMenu::createNewGame = false;
        for (auto& slot : PlayerProgress::Instance().saveSlots) slot.reset();
        FileIO::SetDataRoot(std::nullopt);
    }
    // Advertises a room of a world-map campaign and picks it from the list.
    SaveSlotsMenu& PickAWorldMapRoom() {
        RoomInfo room = Room("CAMPAIGN");
        room.returnToWorldMap = true;
        while (l.lan->Browsing()) l.Step();
        Advertise("ffffffffffff", room);
        EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Listing);
        Press(engine::KeyCode::Return);
        SaveSlotsMenu& slots = *SaveSlotsMenu::Instance();
        l.Step(30);  // the menu waits a moment before it takes keys
        return slots;
    }
    static bool Fresh(int i) {
        const auto& slot = PlayerProgress::Instance().saveSlots[static_cast<std::size_t>(i)];
        return slot && slot->currentWorldMapProgress &&
               slot->currentWorldMapProgress->currentTerritoryName.empty();
    }
};
}  // namespace

// A room of another game joins at once; a world-map campaign first asks for a
// save slot of this player's own, starts a new campaign in it and only then
// joins.
TEST_F(LobbyScene, AWorldMapCampaignIsJoinedIntoANewCampaignInTheSlotChosen) {
    SaveSlotsMenu& slots = PickAWorldMapRoom();
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::DecideHowToSaveProgress);
    ASSERT_TRUE(slots.open);
    EXPECT_TRUE(slots.openedFromlobby);
    EXPECT_TRUE(SaveSlotsMenu::createNewGame);
    EXPECT_TRUE(l.net->connects.empty()) << "nothing is joined before a slot is chosen";

    Press(engine::KeyCode::Return);  // slot 0, empty
    l.Step(2);
    EXPECT_TRUE(Fresh(0));
    EXPECT_EQ(PlayerProgress::currentWorldMapSaveSlot, 0);
    EXPECT_TRUE(GameState::Current().currentWorldmapSave.has_value());
    EXPECT_FALSE(slots.open);
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Joining);
    ASSERT_EQ(l.net->connects.size(), 1u);
    EXPECT_EQ(l.net->connects.front(), (engine::net::Endpoint{Ip("192.168.1.7"), 25060}));
    EXPECT_TRUE(std::filesystem::exists(data / "Saves/Slot Thumbnails/Slot0.png"))
        << "the new campaign's slot has its thumbnail in the data folder";
}

// A used slot asks first; here its prompt does not take the cancel key, the
// lobby does: it backs out of the question and the slots, keeps the slot and
// lists the rooms again. Confirming replaces the slot and joins.
TEST_F(LobbyScene, AUsedSlotAsksFirstAndCancelBacksOutToTheList) {
    SaveSlotsMenu& slots = PickAWorldMapRoom();
    OverwriteSaveMenu& prompt = *slots.overwriteSaveMenu;
    EXPECT_TRUE(prompt.inLobby);
    Press(engine::KeyCode::RightArrow);
    l.Step(5);
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(prompt.MenuActive());
    EXPECT_EQ(prompt.SaveSlotIndex(), 1);
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(prompt.MenuActive());
    EXPECT_FALSE(slots.open);
    EXPECT_FALSE(slots.root->activeSelf());
    // Back to the list, which is empty until the rooms answer again.
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Sidebar);
    EXPECT_TRUE(lobby->entries.empty());
    EXPECT_EQ(lobby->roomToJoin, nullptr);
    EXPECT_FALSE(Fresh(1)) << "the slot is kept";
    EXPECT_TRUE(l.net->connects.empty());

    PickAWorldMapRoom();  // the menu is still on slot 1
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(prompt.MenuActive());
    l.Step(30);
    Press(engine::KeyCode::DownArrow);
    l.Step(5);
    Press(engine::KeyCode::Return);  // YES
    l.Step(2);
    EXPECT_TRUE(Fresh(1)) << "a new campaign replaces the slot";
    EXPECT_EQ(lobby->highlightState, Lobby::HighlightState::Joining);
    EXPECT_EQ(l.net->connects.size(), 1u);
}
