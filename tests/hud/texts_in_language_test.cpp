// The texts a player meets around a level, read in the second shipped language
// from the game's own banks: the outcome of a versus round, the level-over
// panel, the HUD's notices, the connection table and the save spinner. Each is
// the German of its key, so none of them is a literal left in the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/world_texts.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/connection_info.hpp"
#include "hud/game_hud.hpp"
#include "hud/level_banners.hpp"
#include "hud/persistent_overlays.hpp"
#include "hud/player_hud.hpp"
#include "input/touch_layout_editor.hpp"
#include "localisation/language_manager.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "scenes/level_over_screen.hpp"
#include "session/rooms/join_entry.hpp"
#include "session/rooms/join_screen.hpp"
#include "session/rooms/lobby.hpp"
#include "session/rooms/room_info.hpp"
#include "session/session_setup.hpp"

namespace {

using Localisation::LanguageManager;

// What the score screen is asked to show.
class ScoreWords final : public LevelFlowFeedback {
  public:
    // Keeps the texts in the order they arrive, so OutcomeIn can take the last one as the outcome
    // finally shown.
    std::vector<std::string> said;
    void ShowScore(float, const std::string& text, bool, bool, int, bool) override {
        said.push_back(text);
    }
};

// Runs a real level in German with the texts read from disk. The renderer and asset services are
// members, so they exist before SetUp builds anything that could ask the engine for them.
class TextsInGerman : public level_test::LevelFixture {
  protected:
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    engine::AssetSystem& assets_ = engine_.AddService(std::make_unique<engine::AssetSystem>(
        engine::AssetPaths{KAVOX_SOURCE_DIR "/content/Resources", KAVOX_SOURCE_DIR "/content"}));

    // The language is switched before the level, its panel or its heroes exist, so a text that is
    // set once at creation comes out in German too. A failed ASSERT here keeps the test body from
    // running in the wrong language.
    void SetUp() override {
        LanguageManager::Create(engine_);
        LanguageManager::ChangeLanguage("de");
        ASSERT_EQ(LanguageManager::Instance()->CurrentLanguage(), "de");
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        auto record = level_test::Draw({
            "................................",
            "..X.X...........................",
            "################################",
        });
        // The spawn points are changed before Load, because the record is moved into it and can't
        // be reached through this variable afterwards.
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.CreateObject("modes").AddComponent<GameModeController>();
        LevelOverScreen::AddToScene(engine_);
        // Ten frames let the level start up before a test reads it; the outcome test counts on two
        // living players by then.
        engine_.StepFrames(10);
    }
    // The round wins, the mode and the installed feedback are reached through static calls and so
    // outlive this fixture. Without the resets the next test would begin with this one's wins, and
    // the feedback would point at a destroyed words_.
    void TearDown() override {
        LevelFlowFeedback::Uninstall(&words_);
        GameModeController::ResetPlayerRoundWins();
        GameModeController::SetGameMode(GameMode::Campaign);
    }
    // The words of the outcome of the level under `mode`.
    std::string OutcomeIn(GameMode mode) {
        // Forgets the previous mode's words first, so a mode that says nothing gives an empty
        // string and not the last answer again.
        words_.said.clear();
        LevelFlowFeedback::Install(&words_);
        GameModeController::SetGameMode(mode);
        GameModeController::Instance()->DetermineLevelOutcome();
        // The recorder listens just for the one outcome, so words shown by later frames don't
        // reach it.
        LevelFlowFeedback::Uninstall(&words_);
        return words_.said.empty() ? "" : words_.said.back();
    }
    ScoreWords words_;
};

TEST_F(TextsInGerman, TheOutcomeOfARoundIsSaidInThePlayersLanguage) {
    ASSERT_NE(GameModeController::Instance(), nullptr);
    ASSERT_EQ(HeroController::GetPlayersAliveCount(), 2);
    // Both players alive, nobody on the helicopter: a deathmatch without kills
    // is a tie, the duel and the race go to the first hero alive (slot 0), and
    // the explosion run fails. Slot 0's third round win takes the match.
    struct Case {
        // The rows depend on their order, as the wins add up over them. Slot 0 wins VekDown (1),
        // then the first race (2), then the second race (3), which is why the same mode gives the
        // race text once and the match text the next time.
        GameMode mode;
        const char* german;
    } cases[] = {
        {GameMode::DeathMatch, "UNENTSCHIEDEN!"},
        {GameMode::VekDown, "SPIELER 1 GEWINNT!"},
        {GameMode::ExplosionRun, "ALLE SIND GESCHEITERT!"},
        {GameMode::Race, "SPIELER 1 GEWINNT DAS RENNEN!"},
        {GameMode::Race, "SPIELER 1 GEWINNT DAS MATCH!"},
    };
    for (const Case& c : cases) EXPECT_EQ(OutcomeIn(c.mode), c.german);
    // Three wins from five rounds: the tie and the failed run added none to slot 0.
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(0), 3);
}

