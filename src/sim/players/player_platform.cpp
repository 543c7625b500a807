#include "players/player_platform.hpp"

#include "persistence/platform/controller_users.hpp"
#include "persistence/platform/platform.hpp"

namespace player_platform {

int PrimaryUserController() {
    return Utility::Platforms::Platform::Instance().GetPrimaryUserController();
}

void ShowOkDialog(const std::string& message) {
    Utility::Platforms::Platform::Instance().SystemDialog(
        message, Utility::Platforms::Platform::DialogType::Ok);
}

void SetUserPlaying(int controllerId, bool playing) {
    if (auto* user = Utility::Platforms::Platform::Instance().GetUserByControllerId(controllerId))
        user->SetIsPlaying(playing);
}

void SetPrimaryUser(int controllerId) {
    Utility::DesktopControllerUserManagerBase::PrimaryUserId = controllerId;
}

void ResetControllerLight(int controllerId) {
    Utility::Platforms::Platform::Instance().SetControllerColor(controllerId, -2, 1.0f);
}

}  // namespace player_platform
