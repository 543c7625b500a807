#pragma once
// The boot check of the screen's size: once a run, the resolution and screen
// mode the player saved are applied; without one, a size that is no usual
// screen (too small, or too wide or too tall for a screen) is replaced by the
// display's own. Without a window (headless) there is nothing to size.

#include "core/singletons/engine_setting.hpp"
#include "engine/engine.hpp"

namespace engine {
class Window;
}

class ScreenResolution : public engine::Behaviour {
    KAVOX_COMPONENT(ScreenResolution, engine::Behaviour)

  public:
    // Whether the boot check has run in this engine.
    static inline EngineSetting<bool> screenResolutionSet{false};

    // Smaller than 640 x 480, or the long side over 2.6 or under 1.3 times the
    // short one.
    static bool LooksUnusual(int w, int h);
    // Asks for the display's own size in full screen when the window's size
    // looks unusual; a failure is logged.
    static void ApplySaneDefaultIfNeeded(engine::Window& window);

    void Awake() override;
};
