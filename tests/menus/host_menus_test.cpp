// Hosting and joining from the main menu: the host set-up's rows (the name,
// the masked password, the limit of 2 to 4), and two copies of the game, each
// on the menus, one hosting a room over a real socket on 127.0.0.1 and the
// other finding it in the lobby and joining it.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/net/local_network.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "game_process.hpp"
#include "hud/persistent_overlays.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "menu_game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/make_online_menu.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "menus/pause_menu.hpp"
#include "menus/text_fields.hpp"
#include "net/connect.hpp"
#include "persistence/platform/platform.hpp"
#include "presentation/camera/shake_components.hpp"
#include "session/lan/cf_room.hpp"
#include "session/lan/lan_layer.hpp"
#include "session/rooms/join_screen.hpp"
#include "session/rooms/lobby.hpp"

namespace {

using engine::KeyCode;

void WritePrefs(const std::filesystem::path& dir, std::uint16_t port, const std::string& name) {
    std::ofstream(dir / "prefs.json")
        << "{\"lan.gamePort\": " << port << ", \"lan.clientPort\": " << port + 1
        << ", \"lan.discoveryTargets\": \"127.0.0.1\", "
           "\"playerName\": \""
        << name << "\"}\n";
}

// The game on the main menu, its data folder pointing the network at loopback.
struct HostMenus : MenuGame {
    void SetUp() override {
        port = testing_support::FreeGamePorts(43000, 19000);
        ASSERT_NE(port, 0);
        Quit();
        WritePrefs(tmp.path(), port, "host");
        Start();
        ReachMainMenu();
    }
    MainMenu* Main() {
        engine::Engine::Scope scope(e());
        return MainMenu::Instance();
    }
    // Walks the main menu down to the entry `name` and accepts it.
    void Choose(const std::string& name) {
        engine::Engine::Scope scope(e());
        MainMenu* m = MainMenu::Instance();
        ASSERT_NE(m, nullptr);
        for (int i = 0; i < 12 && m->GetSelectedItem()->name != name; ++i)
            Press(KeyCode::DownArrow);
        ASSERT_EQ(m->GetSelectedItem()->name, name);
        Press(KeyCode::Return);
    }
    void Type(const std::string& letters) {
        for (char c : letters)
            Press(*engine::KeyCodeFromName(
                std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))))));
    }
    std::string Row(MakeOnlineMenu& m, int i) {
        return m.items[static_cast<std::size_t>(i)]->text();
    }
    std::uint16_t port = 0;
};

