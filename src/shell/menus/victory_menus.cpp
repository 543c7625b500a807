/*
 * Sends the items of two victory menus to an outside page, to the main menu scene or out of the
 * program. Page requests all pass through OutsideLinks::Open, which reports whether an opener was
 * called, and each menu has its own guard against repeated presses.
 */
#include "menus/victory_menus.hpp"

#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"

KAVOX_REGISTER(VictoryMenu) {
    t.Method("GoToGreenlight", &VictoryMenu::GoToGreenlight);
    t.Method("GoToMainMenu", &VictoryMenu::GoToMainMenu);
    t.Method("SupportTerror", &VictoryMenu::SupportTerror);
}

KAVOX_REGISTER(QuillmarVictoryMenu) {
    t.Method("KavoxOnSteam", &QuillmarVictoryMenu::KavoxOnSteam);
    t.Method("FilmWebsite", &QuillmarVictoryMenu::FilmWebsite);
    t.Method("GoToMainMenu", &QuillmarVictoryMenu::GoToMainMenu);
    t.Method("QuitGame", &QuillmarVictoryMenu::QuitGame);
}

namespace {
void LoadMainMenu() {
    GameFlow::LoadLevel(LevelSelectionController::MainMenuScene);
}
}  // namespace

bool OutsideLinks::Open(const std::string& address) {
    // Both an address and an opener are needed; calling an empty std::function would throw.
    if (address.empty() || !opener.Get()) {
        engine::Console::Log("No outside page is set up to open.");
        return false;
    }
    opener.Get()(address);
    return true;
}

void VictoryMenu::GoToGreenlight() {
    if (hasGoneToWebsite) return;
    // Works once per menu object: the flag is set and the click counted whether or not a page
    // opens.
    hasGoneToWebsite = true;
    OutsideLinks::Open(OutsideLinks::preOrderPage);
    OutsideLinks::preOrderClicks = OutsideLinks::preOrderClicks + 1;
}

void VictoryMenu::GoToMainMenu() {
    LoadMainMenu();
}

void VictoryMenu::SupportTerror() {
    LoadMainMenu();
}

void QuillmarVictoryMenu::Go(const std::string& address) {
    const auto now = static_cast<float>(engine::Time::time());
    if (now - lastGoTime < kLinkGuard) return;
    // The waiting time starts only after a successful open, so a failed attempt can be repeated at
    // once.
    if (OutsideLinks::Open(address)) lastGoTime = now;
}

void QuillmarVictoryMenu::KavoxOnSteam() {
    Go(OutsideLinks::storePage);
}

void QuillmarVictoryMenu::FilmWebsite() {
    Go(OutsideLinks::filmPage);
}

void QuillmarVictoryMenu::GoToMainMenu() {
    LoadMainMenu();
}

void QuillmarVictoryMenu::QuitGame() {
    gameObject().engine().Quit();
}
