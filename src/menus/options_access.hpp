#pragma once
// What the option menus change of the player's options. The fields the options
// record does not hold yet (the master volume, the screen's size and mode,
// vertical sync, the hard difficulty, the language) are kept here for the run;
// Persist writes what the record can keep.

#include <array>
#include <string>

#include "persistence/key_bindings.hpp"

struct MenuOptions {
    float masterVolume = 1.0f;  // 0 to 1
    int resolutionW = 0, resolutionH = 0;
    bool fullscreen = false;
    bool vSync = false;
    bool hardMode = false;
    std::string overrideLanguage;
};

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
    static void ResetToDefault();
};