TEST_F(HostMenus, TheSetUpTypesANameMasksThePasswordAndKeepsTheLimitFromTwoToFour) {
    Choose("HOST A GAME");
    engine::Engine::Scope scope(e());
    MakeOnlineMenu* host = MakeOnlineMenu::Instance();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->MenuActive());
    EXPECT_FALSE(Main()->MenuActive());
    EXPECT_EQ(host->state(), MakeOnlineMenu::State::EnterGameName);
    // The rows stop at the top: up from the name stays on the name.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(host->state(), MakeOnlineMenu::State::EnterGameName);

    // The name: everything typed is kept in capitals, at most 12 letters.
    Press(KeyCode::Return);
    for (int i = 0; i < 20; ++i) Press(KeyCode::Backspace);
    Type("roomwithalongname");
    Press(KeyCode::Return);
    EXPECT_EQ(host->gameName, "ROOMWITHALON");
    EXPECT_EQ(Row(*host, 0), "GAME NAME: ROOMWITHALON");

    // The password shows one "*" a letter, while it is typed and after.
    Press(KeyCode::DownArrow);
    ASSERT_EQ(host->state(), MakeOnlineMenu::State::EnterPassword);
    Press(KeyCode::Return);
    Type("sec");
    EXPECT_EQ(Row(*host, 1), "PASSWORD: ***_");
    Press(KeyCode::Return);
    EXPECT_EQ(host->password, "SEC");
    EXPECT_EQ(Row(*host, 1), "PASSWORD: ***");

    // The limit: accept starts editing, right and up raise, left and down
    // lower, never past 2 or 4; accept ends it.
    Press(KeyCode::DownArrow);
    ASSERT_EQ(host->state(), MakeOnlineMenu::State::EnterPlayerLimit);
    Press(KeyCode::Return);
    ASSERT_TRUE(host->edittingPlayerLimit);
    const struct {
        KeyCode key;
        int presses, limit;
    } steps[] = {{KeyCode::RightArrow, 3, 4},
                 {KeyCode::LeftArrow, 1, 3},
                 {KeyCode::DownArrow, 5, 2},
                 {KeyCode::UpArrow, 1, 3}};
    for (const auto& s : steps) {
        for (int i = 0; i < s.presses; ++i) Press(s.key);
        EXPECT_EQ(host->playerLimit, s.limit);
    }
    EXPECT_EQ(Row(*host, 2), "PLAYERS: < 3 >");
    EXPECT_EQ(host->state(), MakeOnlineMenu::State::EnterPlayerLimit)
        << "editing the limit moves no row";
    Press(KeyCode::Return);
    EXPECT_FALSE(host->edittingPlayerLimit);

    // Hosting hands the three to the session hub and opens the room.
    Press(KeyCode::DownArrow);
    ASSERT_EQ(host->state(), MakeOnlineMenu::State::hostButton);
    Press(KeyCode::Return);
    EXPECT_EQ(Connect::GameName(), "ROOMWITHALON");
    EXPECT_EQ(Connect::Password(), "SEC");
    EXPECT_EQ(Connect::PlayerLimit(), 3);
    ASSERT_TRUE(ReachScene(JoinScreen::kSceneName));
    auto* lan = LanLayer::Instance();
    ASSERT_NE(lan, nullptr);
    EXPECT_TRUE(lan->PeerRunning());
    EXPECT_EQ(lan->BoundPort(), port);
}

// The set-up's name and password are typed into its two text fields: the
// field holds the text while it has the focus, Escape hands back what it held
// before, and a pad edits the last letter (up steps it on through the set).
TEST_F(HostMenus, TheNameAndPasswordAreTypedIntoTextFieldsThatAPadEditsToo) {
    Choose("HOST A GAME");
    engine::Engine::Scope scope(e());
    MakeOnlineMenu* host = MakeOnlineMenu::Instance();
    ASSERT_NE(host, nullptr);
    TextField* name = host->GameNameField.get();
    ASSERT_NE(name, nullptr);
    const std::string before = host->gameName;
    Press(KeyCode::Return);
    ASSERT_TRUE(name->focused) << "accept on the name focuses its field";
    EXPECT_EQ(name->Text(), before);
    Press(KeyCode::Backspace);
    Type("q");
    EXPECT_EQ(name->Text(), before.substr(0, before.size() - 1) + "Q");
    EXPECT_EQ(Row(*host, 0), "GAME NAME: " + name->Text() + "_");
    EXPECT_EQ(host->gameName, before) << "the menu keeps its name until the field gives it up";
    // A pad's up steps the last letter on: Q to R.
    auto& script = e().Service<engine::InputSystem>().script();
    script.ConnectPad(0);
    Steps(5);
    script.PressPadButton(0, engine::PadButton::DpadUp, 1);
    Steps(20);
    EXPECT_EQ(name->Text(), before.substr(0, before.size() - 1) + "R");
    Press(KeyCode::Escape);
    EXPECT_FALSE(name->focused);
    EXPECT_EQ(host->gameName, before) << "Escape restores the name";
    EXPECT_TRUE(host->MenuActive());
}

