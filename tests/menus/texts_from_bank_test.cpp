// Every text a screen shows is read from the language bank. The English bank is
// swapped, as the game starts, for a copy in which every text is wrapped in «
// and »; then each screen is opened in turn, and every
// canvas text on show must be made of marked texts alone. A letter outside the
// marks is a text written in the code, which no language would change.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "input/touch_layout_editor.hpp"
#include "localisation/language_manager.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "menu_game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/menu.hpp"
#include "menus/menu_bar_item.hpp"
#include "menus/pause_menu.hpp"
#include "net/connect.hpp"
#include "persistence/player_options.hpp"
#include "session/rooms/lobby.hpp"

namespace {

using engine::KeyCode;
using Localisation::LanguageManager;

const std::string kOpen = "\xC2\xAB";   // «
const std::string kClose = "\xC2\xBB";  // »

// Wraps every text of the current bank in the marks and announces the change.
void MarkTheBank() {
    LanguageManager* m = LanguageManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->stringBank, nullptr);
    auto marked = std::make_shared<Localisation::StringLanguageBank>(*m->stringBank);
    for (auto& [key, text] : marked->languageValuesDictionary) text = kOpen + text + kClose;
    m->stringBank = marked;
    LanguageManager::LanguageChanged()();
}

// What a shown text holds outside its marked parts, without colour markup
// ("<color=...>") and without the given names (a player's name is the
// player's own, in every language).
std::string Unmarked(const std::string& shown, const std::vector<std::string>& names) {
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < shown.size();) {
        if (shown.compare(i, kOpen.size(), kOpen) == 0) {
            ++depth;
            i += kOpen.size();
        } else if (shown.compare(i, kClose.size(), kClose) == 0) {
            depth = depth > 0 ? depth - 1 : 0;
            i += kClose.size();
        } else if (depth == 0 && shown[i] == '<' && shown.find('>', i) != std::string::npos) {
            i = shown.find('>', i) + 1;
        } else {
            if (depth == 0) out += shown[i];
            ++i;
        }
    }
    for (const std::string& name : names)
        for (std::size_t at; !name.empty() && (at = out.find(name)) != std::string::npos;)
            out.erase(at, name.size());
    return out;
}

bool HasLetters(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c)) return true;
    return false;
}

class TextsFromBank : public MenuGame {
  protected:
    // Every text on show (on the canvas or in the world) with a letter outside
    // the marks, as "object: text".
    std::vector<std::string> Literals(const std::vector<std::string>& names = {}) {
        std::vector<std::string> found;
        const auto look = [&](auto* t) {
            if (!t->enabled() || t->text().empty()) return;
            if (HasLetters(Unmarked(t->text(), names)))
                found.push_back(t->gameObject().name() + ": " + t->text());
        };
        for (engine::ui::Text* t : e().FindObjectsOfType<engine::ui::Text>()) look(t);
        for (engine::TextMesh* t : e().FindObjectsOfType<engine::TextMesh>()) look(t);
        return found;
    }
    // How many canvas texts on show hold a marked text.
    int Marked() {
        int n = 0;
        for (engine::ui::Text* t : e().FindObjectsOfType<engine::ui::Text>())
            if (t->enabled() && t->text().find(kOpen) != std::string::npos) ++n;
        return n;
    }
    // The names on show, which are the same in every language: the player's
    // (as typed, or in capitals), the game's own on the title, and the level's as its record gives
    // it.
    std::vector<std::string> Names() {
        engine::Engine::Scope scope(e());
        const std::string player = PlayerOptions::Instance().PlayerName();
        std::vector<std::string> names{player, Menu::Upper(player), "KAVOX"};
        if (MapData* record = Map::GetMapData(); record && record->levelDescription)
            names.push_back(*record->levelDescription);
        return names;
    }
};

TEST_F(TextsFromBank, TheUnmarkingSeesALiteralBesideAMarkedText) {
    // The check itself: marked texts, markup and names pass; a word does not.
    EXPECT_FALSE(HasLetters(Unmarked(kOpen + "BACK" + kClose, {})));
    EXPECT_FALSE(HasLetters(Unmarked(kOpen + "RUMBLE: " + kOpen + "ON" + kClose + kClose, {})));
    EXPECT_FALSE(
        HasLetters(Unmarked("<color=#ff0000>" + kOpen + "GO!" + kClose + "</color> 3", {})));
    EXPECT_FALSE(HasLetters(Unmarked(kOpen + "NAME: " + kClose + "Fildrak", {"Fildrak"})));
    EXPECT_TRUE(HasLetters(Unmarked(kOpen + "LIVES" + kClose + " 3 LEFT", {})));
    EXPECT_TRUE(HasLetters(Unmarked("VERSION ID: 3", {})));
}

