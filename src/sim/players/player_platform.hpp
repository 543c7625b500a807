#pragma once
// What the players ask of the platform, kept apart because the platform's
// headers and the network's do not go into one file together.

#include <string>

namespace player_platform {

// The controller id of the machine's primary user.
int PrimaryUserController();
// The platform's dialog with one OK button.
void ShowOkDialog(const std::string& message);
// The machine's user on a device plays (or stops).
void SetUserPlaying(int controllerId, bool playing);
// The device whose user is the machine's primary one.
void SetPrimaryUser(int controllerId);
// A device's light back to white.
void ResetControllerLight(int controllerId);

}  // namespace player_platform
