// The camera reads the player's shake strength, saved screen and post-effects
// level from the player's options, and keeps a changed post-effects level there.
#include "persistence/view_options_source.hpp"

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
    v.cameraPostFXLevel = o.cameraPostFXLevel;
    return v;
}

void StorePostFXLevel(std::int32_t level) {
    PlayerOptions::Instance().cameraPostFXLevel = level;
}

[[maybe_unused]] const bool kSourceSet = (view_options_source::Install(), true);

}  // namespace

void view_options_source::Install() {
    ViewOptions::SetSource(&FromPlayerOptions);
    ViewOptions::SetPostFXStore(&StorePostFXLevel);
}
