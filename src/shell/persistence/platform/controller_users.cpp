/*
 * Implements the desktop controller users: their description as text, pad vibration, and lookup by
 * id or by who is active or playing. The manager owns the users and hands out plain references and
 * pointers, which callers must not delete or keep beyond it. Lookups treat a user's id as its
 * index in the list, an order set up by the constructor at the end.
 */
#include "persistence/platform/controller_users.hpp"

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "persistence/store_switches.hpp"
#include "players/input_reader.hpp"

namespace Utility {

namespace {
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

std::string IControllerUserExtensions::GetBaseString(const IControllerUser& u) {
    return "  Name: " + u.Name() + ",  Pad: " + std::to_string(u.GamepadId()) +
           ",  Con: " + std::to_string(u.ControllerId()) +
           ",  NoChat: " + TrueFalse(u.ChatRestricted()) +
           ",  NoUGC: " + TrueFalse(u.UgcRestricted()) +
           ",  CanControl: " + TrueFalse(u.AllowedToControlGame()) +
           ",  Playing: " + TrueFalse(u.IsPlaying());
}

// Does nothing without a running engine or an input system, so it may be called at any time.
void DesktopControllerUserBase::SetControllerVibration(float intensity) {
    if (!engine::Engine::CurrentOrNull()) return;
    engine::InputSystem* in = engine::Engine::Current().FindService<engine::InputSystem>();
    if (!in) return;
    // Negative intensities become 0, and so does NaN, since it fails the comparison.
    const float v = intensity > 0.0f ? intensity : 0.0f;
    // Ids wrap onto four players: gamepad id 5 reaches the pads of player 1.
    for (int pad : in->PadsOfPlayer(gamepadId_ % 4))
        in->SetVibration(pad, v, v, v > 0 ? 1.0f : 0.0f);
}

std::string SteamControllerUser::Name() const {
    return SteamController::IsSteamEnabled() ? SteamController::PlayerNick() : std::string();
}

// An id outside the list throws, whereas GetCurrentUser answers null for one.
IControllerUser& DesktopControllerUserManagerBase::operator[](int controllerId) {
    if (controllerId < 0 || static_cast<std::size_t>(controllerId) >= users_.size())
        throw std::out_of_range("there is no controller user " + std::to_string(controllerId));
    return *users_[static_cast<std::size_t>(controllerId)];
}

IControllerUser* DesktopControllerUserManagerBase::GetByPlatformId(int) {
    throw NotImplementedError("desktop users have no platform-specific id");
}

IControllerUser* DesktopControllerUserManagerBase::GetByOnlineId(unsigned long long) {
    throw NotImplementedError("desktop users have no online id");
}

IControllerUser* DesktopControllerUserManagerBase::GetCurrentUser() {
    // Without an engine the input reader is not asked and user 0 is taken.
    const int id = engine::Engine::CurrentOrNull() ? InputReader::ActiveInputID() : 0;
    if (id < 0 || static_cast<std::size_t>(id) >= users_.size()) return nullptr;
    return users_[static_cast<std::size_t>(id)].get();
}

std::vector<IControllerUser*> DesktopControllerUserManagerBase::AllUsers() {
    std::vector<IControllerUser*> all;
    for (auto& u : users_) all.push_back(u.get());
    return all;
}

std::vector<IControllerUser*> DesktopControllerUserManagerBase::AllPlayingUsers() {
    std::vector<IControllerUser*> playing;
    for (auto& u : users_)
        if (u->IsPlaying()) playing.push_back(u.get());
    return playing;
}

DesktopControllerUserManager::DesktopControllerUserManager() {
    users_.reserve(8);
    // The loop makes each id equal to its index, which operator[] and GetCurrentUser rely on.
    for (int id = 0; id < 8; ++id) users_.push_back(std::make_unique<SteamControllerUser>(id));
}

}  // namespace Utility