// The lobby is heard and moves: each step of its side bar's cursor plays the
// next of the menu's drums and shakes the side bar.
TEST_F(HostMenus, TheLobbyDrumsAsItsCursorMovesAndShakesTheSideBar) {
    Choose("JOIN A LOCAL GAME");
    ASSERT_TRUE(ReachScene(Lobby::kSceneName));
    Steps(60);
    engine::Engine::Scope scope(e());
    Lobby* lobby = Lobby::instance();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->highlightState, Lobby::HighlightState::Sidebar);
    ASSERT_EQ(lobby->sidebarState, Lobby::SidebarState::Refresh);
    std::vector<std::string> heard;
    std::set<const engine::AudioSource*> before;
    auto listen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            std::set<const engine::AudioSource*> now;
            for (auto* source : e().FindObjectsOfType<engine::AudioSource>()) {
                if (!source->isPlaying() || !source->clip() ||
                    source->clip()->name().rfind("menu_drum", 0) != 0)
                    continue;
                now.insert(source);
                if (!before.contains(source)) heard.push_back(source->clip()->name());
            }
            before = std::move(now);
        }
    };
    listen(5);
    EXPECT_TRUE(heard.empty());
    for (int i = 0; i < 2; ++i) {
        e().Service<engine::InputSystem>().script().PressKey(KeyCode::DownArrow, 1);
        listen(3);
        EXPECT_NEAR(lobby->sidebarShake->amplitudeX, 2.0f, 0.2f) << "the side bar shakes";
        listen(20);
    }
    EXPECT_EQ(lobby->sidebarState, Lobby::SidebarState::Games);
    EXPECT_EQ(heard, (std::vector<std::string>{"menu_drum_move", "menu_drum_act"}));
}

TEST_F(HostMenus, AnEmptyNameIsNoNameEscapeRestoresAndLocalWirelessHasNoPassword) {
    engine::Engine::Scope scope(e());
    Connect::SetCurrentMultiplayerMode(Utility::MultiplayerPlayMode::LocalWireless);
    Choose("HOST A GAME");
    MakeOnlineMenu* host = MakeOnlineMenu::Instance();
    ASSERT_NE(host, nullptr);
    const std::string before = host->gameName;
    Press(KeyCode::Return);
    Type("xyz");
    Press(KeyCode::Escape);
    EXPECT_EQ(host->gameName, before);
    EXPECT_TRUE(host->MenuActive()) << "Escape ends the typing, not the screen";
    Press(KeyCode::Return);
    for (int i = 0; i < 20; ++i) Press(KeyCode::Backspace);
    Press(KeyCode::Return);
    EXPECT_EQ(host->gameName, "NO NAME");
    // Down from the name skips the password, up from the limit skips it too.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(host->state(), MakeOnlineMenu::State::EnterPlayerLimit);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(host->state(), MakeOnlineMenu::State::EnterGameName);
    // Decline while the limit is edited ends the editing and goes back.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    ASSERT_TRUE(host->edittingPlayerLimit);
    Press(KeyCode::Escape);
    EXPECT_FALSE(host->edittingPlayerLimit);
    EXPECT_FALSE(host->MenuActive());
    // BACK reopens the online-or-offline choice, whose own cancel returns to
    // the main menu.
    OnlineOrOfflineMenu* choice = OnlineOrOfflineMenu::Instance();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isOpen) << "the set-up's BACK opens the choice";
    EXPECT_FALSE(Main()->MenuActive());
    Press(KeyCode::Escape);
    EXPECT_FALSE(choice->isOpen);
    EXPECT_TRUE(Main()->MenuActive());
    EXPECT_EQ(Scene(), LevelSelectionController::MainMenuScene) << "nothing was hosted";
}

// HOST A GAME names nothing to play: its BACK opens the choice on the arcade
// campaign's start, which PLAY OFFLINE then plays (not an empty level).
// What the please-wait overlay did over the frames after a press of Return:
// whether it showed "PLEASE WAIT", and whether it was gone at the end.
struct WaitSeen {
    bool shown = false;
    bool goneAfter = false;
};

