#include "players/player_platform.hpp"

namespace player_platform {

namespace {
Source* g_source = nullptr;
}  // namespace

int PrimaryUserController() {
    return g_source ? g_source->PrimaryUserController() : -1;
}

void ShowLocalisedOkDialog(const std::string& key) {
    if (g_source) g_source->ShowLocalisedOkDialog(key);
}

void SetUserPlaying(int controllerId, bool playing) {
    if (g_source) g_source->SetUserPlaying(controllerId, playing);
}

void SetPrimaryUser(int controllerId) {
    if (g_source) g_source->SetPrimaryUser(controllerId);
}

void ResetControllerLight(int controllerId) {
    if (g_source) g_source->ResetControllerLight(controllerId);
}

void Provide(Source* source) {
    g_source = source;
}

}  // namespace player_platform
