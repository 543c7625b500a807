#pragma once
// The command line of the game.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Show the development messages (below a warning) on standard error.
    bool verbose = false;
    std::optional<long> frames;  // stop after this many frames
    std::optional<std::string> dataDir;
    // "gl" or "null"; unset: GL when a display exists and the game is not headless.
    std::optional<std::string> renderer;
    // Written from the last frame (the frame after --frames N; N is 1 without it).
    std::optional<std::string> screenshot;
    // The level file to play; unset: the main menu (or, with --bots, --blast and
    // --autoplay, the shipped campaign).
    std::optional<std::string> level;
    // A registered scene to show instead of a level (the engine's test scene).
    std::optional<std::string> scene;
    // Play the explosion run, as the main menu's EXPLOSION RUN starts it.
    bool explosionRun = false;
    bool versus = false;
    // Bots that join beside the keyboard's player (0 to 3); headless, the bots
    // play alone.
    int bots = 0;
    // A blast set off in this cell of the level after its first frame (until
    // heroes can fire, the way to see the ground break).
    std::optional<std::pair<int, int>> blast;
    // Play over the local network: host a room, join one at an address
    // ("ADDRESS" or "ADDRESS:PORT"), or browse the rooms found.
    bool host = false;
    std::optional<std::string> join;
    bool lobby = false;
    std::optional<int> port;  // the UDP port to host on (25060 without it)
    // The room's password, or the one to join with: from the environment
    // variable KAVOX_ROOM_PASSWORD, never from the command line.
    std::string password;
    std::optional<int> players;  // the room's player limit (2 to 4)
    // Scripted play for tests: the local player joins by itself (a host starts
    // once the room is full), its hero runs a fixed script for this many seconds
    // of the level, the game prints a world-state hash every second, then quits.
    std::optional<float> autoplay;
    // Keys pressed on the menus for tests: the file lists them, each pressed
    // once its line's wait is over (see menu_keys.hpp). The game starts on the
    // main menu; with --autoplay a room reached from the menus plays on script.
    std::optional<std::string> keys;
    // Print the world hash once a second of game time ("world second N hash H"),
    // as an offline --autoplay does; with the parts, each line is followed by the
    // hash of each part of the world and the items it is made of, so two logs
    // that differ name the first object that does.
    bool hashLog = false;
    // The run's seed: the seeds of the levels after the first and of each
    // peer's own streams come from it, so the same flags give the same run. A
    // run of fixed frames and offline scripted play take 0 without it; other
    // runs draw fresh seeds.
    std::optional<int> seed;
    bool hashParts = false;
    // The hero the host always plays (a name of the roster); unset: the game's choice.
    std::optional<std::string> hero;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

// A value the command line gave that the game cannot use (a data folder that is a
// file, a scene that does not exist): the game prints it and exits with code 2,
// as for a value the parser refuses.
class BadValue : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
