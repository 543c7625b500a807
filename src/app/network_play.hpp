#pragma once
// Play over the local network from the command line: the app adds the local
// network and the session to the engine, hosts a room (the join screen first),
// joins one at an address, or opens the lobby browser. The players who joined
// on the join screen play the game's heroes, as on one machine: each peer makes
// the players and heroes of its own slots, the others see them through their
// calls and the property sync. With --autoplay each peer's bots play its own
// players (a host without a level hosts the campaign) and the world check
// prints what every peer saw.
//
// Settings (the data folder's "prefs.json"): "playerName"; "lan.gamePort" and
// "lan.clientPort" (25060 and 25061); "lan.discoveryTargets", a comma-separated
// list of IPv4 addresses that replaces the broadcast addresses and the subnet
// sweep (tests set 127.0.0.1).

#include <filesystem>

#include "app/options.hpp"

namespace engine {
class Engine;
class InputSystem;
class Preferences;
}  // namespace engine

namespace app {

// Names the "Fire1" button the lobby and the join screen read (X, J or Left
// Control on the keyboard, X on a pad).
void DefineLobbyButtons(engine::InputSystem& input);
// Whether the command line asks for network play.
bool WantsNetworkPlay(const Options& options);
// Adds the local network, the session, its scenes and the heroes.
void AddNetworkPlay(engine::Engine& engine, engine::Preferences& prefs, const Options& options);
// The local network and the session; with `withPlayers` also the heroes and
// the level players (a game started from the menus has its own already).
void InstallNetworkSession(engine::Engine& engine, engine::Preferences& prefs,
                           const Options& options, bool withPlayers);
// The main menu's HOST A GAME and JOIN A LOCAL GAME: the network is installed
// at the first of them; a host plays `level` as --host does.
void AddMenuNetworkPlay(engine::Engine& engine, engine::Preferences& prefs, const Options& options,
                        std::filesystem::path level);
// Hosts, joins or opens the lobby, with `level` as the level a host plays.
void StartNetworkPlay(engine::Engine& engine, const Options& options,
                      const std::filesystem::path& level);
// 1 when a join failed (the reason was printed), else 0.
int NetworkPlayExitCode(engine::Engine& engine);

}  // namespace app
