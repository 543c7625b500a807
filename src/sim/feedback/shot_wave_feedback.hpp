#pragma once
// What the cricket shot, the plasma bullet and the great sword show: the
// shots' sparks and beam trails, the cricket's ball of light, the shock waves
// that run along the ground from the sword, the dust wave of a heavy landing,
// the slam's hot flash and the pop of a full charge. Each virtual function
// does nothing until the effects install their sink
// (view/effects/shot_wave_effects.cpp).

#include "engine/math/vector.hpp"
#include "feedback/feedback_sink.hpp"

namespace engine {
class Behaviour;
}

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
    // A shock wave along the ground from (x, y) whose hits spare `origin` (the
    // hero) and go in the name of `playerNum`; `huge` the slam's, which with
    // `airWaves` also runs through the air; either side may be off.
    virtual void HeroShockWave(float /*x*/, float /*y*/, float /*range*/, bool /*huge*/,
                               bool /*airWaves*/, int /*playerNum*/, engine::Behaviour* /*origin*/,
                               bool /*leftWave*/, bool /*rightWave*/) {}
    // The plain dust wave of a heavy landing.
    virtual void GroundWave(float /*x*/, float /*y*/, float /*range*/) {}
    // A hot flash over the whole screen, of strength `m`, at `at`.
    virtual void FlashHot(float /*m*/, engine::Vector3 /*at*/) {}
    // The tiny pop of a charge at its full.
    virtual void TinyPop(float /*x*/, float /*y*/) {}
};