struct PleaseWait : HostMenus {
    WaitSeen PressAndWatch() {
        WaitSeen seen;
        e().Service<engine::InputSystem>().script().PressKey(KeyCode::Return, 1);
        for (int i = 0; i < 20; ++i) {
            e().Step();
            engine::Engine::Scope scope(e());
            if (Interface::PersistentOverlayUI::IsOverlayMessageShowing())
                seen.shown |=
                    Interface::PersistentOverlayUI::Instance()->m_Message->messageText->text() ==
                    "PLEASE WAIT";
        }
        engine::Engine::Scope scope(e());
        seen.goneAfter = !Interface::PersistentOverlayUI::IsOverlayMessageShowing();
        return seen;
    }
    // Desktop users whose primary user is refused multiplayer (or, back to
    // the desktop's own, allowed it).
    struct Refused : Utility::StubControllerUser {
        using StubControllerUser::StubControllerUser;
        void CheckMultiplayerStatusAsync(Utility::MultiplayerPlayMode,
                                         const Utility::MultiplayerStatusDelegate& cb) override {
            cb(*this, false);
        }
    };
    struct RefusingUsers : Utility::DesktopControllerUserManagerBase {
        RefusingUsers() {
            for (int i = 0; i < 8; ++i) users_.push_back(std::make_unique<Refused>(i));
        }
    };
    void Refuse(bool refuse) {
        if (refuse)
            Utility::Platforms::Platform::Reset(nullptr, std::make_unique<RefusingUsers>());
        else
            Utility::Platforms::Platform::Reset();
    }
    void TearDown() override { Utility::Platforms::Platform::Reset(); }
};

TEST_F(PleaseWait, TheHostButtonAsksUnderItAndARefusalKeepsTheSetUpOnTheButton) {
    Choose("HOST A GAME");
    Refuse(true);
    {
        engine::Engine::Scope scope(e());
        MakeOnlineMenu::Instance()->highlightIndex =
            static_cast<int>(MakeOnlineMenu::State::hostButton);
    }
    WaitSeen refused = PressAndWatch();
    EXPECT_TRUE(refused.shown);
    EXPECT_TRUE(refused.goneAfter);
    {
        engine::Engine::Scope scope(e());
        EXPECT_TRUE(MakeOnlineMenu::Instance()->MenuActive());
        EXPECT_EQ(MakeOnlineMenu::Instance()->state(), MakeOnlineMenu::State::hostButton);
        EXPECT_TRUE(Connect::IsOffline()) << "no room is hosted";
    }
    Refuse(false);
    WaitSeen allowed = PressAndWatch();
    EXPECT_TRUE(allowed.shown);
    EXPECT_TRUE(allowed.goneAfter);
    ASSERT_TRUE(ReachScene(JoinScreen::kSceneName));
}

TEST_F(PleaseWait, JoinALocalGameAsksUnderItAndARefusalLeavesTheMenuAsItWas) {
    Refuse(true);
    Choose("JOIN A LOCAL GAME");
    Steps(20);
    {
        engine::Engine::Scope scope(e());
        EXPECT_FALSE(Interface::PersistentOverlayUI::IsOverlayMessageShowing());
        EXPECT_TRUE(Main()->MenuActive());
        EXPECT_EQ(Main()->GetSelectedItem()->name, "JOIN A LOCAL GAME");
    }
    EXPECT_EQ(Scene(), LevelSelectionController::MainMenuScene);
    Refuse(false);
    WaitSeen allowed = PressAndWatch();
    EXPECT_TRUE(allowed.shown);
    EXPECT_TRUE(allowed.goneAfter);
    ASSERT_TRUE(ReachScene(Lobby::kSceneName));
}

