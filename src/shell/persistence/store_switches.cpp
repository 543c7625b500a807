/*
 * Gives fixed answers, with no state or call behind them.
 */
#include "persistence/store_switches.hpp"

bool SteamController::IsSteamEnabled() {
    return false;
}

std::string SteamController::PlayerNick() {
    return "Player";
}
