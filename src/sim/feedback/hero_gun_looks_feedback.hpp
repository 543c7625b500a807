#pragma once
// The heroes' own gun looks: what a hero's gun and shots show beyond the
// plain muzzle flash and pop. Each virtual function does nothing until the
// effects install their sink (view/effects/hero_gun_effects_feedback.cpp).

#include "feedback/feedback_sink.hpp"

namespace engine {
class Transform;
}

class HeroGunLooksFeedback : public FeedbackSink<HeroGunLooksFeedback> {
  public:
    // The time hero's muzzle flash and the pop where his shot hits, both
    // running in real time as he does.
    virtual void DaskoveMuzzleFlash(float /*x*/, float /*y*/, float /*z*/, float /*xI*/,
                                    float /*yI*/, engine::Transform* /*parent*/) {}
    virtual void ProjectileDaskovePop(float /*x*/, float /*y*/) {}
    // A small ring of wobbling air, drawn as a growing, fading ring.
    virtual void DistortionWobbleSmallRing(float /*x*/, float /*y*/, float /*delay*/) {}
    // One wisp of the serum rising off the medic during his frenzy.
    virtual void SerumParticle(float /*x*/, float /*y*/, float /*xI*/, float /*yI*/) {}
};
