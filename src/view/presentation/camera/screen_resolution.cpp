/*
 * Settles the window's size once per engine run, from Awake. A saved size in ViewOptions is
 * requested as it stands and ends the work; without one, the window's present size is tested with
 * LooksUnusual and, if it fails, the display's own is requested. Requests that throw a standard
 * exception end as log warnings, so start-up goes on, and the size is logged again after a request
 * so that its effect can be read there.
 */
#include "presentation/camera/screen_resolution.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/console/console.hpp"
#include "engine/platform/window.hpp"
#include "presentation/camera/view_options.hpp"

KAVOX_REGISTER(ScreenResolution) {}

namespace {

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string Screen(const engine::Window& window) {
    return Size(window.width(), window.height());
}

}  // namespace

bool ScreenResolution::LooksUnusual(int w, int h) {
    const int shorter = std::min(w, h), longer = std::max(w, h);
    // The floor is tested first, so the division below never meets a short side of zero. 1920x1080
    // gives 1.78 and passes, 1280x1024 gives 1.25 and does not; the ratio ignores orientation, so
    // 1080x1920 passes too.
    if (h < 480 || w < 640 || shorter <= 0) return true;
    const float ratio = static_cast<float>(longer) / static_cast<float>(shorter);
    return ratio > 2.6f || ratio < 1.3f;
}

void ScreenResolution::ApplySaneDefaultIfNeeded(engine::Window& window) {
    try {
        const int w = window.width(), h = window.height();
        if (!LooksUnusual(w, h)) return;
        engine::Console::LogWarning("[ScreenResolution] reported size " + Size(w, h) +
                                    " is not a standard mode; requesting the native display "
                                    "size instead");
        const engine::DisplayMode native = window.currentResolution();
        window.SetResolution(native.width, native.height, true);
        engine::Console::Log("[ScreenResolution] after native request Screen=" + Screen(window));
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("[ScreenResolution] ") + e.what());
    }
}

void ScreenResolution::Awake() {
    if (screenResolutionSet) return;
    // Set before the window is looked up, so a run without a window also counts as done and later
    // components skip the check.
    screenResolutionSet = true;
    engine::Window* window = engine::Engine::Current().FindService<engine::Window>();
    if (!window) return;
    const ViewOptions o = ViewOptions::Current();
    if (o.resolutionW != 0) {
        engine::Console::Log("[ScreenResolution] boot apply " + Size(o.resolutionW, o.resolutionH) +
                             " fullscreen=" + (o.fullscreen ? "true" : "false") +
                             " before Screen=" + Screen(*window));
        try {
            window->SetResolution(o.resolutionW, o.resolutionH, o.fullscreen);
        } catch (const std::exception& e) {
            // A damaged size in the options file: the window keeps its own.
            engine::Console::LogWarning(std::string("[ScreenResolution] ") + e.what());
        }
        engine::Console::Log("[ScreenResolution] after call Screen=" + Screen(*window));
        return;
    }
    engine::Console::Log("[ScreenResolution] no saved resolution (0x0), leaving default " +
                         Screen(*window));
    ApplySaneDefaultIfNeeded(*window);
}
