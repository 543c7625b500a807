#pragma once
// The versions this peer speaks: the game's build version and the network
// protocol version. Peers that should meet share both; a joiner of another
// version is refused by the host, with a message on both sides.

#include <optional>

namespace session {

struct Versions {
    int version = 0;            // the build's version number
    int networkVersion = 1000;  // the network protocol's
    bool operator==(const Versions&) const = default;
};

// From the game systems when they exist, else the defaults above.
Versions CurrentVersions();
// Replaces what this peer announces (tests make a peer of another build so).
void OverrideVersions(std::optional<Versions> versions);

}  // namespace session
