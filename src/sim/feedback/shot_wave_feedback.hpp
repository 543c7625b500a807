#pragma once
// What the cricket shot, the plasma bullet and the great sword show: the
// shots' sparks and beam trails, the cricket's ball of light, the slam's (and
// a heavy rocket's) hot flash and the pop of a full charge. (The sword's shock waves hurt, so the
// simulation runs them: ExplosionGroundWave.) Each virtual function
// does nothing until the effects install their sink
// (view/effects/shot_wave_effects.cpp).

#include "engine/math/vector.hpp"
#include "feedback/feedback_sink.hpp"

class ShotWaveFeedback : public FeedbackSink<ShotWaveFeedback> {
  public:
    // Sparks of a shot's trail or blast: kinds 0 and 1 the cricket's blues, 2
    // the plasma bullet's white pop, 3 and 4 its trail.
    virtual void ShotSparks(int /*kind*/, float /*x*/, float /*y*/, float /*radius*/,
                            float /*force*/, int /*count*/, float /*xI*/, float /*yI*/) {}
    // One puff of a shot's beam trail, playing at `frameRate`; the plasma
    // bullet's own colour, and drawn upside down when `mirrored`.
    virtual void ShotBeamPuff(float /*x*/, float /*y*/, float /*frameRate*/, bool /*plasma*/,
                              bool /*mirrored*/) {}
    // The cricket shot's ball of blue light and its heat wobble.
    virtual void CricketBall(float /*x*/, float /*y*/) {}
    // A hot flash over the whole screen, of strength `m`, at `at`.
    virtual void FlashHot(float /*m*/, engine::Vector3 /*at*/) {}
    // The tiny pop of a charge at its full.
    virtual void TinyPop(float /*x*/, float /*y*/) {}
};
