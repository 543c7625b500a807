// The players' requests of the platform go to the platform and its controller
// users, from the start of the program on; a dialog's text is looked up in the
// player's language.

#include "localisation/language_manager.hpp"
#include "persistence/platform/controller_users.hpp"
#include "persistence/platform/platform.hpp"
#include "players/player_platform.hpp"

namespace {

class PlatformSource final : public player_platform::Source {
  public:
    int PrimaryUserController() override {
        return Utility::Platforms::Platform::Instance().GetPrimaryUserController();
    }
    void ShowLocalisedOkDialog(const std::string& key) override {
        Utility::Platforms::Platform::Instance().SystemDialog(
            Localisation::Localise(key), Utility::Platforms::Platform::DialogType::Ok);
    }
    void SetUserPlaying(int controllerId, bool playing) override {
        if (auto* user =
                Utility::Platforms::Platform::Instance().GetUserByControllerId(controllerId))
            user->SetIsPlaying(playing);
    }
    void SetPrimaryUser(int controllerId) override {
        Utility::DesktopControllerUserManagerBase::PrimaryUserId = controllerId;
    }
    void ResetControllerLight(int controllerId) override {
        Utility::Platforms::Platform::Instance().SetControllerColor(controllerId, -2, 1.0f);
    }
};

PlatformSource g_source;

const bool g_provided = [] {
    player_platform::Provide(&g_source);
    return true;
}();

}  // namespace
