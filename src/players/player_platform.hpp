#pragma once
// What the players ask of the platform, kept apart because the platform's
// headers and the network's do not go into one file together.

#include <string>

namespace player_platform {

// The controller id of the machine's primary user.
int PrimaryUserController();
// The platform's dialog with one OK button.
void ShowOkDialog(const std::string& message);

}  // namespace player_platform
