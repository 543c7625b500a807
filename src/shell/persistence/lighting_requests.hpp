#pragma once
// What the game asks of an external lighting device (keyboard and case lights):
// Menu when a menu is made, Victory or Dark when a level is won or lost
// (LevelFlow), and a short flash on every strong camera shake
// (lighting_requests.cpp). The requests are only stored; a lighting controller,
// where one exists, applies them at its next update. This game has none, so the
// mode shown stays Menu. Each engine keeps its own requests; those made while
// no engine runs are the program's, which an engine reads until it makes its own.

#include "core/singletons/engine_setting.hpp"

class AlienFXControllerManaged {
  public:
    enum class LightEffectsMode : int {
        Menu = 0,
        Victory = 1,
        Hell = 2,
        Jungle = 3,
        City = 4,
        Alien = 5,
        Dark = 6,
        Burning = 7,
        Test = 8,
    };

    // The mode being shown.
    static LightEffectsMode LightMode() { return lightMode; }
    // Requests a mode; the controller applies the last request at its update.
    static void SetLightMode(LightEffectsMode mode) { switchToLightMode = mode; }
    static void FireFlash() { flashTime = 0.05f; }

    static inline EngineSetting<LightEffectsMode> lightMode{LightEffectsMode::Menu};
    static inline EngineSetting<LightEffectsMode> switchToLightMode{LightEffectsMode::Menu};
    static inline EngineSetting<float> flashTime{0.0f};
};
