// The second shipped language: its bank has every English key, the options'
// LANGUAGE screen lists both languages by their own names above BACK, and
// choosing one changes every text on the screens at once and is kept.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/canvas/text.hpp"
#include "localisation/bank_check.hpp"
#include "localisation/language_manager.hpp"
#include "menu_game_fixture.hpp"
#include "menus/language_menu.hpp"
#include "menus/main_menu.hpp"
#include "menus/options_menus.hpp"
#include "persistence/player_options.hpp"

namespace {

using engine::KeyCode;

std::string Bank(const std::string& kind, const std::string& code) {
    std::ifstream in(std::string(KAVOX_SOURCE_DIR) + "/content/Resources/Localisation/" + kind +
                     "/" + code + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LanguageBanks, EveryShippedLanguageHasEveryEnglishKeyAndAllFourBanks) {
    std::ifstream in(std::string(KAVOX_SOURCE_DIR) +
                     "/content/Resources/LanguageManagerConfig.json");
    std::stringstream config;
    config << in.rdbuf();
    const auto parsed = Localisation::LanguageManagerConfigHelper::ParseConfig(config.str());
    ASSERT_TRUE(parsed);
    ASSERT_GE(parsed->languages.size(), 2u) << "English and a second language";
    const std::string english = Bank("Strings", "en");
    for (const std::string& code : parsed->languages) {
        EXPECT_EQ(Localisation::MissingKeys(english, Bank("Strings", code)),
                  std::vector<std::string>{})
            << "texts missing from \"" << code << "\"";
        // A language whose other banks are missing cannot be changed to.
        for (const char* kind : {"Sprites", "RawImageMaterials", "ReactionBubbles"})
            EXPECT_FALSE(Bank(kind, code).empty()) << kind << " " << code;
    }
}

TEST(LanguageBanks, TheCheckNamesTheMissingKeysInTheReferencesOrder) {
    const std::string en =
        R"({"languageValues": [{"key": "A", "value": "a"}, {"key": "B", "value": "b"},
                               {"key": "C", "value": "c"}]})";
    EXPECT_EQ(Localisation::MissingKeys(en, R"({"languageValues": [{"key": "B", "value": "x"}]})"),
              (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Localisation::MissingKeys(en, "not a bank"),
              (std::vector<std::string>{"A", "B", "C"}));
}

using LanguageMenuRoad = MenuGame;

TEST_F(LanguageMenuRoad, TheOptionsLanguageScreenChangesEveryTextAndKeepsTheChoice) {
    ReachMainMenu();
    {
        engine::Engine::Scope scope(e());
        MainMenu* main = MainMenu::Instance();
        ASSERT_NE(main, nullptr);
        main->highlightIndex = main->FindIndexOf("OPTIONS");
        Press(KeyCode::Return);
        Press(KeyCode::UpArrow);  // from the first row up to BACK, then LANGUAGE
        Press(KeyCode::UpArrow);
        Press(KeyCode::Return);
        auto* language = e().FindObjectOfType<LanguageMenu>(true);
        ASSERT_NE(language, nullptr);
        ASSERT_TRUE(language->MenuActive());
        std::vector<std::string> names;
        for (const MenuBarItem& item : language->masterItems) names.push_back(item.name);
        EXPECT_EQ(names, (std::vector<std::string>{"ENGLISH", "DEUTSCH", "BACK"}));
        Press(KeyCode::DownArrow);
        Press(KeyCode::Return);
        EXPECT_EQ(Localisation::LanguageManager::Instance()->CurrentLanguage(), "de");
        EXPECT_EQ(language->items.back()->text(), "ZURÜCK") << "BACK follows the change";
        // The other screens' texts changed too.
        EXPECT_EQ(main->items[static_cast<std::size_t>(main->FindIndexOf("OPTIONS"))]->text(),
                  "OPTIONEN");
        Press(KeyCode::Escape);  // back to the options, which are written when left
        Press(KeyCode::Escape);
        EXPECT_TRUE(main->MenuActive());
    }
    // A new start reads the language back.
    Quit();
    Start();
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    EXPECT_EQ(Localisation::LanguageManager::Instance()->CurrentLanguage(), "de");
    MainMenu* main = MainMenu::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->items.front()->text(), "KAMPAGNE SPIELEN");
}

}  // namespace
