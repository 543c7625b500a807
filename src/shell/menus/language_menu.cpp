#include "menus/language_menu.hpp"

#include <any>

#include "localisation/language_manager.hpp"
#include "persistence/player_options.hpp"

KAVOX_REGISTER(LanguageMenu) {
    t.Method("SetLanguage", &LanguageMenu::SetLanguage);
    t.Method("GoBackToMainMenu", &LanguageMenu::GoBackToMainMenu);
}

void LanguageMenu::SetupItems() {
    masterItems.clear();
    if (Localisation::LanguageManager::InstanceExists())
        for (const std::string& code : Localisation::LanguageManager::Instance()->Languages()) {
            MenuBarItem item(Localisation::Localise("LANGUAGE_NAME_" + code), "", "SetLanguage",
                             characterSizes);
            item.storage = code;
            masterItems.push_back(item);
        }
    masterItems.push_back({"BACK", "MENU_BACK", "GoBackToMainMenu", characterSizes});
}

void LanguageMenu::SetLanguage() {
    if (!Localisation::LanguageManager::InstanceExists()) return;
    const auto& languages = Localisation::LanguageManager::Instance()->Languages();
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(languages.size())) return;
    const std::string code = languages[static_cast<std::size_t>(highlightIndex)];
    // The options file is written when the options screen is left.
    PlayerOptions::Instance().overrideLanguage = code;
    Localisation::LanguageManager::ChangeLanguage(code);
}

void LanguageMenu::GoBackToMainMenu() {
    SetMenuActive(false);
    if (!optionsMenu) return;
    optionsMenu->SetMenuActive(true);
    optionsMenu->TransitionIn();
}

void LanguageMenu::GoBack() {
    if (!MenuActive() || !CancelPressed()) return;
    GoBackToMainMenu();
}
