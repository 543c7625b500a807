#pragma once
// Afterimages: fading copies of a unit's current frame. Heroes leave trails of
// them as they lunge and dash; the undead leave red ghost images that shrink
// as they somersault out of a portal. The simulation names the unit and its
// live sprite and says how the copy fades; the effects copy the sprite's
// material, cell and offset onto a pooled fader from their templates
// (view/effects/afterimage_effects.cpp). Seen only: nothing here draws from a
// random stream, and every function does nothing until the effects install
// their sink.

#include <optional>

#include "engine/math/color.hpp"
#include "feedback/feedback_sink.hpp"

namespace engine {
class SpriteSM;
class Transform;
}  // namespace engine

// What a caller changes of the fader template's own fade; unset keeps it.
struct AfterimageFade {
    std::optional<float> maxLife;      // seconds from full to gone
    std::optional<float> fadeM;        // alpha at the start of the fade
    std::optional<bool> moveForwards;  // drifts back in depth, 1 a second
};

class AfterimageFeedback : public FeedbackSink<AfterimageFeedback> {
  public:
    // A fading copy of `sprite`, the live body quad of `unit`, left where the
    // quad stands, turned and scaled as the unit is.
    virtual void Afterimage(const engine::Transform& /*unit*/, const engine::SpriteSM& /*sprite*/,
                            const AfterimageFade& /*fade*/) {}
    // The same copy as a ghost image: it grows (or, below 1, shrinks) to
    // `growToSize` of its cell over its life and takes `tint`.
    virtual void GhostImage(const engine::Transform& /*unit*/, const engine::SpriteSM& /*sprite*/,
                            float /*growToSize*/, engine::Color /*tint*/) {}
};
