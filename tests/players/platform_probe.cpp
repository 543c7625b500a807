// What the players' tests read of the platform, in a file of its own: the
// platform's headers and the network's do not go into one file together.

#include "platform_probe.hpp"

#include "persistence/platform/platform.hpp"

namespace platform_probe {

void Reset() {
    Utility::Platforms::Platform::Reset();
}

std::vector<int> PlayingControllers() {
    std::vector<int> out;
    for (auto* user : Utility::Platforms::Platform::Instance().GetAllPlayingUsers())
        out.push_back(user->ControllerId());
    return out;
}

}  // namespace platform_probe
