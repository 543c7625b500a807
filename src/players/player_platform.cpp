/*
 * Forwards two requests to the platform singleton, so that callers deal in plain ints and strings
 * and not in platform types.
 */
#include "players/player_platform.hpp"

#include "persistence/platform/platform.hpp"

namespace player_platform {

int PrimaryUserController() {
    return Utility::Platforms::Platform::Instance().GetPrimaryUserController();
}

void ShowOkDialog(const std::string& message) {
    Utility::Platforms::Platform::Instance().SystemDialog(
        message, Utility::Platforms::Platform::DialogType::Ok);
}

}  // namespace player_platform
