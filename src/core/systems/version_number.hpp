#pragma once
// The game's version, build date and network protocol version, read from the
// registered game-systems object.

#include <string>

namespace DovrinGames::Systems {

class VersionNumber {
  public:
    // Each raises InvalidOperationError when no game-systems object is registered.
    static int version();
    static std::string versionDateString();
    static int networkVersion();
};

}  // namespace DovrinGames::Systems
