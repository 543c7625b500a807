#pragma once
// The command line of the game.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::optional<std::string> dataDir;
    // "gl" or "null"; unset: GL when a display exists and the game is not headless.
    std::optional<std::string> renderer;
    // Written from the last frame (the frame after --frames N; N is 1 without it).
    std::optional<std::string> screenshot;
    // The level file to play; unset: the first level the game ships.
    std::optional<std::string> level;
    // A registered scene to show instead of a level (the engine's test scene).
    std::optional<std::string> scene;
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
