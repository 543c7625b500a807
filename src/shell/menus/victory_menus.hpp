#pragma once
// The menus of the end screens: the campaign's victory menu (back to the main
// menu, and a link to the makers' pre-order page, opened once a screen), and
// the festival build's victory menu (links to the store's page and a film's,
// at most one every 3 s, the main menu and quitting).
//
// Outside pages open through `OutsideLinks`: the addresses are configuration
// (none is set in this build, so no page opens) and the opener is installed by
// whoever may open a browser.

#include <functional>
#include <string>

#include "core/singletons/engine_setting.hpp"
#include "menus/menu.hpp"

struct OutsideLinks {
    static inline EngineSetting<std::string> preOrderPage, storePage, filmPage;
    // Opens an address in the platform's browser; none: nothing opens.
    static inline EngineSetting<std::function<void(const std::string&)>> opener;
    // Pre-order clicks recorded for the web score service.
    static inline EngineSetting<int> preOrderClicks{0};
    // Opens `address` when it is set and there is an opener; false otherwise.
    static bool Open(const std::string& address);
};

class VictoryMenu : public Menu {
    KAVOX_COMPONENT(VictoryMenu, Menu)

  public:
    bool hasGoneToWebsite = false;

    void GoToGreenlight();
    void GoToMainMenu();
    void SupportTerror();
};

class QuillmarVictoryMenu : public Menu {
    KAVOX_COMPONENT(QuillmarVictoryMenu, Menu)

  public:
    static constexpr float kLinkGuard = 3.0f;
    // The first link always opens.
    float lastGoTime = -kLinkGuard;

    void KavoxOnSteam();
    void FilmWebsite();
    void GoToMainMenu();
    void QuitGame();

  private:
    void Go(const std::string& address);
};
