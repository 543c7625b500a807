#pragma once
// The player's options that sound, the camera and the input reader read: the
// music volume, whether the announcer is muted, how strongly the camera shakes
// (0 to 5, 1 normal), whether pads rumble, and the keyboard players' keys. One set per engine; the
// options menu and their file come with the persistence work.

#include <array>

#include "persistence/key_bindings.hpp"

struct PlayerOptions {
    float musicVolume = 0.6f;  // 0 to 1
    bool suppressAnnouncer = false;
    float cameraShakeAmount = 1.0f;
    bool controllerRumble = true;
    std::array<PlayerKeys, 4> keys = DefaultPlayerKeys();

    static PlayerOptions& Instance();
};
