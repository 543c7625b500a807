#pragma once
// What the option menus change of the player's options, and Persist, which
// writes them to the options file in the data folder.

#include <array>
#include <string>

#include "persistence/player_options.hpp"
#include "players/key_bindings.hpp"

// The options record itself: the menus' fields are its own.
using MenuOptions = PlayerOptions;

class OptionsAccess {
  public:
    static MenuOptions& Extra();
    static float MasterVolume();
    static void SetMasterVolume(float v);
    // 0 to 1 (the options record's range), shown as a percentage.
    static float MusicVolume();
    static void SetMusicVolume(float v);
    static bool SuppressAnnouncer();
    static void SetSuppressAnnouncer(bool on);
    static float CameraShake();
    static void SetCameraShake(float v);
    static bool Rumble();
    static void SetRumble(bool on);
    static std::array<PlayerKeys, 4>& Keys();
    static void Persist();
};
