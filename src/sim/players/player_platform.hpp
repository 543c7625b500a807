#pragma once
// What the players ask of the platform: its users, its dialogs and the pads'
// lights. The platform belongs to the shell, which hands the players its side
// of these when the program starts (persistence/platform/player_platform_source.cpp);
// without it there is no primary user and every request does nothing.

#include <string>

namespace player_platform {

// The controller id of the machine's primary user (-1 for none).
int PrimaryUserController();
// The platform's dialog with one OK button, its message the text of `key` in
// the player's language.
void ShowLocalisedOkDialog(const std::string& key);
// The machine's user on a device plays (or stops).
void SetUserPlaying(int controllerId, bool playing);
// The device whose user is the machine's primary one.
void SetPrimaryUser(int controllerId);
// A device's light back to white.
void ResetControllerLight(int controllerId);

// The shell's side of the requests above.
class Source {
  public:
    virtual ~Source() = default;
    virtual int PrimaryUserController() = 0;
    virtual void ShowLocalisedOkDialog(const std::string& key) = 0;
    virtual void SetUserPlaying(int controllerId, bool playing) = 0;
    virtual void SetPrimaryUser(int controllerId) = 0;
    virtual void ResetControllerLight(int controllerId) = 0;
};
// The source must outlive the program's use of the players (null takes it out).
void Provide(Source* source);

}  // namespace player_platform