TEST_F(HostMenus, HostAGamesBackOpensTheChoiceWhoseOfflinePlaysTheArcadeFromItsStart) {
    engine::Engine::Scope scope(e());
    Choose("HOST A GAME");
    ASSERT_TRUE(MakeOnlineMenu::Instance()->MenuActive());
    Press(KeyCode::Escape);
    ASSERT_TRUE(OnlineOrOfflineMenu::Instance()->isOpen);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(30);
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(),
              LevelSelectionController::OfflineCampaign);
    EXPECT_EQ(GameState::Current().levelNumber, 0);
    EXPECT_NE(Map::GetMapData(), nullptr) << "a level is played";
    EXPECT_TRUE(Connect::IsOffline());
}

// A second copy of the game in the same process, on its own data folder.
struct JoinerGame {
    testing_support::TempFolder tmp;
    app::Options options;
    std::unique_ptr<app::GameApp> game;
    JoinerGame(std::uint16_t port) {
        WritePrefs(tmp.path(), port, "joiner");
        options.headless = true;
        options.renderer = "null";
        options.dataDir = tmp.path().string();
        game = std::make_unique<app::GameApp>(options);
    }
    engine::Engine& e() { return game->engine(); }
};

// Both copies step in turn, as two processes would.
struct TwoCopies : HostMenus {
    std::unique_ptr<JoinerGame> joiner;
    void SetUp() override {
        HostMenus::SetUp();
        joiner = std::make_unique<JoinerGame>(port);
        for (int i = 0; i < 600 && JoinerScene() != LevelSelectionController::MainMenuScene; ++i)
            Both(1);
        Both(200);
    }
    void TearDown() override { joiner.reset(); }
    void Both(int n) {
        for (int i = 0; i < n; ++i) {
            e().Step();
            joiner->e().Step();
        }
    }
    std::string JoinerScene() { return joiner->e().ActiveScene().name; }
    void HostThroughTheSetUp() {
        {
            engine::Engine::Scope scope(e());
            MakeOnlineMenu* host = MakeOnlineMenu::Instance();
            ASSERT_NE(host, nullptr);
            ASSERT_TRUE(host->MenuActive());
            host->highlightIndex = static_cast<int>(MakeOnlineMenu::State::hostButton);
        }
        Press(KeyCode::Return);
        ASSERT_TRUE(ReachScene(JoinScreen::kSceneName));
    }
    // The joiner: JOIN A LOCAL GAME lists the room; accept joins it.
    void JoinFromTheLobby() {
        {
            engine::Engine::Scope scope(joiner->e());
            MainMenu* m = MainMenu::Instance();
            ASSERT_NE(m, nullptr);
            auto& input = joiner->e().Service<engine::InputSystem>().script();
            for (int i = 0; i < 12 && m->GetSelectedItem()->name != "JOIN A LOCAL GAME"; ++i) {
                input.PressKey(KeyCode::DownArrow, 1);
                Both(20);
            }
            ASSERT_EQ(m->GetSelectedItem()->name, "JOIN A LOCAL GAME");
            input.PressKey(KeyCode::Return, 1);
        }
        for (int i = 0; i < 600 && JoinerScene() != Lobby::kSceneName; ++i) Both(1);
        ASSERT_EQ(JoinerScene(), Lobby::kSceneName);
        bool listed = false;
        for (int i = 0; i < 900 && !listed; ++i) {
            Both(1);
            engine::Engine::Scope scope(joiner->e());
            Lobby* lobby = Lobby::instance();
            listed = lobby && !lobby->entries.empty() &&
                     lobby->highlightState == Lobby::HighlightState::Listing;
        }
        ASSERT_TRUE(listed) << "the lobby never listed the hosted room";
        joiner->e().Service<engine::InputSystem>().script().PressKey(KeyCode::X, 1);
        for (int i = 0; i < 900 && JoinerScene() != JoinScreen::kSceneName; ++i) Both(1);
        ASSERT_EQ(JoinerScene(), JoinScreen::kSceneName);
    }
    std::size_t RoomMembers() {
        engine::Engine::Scope scope(e());
        auto* lan = LanLayer::Instance();
        auto* room = lan ? dynamic_cast<CFRoom*>(lan->Room().get()) : nullptr;
        return room ? room->members.size() : 0;
    }
};

