/*
 * Lists the languages and applies the chosen one. SetupItems puts the languages first, in the
 * manager's order, and BACK last; SetLanguage relies on that order, as it uses the highlighted
 * row's index to pick the language. InstantiateItems then gives a row another font where its
 * language needs one.
 */
#include "menus/language_menu.hpp"

#include <any>

#include "engine/text/font.hpp"
#include "engine/ui/canvas/text.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/menu_bar_item.hpp"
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
            // The code stays with the row so that InstantiateItems can ask which font the name
            // needs. BACK stores none and keeps its font.
            item.storage = code;
            masterItems.push_back(item);
        }
    masterItems.push_back({"BACK", "MENU_BACK", "GoBackToMainMenu", characterSizes});
}

void LanguageMenu::InstantiateItems() {
    Menu::InstantiateItems();
    if (!Localisation::LanguageManager::InstanceExists()) return;
    const Localisation::LanguageManager& manager = *Localisation::LanguageManager::Instance();
    // Row i on screen belongs to entry i of masterItems, and the shorter list sets the limit.
    for (std::size_t i = 0; i < items.size() && i < masterItems.size(); ++i) {
        const auto* code = std::any_cast<std::string>(&masterItems[i].storage);
        Localisation::LanguageFallbackFont fallback;
        Localisation::MenuBarItemUI* ui = items[i].get();
        if (!ui || !code || code->empty() || !manager.RequiresFallbackFont(*code, fallback))
            continue;
        for (engine::ui::Text* text : {ui->itemText.get(), ui->backdropText.get()}) {
            if (!text) continue;
            // The replacement keeps the size of the font it replaces, or takes 32 if the text has
            // none. If no fallback font is found, the old one stays.
            const int size = text->font() ? text->font()->fontSize() : 32;
            if (auto font = Localisation::FallbackFont(fallback.fallbackFont, size))
                text->SetFont(font);
        }
    }
}

void LanguageMenu::SetLanguage() {
    if (!Localisation::LanguageManager::InstanceExists()) return;
    const auto& languages = Localisation::LanguageManager::Instance()->Languages();
    // With five languages BACK has index 5, so it is turned away here along with any negative
    // index.
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(languages.size())) return;
    const std::string code = languages[static_cast<std::size_t>(highlightIndex)];
    // The options file is written when the options screen is left.
    PlayerOptions::Instance().overrideLanguage = code;
    Localisation::LanguageManager::ChangeLanguage(code);
}

// Despite its name it returns to the options menu. With none set, this screen is only hidden.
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