TEST_F(TextsInGerman, TheLevelOverPanelAndTheHudSpeakGerman) {
    ASSERT_NE(LevelOverScreen::Instance(), nullptr);
    // A reference, so it shows the new lines after the second Show without being fetched again.
    const auto& shown = LevelOverScreen::Instance()->panel.shown;
    GameModeController::SetCampaignLevelFailCount(3);
    LevelOverScreen::Show(false);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "MISSION GESCHEITERT!");
    EXPECT_EQ(shown[1], "NOCH EINMAL");
    EXPECT_EQ(shown[2], "FEHLVERSUCHE: 3");
    // Sets the static count back to zero before the successful ending, which also keeps the 3 from
    // reaching later tests.
    GameModeController::SetCampaignLevelFailCount(0);
    LevelOverScreen::Show(true);
    EXPECT_EQ(shown[0], "GEBIET BEFREIT!");
    // The tally comes in after the title, so the panel gets a second of frames. The line is then
    // searched for anywhere in the list, since its index depends on what else the panel shows.
    engine_.StepFrames(60);
    bool killed = false;
    for (const std::string& line : shown) killed |= line == "BESIEGTE FEINDE: 0";
    EXPECT_TRUE(killed) << "the tally's first line";

    // The texts are made while this table is built, so the language must already be German here.
    // For the lives just the first six characters are compared, which leaves the number out.
    struct Case {
        std::string seen, german;
    } cases[] = {
        {GameHud::HudOf(0)->livesText.substr(0, 6), "LEBEN "},
        {ConnectionInfoForPlayers::PingText(true, 0.0f), "(lokal)"},
        {ConnectionInfoForPlayers::PingText(false, 0.0f), "UNBEKANNT"},
        {ConnectionInfoForPlayers::StatusText(3), "LÄDT KARTE"},
        {TouchLayoutEditor::DisplayName("Menu"), "MENÜ"},
        {TouchLayoutEditor::DisplayName("dpad_left"), "KREUZ LINKS"},
        {LevelOverScreen::RescuesLeftText(1), "1 WEITERE RETTUNG BIS ZUM NÄCHSTEN HELDEN"},
        {JoinScreen::CountdownText(1.5f), "LOS!"},
        {JoinScreen::CountdownText(2.5f), "1"},
        {Lobby::PasswordLabel(), "PASSWORT:"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.seen, c.german);
}

// One room object serves both halves. With the world map flag set the row changes its kind
// although gameMode and campaignName stay as they were, so the flag takes precedence over the
// campaign's name.
TEST_F(TextsInGerman, ALobbyRowNamesItsKindOfRoomInGerman) {
    auto& entry = engine_.CreateObject("Row").AddComponent<JoinEntry>();
    auto room = std::make_shared<RoomInfo>();
    room->gameMode = "Campaign";
    room->campaignName = "my_own_map";
    entry.Setup(room);
    EXPECT_EQ(entry.GameMode, "EIGENE KARTE");
    EXPECT_EQ(entry.Progress.substr(0, 5), "K. A.");
    room->returnToWorldMap = true;
    entry.Setup(room);
    EXPECT_EQ(entry.GameMode, "WELTFELDZUG");
}

// The session's words reach the level in German: a closed connection on the
// title banner and, in brackets, in the chat; a new host in the chat; a hosted
// game's name.
TEST_F(TextsInGerman, TheSessionTellsTheLevelsBannerAndChatInGerman) {
    // The hooks are filled with the player texts first and then moved into Connect; the object
    // here is not used again.
    SessionHooks hooks;
    session::AddPlayerTexts(hooks);
    Connect::InstallSessionHooks(std::move(hooks));
    ChatTextBox* chat = ChatTextBox::Instance();
    ASSERT_NE(chat, nullptr);
    // Gives an empty string when there is no message or the last one is gone, so a missing line
    // fails the comparison instead of crashing the test.
    auto lastLine = [chat]() -> std::string {
        if (chat->chatMessages.empty() || !chat->chatMessages.back()) return "";
        return chat->chatMessages.back()->text();
    };
    // The length is checked first because sizes are unsigned: with a line shorter than the tail
    // the subtraction would wrap to a huge position and compare would throw. Just the end is
    // compared, as the chat puts other text before it.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    Connect::OnConnectionClosed();
    ASSERT_NE(GameHud::Instance(), nullptr);
    LevelTitle* title = engine_.FindObjectOfType<LevelTitle>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->text.get(), nullptr);
    EXPECT_EQ(title->text->text(), "VERBINDUNG GETRENNT");
    EXPECT_TRUE(endsWith(lastLine(), " [VERBINDUNG GETRENNT]")) << lastLine();
    Connect::OnHostMigration(PID::MyID(), true);
    EXPECT_TRUE(endsWith(lastLine(), " IST JETZT GASTGEBER")) << lastLine();
    Connect::GenerateGameName();
    // Searching backwards from position 0 can match nowhere but at the start, so this is a test
    // for the prefix; the rest of the name is left open.
    EXPECT_EQ(Connect::GameName().rfind("SPIEL ", 0), 0u) << Connect::GameName();
    // Puts empty hooks back, since Connect keeps the installed ones beyond this test.
    Connect::InstallSessionHooks({});
}

TEST_F(TextsInGerman, TheSaveSpinnerTakesTheLanguageInUseEachTimeItShows) {
    // The overlay is made in English on purpose. If it were made in German, the last check would
    // pass even with a label that is never written again after its creation.
    LanguageManager::ChangeLanguage("en");
    auto& overlays = Interface::PersistentOverlayUI::AddPersistent(engine_);
    Interface::SavingSpinner* spinner = overlays.m_Spinner.get();
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(spinner->label.get(), nullptr);
    EXPECT_EQ(spinner->label->text(), "SAVING");
    LanguageManager::ChangeLanguage("de");
    // The label is read after Show, the moment at which the spinner has to look its text up again.
    spinner->Show();
    EXPECT_EQ(spinner->label->text(), "SPEICHERT");
}

}  // namespace