TEST_F(TextsFromBank, EveryScreenOfTheMainMenuSceneReadsItsTextsFromTheBank) {
    {
        engine::Engine::Scope scope(e());
        MarkTheBank();
    }
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu* main = MainMenu::Instance();
    ASSERT_NE(main, nullptr);
    const std::vector<std::string> names = Names();
    EXPECT_EQ(Literals(names), std::vector<std::string>{}) << "the main menu";

    std::vector<Menu*> screens = e().FindObjectsOfType<Menu>(true);
    ASSERT_GE(screens.size(), 10u);
    for (Menu* screen : screens) {
        if (screen == main) continue;
        const std::string name = screen->gameObject().name();
        main->HandOver(screen);
        Steps(10);
        EXPECT_EQ(Literals(names), std::vector<std::string>{}) << "the screen " << name;
        EXPECT_GT(Marked(), 0) << "the screen " << name << " shows its texts";
        screen->HandOver(main);
        Steps(5);
    }

    // The touch layout editor, over the options.
    TouchLayoutEditor::Open(e(), main);
    Steps(10);
    ASSERT_NE(TouchLayoutEditor::Instance(), nullptr);
    EXPECT_EQ(Literals(names), std::vector<std::string>{}) << "the touch layout editor";
}

// A screen finds its rows by their names, which stay the same whatever words
// the language shows: in German the main menu's reset row still greys out once
// the unlocks are cleared.
TEST_F(TextsFromBank, TheMainMenuFindsItsResetRowByNameInAnyLanguage) {
    {
        engine::Engine::Scope scope(e());
        LanguageManager::ChangeLanguage("de");
    }
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu* main = MainMenu::Instance();
    ASSERT_NE(main, nullptr);
    const int reset = main->FindIndexOf("RESET UNLOCKS");
    ASSERT_GE(reset, 0);
    Localisation::MenuBarItemUI* row = main->items[static_cast<std::size_t>(reset)].get();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->text(), "FREISCHALTUNGEN ZURÜCKSETZEN");
    ASSERT_TRUE(main->Invoke("ClearUnlocks"));
    const engine::Color grey{0.06f, 0.06f, 0.06f, 1};
    EXPECT_EQ(row->color(), grey);
}

TEST_F(TextsFromBank, TheLobbyReadsItsTextsFromTheBank) {
    {
        engine::Engine::Scope scope(e());
        MarkTheBank();
    }
    ReachMainMenu();
    {
        engine::Engine::Scope scope(e());
        ASSERT_NE(MainMenu::Instance(), nullptr);
        ASSERT_TRUE(MainMenu::Instance()->Invoke("FindALocalGameToJoin"));
    }
    ASSERT_TRUE(ReachScene(Lobby::kSceneName));
    Steps(120);
    engine::Engine::Scope scope(e());
    EXPECT_GT(Marked(), 0);
    EXPECT_EQ(Literals(Names()), std::vector<std::string>{});
}

TEST_F(TextsFromBank, ALobbysFailedJoinGivesTheRoomsReasonInTheBanksWords) {
    {
        engine::Engine::Scope scope(e());
        MarkTheBank();
    }
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    Lobby& lobby = e().CreateObject("Lobby").AddComponent<Lobby>();
    const std::string failed = kOpen + "FAILED TO JOIN" + kClose + ": ";
    struct Case {
        const char* reason;
        std::string shown;
    } cases[] = {
        {"Wrong password", failed + kOpen + "Wrong password" + kClose},
        {"The room is full", failed + kOpen + "The room is full" + kClose},
        {"the host did not answer", failed + kOpen + "the host did not answer" + kClose},
        {"the host closed the connection",
         failed + kOpen + "the host closed the connection" + kClose},
        // The connection's own account of a failure is shown as it came.
        {"no room answered at 10.0.0.2:27015", failed + "no room answered at 10.0.0.2:27015"},
    };
    for (const Case& c : cases) {
        lobby.JoinFailed(c.reason);
        EXPECT_EQ(lobby.failedToJoinNotice, c.shown);
    }
}

TEST_F(TextsFromBank, TheLevelItsHudAndItsPauseScreensReadTheirTextsFromTheBank) {
    {
        engine::Engine::Scope scope(e());
        MarkTheBank();
    }
    ReachMainMenu();
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);  // START ARCADE CAMPAIGN
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(120);
    engine::Engine::Scope scope(e());
    const std::vector<std::string> names = Names();
    EXPECT_EQ(Literals(names), std::vector<std::string>{}) << "the level and its HUD";

    Press(KeyCode::Escape);
    ASSERT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    EXPECT_EQ(Literals(names), std::vector<std::string>{}) << "the pause menu";
    // The list of the players in the room marks the host.
    Connect::SetPlayerName(PID::MyID(), "ADA");
    EXPECT_EQ(PauseController::OnlinePlayerList(),
              std::vector<std::string>{"ADA " + kOpen + "(HOST)" + kClose});
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    for (Menu* screen : e().FindObjectsOfType<Menu>(true)) {
        if (screen == pause) continue;
        const std::string name = screen->gameObject().name();
        pause->HandOver(screen);
        Steps(10);
        EXPECT_EQ(Literals(names), std::vector<std::string>{}) << "the screen " << name;
        EXPECT_GT(Marked(), 0) << "the screen " << name << " shows its texts";
        screen->HandOver(pause);
        Steps(5);
    }
}

}  // namespace
