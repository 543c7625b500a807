// The camera reads the player's shake strength and saved screen from the
// player's options.
#include "persistence/player_options.hpp"
#include "presentation/camera/view_options.hpp"

namespace {

ViewOptions FromPlayerOptions() {
    const PlayerOptions& o = PlayerOptions::Instance();
    ViewOptions v;
    v.cameraShakeAmount = o.cameraShakeAmount;
    v.resolutionW = o.resolutionW;
    v.resolutionH = o.resolutionH;
    v.fullscreen = o.fullscreen;
    return v;
}

[[maybe_unused]] const bool kSourceSet = (ViewOptions::SetSource(&FromPlayerOptions), true);

}  // namespace
