/*
 * Reads version details from the registered GameSystems component through one helper, which throws
 * when there is none.
 */
#include "core/systems/version_number.hpp"

#include "core/framework_errors.hpp"
#include "core/systems/game_systems.hpp"

namespace DovrinGames::Systems {

namespace {
const GameSystems& Systems() {
    GameSystems* systems = GameSystems::Instance();
    if (systems == nullptr)
        throw Corvane::InvalidOperationError("The game systems have not been created.");
    return *systems;
}
}  // namespace

int VersionNumber::version() {
    return Systems().VersionNumber();
}

std::string VersionNumber::versionDateString() {
    return Systems().BuildDate();
}

int VersionNumber::networkVersion() {
    // The number is a compile-time constant, yet this call still throws when no component is
    // registered.
    return Systems().FnVersion();
}

}  // namespace DovrinGames::Systems
