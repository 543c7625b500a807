#pragma once
// The looks of particular weapons beyond a gun's plain flash: the round flare
// of a launcher, the medium flash of a chaingun, the big flash of a heavy gun, the streak a fast
// shell leaves and a thrown ring's trail. Each virtual function does nothing until the effects
// install their sink (view/effects/weapon_looks_effects.cpp).

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "feedback/feedback_sink.hpp"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

class WeaponLooksFeedback : public FeedbackSink<WeaponLooksFeedback> {
  public:
    // The round flare of a launcher, carried by its holder.
    virtual void MuzzleFlashRound(float /*x*/, float /*y*/, float /*z*/, float /*xI*/, float /*yI*/,
                                  engine::Transform* /*parent*/) {}
    // The medium flash of a rapid gun (a tank's chaingun), carried by its holder.
    virtual void MuzzleFlashMedium(float /*x*/, float /*y*/, float /*z*/, float /*xI*/,
                                   float /*yI*/, engine::Transform* /*parent*/) {}
    // The big flash of a heavy gun, left where it went off.
    virtual void MuzzleFlashBig(float /*x*/, float /*y*/, float /*z*/, float /*xI*/, float /*yI*/) {
    }
    // The streak a fast shell leaves, turned as the shell flies (degrees).
    virtual void ShellSpeedTrail(float /*x*/, float /*y*/, float /*z*/, float /*angleZ*/,
                                 engine::Vector3 /*velocity*/) {}
    // A thrown ring's trail: the trail (null without effects), which then moves
    // as a grenade's trail does (EffectFeedback::GrenadeTrailMoved).
    virtual engine::Behaviour* ChakramTrailStarted(float /*x*/, float /*y*/, float /*z*/,
                                                   float /*life*/, engine::Color /*color*/) {
        return nullptr;
    }
};
