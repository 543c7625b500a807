// Which items a pause shows, situation by situation, from the full list the
// level's pause menu is configured with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/pause_menu.hpp"

namespace {

// Asks PauseMenu::Shows about one item name at a time: Shown walks kAll and keeps the names that
// pass, so an expected list has to hold its names in kAll's order. Offline and Online build the
// situations, and the test changes single flags on top of them before the table compares the
// results. A name absent from kAll is not asked about at all, so a new item needs a place here as
// well as in the cases that show it.
const std::vector<std::string> kAll = {
    "RESUME",      "RESTART LEVEL",          "RETURN TO MAP", "DROP OUT",
    "KICK PLAYER", "OPEN TO ONLINE PLAYERS", "INVITE FRIEND", "REASSIGN CONTROLLERS",
    "OPTIONS",     "RETURN TO MAIN MENU"};

std::vector<std::string> Shown(const PauseSituation& s) {
    std::vector<std::string> out;
    for (const std::string& name : kAll)
        if (PauseMenu::Shows(name, s)) out.push_back(name);
    return out;
}

PauseSituation Offline(int playing) {
    PauseSituation s;
    // With no remote players, mine equals playing; Online sets its own mine afterwards.
    s.playing = s.mine = playing;
    s.makeOnlineScreen = s.inGameOptions = true;
    return s;
}
PauseSituation Online(bool host, int playing, int mine) {
    PauseSituation s = Offline(playing);
    s.online = true;
    s.host = host;
    // When mine is below playing, someone plays remotely: a host with 2 playing and 1 mine gets
    // KICK PLAYER, with 2 and 2 it does not.
    s.mine = mine;
    return s;
}

TEST(PauseItems, EachSituationShowsItsItems) {
    PauseSituation kicked = Online(true, 2, 1);
    kicked.kickedLast = true;
    PauseSituation fromMap = Offline(1);
    fromMap.returnToWorldMap = fromMap.worldMapScene = fromMap.gameModeController = true;
    PauseSituation worldMap = Online(true, 2, 1);
    worldMap.worldMap = true;
    PauseSituation hardcore = Offline(2);
    // Two local players would otherwise get DROP OUT; this one flag is what takes it away.
    hardcore.hardcore = true;
    PauseSituation noScreens = Offline(1);
    // Both start true in Offline; cleared together they take away OPEN TO ONLINE PLAYERS and
    // OPTIONS.
    noScreens.makeOnlineScreen = noScreens.inGameOptions = false;
    const struct {
        const char* what;
        PauseSituation situation;
        std::vector<std::string> items;
    } cases[] = {
        {"offline, one player",
         Offline(1),
         {"RESUME", "RESTART LEVEL", "OPEN TO ONLINE PLAYERS", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"offline, two local players",
         Offline(2),
         {"RESUME", "RESTART LEVEL", "DROP OUT", "OPEN TO ONLINE PLAYERS", "OPTIONS",
          "RETURN TO MAIN MENU"}},
        {"offline, entered from the world map",
         fromMap,
         {"RESUME", "RESTART LEVEL", "RETURN TO MAP", "OPEN TO ONLINE PLAYERS", "OPTIONS",
          "RETURN TO MAIN MENU"}},
        {"hardcore, two players",
         hardcore,
         {"RESUME", "RESTART LEVEL", "OPEN TO ONLINE PLAYERS", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"online guest",
         Online(false, 2, 1),
         {"RESUME", "DROP OUT", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"online host, only its own players",
         Online(true, 2, 2),
         {"RESUME", "RESTART LEVEL", "DROP OUT", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"online host with a remote player",
         Online(true, 2, 1),
         {"RESUME", "RESTART LEVEL", "DROP OUT", "KICK PLAYER", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"the pause after a kick",
         kicked,
         {"RESUME", "RESTART LEVEL", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"the world map", worldMap, {"RESUME", "OPTIONS", "RETURN TO MAIN MENU"}},
        {"no host set-up, no options screen",
         noScreens,
         {"RESUME", "RESTART LEVEL", "RETURN TO MAIN MENU"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.situation), c.items) << c.what;
}

}  // namespace
