#include "players/player_platform.hpp"

#include "core/singletons/engine_setting.hpp"

namespace player_platform {

namespace {
// The running engine's side of the platform: the program's (given as it
// starts) until the engine is given its own. Kept in a function: the program
// gives it while the program's statics are being made.
EngineSetting<Source*>& TheSource() {
    static EngineSetting<Source*> source{nullptr};
    return source;
}
}  // namespace

int PrimaryUserController() {
    Source* source = TheSource();
    return source ? source->PrimaryUserController() : -1;
}

void ShowLocalisedOkDialog(const std::string& key) {
    if (Source* source = TheSource()) source->ShowLocalisedOkDialog(key);
}

void SetUserPlaying(int controllerId, bool playing) {
    if (Source* source = TheSource()) source->SetUserPlaying(controllerId, playing);
}

void SetPrimaryUser(int controllerId) {
    if (Source* source = TheSource()) source->SetPrimaryUser(controllerId);
}

void ResetControllerLight(int controllerId) {
    if (Source* source = TheSource()) source->ResetControllerLight(controllerId);
}

void Provide(Source* source) {
    TheSource() = source;
}

}  // namespace player_platform
