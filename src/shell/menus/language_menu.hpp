#pragma once
// The options' language screen: one entry per language the game ships, each
// named in its own language ("ENGLISH", "DEUTSCH"), then BACK. Choosing one
// makes it the saved language and changes every text at once.

#include "menus/menu.hpp"

class LanguageMenu : public Menu {
    KAVOX_COMPONENT(LanguageMenu, Menu)

  public:
    LanguageMenu() = default;
    LanguageMenu(const LanguageMenu& o) : Menu(o) {}

    engine::Ref<Menu> optionsMenu;

    void SetupItems() override;
    // Each language's name is drawn in a font that has its glyphs: a language
    // with a fallback font names itself in that font.
    void InstantiateItems() override;
    // Item actions.
    void SetLanguage();
    void GoBackToMainMenu();
    void GoBack() override;
};