TEST_F(TwoCopies, ASecondCopyFindsTheRoomTheMenuHostsInTheLobbyAndJoinsIt) {
    Choose("HOST A GAME");
    HostThroughTheSetUp();
    JoinFromTheLobby();
    EXPECT_EQ(RoomMembers(), 2u);
}

TEST_F(TwoCopies, AnOfflineLevelOpenedToOnlinePlayersIsJoinedFromTheLobby) {
    Choose("START ARCADE CAMPAIGN ^");
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Both(60);
    Press(KeyCode::Escape);
    {
        engine::Engine::Scope scope(e());
        PauseMenu* pause = PauseMenu::Instance();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->MenuActive());
        const int at = pause->FindIndexOf("OPEN TO ONLINE PLAYERS");
        ASSERT_GE(at, 0) << "an offline level offers to open to online players";
        pause->highlightIndex = at;
    }
    Press(KeyCode::Return);
    HostThroughTheSetUp();
    {
        engine::Engine::Scope scope(e());
        EXPECT_EQ(PauseController::Status(), PauseStatus::UnPaused);
        EXPECT_EQ(GameState::Current().loadMode, MapLoadMode::Campaign)
            << "the room plays on the campaign that was played";
    }
    JoinFromTheLobby();
    EXPECT_EQ(RoomMembers(), 2u);
}

// A mode start's choice to host: the set-up opens, its BACK returns to the
// choice, and the room it hosts plays what the start chose.
TEST_F(TwoCopies, AnArcadeStartHostedFromTheChoiceIsJoinedAndPlaysTheArcadeCampaign) {
    Choose("START ARCADE CAMPAIGN ^");
    auto choice = [this] {
        engine::Engine::Scope scope(e());
        return OnlineOrOfflineMenu::Instance();
    };
    ASSERT_NE(choice(), nullptr);
    ASSERT_TRUE(choice()->isOpen);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(choice()->selectionIndex(), OnlineOrOfflineMenu::kOnline);
    Press(KeyCode::Return);
    {
        engine::Engine::Scope scope(e());
        MakeOnlineMenu* host = MakeOnlineMenu::Instance();
        ASSERT_TRUE(host->MenuActive());
        EXPECT_FALSE(choice()->isOpen);
        EXPECT_EQ(Connect::CurrentMultiplayerMode(), Utility::MultiplayerPlayMode::Online);
    }
    Press(KeyCode::Escape);
    {
        engine::Engine::Scope scope(e());
        EXPECT_FALSE(MakeOnlineMenu::Instance()->MenuActive());
        ASSERT_TRUE(choice()->isOpen) << "the set-up's BACK returns to the choice";
        EXPECT_FALSE(Main()->MenuActive());
        EXPECT_EQ(Scene(), LevelSelectionController::MainMenuScene);
    }
    Press(KeyCode::UpArrow);
    ASSERT_EQ(choice()->selectionIndex(), OnlineOrOfflineMenu::kOnline);
    Press(KeyCode::Return);
    HostThroughTheSetUp();
    {
        engine::Engine::Scope scope(e());
        const GameState& gs = GameState::Current();
        EXPECT_EQ(gs.campaignName, LevelSelectionController::OfflineCampaign);
        EXPECT_EQ(gs.gameMode, GameMode::Campaign);
        EXPECT_EQ(gs.loadMode, MapLoadMode::Campaign);
    }
    JoinFromTheLobby();
    EXPECT_EQ(RoomMembers(), 2u);
    engine::Engine::Scope scope(joiner->e());
    EXPECT_EQ(GameState::Current().campaignName, LevelSelectionController::OfflineCampaign)
        << "the joiner plays the campaign the host chose";
}

}  // namespace
